/*
 * Tests how the 2D world camera maps between world and screen coordinates on a 1024 x 768 GL
 * screen reached through a WorldHost. A level camera with its default anchor and zoom 32 puts its
 * position at the viewport centre, with one world unit drawn as 32 pixels. With a top-left anchor
 * and no zoom set, one unit is one pixel measured from the viewport corner. Other cases cover
 * truncation, display scale, rotation, when the view box is refreshed, and how the camera holds
 * its reference-counted renderer.
 */
#include "render/support/GLTestContext.h"
#include "world2D/support/WorldHost.h"

#include "render/zRenderer_OGL.h"
#include "render/zScreen.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2CameraRenderer.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr int32_t kCameraWidth = 1024, kCameraHeight = 768;
// Half the screen divided by this zoom gives the half extents used below: 512 / 32 = 16 and 384 /
// 32 = 12.
constexpr float kLevelZoom = 32.0f;
const float kQuarterTurn = 1.57079632679f;
const float kCameraTolerance = 1e-3f;

// A renderer that notes its calls and its own destruction.
class CountingRenderer : public zWorld2CameraRenderer {
public:
    // The flag pointer may be null, in which case the destructor records nothing.
    explicit CountingRenderer(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~CountingRenderer() override {
        if (m_destroyed)
            *m_destroyed = true;
    }
    void render(zWorld2Layer* layer, zWorld2Camera* camera) override {
        ++calls;
        lastLayer = layer;
        // Copies the view box at draw time, so a test can tell whether the layer refreshed the
        // view before rendering.
        viewAtRender = camera->getViewAabb();
    }
    int calls = 0;
    zWorld2Layer* lastLayer = nullptr;
    zAABB2f viewAtRender;

private:
    bool* m_destroyed;
};

// A GL renderer over a 1024 x 768 screen as the world's host.
class Camera : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL_CONTEXT();
        screen.reset(new zScreen(kCameraWidth, kCameraHeight));
        renderer.reset(new zRenderer_OGL(nullptr, screen.get()));
        host.reset(new worldtest::WorldHost(renderer.get()));
    }
    // Frees in the reverse order of SetUp, because the host was made over the renderer and the
    // renderer over the screen.
    void TearDown() override {
        host.reset();
        renderer.reset();
        screen.reset();
    }
    void expectBox(const zAABB2f& box, float minX, float minY, float maxX, float maxY) {
        EXPECT_NEAR(box.minX, minX, kCameraTolerance);
        EXPECT_NEAR(box.minY, minY, kCameraTolerance);
        EXPECT_NEAR(box.maxX, maxX, kCameraTolerance);
        EXPECT_NEAR(box.maxY, maxY, kCameraTolerance);
    }

    std::unique_ptr<zScreen> screen;
    std::unique_ptr<zRenderer_OGL> renderer;
    std::unique_ptr<worldtest::WorldHost> host;
};

TEST_F(Camera, LevelCameraCentresItsPositionOnTheViewport) {
    zWorld2Camera camera;
    camera.setPosition(zVec2f(100.0f, 50.0f));
    camera.setZoom(kLevelZoom);
    EXPECT_EQ(camera.getViewport(), zRecti(0, 0, kCameraWidth, kCameraHeight));
    EXPECT_EQ(camera.getHalfExtents(), zVec2f(16.0f, 12.0f));
    expectBox(camera.getViewAabb(), 84.0f, 38.0f, 116.0f, 62.0f);
    EXPECT_EQ(camera.worldToScreen(zVec2f(100.0f, 50.0f)), zVec2i(512, 384));
    // One unit right and two down from the centre gives 512 + 32 = 544 and 384 - 64 = 320, so
    // world y grows the same way as screen y.
    EXPECT_EQ(camera.worldToScreen(zVec2f(101.0f, 48.0f)), zVec2i(544, 320));
    const zVec2f back = camera.screenToWorld(zVec2f(544.0f, 320.0f));
    EXPECT_NEAR(back.x, 101.0f, kCameraTolerance);
    EXPECT_NEAR(back.y, 48.0f, kCameraTolerance);
}

TEST_F(Camera, TopLeftAnchorMakesWorldUnitsPixelsFromTheViewportCorner) {
    zWorld2Camera camera;
    camera.setAnchor(0.0f, 0.0f);
    camera.setViewport(zAABB2f(0.25f, 0.5f, 1.0f, 1.0f));
    const zVec2f p(7.0f, -3.0f);
    camera.setPosition(p);
    camera.updateView();
    const zRecti viewport = camera.getViewport();
    // Fractions 0.25 and 0.5 of 1024 x 768 give the corner (256, 384) and a size of 768 x 384.
    EXPECT_EQ(viewport, zRecti(256, 384, 768, 384));
    EXPECT_EQ(camera.worldToScreen(p + zVec2f(10.0f, 20.0f)), zVec2i(256 + 10, 384 + 20));
    // The camera position is the view's top-left corner.
    expectBox(camera.getViewAabb(), 7.0f, -3.0f, 7.0f + 768.0f, -3.0f + 384.0f);
    const zVec2f back = camera.screenToWorld(zVec2f(256.0f + 10.0f, 384.0f + 20.0f));
    EXPECT_NEAR(back.x, p.x + 10.0f, kCameraTolerance);
    EXPECT_NEAR(back.y, p.y + 20.0f, kCameraTolerance);
}

