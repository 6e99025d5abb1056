/*
 * Checks GlBuffer against a real GL context by asking GL itself for the stored values, usage, size
 * and existence. The queries go through the array buffer target, so they rely on an upload leaving
 * its buffer bound.
 */
#include "shaders/GlBuffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/GlTestContext.h"

namespace {

class GlBufferTest : public testing::Test {
protected:
    // Declared before gl, which is initialised from it; members are built in this order.
    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

TEST_F(GlBufferTest, UploadStoresTheValuesAndLeavesTheBufferBound) {
    GlBuffer buffer(gl);
    const std::vector<float> values{1.5f, -2.0f, 3.25f};
    buffer.uploadStatic(values);

    GLint bound = 0;
    gl.glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), buffer.getId());
    std::vector<float> stored(values.size());
    gl.glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(stored.size() * sizeof(float)), stored.data());
    EXPECT_THAT(stored, testing::ElementsAreArray(values));
    GLint usage = 0;
    gl.glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    EXPECT_EQ(usage, GL_STATIC_DRAW);
}

TEST_F(GlBufferTest, AnEmptyUploadGivesAnEmptyStore) {
    GlBuffer buffer(gl);
    buffer.uploadStatic({});
    // Starts at -1 so that a query that writes nothing cannot pass for an empty store.
    GLint size = -1;
    gl.glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlBufferTest, DestructionDeletesTheBuffer) {
    GLuint formerId = 0;
    {
        GlBuffer buffer(gl);
        // A generated name counts as a buffer only after its first binding; without this,
        // glIsBuffer would return false.
        buffer.bindAsArrayBuffer();
        formerId = buffer.getId();
        ASSERT_TRUE(gl.glIsBuffer(formerId));
    }
    EXPECT_FALSE(gl.glIsBuffer(formerId));
}

}  // namespace
