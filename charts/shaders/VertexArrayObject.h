#pragma once

#include <qopengl.h>

class QOpenGLFunctions_3_3_Core;

// Owns one vertex array object. Needs the GL context of its function table
// current.
class VertexArrayObject {
public:
    explicit VertexArrayObject(QOpenGLFunctions_3_3_Core& gl);
    ~VertexArrayObject();

    VertexArrayObject(const VertexArrayObject&) = delete;
    VertexArrayObject& operator=(const VertexArrayObject&) = delete;

    // Leaves the new object bound, so the owner's following buffer and
    // attribute calls are recorded in it.
    void setup();
    void bind();
    void unBind();
    GLuint getVAO() const;

private:
    QOpenGLFunctions_3_3_Core& gl;
    GLuint id = 0;
};
