/*
 * Tests how the OpenGL renderer caches its state. Each test wraps a renderer call in traceCalls
 * and compares the list of GL calls it records with the calls that should reach GL. The tests
 * check several rules: a repeated setting issues no call, viewport and scissor rectangles are
 * flipped against the height of the screen or the bound target, unknown values are stored without
 * a GL call, and the derived matrices stay consistent with the three set ones. Tests that rebuild
 * the renderer with makeRenderer or swap the screen put the fixture's screen back before they end.
 */
#include "render/support/RendererFixture.h"

#include "image/zImage.h"
#include "render/zMaterial.h"
#include "render/zMesh.h"
#include "render/zRenderTarget_OGL.h"
#include "render/zShader.h"
#include "support/CapturedStderr.h"

#include <cmath>

namespace {

using rendertest::call;
using rendertest::countCalls;
using rendertest::traceCalls;
using Calls = std::vector<std::string>;

using RendererState = rendertest::RendererFixture;

// The y origin is flipped against the 480-pixel screen height: (0,0,100,50) becomes 480-0-50=430
// and (10,20,100,50) becomes 480-20-50=410. A rectangle equal to the cached one is skipped.
TEST_F(RendererState, ViewportFlipsAgainstScreenAndSkipsRepeats) {
    const zRecti rect(0, 0, 100, 50);
    EXPECT_EQ(traceCalls([&] { renderer->setViewport(rect); }), Calls{call("glViewport", 0, 430, 100, 50)});
    EXPECT_EQ(traceCalls([&] { renderer->setViewport(rect); }), Calls{});
    // The global GL call counter shows the same skip, without relying on the trace hook.
    const uint64_t before = zGL::getCallCount();
    renderer->setViewport(rect);
    EXPECT_EQ(zGL::getCallCount(), before);
    EXPECT_EQ(renderer->getViewport(), rect);
    EXPECT_EQ(traceCalls([&] { renderer->setViewport(zRecti(10, 20, 100, 50)); }),
              Calls{call("glViewport", 10, 410, 100, 50)});
}

// The first scissor enables the scissor test and flips y as 480-10-6=464. Once the test is on, a
// changed rectangle issues only glScissor. A scissor equal to the viewport disables the test, yet
// getScissor still reports the stored rectangle.
TEST_F(RendererState, ScissorEqualToViewportTurnsScissoringOff) {
    renderer->setViewport(zRecti(0, 0, 100, 50));
    EXPECT_EQ(traceCalls([&] { renderer->setScissor(zRecti(5, 6, 20, 10)); }),
              (Calls{call("glEnable", GL_SCISSOR_TEST), call("glScissor", 5, 480 - 10 - 6, 20, 10)}));
    EXPECT_EQ(traceCalls([&] { renderer->setScissor(zRecti(5, 6, 20, 10)); }), Calls{});
    EXPECT_EQ(traceCalls([&] { renderer->setScissor(zRecti(0, 0, 20, 10)); }),
              Calls{call("glScissor", 0, 470, 20, 10)});
    EXPECT_EQ(traceCalls([&] { renderer->setScissor(zRecti(0, 0, 100, 50)); }),
              Calls{call("glDisable", GL_SCISSOR_TEST)});
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(renderer->getScissor(), zRecti(0, 0, 100, 50));
}

// Binding the target resets the viewport to the target's size and leaves viewport rectangles
// unflipped. Scissors are flipped against the target height, 32-5-3=24. Unbinding rebinds
// framebuffer 0, restores the 640x480 viewport and reissues the stored scissor, now flipped as
// 480-5-3=472.
TEST_F(RendererState, TargetViewportIsNotFlippedButScissorFlipsAgainstTarget) {
    std::unique_ptr<zRenderTarget> target(renderer->createRenderTarget(64, 32, 0x48));
    Calls calls = traceCalls([&] { renderer->setRenderTarget(target.get()); });
    EXPECT_EQ(countCalls(calls, "glBindFramebuffer"), 1);
    EXPECT_EQ(calls.back(), call("glViewport", 0, 0, 64, 32));
    EXPECT_EQ(traceCalls([&] { renderer->setRenderTarget(target.get()); }), Calls{});
    EXPECT_EQ(traceCalls([&] { renderer->setViewport(zRecti(2, 3, 10, 5)); }),
              Calls{call("glViewport", 2, 3, 10, 5)});
    calls = traceCalls([&] { renderer->setScissor(zRecti(2, 3, 4, 5)); });
    EXPECT_EQ(calls.back(), call("glScissor", 2, 32 - 5 - 3, 4, 5));

    // Back on the screen the same scissor rectangle flips against the screen.
    calls = traceCalls([&] { renderer->setRenderTarget(nullptr); });
    EXPECT_EQ(calls, (Calls{call("glBindFramebuffer", GL_FRAMEBUFFER, 0u), call("glViewport", 0, 0, 640, 480),
                            call("glScissor", 2, 480 - 5 - 3, 4, 5)}));
    EXPECT_EQ(renderer->getRenderTarget(), nullptr);
}

// A zRenderTarget built directly rather than by the renderer is treated as no target, so binding
// it issues nothing. Deleting a bound target leaves the renderer reporting none.
TEST_F(RendererState, ForeignTargetCountsAsNoneAndADeadTargetIsForgotten) {
    zRenderTarget plain(32, 32);
    EXPECT_EQ(traceCalls([&] { renderer->setRenderTarget(&plain); }), Calls{});
    zRenderTarget* target = renderer->createRenderTarget(16, 16, 0x48);
    renderer->setRenderTarget(target);
    ASSERT_EQ(renderer->getRenderTarget(), target);
    delete target;
    EXPECT_EQ(renderer->getRenderTarget(), nullptr);
}

// Each row is an index, a value and the single GL call expected, with an empty string meaning no
// call. Every value is stored even when it maps to no GL call, for example depth function 4 or the
// spare state.
TEST_F(RendererState, RenderStatesReachGLOnlyOnChange) {
    const struct {
        uint32_t index;
        int32_t value;
        std::string expected;
    } cases[] = {
        {RENDER_STATE_BLEND, 1, call("glEnable", GL_BLEND)},
        {RENDER_STATE_BLEND, 1, ""},
        {RENDER_STATE_BLEND, 2, call("glDisable", GL_BLEND)},
        {RENDER_STATE_DEPTH_TEST, 1, call("glEnable", GL_DEPTH_TEST)},
        {RENDER_STATE_DEPTH_WRITE, 1, call("glDepthMask", 1)},
        {RENDER_STATE_DEPTH_WRITE, 0, call("glDepthMask", 0)},
        {RENDER_STATE_DEPTH_FUNC, DEPTH_FUNC_NEVER, call("glDepthFunc", GL_NEVER)},
        {RENDER_STATE_DEPTH_FUNC, DEPTH_FUNC_EQUAL, call("glDepthFunc", GL_EQUAL)},
        {RENDER_STATE_DEPTH_FUNC, DEPTH_FUNC_GEQUAL, call("glDepthFunc", GL_GEQUAL)},
        {RENDER_STATE_DEPTH_FUNC, DEPTH_FUNC_ALWAYS, call("glDepthFunc", GL_ALWAYS)},
        {RENDER_STATE_DEPTH_FUNC, 4, ""},
        {RENDER_STATE_DEPTH_FUNC, DEPTH_FUNC_LESS, call("glDepthFunc", GL_LESS)},
        {RENDER_STATE_CULL, 1, call("glEnable", GL_CULL_FACE)},
        {RENDER_STATE_CULL, 0, call("glDisable", GL_CULL_FACE)},
        {RENDER_STATE_SPARE, 8, ""},
    };
    // Rows run in order, so each one's expected call depends on the state the earlier rows left
    // behind.
    for (const auto& c : cases) {
        const Calls calls = traceCalls([&] { renderer->setRenderState(c.index, c.value); });
        EXPECT_EQ(calls, c.expected.empty() ? Calls{} : Calls{c.expected}) << c.index << " " << c.value;
        EXPECT_EQ(renderer->getRenderState(c.index), c.value);
    }
}

// Alpha is the starting mode, so selecting it first changes nothing. Mode 7 is stored without a GL
// call and leaves the premultiplied source factor GL_ONE in place. Blend modes never enable
// GL_BLEND themselves. Going back to alpha from 7 does issue glBlendFunc because the stored mode
// differs.
TEST_F(RendererState, BlendModesSetTheFunctionOnlyAndUnknownModesAreStoredOnly) {
    EXPECT_EQ(traceCalls([&] { renderer->setBlendMode(BLEND_MODE_ALPHA); }), Calls{});
    EXPECT_EQ(traceCalls([&] { renderer->setBlendMode(BLEND_MODE_ADDITIVE); }),
              Calls{call("glBlendFunc", GL_SRC_ALPHA, GL_ONE)});
    EXPECT_EQ(traceCalls([&] { renderer->setBlendMode(BLEND_MODE_PREMULTIPLIED); }),
              Calls{call("glBlendFunc", GL_ONE, GL_ONE_MINUS_SRC_ALPHA)});
    EXPECT_EQ(traceCalls([&] { renderer->setBlendMode(7); }), Calls{});
    EXPECT_EQ(renderer->getBlendMode(), 7);
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(traceCalls([&] { renderer->setBlendMode(BLEND_MODE_ALPHA); }),
              Calls{call("glBlendFunc", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)});
}

TEST_F(RendererState, PrimitiveTypeEnableBitsAndLight) {
    renderer->setPrimitiveType(PRIMITIVE_LINES);
    EXPECT_EQ(renderer->getGLPrimitive(), (GLenum)GL_LINES);
    // An unknown primitive type is stored, but the GL primitive keeps its previous value,
    // GL_LINES.
    renderer->setPrimitiveType(5);
    EXPECT_EQ(renderer->getPrimitiveType(), 5);
    EXPECT_EQ(renderer->getGLPrimitive(), (GLenum)GL_LINES);
    renderer->setPrimitiveType(PRIMITIVE_TRIANGLES);
    EXPECT_EQ(renderer->getGLPrimitive(), (GLenum)GL_TRIANGLES);

    // Bit 33 lands on bit 1, giving mask 2. Setting bit 4 then gives 18, and clearing bit 1 leaves
    // 16.
    renderer->setEnableBit(33, true);
    EXPECT_EQ(renderer->getEnableMask(), 2u);
    renderer->setEnableBit(4, true);
    renderer->setEnableBit(1, false);
    EXPECT_EQ(renderer->getEnableMask(), 16u);

    zLight light;
    light.directionX = 0.5f;
    light.diffuse = zRGBA(1, 2, 3, 4);
    renderer->setLight(0, light);
    // Setting light 3 does not replace what getLight returns, which is still the light given for
    // index 0.
    renderer->setLight(3, zLight());
    EXPECT_EQ(renderer->getLight().directionX, 0.5f);
    EXPECT_EQ(renderer->getLight().diffuse, zRGBA(1, 2, 3, 4));
}

// Flag 1 maps to depth, 2 to colour and 4 to stencil, so 6 is colour plus stencil and 3 is colour
// plus depth. A zero mask still issues glClear(0). The packed colour is split into floats: 51/255
// gives 0.2.
TEST_F(RendererState, ClearFlagsAndClearValues) {
    EXPECT_EQ(traceCalls([&] { renderer->clear(6); }),
              Calls{call("glClear", (unsigned)(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT))});
    EXPECT_EQ(traceCalls([&] { renderer->clear(3); }),
              Calls{call("glClear", (unsigned)(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT))});
    EXPECT_EQ(traceCalls([&] { renderer->clear(0); }), Calls{call("glClear", 0u)});
    EXPECT_EQ(traceCalls([&] { renderer->setClearColour(zRGBA(255, 0, 51, 255).toPacked()); }),
              Calls{call("glClearColor", 1.0f, 0.0f, 0.2f, 1.0f)});
    EXPECT_EQ(traceCalls([&] { renderer->setClearStencil(3); }), Calls{call("glClearStencil", 3)});
}

// A fresh renderer at window size is created so that pixels can be read back from real buffers.
// Depth writing is switched on first so the depth clear actually writes. A colour-only clear must
// keep the 0.25 depth even though the clear depth has been reset to 1.0. Only a later clear that
// includes depth brings it to 1.0.
TEST_F(RendererState, ClearTwoLeavesDepthAlone) {
    makeRenderer(rendertest::kWindowWidth, rendertest::kWindowHeight);
    renderer->setRenderState(RENDER_STATE_DEPTH_WRITE, 1);
    glClearDepth(0.25);
    renderer->clear(CLEAR_DEPTH);
    glClearDepth(1.0);
    renderer->setClearColour(zRGBA(0, 0, 255, 255).toPacked());
    renderer->clear(CLEAR_COLOUR);
    float depth = 0.0f;
    glReadPixels(1, 1, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_NEAR(depth, 0.25f, 0.001f);
    uint8_t pixel[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[2], 255);
    renderer->clear(CLEAR_COLOUR | CLEAR_DEPTH);
    glReadPixels(1, 1, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_NEAR(depth, 1.0f, 0.001f);
}

// Builds a translation whose diagonal is scale, 2*scale and 3*scale, so no matrix is uniform:
// makeMatrix(2,…) has the diagonal 2, 4, 6.
zMatrix4f makeMatrix(float scale, float tx, float ty, float tz) {
    zMatrix4f m = zMatrix4f::makeTranslation(tx, ty, tz);
    m.m[0] = scale;
    m.m[5] = scale * 2.0f;
    m.m[10] = scale * 3.0f;
    return m;
}

// Compares all 16 elements within 1e-4 and names the matrix and element in each failure.
void expectMatrixNear(const zMatrix4f& a, const zMatrix4f& b, const char* what) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << what << " element " << i;
}

TEST_F(RendererState, MatricesKeepDerivedAndInverseTransposeForms) {
    const zMatrix4f model = makeMatrix(2.0f, 1.0f, 2.0f, 3.0f);
    const zMatrix4f view = makeMatrix(0.5f, -4.0f, 0.0f, 1.0f);
    zMatrix4f projection;
    projection.setOrtho(0.0f, 640.0f, 480.0f, 0.0f, -1.0f, 1.0f);
    renderer->setMatrix(MATRIX_MODEL, model);
    renderer->setMatrix(MATRIX_VIEW, view);
    renderer->setMatrix(MATRIX_PROJECTION, projection);
    // Type 9 is none of the three known types, and the model check below shows it does not
    // overwrite the model.
    renderer->setMatrix(9, zMatrix4f::makeTranslation(7.0f, 7.0f, 7.0f));

    expectMatrixNear(renderer->getMatrix(MATRIX_MODEL), model, "model");
    expectMatrixNear(renderer->getMatrix(7), model, "any other type is the model");
    expectMatrixNear(renderer->getMatrix(MATRIX_VIEW), view, "view");
    expectMatrixNear(renderer->getMatrix(MATRIX_PROJECTION), projection, "projection");

    zMatrix4f modelView, viewProjection, mvp;
    // The expected products use the order model×view, view×projection, then model-view×projection.
    zMatrix4f::multiply(model, view, modelView);
    zMatrix4f::multiply(view, projection, viewProjection);
    zMatrix4f::multiply(modelView, projection, mvp);
    expectMatrixNear(renderer->getModelView(), modelView, "model-view");
    expectMatrixNear(renderer->getViewProjection(), viewProjection, "view-projection");
    expectMatrixNear(renderer->getModelViewProjection(), mvp, "model-view-projection");
    // The normal matrix is the upper-left 3×3 of the model-view, stored row by row.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(renderer->getNormalMatrix()[3 * r + c], modelView.get(r, c));

    // The pointer order here must match the renderer's inverse-transpose indices: projection,
    // view, model, model-view, view-projection, then the full product.
    const zMatrix4f* bases[DERIVED_MATRIX_COUNT] = {&projection, &view, &model, &modelView, &viewProjection, &mvp};
    for (int i = 0; i < DERIVED_MATRIX_COUNT; ++i) {
        // The inverse transpose times the transpose is the identity.
        zMatrix4f transposed, product;
        zMatrix4f::transpose(*bases[i], transposed);
        zMatrix4f::multiply(renderer->getInverseTranspose(i), transposed, product);
        expectMatrixNear(product, zMatrix4f(), "inverse transpose");
    }
}

// A shader of a kind the OpenGL renderer does not know.
class ForeignShader : public zShader {};

// A shader that is not an OpenGL shader is treated as none: no GL calls, no counted change and no
// current shader.
TEST_F(RendererState, ForeignShaderCountsAsNone) {
    ForeignShader foreign;
    EXPECT_EQ(traceCalls([&] { renderer->setShader(&foreign); }), Calls{});
    EXPECT_EQ(renderer->getShaderChangeCount(), 0);
    EXPECT_EQ(renderer->getShader(), nullptr);
}

// With no shader set, drawMesh still applies the material's blend mode, then its render states, in
// the traced order, and issues no draw. A second draw finds every state already cached and issues
// nothing.
TEST_F(RendererState, DrawWithoutShaderAppliesStatesAndDrawsNothing) {
    zMaterial material;
    material.setBlendMode(BLEND_MODE_ADDITIVE);
    material.setRenderState(RENDER_STATE_BLEND, 1);
    material.setRenderState(RENDER_STATE_DEPTH_FUNC, DEPTH_FUNC_ALWAYS);
    zMesh mesh(getVertexFormat2D(), 3, 3);
    const Calls calls = traceCalls([&] { renderer->drawMesh(&mesh, &material); });
    EXPECT_EQ(calls, (Calls{call("glBlendFunc", GL_SRC_ALPHA, GL_ONE), call("glEnable", GL_BLEND),
                            call("glDepthFunc", GL_ALWAYS)}));
    EXPECT_EQ(renderer->getBlendMode(), BLEND_MODE_ADDITIVE);
    EXPECT_EQ(renderer->getRenderState(RENDER_STATE_BLEND), 1);
    EXPECT_EQ(traceCalls([&] { renderer->drawMesh(&mesh, &material); }), Calls{});
}

// At width 1366 an RGB row is 4098 bytes, which is not a multiple of 4, so any row-padding
// mismatch would misplace pixels. The whole screen is grabbed regardless of the small viewport,
// and the viewport is unchanged afterwards.
TEST_F(RendererState, GrabScreenReadsOddWidthScreenWhole) {
    makeRenderer(1366, 8);
    renderer->setViewport(zRecti(1, 2, 3, 4));
    renderer->setClearColour(zRGBA(255, 0, 0, 255).toPacked());
    renderer->clear(CLEAR_COLOUR);
    std::unique_ptr<zImage> image(renderer->grabScreen());
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->hasData());
    EXPECT_EQ(image->getFormat(), RGB_888);
    EXPECT_EQ(image->getWidth(), 1366);
    EXPECT_EQ(image->getHeight(), 8);
    int wrong = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 1366; ++x) {
            const uint8_t* p = image->getRow(y) + 3 * x;
            if (p[0] != 255 || p[1] != 0 || p[2] != 0)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(renderer->getViewport(), zRecti(1, 2, 3, 4));
}

// The first call on a screen switch sets the viewport to the new size, and the scissor is reset to
// the full screen with the test disabled. Later viewports flip against the new height:
// 200-0-10=190.
TEST_F(RendererState, SetScreenResetsViewportAndScissor) {
    renderer->setScissor(zRecti(1, 1, 5, 5));
    ASSERT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    zScreen other(320, 200);
    const Calls calls = traceCalls([&] { renderer->setScreen(&other); });
    EXPECT_EQ(calls.front(), call("glViewport", 0, 0, 320, 200));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(renderer->getViewport(), zRecti(0, 0, 320, 200));
    EXPECT_EQ(renderer->getScissor(), zRecti(0, 0, 320, 200));
    EXPECT_EQ(renderer->getScreen(), &other);
    EXPECT_EQ(traceCalls([&] { renderer->setViewport(zRecti(0, 0, 10, 10)); }),
              Calls{call("glViewport", 0, 190, 10, 10)});
    // `other` is destroyed when the test ends, so the fixture's screen is restored before that.
    renderer->setScreen(screen.get());
}

TEST_F(RendererState, FlushReachesGL) {
    EXPECT_EQ(traceCalls([&] { renderer->flush(); }), Calls{call("glFlush")});
}

// Index 6 is past the last state. The check reports "i<max_elements" on stderr exactly once,
// issues no GL call and leaves state 5 untouched.
TEST_F(RendererState, StateIndexAboveFiveIsReportedAndChangesNothing) {
    const int32_t lastState = renderer->getRenderState(5);
    Calls calls;
    const std::string report =
        testsupport::capturedStderr([&] { calls = traceCalls([&] { renderer->setRenderState(6, lastState + 1); }); });
    EXPECT_EQ(testsupport::occurrences(report, "i<max_elements"), 1) << report;
    EXPECT_EQ(calls, Calls{});
    EXPECT_EQ(renderer->getRenderState(5), lastState);
}

}  // namespace
