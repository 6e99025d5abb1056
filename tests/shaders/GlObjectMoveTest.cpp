/*
 * Runs the same two ownership tests on the buffer, texture and vertex array wrappers. Each row
 * struct supplies the calls that differ, and the typed fixture uses them to create an object and
 * ask GL whether it exists. The tests then move a wrapper and follow the GL names: exactly one
 * wrapper may own a name, and the object has to go when that owner does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "shaders/GlBuffer.h"
#include "shaders/GlTexture.h"
#include "shaders/VertexArrayObject.h"
#include "support/GlTestContext.h"

namespace {

// One row per wrapper: how to reach its name and how GL tells whether the
// object behind a name exists. GL creates the object at its first binding, so
// every wrapper is bound once before its name is asked about.
struct BufferRow {
    // Becomes part of the test names through RowName.
    static constexpr const char* kName = "Buffer";
    using Wrapper = GlBuffer;
    static GLuint name(const GlBuffer& buffer) { return buffer.getId(); }
    static void create(GlBuffer& buffer) { buffer.bindAsArrayBuffer(); }
    static bool exists(QOpenGLFunctions_3_3_Core& gl, GLuint name) { return gl.glIsBuffer(name) == GL_TRUE; }
};

struct TextureRow {
    static constexpr const char* kName = "Texture";
    using Wrapper = GlTexture;
    static GLuint name(const GlTexture& texture) { return texture.getId(); }
    static void create(GlTexture& texture) {
        texture.bind(GL_TEXTURE0);
        texture.unBind();
    }
    static bool exists(QOpenGLFunctions_3_3_Core& gl, GLuint name) { return gl.glIsTexture(name) == GL_TRUE; }
};

struct VertexArrayRow {
    static constexpr const char* kName = "VertexArray";
    using Wrapper = VertexArrayObject;
    static GLuint name(const VertexArrayObject& vao) { return vao.getVAO(); }
    static void create(VertexArrayObject& vao) {
        vao.bind();
        vao.unBind();
    }
    static bool exists(QOpenGLFunctions_3_3_Core& gl, GLuint name) { return gl.glIsVertexArray(name) == GL_TRUE; }
};

template <typename Row>
class GlObjectMoveTest : public testing::Test {
protected:
    using Wrapper = typename Row::Wrapper;

    // Returns the wrapper by value, so Wrapper has to be movable. A move made on the way out must
    // already keep the object alive.
    Wrapper created() {
        Wrapper wrapper(gl);
        Row::create(wrapper);
        return wrapper;
    }
    bool exists(GLuint name) { return Row::exists(gl, name); }

    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

// GoogleTest calls GetName with each type of the list, so a failure names the wrapper instead of
// an index.
struct RowName {
    template <typename Row>
    static std::string GetName(int) {
        return Row::kName;
    }
};

using Rows = testing::Types<BufferRow, TextureRow, VertexArrayRow>;
TYPED_TEST_SUITE(GlObjectMoveTest, Rows, RowName);

TYPED_TEST(GlObjectMoveTest, MoveConstructionHandsTheNameToTheNewOwner) {
    GLuint name = 0;
    {
        // The optional lets the source be destroyed by reset() while the new owner is still alive.
        // As a plain local declared first, it would be destroyed only after the owner.
        std::optional<typename TestFixture::Wrapper> source(this->created());
        name = TypeParam::name(*source);
        ASSERT_NE(name, 0u);
        ASSERT_TRUE(this->exists(name));

        const typename TestFixture::Wrapper owner(std::move(*source));
        EXPECT_EQ(TypeParam::name(owner), name);
        // Name 0 marks a wrapper that owns nothing; GL ignores 0 in its delete calls, so the
        // source's destructor then does no harm.
        EXPECT_EQ(TypeParam::name(*source), 0u);
        source.reset();
        EXPECT_TRUE(this->exists(name)) << "the moved-from wrapper deleted the object it handed over";
    }
    // The owner went out of scope with the block, and the source was already gone, so only the
    // owner could have deleted the object.
    EXPECT_FALSE(this->exists(name)) << "the new owner left its object behind";
    EXPECT_EQ(this->gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TYPED_TEST(GlObjectMoveTest, MoveAssignmentDeletesTheTargetsOwnObjectFirst) {
    GLuint name = 0;
    {
        typename TestFixture::Wrapper target = this->created();
        const GLuint formerName = TypeParam::name(target);
        typename TestFixture::Wrapper source = this->created();
        name = TypeParam::name(source);
        // Both objects are alive at once, so GL must have given them different names; the checks
        // below depend on telling them apart.
        ASSERT_NE(formerName, name);

        target = std::move(source);
        // After the assignment no wrapper knows the former name any more, so an object not deleted
        // by then would leak until the context goes.
        EXPECT_FALSE(this->exists(formerName)) << "the target's own object outlived the assignment";
        EXPECT_EQ(TypeParam::name(target), name);
        EXPECT_EQ(TypeParam::name(source), 0u);
        EXPECT_TRUE(this->exists(name));
    }
    // Target and source have both been destroyed here, and the target was the one still holding
    // the name.
    EXPECT_FALSE(this->exists(name));
    EXPECT_EQ(this->gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
