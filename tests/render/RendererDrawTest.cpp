/*
 * Runs draw tests on a real renderer sized to the test window. Each test builds a pixel-space quad
 * and draws it with drawMesh through a material that holds a shader and a texture. It then checks
 * the GL calls recorded by traceCalls and the pixels read back. Because traceCalls records only
 * the calls made inside its lambda, a test can show which calls the renderer's caches skip on a
 * repeated draw. The opaque blue clear gives every "not drawn" check its expected value. Shaders
 * owned by a test are unset from the renderer before they are destroyed.
 */
#include "render/support/DrawSupport.h"
#include "render/support/RendererFixture.h"
#include "render/support/TestShaders.h"

#include "image/zImage.h"
#include "render/zMaterial.h"
#include "render/zMesh.h"
#include "render/zShaderSemantics.h"
#include "render/zShader_OGL.h"
#include "render/zTexture.h"
#include "render/zTextureCreation.h"

#include <algorithm>
#include <cstring>

namespace {

using rendertest::call;
using rendertest::countCalls;
using rendertest::kWindowHeight;
using rendertest::kWindowWidth;
using rendertest::makeQuad;
using rendertest::readPixel;
using rendertest::traceCalls;
using Calls = std::vector<std::string>;

// Draws pixel-space quads through a colour-and-texture shader onto the window.
class RendererDraw : public rendertest::RendererFixture {
protected:
    // The renderer is made at the window's size before the projection, shader and texture are set
    // up on it. The pixel projection lets quad coordinates be given directly in window pixels.
    void SetUp() override {
        RendererFixture::SetUp();
        makeRenderer(kWindowWidth, kWindowHeight);
        shader.reset(new zShader_OGL(u"sprite"));
        ASSERT_TRUE(shader->loadSources(rendertest::kColourTextureVertex, rendertest::kColourTextureFragment));
        renderer->setMatrix(MATRIX_PROJECTION, rendertest::windowPixelProjection());
        // A 1x1 opaque white texture, all four bytes set to 255, leaves the vertex colour
        // unchanged when sampled. Pixel checks can then compare directly against each quad's
        // colour.
        std::unique_ptr<zImage> white(new zImage(1, 1, RGBA_8888, 1));
        std::memset(white->getData(), 255, 4);
        texture.reset(renderer->createTexture(white.get(), zTextureCreation()));
        material.setShader(shader.get());
        material.setTexture(0, texture.get());
        // Clearing to opaque blue gives every test a known background at points no quad covers.
        renderer->setClearColour(zRGBA(0, 0, 255, 255).toPacked());
        renderer->clear(CLEAR_COLOUR);
    }
    // The material drops its pointers and the renderer's current shader is cleared first. Only
    // then are the texture and shader destroyed, and the fixture's own teardown runs last.
    void TearDown() override {
        material = zMaterial();
        renderer->setShader(nullptr);
        texture.reset();
        shader.reset();
        RendererFixture::TearDown();
    }

