#include "shaders/VertexArrayObject.h"

#include <gtest/gtest.h>

#include "support/GlTestContext.h"

namespace {

class VertexArrayObjectTest : public testing::Test {
protected:
    GLuint boundVertexArray() {
        GLint vertexArray = 0;
        gl.glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        return static_cast<GLuint>(vertexArray);
    }

    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

TEST_F(VertexArrayObjectTest, SetupLeavesTheNewObjectBound) {
    VertexArrayObject vao(gl);
    vao.setup();

    EXPECT_NE(vao.getVAO(), 0u);
    EXPECT_EQ(boundVertexArray(), vao.getVAO());
}

TEST_F(VertexArrayObjectTest, BindAndUnBindSwitchTheBinding) {
    VertexArrayObject vao(gl);
    vao.setup();

    vao.unBind();
    EXPECT_EQ(boundVertexArray(), 0u);
    vao.bind();
    EXPECT_EQ(boundVertexArray(), vao.getVAO());
}

TEST_F(VertexArrayObjectTest, DestructionDeletesTheObject) {
    GLuint formerId = 0;
    {
        VertexArrayObject vao(gl);
        vao.setup();
        formerId = vao.getVAO();
        ASSERT_TRUE(gl.glIsVertexArray(formerId));
    }
    EXPECT_FALSE(gl.glIsVertexArray(formerId));
}

}  // namespace
