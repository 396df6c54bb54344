/*
 * Tests the 2D batcher zGfx2D. It covers its vertex layout and starting state, and when a
 * primitive, a full batch or a change of blend mode, shader, scissor or viewport makes it draw the
 * pending batch first. It also covers its transform, colour and layer stacks, mesh drawing, and
 * the loading of its effects. Draw calls are counted around single calls with the fixture's
 * drawsDuring, and the batch's vertex and index counts show what is still pending. A derived
 * fixture runs in a scratch folder whose effect files replace the built-in effects.
 */
#include "gfx2d/support/Gfx2DTestSupport.h"
#include "support/CapturedStderr.h"
#include "support/TempDir.h"

#include "gfx2d/zGfx2DHost.h"
#include "render/zMaterial.h"
#include "render/zShader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

using gfx2dtest::Gfx2DFixture;
using testsupport::capturedStderr;
using testsupport::occurrences;

// Offsets follow from the element sizes: position 2 floats at 0 to 8, colour 4 normalised bytes at
// 8 to 12, two 2-float texture coordinates at 12 to 20 and 20 to 28, and a 4-float tangent at 28
// to 44.
TEST(Gfx2DVertexFormat, FiveAttributesMake44Bytes) {
    const zVertexFormat format = zGfx2D::getVertexFormat();
    EXPECT_EQ(format.getStride(), 44);
    ASSERT_EQ(format.getElementCount(), 5);
    const struct {
        int32_t usage, usageIndex, count, offset;
    } expected[] = {{VERTEX_USAGE_POSITION, 0, 2, 0},
                    {VERTEX_USAGE_COLOUR, 0, 4, 8},
                    {VERTEX_USAGE_TEXCOORD, 0, 2, 12},
                    {VERTEX_USAGE_TEXCOORD, 1, 2, 20},
                    {VERTEX_USAGE_TANGENT, 0, 4, 28}};
    for (const auto& e : expected) {
        const zVertexElement* element = format.findElement(e.usage, e.usageIndex);
        ASSERT_NE(element, nullptr) << e.usage;
        EXPECT_EQ(element->getCount(), e.count);
        EXPECT_EQ(element->offset, e.offset);
    }
    EXPECT_TRUE(format.findElement(VERTEX_USAGE_COLOUR, 0)->isNormalised());
    EXPECT_EQ(offsetof(zGfx2DVertex, colour), 8u);
    EXPECT_EQ(offsetof(zGfx2DVertex, nu), 20u);
    EXPECT_EQ(offsetof(zGfx2DVertex, tangent), 28u);
}

