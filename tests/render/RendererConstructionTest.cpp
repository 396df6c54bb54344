/*
 * Tests how the OpenGL renderer is built. The first tests cover pure helpers: one limits the
 * texture size, one maps extension names to capability bits, and one decides whether extension
 * names are read by index. A renderer kind with empty overrides then shows the base's zeroed
 * fields and its class registry records. The last tests use the fixture's live renderer to check
 * that construction copies limits and version texts from GL, and that its state reset leaves GL
 * and the renderer's cache in agreement. Table-driven cases stream their input into the failure
 * message, so a failure names its case.
 */
#include "render/support/RendererFixture.h"

#include <algorithm>
#include <set>

namespace {

using rendertest::RendererFixture;

// Each GL maximum of 4096 or more in the table is stored as 2048, and the smaller ones are stored
// unchanged, so 4095 stays 4095 while 4096 drops to 2048.
TEST(RendererLimits, MaximumTextureSizeRule) {
    const struct {
        int32_t gl, stored;
    } cases[] = {{8192, 2048}, {16384, 2048}, {4096, 2048}, {4095, 4095}, {2048, 2048}, {1024, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(zRenderer_OGL::limitMaxTextureSize(c.gl), c.stored) << c.gl;
}

// Names match whole and with exact case: an empty list gives no bits and each known name sets its
// own bit. A longer name that starts with a known one sets nothing, and neither does a lower-case
// spelling.
TEST(RendererLimits, CapabilityBitsFromExactExtensionNames) {
    EXPECT_EQ(zRenderer_OGL::capsFromExtensions({}), 0u);
    EXPECT_EQ(zRenderer_OGL::capsFromExtensions({"GL_IMG_texture_compression_pvrtc"}), Z_SUPPORTS_PVR_COMPRESSION);
    EXPECT_EQ(zRenderer_OGL::capsFromExtensions({"GL_ARB_texture_float", "GL_ARB_half_float_pixel"}),
              Z_SUPPORTS_TEXTURE_FLOAT | Z_SUPPORTS_TEXTURE_HALF_FLOAT);
    EXPECT_EQ(zRenderer_OGL::capsFromExtensions({"GL_ARB_texture_float_extra", "gl_arb_texture_float"}), 0u);
}

// Only version strings whose leading number is 3 or more take the indexed path. The empty string
// and a null pointer both count as having no indexed names.
TEST(RendererLimits, IndexedExtensionNamesOnlyFromVersionThree) {
    const struct {
        const char* version;
        bool indexed;
    } cases[] = {{"2.1 Mesa 22.3.6", false}, {"2.0", false}, {"3.0 Mesa", true},
                 {"4.5 (Compatibility Profile) Mesa 22.3.6", true}, {"", false}, {nullptr, false}};
    // The message swaps in "(none)" for the null case because streaming a null char pointer is
    // undefined behaviour.
    for (const auto& c : cases)
        EXPECT_EQ(zRenderer_OGL::versionHasIndexedExtensions(c.version), c.indexed)
            << (c.version ? c.version : "(none)");
}

// A renderer kind that draws nothing: shows the base's own fields.
class BareRenderer : public zRenderer {
public:
    void setMaterial(zMaterial*) override {}
    void setShader(zShader*) override {}
    zShader* getShader() override { return nullptr; }
    void drawMesh(zMesh*, zMaterial*) override {}
    zTexture* createTexture(zImage*, const zTextureCreation&) override { return nullptr; }
    zShader* loadShader(const zString&) override { return nullptr; }
    void setMatrix(int32_t, const zMatrix4f&) override {}
    // The getters return references to members because the interface returns const references, and
    // a reference to a temporary would dangle.
    const zMatrix4f& getMatrix(int32_t) override { return m_matrix; }
    void setPrimitiveType(int32_t) override {}
    void setBlendMode(int32_t) override {}
    int32_t getBlendMode() override { return 0; }
    void setRenderState(uint32_t, int32_t) override {}
    int32_t getRenderState(uint32_t) override { return 0; }
    void setLight(int32_t, const zLight&) override {}
    void setEnableBit(int32_t, bool) override {}
    void setScissor(const zRecti&) override {}
    const zRecti& getScissor() override { return m_rect; }
    void setViewport(const zRecti&) override {}
    const zRecti& getViewport() override { return m_rect; }
    void setClearColour(uint32_t) override {}
    void setClearStencil(int32_t) override {}
    void clear(uint32_t) override {}
    void setRenderTarget(zRenderTarget*) override {}
    zRenderTarget* createRenderTarget(int32_t, int32_t, uint32_t) override { return nullptr; }
    zImage* grabScreen() override { return nullptr; }
    void setScreen(zScreen*) override {}
    void flush() override {}

private:
    zMatrix4f m_matrix;
    zRecti m_rect;
};

// A fresh base holds zero caps, texture limit and change counters, empty version and shading
// texts, and null screen and render context. The class registry marks zRenderer abstract, finds
// both classes by exact name, and records zRenderer as the OGL class's base.
TEST(RendererBase, FreshBaseHasZeroFieldsAndAbstractRecord) {
    BareRenderer renderer;
    EXPECT_EQ(renderer.getCaps(), 0u);
    EXPECT_EQ(renderer.getMaxTextureSize(), 0);
    EXPECT_EQ(renderer.getShaderChangeCount(), 0);
    EXPECT_EQ(renderer.getTextureChangeCount(), 0);
    EXPECT_TRUE(renderer.getVersionText().empty());
    EXPECT_TRUE(renderer.getShadingLanguageText().empty());
    EXPECT_EQ(renderer.getScreen(), nullptr);
    EXPECT_EQ(renderer.getRenderContext(), nullptr);
    // The class lookups below read records that are only checked once registration has run, so
    // this call must come first.
    zClass::registerAll();
    EXPECT_TRUE(zRenderer::getStaticClass()->isAbstract());
    EXPECT_EQ(zClass::findClass(u"zRenderer"), zRenderer::getStaticClass());
    EXPECT_EQ(zClass::findClass(u"zRenderer_OGL"), zRenderer_OGL::getStaticClass());
    EXPECT_EQ(zRenderer_OGL::getStaticClass()->getBase(), zRenderer::getStaticClass());
}

using RendererConstruction = RendererFixture;

// The test makes the same GL queries itself. It expects the renderer to hold the limited texture
// size, the raw unit and attribute counts, and the version text with "OpenGL Version : " in front.
// Uniform and varying limits are only required to be positive.
TEST_F(RendererConstruction, ReadsLimitsTextsAndFramebufferFromGL) {
    GLint glMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glMax);
    EXPECT_EQ(renderer->getMaxTextureSize(), zRenderer_OGL::limitMaxTextureSize(glMax));
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    EXPECT_EQ(renderer->getTextureUnitCount(), units);
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    EXPECT_EQ(renderer->getMaxVertexAttributes(), attributes);
    EXPECT_GT(renderer->getMaxVertexUniformVectors(), 0);
    EXPECT_GT(renderer->getMaxVaryingVectors(), 0);

    const zString expectedVersion = zString("OpenGL Version : ") + zString((const char*)glGetString(GL_VERSION));
    EXPECT_EQ(renderer->getVersionText(), expectedVersion);
    EXPECT_EQ(renderer->getShadingLanguageText(),
              zString((const char*)glGetString(GL_SHADING_LANGUAGE_VERSION)));
    // GL names the window-system framebuffer 0, so the renderer draws to the window unless a
    // render target is set.
    EXPECT_EQ(renderer->getDefaultFramebuffer(), 0u);
    EXPECT_EQ(renderer->getScreen(), screen.get());
    EXPECT_EQ(renderer->getShaderChangeCount(), 0);
    EXPECT_EQ(renderer->getTextureChangeCount(), 0);
}

// Argument true takes the indexed path and false splits the single extension string. Comparing
// sets ignores order and duplicates. Requiring a non-empty list stops the equality from passing on
// two empty reads.
TEST_F(RendererConstruction, ExtensionsReadTheSameThroughEitherPath) {
    const std::vector<std::string> indexed = zRenderer_OGL::readExtensionNames(true);
    const std::vector<std::string> fromString = zRenderer_OGL::readExtensionNames(false);
    ASSERT_FALSE(fromString.empty());
    EXPECT_EQ(std::set<std::string>(indexed.begin(), indexed.end()),
              std::set<std::string>(fromString.begin(), fromString.end()));
    // Caps come from the string list through the same mapping tested above, so the float bit
    // follows the presence of the exact name.
    EXPECT_EQ(renderer->getCaps(), zRenderer_OGL::capsFromExtensions(fromString));
    const bool hasFloat =
        std::find(fromString.begin(), fromString.end(), "GL_ARB_texture_float") != fromString.end();
    EXPECT_EQ(renderer->hasCap(Z_SUPPORTS_TEXTURE_FLOAT), hasFloat);
}

// After reset the cache holds alpha blend mode while GL_BLEND stays off. The full 640x480 viewport
// and scissor are set, unit 0 is active, no enable bits are on, and triangles are the primitive.
TEST_F(RendererConstruction, ResetLeavesGLAndCacheInKnownState) {
    EXPECT_EQ(renderer->getBlendMode(), BLEND_MODE_ALPHA);
    // Every cached render state is zero except the fourth, which holds the depth-function value
    // that matches GL_LESS below.
    const int32_t expected[] = {0, 0, 0, DEPTH_FUNC_LESS, 0};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(renderer->getRenderState(i), expected[i]) << i;
    EXPECT_EQ(renderer->getViewport(), zRecti(0, 0, 640, 480));
    EXPECT_EQ(renderer->getScissor(), zRecti(0, 0, 640, 480));
    EXPECT_EQ(renderer->getActiveTextureUnit(), 0);
    EXPECT_EQ(renderer->getEnableMask(), 0u);
    EXPECT_EQ(renderer->getGLPrimitive(), (GLenum)GL_TRIANGLES);

    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LESS);
    // The cache and GL agree on depth writes: turning them off changes
    // nothing, turning them on reaches GL.
    glGetIntegerv(GL_DEPTH_WRITEMASK, &value);
    EXPECT_EQ(value, GL_FALSE);
    renderer->setRenderState(RENDER_STATE_DEPTH_WRITE, 0);
    glGetIntegerv(GL_DEPTH_WRITEMASK, &value);
    EXPECT_EQ(value, GL_FALSE);
    renderer->setRenderState(RENDER_STATE_DEPTH_WRITE, 1);
    glGetIntegerv(GL_DEPTH_WRITEMASK, &value);
    EXPECT_EQ(value, GL_TRUE);
    // Reset must turn depth writes off in GL as well as in the cache. If only the cache changed, a
    // later request for "off" would match the cache, skip GL, and leave writes on.
    renderer->resetState();
    glGetIntegerv(GL_DEPTH_WRITEMASK, &value);
    EXPECT_EQ(value, GL_FALSE);
    // An alignment of 1 lets tightly packed RGBA rows of any width move between client memory and
    // GL without row padding.
    glGetIntegerv(GL_PACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 1);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 1);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);
    // Program 0 means reset leaves no shader in use.
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(value, 0);
}

}  // namespace
