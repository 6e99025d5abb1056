/*
 * Checks that a VertexArrayObject owns one GL vertex array from construction to destruction and
 * that attribute layouts are recorded in it. The fixture's helpers read the context's current
 * binding, and attribute queries answer for whichever object is bound at that moment.
 */
#include "shaders/VertexArrayObject.h"

#include <gtest/gtest.h>

#include <array>

#include "shaders/GlBuffer.h"
#include "support/GlTestContext.h"

namespace {

class VertexArrayObjectTest : public testing::Test {
protected:
    GLuint boundVertexArray() {
        GLint vertexArray = 0;
        gl.glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        return static_cast<GLuint>(vertexArray);
    }
    GLint attribute(GLuint index, GLenum property) {
        // No property queried here can be -1, so a query that writes nothing cannot pass for a
        // result.
        GLint value = -1;
        gl.glGetVertexAttribiv(index, property, &value);
        return value;
    }

    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

TEST_F(VertexArrayObjectTest, ConstructionNamesAnObjectWithoutBindingIt) {
    VertexArrayObject vao(gl);

    EXPECT_NE(vao.getVAO(), 0u);
    EXPECT_EQ(boundVertexArray(), 0u);
}

TEST_F(VertexArrayObjectTest, BindAndUnBindSwitchTheBinding) {
    VertexArrayObject vao(gl);
    vao.bind();
    EXPECT_EQ(boundVertexArray(), vao.getVAO());

    vao.unBind();
    EXPECT_EQ(boundVertexArray(), 0u);
    vao.bind();
    EXPECT_EQ(boundVertexArray(), vao.getVAO());
}

// The owners set their layouts up this way: bind, then point the attributes.
TEST_F(VertexArrayObjectTest, AttributeCallsWhileBoundAreRecordedInTheObject) {
    VertexArrayObject layout(gl);
    VertexArrayObject other(gl);
    GlBuffer buffer(gl);
    layout.bind();
    // The upload has to leave the buffer bound, since glVertexAttribPointer records the current
    // array buffer for the attribute. Four floats at two per vertex make two vertices.
    buffer.uploadStatic(std::array<float, 4>{});
    gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.glEnableVertexAttribArray(1);
    layout.unBind();

    // With another object bound, attribute 1 must read as disabled, which shows that the layout is
    // not context-wide state.
    other.bind();
    EXPECT_EQ(attribute(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE);
    layout.bind();
    EXPECT_EQ(attribute(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(attribute(1, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffer.getId()));
    EXPECT_EQ(attribute(1, GL_VERTEX_ATTRIB_ARRAY_SIZE), 2);
    layout.unBind();
}

TEST_F(VertexArrayObjectTest, DestructionDeletesTheObject) {
    GLuint formerId = 0;
    {
        VertexArrayObject vao(gl);
        // A generated name counts as a vertex array for glIsVertexArray only after its first bind.
        vao.bind();
        formerId = vao.getVAO();
        ASSERT_TRUE(gl.glIsVertexArray(formerId));
    }
    EXPECT_FALSE(gl.glIsVertexArray(formerId));
}

}  // namespace