    // The fixture owns the shader and texture, while the material only points at them.
    std::unique_ptr<zShader_OGL> shader;
    std::unique_ptr<zTexture> texture;
    zMaterial material;
};

// makeQuad(10,10,20) covers pixels 10 to 30 on both axes, so (20,20) is inside while (5,5) and
// (20,35) keep the clear colour. The last traced call is one glDrawElements of 6 unsigned-short
// indices (two triangles). The enabled attribute bits 0, 3 and 8 are the sprite shader's a_vertex,
// a_color and a_uv locations.
TEST_F(RendererDraw, MeshIsDrawnFromClientArraysWithShortIndices) {
    std::unique_ptr<zMesh> quad = makeQuad(10.0f, 10.0f, 20.0f, zRGBA(255, 0, 0, 255));
    const Calls calls = traceCalls([&] { renderer->drawMesh(quad.get(), &material); });
    EXPECT_EQ(countCalls(calls, "glDrawElements"), 1);
    EXPECT_EQ(calls.back(), call("glDrawElements", GL_TRIANGLES, 6, GL_UNSIGNED_SHORT));
    EXPECT_EQ(readPixel(20, 20), zRGBA(255, 0, 0, 255));
    EXPECT_EQ(readPixel(5, 5), zRGBA(0, 0, 255, 255));
    EXPECT_EQ(readPixel(20, 35), zRGBA(0, 0, 255, 255));
    EXPECT_EQ(renderer->getUnitTexture(0), texture.get());
    EXPECT_EQ(renderer->getEnabledAttributes(), (1u << 0) | (1u << 3) | (1u << 8));

    // The second draw finds the arrays enabled and the texture bound.
    const Calls again = traceCalls([&] { renderer->drawMesh(quad.get(), &material); });
    // The renderer caches enabled arrays, bound textures and the current program, and calls GL
    // only when one of them changes.
    EXPECT_EQ(countCalls(again, "glEnableVertexAttribArray"), 0);
    EXPECT_EQ(countCalls(again, "glBindTexture"), 0);
    EXPECT_EQ(countCalls(again, "glUseProgram"), 0);
}

TEST_F(RendererDraw, IndexCountDecidesWhatIsDrawn) {
    std::unique_ptr<zMesh> quad = makeQuad(10.0f, 10.0f, 20.0f, zRGBA(255, 0, 0, 255));
    quad->setIndexCount(3);
    renderer->drawMesh(quad.get(), &material);
    EXPECT_EQ(readPixel(25, 12), zRGBA(255, 0, 0, 255));  // first triangle: (10,10) (30,10) (30,30)
    EXPECT_EQ(readPixel(12, 25), zRGBA(0, 0, 255, 255));  // second triangle not drawn
    // setIndexCount keeps the count within the mesh's index storage: asking for 100 on a six-index
    // quad leaves 6.
    quad->setIndexCount(100);
    EXPECT_EQ(quad->getIndexCount(), 6);
}

// Index 4 points one past the quad's four vertices. drawMesh therefore refuses the draw: it issues
// no glDrawElements, writes a message containing "not drawn" to stderr, and the pixel stays blue.
TEST_F(RendererDraw, IndicesPastTheVertexStorageAreNotDrawn) {
    std::unique_ptr<zMesh> quad = makeQuad(10.0f, 10.0f, 20.0f, zRGBA(255, 0, 0, 255));
    quad->getIndexData()[5] = 4;
    testing::internal::CaptureStderr();
    const Calls calls = traceCalls([&] { renderer->drawMesh(quad.get(), &material); });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countCalls(calls, "glDrawElements"), 0);
    EXPECT_NE(log.find("not drawn"), std::string::npos) << log;
    EXPECT_EQ(readPixel(20, 20), zRGBA(0, 0, 255, 255));
}

// Each vertex of this mesh is four floats copied from corners, and its format carries no colour
// element, unlike makeQuad's meshes.
TEST_F(RendererDraw, MissingColourElementTakesTheMaterialColour) {
    std::unique_ptr<zMesh> mesh(new zMesh(zVertexFormat(0x00000200, 0x00030200), 4, 6));
    const float corners[4][4] = {{10, 10, 0, 0}, {30, 10, 1, 0}, {30, 30, 1, 1}, {10, 30, 0, 1}};
    std::memcpy(mesh->getVertexData(), corners, sizeof(corners));
    mesh->setIndices({0, 1, 2, 0, 2, 3});

    // Drawing a coloured quad first leaves attribute 3 enabled. The test can then show that the
    // next draw turns the array off and sets a constant value from material.colour, (0,1,0,1), so
    // the quad comes out green.
    std::unique_ptr<zMesh> coloured = makeQuad(40.0f, 10.0f, 20.0f, zRGBA(255, 0, 0, 255));
    renderer->drawMesh(coloured.get(), &material);
    ASSERT_TRUE(renderer->getEnabledAttributes() & (1u << 3));
    material.colour = zRGBA(0, 255, 0, 255);
    const Calls calls = traceCalls([&] { renderer->drawMesh(mesh.get(), &material); });
    EXPECT_NE(std::find(calls.begin(), calls.end(), call("glDisableVertexAttribArray", 3u)), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), call("glVertexAttrib4f", 3u, 0.0f, 1.0f, 0.0f, 1.0f)),
              calls.end());
    EXPECT_FALSE(renderer->getEnabledAttributes() & (1u << 3));
    EXPECT_EQ(readPixel(20, 20), zRGBA(0, 255, 0, 255));
}