TEST_F(Gfx2DFixture, StartsEmptyWithTheBuiltInEffectsFromAnyWorkingFolder) {
    // The test runs in its build folder, which holds no effect files.
    EXPECT_FALSE(std::filesystem::exists("res/shaders/OGL/zGfx2D.pfx"));
    EXPECT_NE(batcher->getSpriteEffect(), nullptr);
    EXPECT_NE(batcher->getColourEffect(), nullptr);
    EXPECT_NE(batcher->getNormalMapEffect(), nullptr);
    EXPECT_EQ(vertexCount(), 0);
    EXPECT_EQ(indexCount(), 0);
    // 1024 vertices and 1536 indices are exactly 256 quads of 4 vertices and 6 indices each.
    EXPECT_EQ(batcher->getBatch()->getVertexCapacity(), 1024);
    EXPECT_EQ(batcher->getBatch()->getIndexCapacity(), 1536);
    EXPECT_EQ(batcher->colour, zRGBA(255, 255, 255, 255));
    EXPECT_EQ(batcher->layer, 0);
    // Blend mode 1 goes with BLEND_MODE_ALPHA and blending on in the material, as the setBlendMode
    // case also shows.
    EXPECT_EQ(batcher->getBlendMode(), 1);
    EXPECT_EQ(batcher->getBatchKind(), GFX2D_BATCH_TRIANGLES);
    const zMaterial& material = batcher->getMaterial();
    EXPECT_EQ(material.getShader(), batcher->getColourEffect());
    EXPECT_EQ(material.getBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(material.getRenderState(RENDER_STATE_BLEND), 1);
    EXPECT_EQ(material.getRenderState(RENDER_STATE_DEPTH_TEST), 0);
    EXPECT_EQ(material.getRenderState(RENDER_STATE_DEPTH_WRITE), 0);
    EXPECT_EQ(material.getRenderState(RENDER_STATE_CULL), 0);
    EXPECT_EQ(material.shininess, 2.0f);
}

// A flush with nothing pending issues no draw. After a draw it leaves the batch empty, so a second
// flush issues none.
TEST_F(Gfx2DFixture, EmptyFlushIssuesNoDrawCall) {
    EXPECT_EQ(drawsDuring([&] { batcher->flush(); }), 0);
    batcher->implDrawSprite(makeSprite(4, 4), 0);
    EXPECT_EQ(drawsDuring([&] { batcher->flush(); }), 1);
    EXPECT_EQ(vertexCount(), 0);
    EXPECT_EQ(drawsDuring([&] { batcher->flush(); }), 0);
}

// Each case draws a first primitive, then counts the draws the second one causes.
TEST_F(Gfx2DFixture, APrimitiveOfAnotherKindOrTextureDrawsTheBatchFirst) {
    zTexture* first = makeTexture(8, 8);
    zTexture* second = makeTexture(8, 8);
    zSprite* firstSprite = makeSprite(first, 0, 0, 8, 8);
    zSprite* normalMap = makeSprite(second, 0, 0, 8, 8);
    zSprite* lit = makeSprite(first, 0, 0, 8, 8);
    lit->setNormalMap(normalMap);
    const zVec2f triangle[3] = {zVec2f(0, 0), zVec2f(4, 0), zVec2f(0, 4)};
    using Action = std::function<void()>;
    const Action texturedQuad = [&] { batcher->implDrawTexture(first, 0); };
    const Action otherTexture = [&] { batcher->implDrawTexture(second, 0); };
    const Action sameTextureSprite = [&] { batcher->implDrawSprite(firstSprite, 0); };
    const Action texturedPoly = [&] { batcher->implFillPolyTextured(triangle, nullptr, triangle, first, 3); };
    const Action plainPoly = [&] { batcher->implFillPoly(triangle, nullptr, 3); };
    const Action rect = [&] { batcher->implFillRect(4, 4, 0); };
    const Action line = [&] { batcher->drawLine(0, 0, 4, 4); };
    const Action normalMapped = [&] { batcher->implDrawSpriteNrmMap(lit, 0); };
    const struct {
        const char* name;
        Action first, second;
        int draws;
    } cases[] = {
        {"same texture", texturedQuad, sameTextureSprite, 0},
        {"textured polygon, same texture", texturedQuad, texturedPoly, 0},
        {"other texture", texturedQuad, otherTexture, 1},
        {"lines after quads", texturedQuad, line, 1},
        {"plain polygon after a textured quad", texturedQuad, plainPoly, 1},
        {"normal-mapped after plain", texturedQuad, normalMapped, 1},
        {"plain after normal-mapped", normalMapped, texturedQuad, 1},
        {"normal-mapped twice", normalMapped, normalMapped, 0},
        {"rectangle after polygon", plainPoly, rect, 0},
        {"lines after lines", line, line, 0},
        {"polygon after lines", line, plainPoly, 1},
    };
    // After each case the flush draws the one batch still pending, leaving the batcher empty for
    // the next. By the table, quads, sprites and textured polygons on one texture share a batch,
    // as do plain polygons and rectangles. A change of texture, between lines and triangles, or
    // into or out of normal mapping draws first.
    for (const auto& c : cases) {
        c.first();
        EXPECT_EQ(drawsDuring(c.second), c.draws) << c.name;
        EXPECT_EQ(drawsDuring([&] { batcher->flush(); }), 1) << c.name;
    }
}

TEST_F(Gfx2DFixture, ABatchFilledToItsCapacityIsAcceptedAndTheNextQuadDrawsItFirst) {
    zSprite* sprite = makeSprite(4, 4);
    // 256 quads fill both capacities exactly, so none of them draws. The 257th draws the full
    // batch and starts a new one whose indices begin again at 0.
    const int quads = 1024 / 4; // also exactly 1536 indices
    EXPECT_EQ(drawsDuring([&] {
                  for (int i = 0; i < quads; ++i)
                      batcher->implDrawSprite(sprite, 0);
              }),
              0);
    EXPECT_EQ(vertexCount(), 1024);
    EXPECT_EQ(indexCount(), 1536);
    EXPECT_EQ(drawsDuring([&] { batcher->implDrawSprite(sprite, 0); }), 1);
    EXPECT_EQ(vertexCount(), 4);
    EXPECT_EQ(indices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

// This batcher holds 8 vertices and 12 indices. A 9-point polygon is more than the batch can hold
// and adds nothing at all, rather than part of itself.
TEST_F(Gfx2DFixture, APrimitiveLargerThanTheBatchIsNotDrawn) {
    zGfx2D small(renderer.get(), 8, 12);
    std::vector<zVec2f> points(9, zVec2f(1, 1));
    small.implFillPoly(points.data(), nullptr, 9);
    EXPECT_EQ(small.getBatch()->getVertexCount(), 0);
    small.implFillPoly(points.data(), nullptr, 6); // 6 vertices, 12 indices: fits exactly
    EXPECT_EQ(small.getBatch()->getVertexCount(), 6);
    EXPECT_EQ(small.getBatch()->getIndexCount(), 12);
}

TEST_F(Gfx2DFixture, SettingTheCurrentBlendModeOrShaderDoesNotDraw) {
    zSprite* sprite = makeSprite(4, 4);
    zShader* custom = batcher->getColourEffect();
    batcher->implDrawSprite(sprite, 0);
    // zGL::getCallCount counts every GL call, so an unchanged count shows that setting the current
    // blend mode and the null shader makes no GL call.
    const uint64_t before = zGL::getCallCount();
    batcher->setBlendMode(1);
    batcher->setShader(nullptr);
    EXPECT_EQ(zGL::getCallCount(), before);
    EXPECT_EQ(vertexCount(), 4);

    // A new blend mode draws what was batched under the old one before it takes effect.
    EXPECT_EQ(drawsDuring([&] { batcher->setBlendMode(2); }), 1);
    EXPECT_EQ(batcher->getMaterial().getBlendMode(), BLEND_MODE_ADDITIVE);
    batcher->implDrawSprite(sprite, 0);
    EXPECT_EQ(drawsDuring([&] { batcher->setShader(custom); }), 1);
    batcher->implDrawSprite(sprite, 0);
    // Setting the shader already current leaves the pending sprite in the batch.
    EXPECT_EQ(drawsDuring([&] { batcher->setShader(custom); }), 0);
    EXPECT_EQ(drawsDuring([&] { batcher->setBlendMode(0); }), 1);
    EXPECT_EQ(batcher->getMaterial().getRenderState(RENDER_STATE_BLEND), 0);
    batcher->setBlendMode(1);
    EXPECT_EQ(batcher->getMaterial().getRenderState(RENDER_STATE_BLEND), 1);
    EXPECT_EQ(batcher->getMaterial().getBlendMode(), BLEND_MODE_ALPHA);
    batcher->setBlendMode(7); // stored, the material stays
    EXPECT_EQ(batcher->getBlendMode(), 7);
    EXPECT_EQ(batcher->getMaterial().getBlendMode(), BLEND_MODE_ALPHA);
}

// After a flush the material's effect matches what was batched: the sprite effect for textured
// quads, the colour effect for plain rectangles and lines. A custom shader replaces both until
// setShader(nullptr).
TEST_F(Gfx2DFixture, TheEffectFollowsTheBatchUnlessACustomShaderIsSet) {
    zSprite* sprite = makeSprite(4, 4);
    const auto shaderAfterFlush = [&](const std::function<void()>& draw) {
        draw();
        batcher->flush();
        return batcher->getMaterial().getShader();
    };
    const auto texturedSprite = [&] { batcher->implDrawSprite(sprite, 0); };
    const auto plainRect = [&] { batcher->implFillRect(4, 4, 0); };
    const auto line = [&] { batcher->drawLine(0, 0, 1, 1); };
    EXPECT_EQ(shaderAfterFlush(texturedSprite), batcher->getSpriteEffect());
    EXPECT_EQ(shaderAfterFlush(plainRect), batcher->getColourEffect());
    EXPECT_EQ(shaderAfterFlush(line), batcher->getColourEffect());

    zShader* custom = batcher->getNormalMapEffect();
    batcher->setShader(custom);
    EXPECT_EQ(shaderAfterFlush(texturedSprite), custom);
    // Lines under a custom shader are still drawn as lines.
    batcher->drawLine(0, 0, 1, 1);
    // traceCalls records the GL calls as strings, so the check finds one glDrawElements of
    // GL_LINES with 2 unsigned-short indices for the single line.
    const std::vector<std::string> calls = rendertest::traceCalls([&] { batcher->flush(); });
    EXPECT_EQ(rendertest::countCalls(calls, "glDrawElements"), 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), rendertest::call("glDrawElements", (unsigned)GL_LINES, 2,
                                                                     (unsigned)GL_UNSIGNED_SHORT)),
              calls.end());

    batcher->setShader(nullptr);
    EXPECT_EQ(shaderAfterFlush(texturedSprite), batcher->getSpriteEffect());
}

// After the release the texture is gone while its quad is still pending. The batcher then reports
// no texture and flushes the quad with no texture under the colour effect.
TEST_F(Gfx2DFixture, ATextureThatGoesAwayMidBatchIsDrawnAsNone) {
    zImage image(4, 4, RGBA_8888, 1);
    zTexture* texture = renderer->createTexture(&image, zTextureCreation());
    texture->addRef();
    batcher->implDrawTexture(texture, 0);
    texture->releaseRef();
    EXPECT_EQ(batcher->getTexture(), nullptr);
    EXPECT_EQ(drawsDuring([&] { batcher->flush(); }), 1);
    EXPECT_EQ(batcher->getMaterial().getTexture(0), nullptr);
    EXPECT_EQ(batcher->getMaterial().getShader(), batcher->getColourEffect());
}

// The model matrix holds a translation of 5 before the batcher's own translate and scale. The mesh
// draw first draws the pending sprite, then the mesh, and leaves the renderer's model matrix as it
// found it. A null material draws under the colour effect, and a null mesh issues no draw.
TEST_F(Gfx2DFixture, DrawingAMeshBypassesTheBatchAndRestoresTheModelMatrix) {
    zMatrix4f model;
    model.m[12] = 5.0f;
    renderer->setMatrix(MATRIX_MODEL, model);
    batcher->implDrawSprite(makeSprite(4, 4), 0);
    batcher->translate(10.0f, 20.0f);
    batcher->scale(2.0f, 3.0f);

    // A mesh with one triangle, untransformed.
    zMesh mesh(zGfx2D::getVertexFormat(), 3, 3);
    std::memset(mesh.getVertexData(), 0, 3 * sizeof(zGfx2DVertex));
    mesh.setIndices({0, 1, 2});
    int draws = drawsDuring([&] { batcher->implDrawMesh(&mesh, nullptr); });
    EXPECT_EQ(draws, 2); // the pending sprite, then the mesh
    EXPECT_EQ(vertexCount(), 0);
    // memcmp on the raw floats requires exactly the same values back, not near ones.
    EXPECT_EQ(std::memcmp(renderer->getMatrix(MATRIX_MODEL).m, model.m, sizeof(model.m)), 0);
    EXPECT_EQ(batcher->getMaterial().getShader(), batcher->getColourEffect());

    zMaterial material;
    material.setShader(batcher->getColourEffect());
    draws = drawsDuring([&] { batcher->implDrawMesh(&mesh, &material); });
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(drawsDuring([&] { batcher->implDrawMesh(nullptr, nullptr); }), 0);
}

TEST_F(Gfx2DFixture, StacksRestoreWhatWasPushedAndEmptyPopsKeepTheCurrentValue) {
    batcher->popTransform();
    batcher->popColour();
    batcher->popLayer();
    EXPECT_EQ(batcher->getTransform().position, zVec2f(0, 0));
    EXPECT_EQ(batcher->colour, zRGBA());
    EXPECT_EQ(batcher->layer, 0);

    batcher->translate(3, 4);
    batcher->colour = zRGBA(1, 2, 3, 4);
    batcher->layer = 7;
    // pushState saves transform, colour and layer together, and popState restores all three,
    // undoing the translate, rotate, colour and layer changes made in between.
    batcher->pushState();
    batcher->translate(10, 10);
    batcher->rotate(1.0f);
    batcher->colour = zRGBA(9, 9, 9, 9);
    batcher->layer = -2;
    batcher->popState();
    EXPECT_EQ(batcher->getTransform().position, zVec2f(3, 4));
    EXPECT_EQ(batcher->getTransform().matrix, zMatrix2f());
    EXPECT_EQ(batcher->colour, zRGBA(1, 2, 3, 4));
    EXPECT_EQ(batcher->layer, 7);
}

// Trace: translate to (10, 20), turn a quarter, scale by (2, 3), then move 1 along the turned x
// axis, 2 units down the screen, to (10, 22). Local (0, 1), scaled to 3 and turned to -x, lands at
// (10 - 3, 22) = (7, 22).
TEST_F(Gfx2DFixture, TranslateRotateAndScaleActInTheLocalAxes) {
    const float quarterTurn = 1.5707963f;
    batcher->translate(10, 20);
    batcher->rotate(quarterTurn);
    batcher->scale(2, 3);
    batcher->translate(1, 0); // along the turned x axis: down the screen, scaled by 2
    const zTransform2f& t = batcher->getTransform();
    EXPECT_NEAR(t.position.x, 10.0f, 1e-5f);
    EXPECT_NEAR(t.position.y, 22.0f, 1e-5f);
    const zVec2f mapped = t.transform(zVec2f(0, 1)); // local y: scaled by 3, turned to -x
    EXPECT_NEAR(mapped.x, 7.0f, 1e-5f);
    EXPECT_NEAR(mapped.y, 22.0f, 1e-5f);
}

// A host that reports its own screen size.
struct FixedHost : zGfx2DHost {
    int32_t getScreenWidth() const override { return 200; }
    int32_t getScreenHeight() const override { return 100; }
};

TEST_F(Gfx2DFixture, ScreenProjectionScissorAndViewportCoverTheScreen) {
    EXPECT_EQ(batcher->getScreenWidth(), kScreenSize); // without a host: the renderer's screen
    batcher->setScreenProjection();
    const zMatrix4f& projection = renderer->getMatrix(MATRIX_PROJECTION);
    zVec3f corner;
    // The projection maps the top-left (0, 0) to clip (-1, 1) and (kScreenSize, kScreenSize) to
    // (1, -1), so y runs down the screen.
    transformPoint(projection, zVec3f(0, 0, 0), corner);
    EXPECT_NEAR(corner.x, -1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
    transformPoint(projection, zVec3f((float)kScreenSize, (float)kScreenSize, 0), corner);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-6f);

    batcher->implDrawSprite(makeSprite(4, 4), 0);
    // Changing the scissor, like the viewport below, draws the pending sprite first.
    EXPECT_EQ(drawsDuring([&] { batcher->setScissor(1, 2, 3, 4); }), 1);
    EXPECT_EQ(renderer->getScissor(), zRecti(1, 2, 3, 4));
    batcher->implDrawSprite(makeSprite(4, 4), 0);
    EXPECT_EQ(drawsDuring([&] { batcher->setViewport(0, 0, 32, 32); }), 1);
    EXPECT_EQ(renderer->getViewport(), zRecti(0, 0, 32, 32));

    FixedHost host;
    zGfx2DHost::install(&host);
    // With a host installed, resetting the scissor covers the host's 200 by 100 screen instead of
    // the renderer's.
    batcher->resetScissor();
    EXPECT_EQ(renderer->getScissor(), zRecti(0, 0, 200, 100));
    // Uninstalled so later cases see no host.
    zGfx2DHost::install(nullptr);
}

// Runs in a scratch folder whose effect files replace the built-in ones.
class Gfx2DEffectFiles : public Gfx2DFixture {
protected:
    // The folder is made and entered before the base SetUp, so the batcher that SetUp builds reads
    // res/shaders/OGL from the scratch folder.
    void SetUp() override {
        char* previous = getcwd(nullptr, 0);
        previousFolder = previous ? previous : "/";
        free(previous);
        std::filesystem::create_directories(folder.file("res/shaders/OGL"));
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
        Gfx2DFixture::SetUp();
    }
    void TearDown() override {
        Gfx2DFixture::TearDown();
        // The base TearDown runs first; failing to return to the previous folder fails the case.
        if (chdir(previousFolder.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << previousFolder;
    }
    TempDir folder;
    std::string previousFolder;
};

// An unreadable zGFX2D.pfx is named twice in the log, once with the reason and once as a missing
// built-in effect, and Color.pfx is not named at all. With no sprite effect, sprites are dropped
// silently in each of three frames, while a rectangle still draws under the colour effect.
TEST_F(Gfx2DEffectFiles, AnEffectThatCannotBeLoadedIsLoggedByNameAndDrawsNothing) {
    std::ofstream(folder.file("res/shaders/OGL/zGfx2D.pfx")) << "not an effect";
    std::unique_ptr<zGfx2D> broken;
    const std::string log = capturedStderr([&] { broken.reset(new zGfx2D(renderer.get())); });
    // Why the file was not read, then what goes without it.
    EXPECT_EQ(occurrences(log, "zGfx2D.pfx"), 2) << log;
    EXPECT_EQ(occurrences(log, "zGfx2D.pfx] : effect file not read: "), 1) << log;
    EXPECT_EQ(occurrences(log, "Missing built-in effect [zGfx2D.pfx]"), 1) << log;
    EXPECT_EQ(occurrences(log, "Color.pfx"), 0) << log;
    EXPECT_EQ(broken->getSpriteEffect(), nullptr);
    EXPECT_NE(broken->getColourEffect(), nullptr);
    EXPECT_NE(broken->getNormalMapEffect(), nullptr);

    zSprite* sprite = makeSprite(4, 4);
    const std::string drawLog = capturedStderr([&] {
        for (int frame = 0; frame < 3; ++frame) {
            broken->implDrawSprite(sprite, 0);
            EXPECT_EQ(drawsDuring([&] { broken->flush(); }), 0);
        }
    });
    EXPECT_EQ(drawLog, "");
    broken->implFillRect(4, 4, 0);
    EXPECT_EQ(drawsDuring([&] { broken->flush(); }), 1); // the colour effect still draws
}

} // namespace