TEST_F(Camera, WorldToScreenTruncatesTowardZero) {
    zWorld2Camera camera;
    camera.setAnchor(0.0f, 0.0f);
    // Half a pixel left of and above the corner: -0.5 becomes 0, not -1.
    EXPECT_EQ(camera.worldToScreen(zVec2f(-0.5f, -0.5f)), zVec2i(0, 0));
    // -1.5 truncates to -1 and 2.75 to 2.
    EXPECT_EQ(camera.worldToScreen(zVec2f(-1.5f, 2.75f)), zVec2i(-1, 2));
}

TEST_F(Camera, TheViewFollowsTheDisplayScale) {
    host->displayScale = zVec2f(2.0f, 0.5f);
    zWorld2Camera camera;
    camera.setViewport(zAABB2f(0.5f, 0.5f, 1.0f, 1.0f));
    // Each fraction is taken of the screen size times the display scale: x is 0.5 * 1024 * 2 =
    // 1024 and y is 0.5 * 768 * 0.5 = 192.
    EXPECT_EQ(camera.getViewport(), zRecti(1024, 192, 1024, 192));
}

TEST_F(Camera, AQuarterTurnSwapsTheViewBoxExtents) {
    zWorld2Camera camera;
    camera.setTransform(zVec2f(5.0f, 5.0f), kQuarterTurn);
    camera.setZoom(kLevelZoom);
    // After a quarter turn, the 16 x 12 half extents lie along the other axes, so the box is 12
    // wide and 16 tall about (5, 5).
    expectBox(camera.getViewAabb(), 5.0f - 12.0f, 5.0f - 16.0f, 5.0f + 12.0f, 5.0f + 16.0f);
    // A point to the camera's right (its turned x axis) shows to the right of centre.
    EXPECT_EQ(camera.worldToScreen(zVec2f(5.0f, 6.0f)), zVec2i(512 + 32, 384));
}

TEST_F(Camera, TheViewStaysStaleUntilItIsUpdated) {
    zWorld2Layer layer;
    zWorld2Camera* camera = new zWorld2Camera();
    CountingRenderer* counting = new CountingRenderer();
    camera->setRenderer(counting);
    layer.addObject(camera);
    camera->setZoom(kLevelZoom);
    camera->setAnchor(0.0f, 0.0f);
    camera->setPosition(zVec2f(1.0f, 1.0f));
    // The box is still the zoomed view centred on the origin, because the anchor and position
    // changes are not applied until the view is updated.
    expectBox(camera->getViewAabb(), -16.0f, -12.0f, 16.0f, 12.0f);

    layer.render();
    EXPECT_EQ(counting->calls, 1);
    EXPECT_EQ(counting->lastLayer, &layer);
    // Rendering the layer refreshed the view first, giving a top-left corner at (1, 1) and a size
    // of 1024 / 32 by 768 / 32 units.
    expectBox(counting->viewAtRender, 1.0f, 1.0f, 33.0f, 25.0f);

    layer.setVisible(false);
    layer.render();
    // A hidden layer does not call the camera's renderer.
    EXPECT_EQ(counting->calls, 1);
}

TEST_F(Camera, ReplacingTheRendererReleasesTheOldOne) {
    bool firstGone = false, secondGone = false;
    auto* first = new CountingRenderer(&firstGone);
    auto* second = new CountingRenderer(&secondGone);
    second->addRef(); // shared with another holder
    {
        zWorld2Camera camera;
        camera.setRenderer(first);
        // Setting the same renderer again leaves its count unchanged.
        camera.setRenderer(first);
        EXPECT_EQ(first->getRefCount(), 1);
        camera.setRenderer(second);
        // Replacing the renderer releases the camera's reference to the first one, which was its
        // only holder.
        EXPECT_TRUE(firstGone);
        EXPECT_EQ(second->getRefCount(), 2);
        camera.setRenderer(nullptr);
        camera.render(); // nothing to draw with
        camera.setRenderer(second);
    }
    EXPECT_FALSE(secondGone);
    // Destroying the camera released its reference to the second renderer, and the test's own
    // reference keeps it alive until it is released below.
    EXPECT_EQ(second->getRefCount(), 1);
    EXPECT_EQ(second->calls, 0);
    second->releaseRef();
    EXPECT_TRUE(secondGone);
}

TEST(CameraWithoutHost, HasAnEmptyViewportAndDrawsNothing) {
    zWorld2Camera camera;
    // No WorldHost exists here, so the viewport is the default zRecti. The default renderer has no
    // gfx, and the test only needs render with a null layer to return.
    EXPECT_EQ(camera.getViewport(), zRecti());
    zWorld2CameraRendererDefault defaultRenderer;
    EXPECT_EQ(defaultRenderer.getGfx(), nullptr);
    defaultRenderer.render(nullptr, &camera);
}

} // namespace