// The blend mode only chooses the function; GL blends only when RENDER_STATE_BLEND is 1. Worked
// through for red at alpha 128 over blue: red becomes 255*128/255 = 128 and blue becomes
// 255*127/255 = 127. The tolerance of 2 absorbs rounding.
TEST_F(RendererDraw, BlendModeAloneDoesNotBlend) {
    std::unique_ptr<zMesh> quad = makeQuad(10.0f, 10.0f, 20.0f, zRGBA(255, 0, 0, 128));
    material.setBlendMode(BLEND_MODE_ALPHA);
    material.setRenderState(RENDER_STATE_BLEND, 0);
    renderer->drawMesh(quad.get(), &material);
    const zRGBA unblended = readPixel(20, 20);
    // Only the colour channels are compared, leaving out the alpha the unblended draw writes.
    EXPECT_EQ(zRGBA(unblended.r, unblended.g, unblended.b), zRGBA(255, 0, 0));

    renderer->clear(CLEAR_COLOUR);
    material.setRenderState(RENDER_STATE_BLEND, 1);
    renderer->drawMesh(quad.get(), &material);
    const zRGBA blended = readPixel(20, 20);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 127, 2);
}

// The shader declares size uniforms for units 0 and 3, plus u_time. The branch in main keeps all
// three active so the linker keeps them. Only unit 0 holds a texture in the material, so a single
// glUniform2i carries the white texture's size, 1x1. u_time gets material.time, 2.5, through
// glUniform1f.
TEST_F(RendererDraw, TextureSizeUniformsFollowTheUnits) {
    const char* fragment =
        "uniform sampler2D u_texture0;\n"
        "uniform vec2 u_texture0_size;\n"
        "uniform vec2 u_texture3_size;\n"
        "uniform float u_time;\n"
        "varying vec4 v_color;\n"
        "varying vec2 v_uv;\n"
        "void main() {\n"
        "    gl_FragColor = v_color * texture2D(u_texture0, v_uv);\n"
        "    if (u_texture0_size.x + u_texture3_size.y + u_time < -1.0)\n"
        "        gl_FragColor = vec4(0.0);\n"
        "}\n";
    zShader_OGL sized(u"sized");
    ASSERT_TRUE(sized.loadSources(rendertest::kColourTextureVertex, fragment));
    material.setShader(&sized);
    material.time = 2.5f;
    std::unique_ptr<zMesh> quad = makeQuad(10.0f, 10.0f, 20.0f, zRGBA(255, 0, 0, 255));
    const Calls calls = traceCalls([&] { renderer->drawMesh(quad.get(), &material); });
    const GLint size0 = sized.getUniforms().at(SEMANTIC_TEXTURE0_SIZE).location;
    EXPECT_NE(std::find(calls.begin(), calls.end(), call("glUniform2i", size0, 1, 1)), calls.end());
    EXPECT_EQ(countCalls(calls, "glUniform2i"), 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        call("glUniform1f", sized.getUniforms().at(SEMANTIC_TIME).location, 2.5f)),
              calls.end());
    // Clears the renderer's current shader before the local `sized` is destroyed.
    renderer->setShader(nullptr);
}

// The primitive type set on the renderer stays in effect and reaches GL as GL_LINES, still drawing
// the same 6 indices.
TEST_F(RendererDraw, LinesPrimitiveReachesGL) {
    std::unique_ptr<zMesh> quad = makeQuad(10.0f, 10.0f, 20.0f, zRGBA(255, 0, 0, 255));
    renderer->setPrimitiveType(PRIMITIVE_LINES);
    const Calls calls = traceCalls([&] { renderer->drawMesh(quad.get(), &material); });
    EXPECT_EQ(calls.back(), call("glDrawElements", GL_LINES, 6, GL_UNSIGNED_SHORT));
}

TEST_F(RendererDraw, AttributePastTheDriverLimitIsNotBound) {
    // a_color2 asks for location 17, past the 16 attributes Mesa offers.
    const char* vertex =
        "attribute vec2 a_vertex;\n"
        "attribute vec4 a_color;\n"
        "attribute vec4 a_color2;\n"
        "uniform mat4 u_model_view_projection_mat;\n"
        "varying vec4 v_color;\n"
        "void main() {\n"
        "    v_color = a_color + a_color2 * 0.001;\n"
        "    gl_Position = u_model_view_projection_mat * vec4(a_vertex, 0.0, 1.0);\n"
        "}\n";
    const char* fragment = "varying vec4 v_color;\nvoid main() { gl_FragColor = v_color; }\n";
    // The assert guards the premise. On a driver with more than 17 attributes, location 17 would
    // be valid and the test would prove nothing.
    const int32_t maxAttributes = renderer->getMaxVertexAttributes();
    ASSERT_LE(maxAttributes, 17) << "the driver would take location 17";
    // Drains any GL errors already pending, so the later glGetError checks see only errors from
    // loading and drawing.
    while (glGetError() != GL_NO_ERROR) {
    }

    zShader_OGL wide(u"wide");
    bool loaded = false;
    testing::internal::CaptureStderr();
    // Loading logs the over-limit attribute exactly once, issues no glBindAttribLocation for 17,
    // and still links.
    const Calls linkCalls = traceCalls([&] { loaded = wide.loadSources(vertex, fragment); });
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loaded) << log;
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    const std::string expected = "Shader [wide] : attribute a_color2 needs location 17, the driver has " +
                                 std::to_string(maxAttributes) + "; not bound";
    const size_t first = log.find(expected);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(expected, first + 1), std::string::npos) << log;
    EXPECT_EQ(std::find(linkCalls.begin(), linkCalls.end(), call("glBindAttribLocation", wide.getProgram(), 17u)),
              linkCalls.end());
    // Only two of the three declared attributes are recorded, and each has a location below the
    // driver's limit.
    ASSERT_EQ(wide.getAttributes().size(), 2u);
    for (const zShaderAttribute& attribute : wide.getAttributes())
        EXPECT_LT(attribute.location, maxAttributes);

    material.setShader(&wide);
    std::unique_ptr<zMesh> quad = makeQuad(10.0f, 10.0f, 20.0f, zRGBA(255, 0, 0, 255));
    // The draw must not enable array 17 or raise a GL error. a_color2 is scaled by 0.001 in the
    // shader, so whatever it holds moves red and green by at most about one step.
    const Calls drawCalls = traceCalls([&] { renderer->drawMesh(quad.get(), &material); });
    EXPECT_EQ(std::find(drawCalls.begin(), drawCalls.end(), call("glEnableVertexAttribArray", 17u)), drawCalls.end());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    const zRGBA drawn = readPixel(20, 20);
    EXPECT_NEAR(drawn.r, 255, 1);
    EXPECT_NEAR(drawn.g, 0, 1);
    renderer->setShader(nullptr);
}

// u_texture6 and u_texture_lightmap share one semantic, so the map holds 3 entries although the
// shaders name 4 uniforms.
TEST_F(RendererDraw, TextureSemanticsPastTheMaterialSlotsBindNothing) {
    const char* fragment =
        "uniform sampler2D u_texture0;\n"
        "uniform sampler2D u_texture6;\n"
        "uniform sampler2D u_texture_lightmap;\n"
        "varying vec4 v_color;\n"
        "varying vec2 v_uv;\n"
        "void main() {\n"
        "    gl_FragColor = v_color * texture2D(u_texture0, v_uv) * texture2D(u_texture6, v_uv)\n"
        "                 * texture2D(u_texture_lightmap, v_uv);\n"
        "}\n";
    zShader_OGL lightmapped(u"lightmapped");
    ASSERT_TRUE(lightmapped.loadSources(rendertest::kColourTextureVertex, fragment));
    const std::map<int32_t, zShaderUniform>& uniforms = lightmapped.getUniforms();
    EXPECT_EQ(uniforms.size(), 3u);  // model-view-projection, texture 0 and one entry for both names of unit 6
    EXPECT_EQ(uniforms.count(SEMANTIC_TEXTURE0 + 6), 1u);

    // Unit 6 lies past the material's four slots: what it holds stays.
    renderer->bindTexture(6, texture.get());
    // With unit 6 outside the material's slots, the draw leaves the texture bound there and issues
    // no glDisable. The white texture leaves the red quad unchanged.
    material.setShader(&lightmapped);
    std::unique_ptr<zMesh> quad = makeQuad(10.0f, 10.0f, 20.0f, zRGBA(255, 0, 0, 255));
    const Calls calls = traceCalls([&] { renderer->drawMesh(quad.get(), &material); });
    EXPECT_EQ(renderer->getUnitTexture(6), texture.get());
    EXPECT_EQ(countCalls(calls, "glDisable"), 0);
    EXPECT_EQ(readPixel(20, 20), zRGBA(255, 0, 0, 255));
    renderer->setShader(nullptr);
}

}  // namespace

namespace {

// A 2x1 texture, black then white, filtered linearly, stretched over a
// 20-pixel quad: linear filtering shows greys, nearest sampling none.
class RendererSampling : public RendererDraw {
protected:
    // After the base setup, the material's texture 0 is replaced by a 2x1 texture with one black
    // texel and one white texel. The base's white texture stays alive but unused.
    void SetUp() override {
        RendererDraw::SetUp();
        std::unique_ptr<zImage> halves(new zImage(2, 1, RGBA_8888, 1));
        halves->setPixel(0, 0, zRGBA(0, 0, 0, 255));
        halves->setPixel(1, 0, zRGBA(255, 255, 255, 255));
        halvesTexture.reset(renderer->createTexture(halves.get(), zTextureCreation()));
        material.setTexture(0, halvesTexture.get());
    }
    // The material is reset before halvesTexture is destroyed, so it never points at a freed
    // texture. The base teardown then runs.
    void TearDown() override {
        material = zMaterial();
        halvesTexture.reset();
        RendererDraw::TearDown();
    }
    // Distinct greys along the quad's middle row.
    int greysAlongTheQuad() {
        // Scans row 10 + 20/2 = 20 for x from 10 to 29, counting pixels whose red is neither 0 nor
        // 255. Linear filtering across the two texels yields such in-between levels.
        int greys = 0;
        for (int x = kLeft; x < kLeft + kSize; ++x) {
            const uint8_t level = readPixel(x, kLeft + kSize / 2).r;
            greys += level != 0 && level != 255;
        }
        return greys;
    }

    // The quad spans 10 to 30 on both axes.
    static constexpr int kLeft = 10, kSize = 20;
    std::unique_ptr<zTexture> halvesTexture;
};

TEST_F(RendererSampling, NearestSamplingOverridesTheTexturesFilterOnlyWhileTheMaterialAsks) {
    std::unique_ptr<zMesh> quad = makeQuad((float)kLeft, (float)kLeft, (float)kSize, zRGBA(255, 255, 255, 255));
    renderer->drawMesh(quad.get(), &material);
    EXPECT_GT(greysAlongTheQuad(), 0);

    // Nearest sampling is applied by binding one sampler that overrides the texture's linear
    // filter. Pixel x=11 then reads the black texel and x=28 the white one.
    material.setNearestSampling(true);
    Calls calls = traceCalls([&] { renderer->drawMesh(quad.get(), &material); });
    EXPECT_EQ(countCalls(calls, "glBindSampler"), 1);
    EXPECT_EQ(greysAlongTheQuad(), 0);
    EXPECT_EQ(readPixel(kLeft + 1, kLeft + 1).r, 0);
    EXPECT_EQ(readPixel(kLeft + kSize - 2, kLeft + 1).r, 255);
    calls = traceCalls([&] { renderer->drawMesh(quad.get(), &material); });
    EXPECT_EQ(countCalls(calls, "glBindSampler"), 0); // still bound

    // Turning it off costs one more glBindSampler call, and the greys return, so the texture's own
    // filter was never changed.
    material.setNearestSampling(false);
    calls = traceCalls([&] { renderer->drawMesh(quad.get(), &material); });
    EXPECT_EQ(countCalls(calls, "glBindSampler"), 1);
    EXPECT_GT(greysAlongTheQuad(), 0);
}

} // namespace
