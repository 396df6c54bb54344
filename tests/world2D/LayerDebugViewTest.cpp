// The layer's debug views: the grid over the camera's view and the
// activation boxes, as lines handed to the batcher.

#include "gfx2d/support/Gfx2DTestSupport.h"
#include "world2D/support/WorldHost.h"

#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Notes every run of lines with the colour it is drawn in.
class LineRecordingGfx : public zGfx2D {
public:
    using zGfx2D::zGfx2D;
    // One recorded draw call: its points, the first point's colour or, without per-point colours,
    // the gfx's current colour, and whether the run is closed.
    struct Lines {
        std::vector<zVec2f> points;
        zRGBA colour;
        bool closed;
    };
    void implDrawLines(const zVec2f* points, const zRGBA* colours, int32_t count, bool closed) override {
        // Records before handing on to the base drawing, so the batcher still receives the lines.
        lines.push_back({std::vector<zVec2f>(points, points + count), colours ? colours[0] : colour, closed});
        zGfx2D::implDrawLines(points, colours, count, closed);
    }
    std::vector<Lines> lines;
};

// Each test gets a renderer from Gfx2DFixture, a world host over it, a recording gfx and a layer
// added to its own zWorld2.
class LayerDebugView : public gfx2dtest::Gfx2DFixture {
protected:
    void SetUp() override {
        Gfx2DFixture::SetUp();
        host.reset(new worldtest::WorldHost(renderer.get()));
        gfx.reset(new LineRecordingGfx(renderer.get()));
        layer = new zWorld2Layer;
        world.addLayer(layer);
    }
    void TearDown() override {
        // Freed in reverse order of creation, before the base teardown releases the renderer they
        // were built on.
        gfx.reset();
        host.reset();
        Gfx2DFixture::TearDown();
    }

    std::unique_ptr<worldtest::WorldHost> host;
    std::unique_ptr<LineRecordingGfx> gfx;
    zWorld2 world;
    zWorld2Layer* layer = nullptr;
};

// Colours are compared as text, so a failure prints all four channels.
std::string describe(const zRGBA& c) {
    return formatStringNarrow("(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
}

TEST_F(LayerDebugView, ActivationBoxesThenTheLayersRectanglesInTheirColours) {
    layer->addObject(new zWorld2Obj);
    layer->addObject(new zWorld2Obj);
    layer->initialise();
    ASSERT_EQ(layer->getActiveCount(), 2);
    layer->getActivationRect() = zAABB2f(-1.0f, -2.0f, 3.0f, 4.0f);
    layer->getDeactivationRect() = zAABB2f(-5.0f, -6.0f, 7.0f, 8.0f);
    const zRGBA white(255, 255, 255, 255);
    gfx->colour = white;

    layer->drawActivationDebug(*gfx);
    ASSERT_EQ(gfx->lines.size(), 4u);
    // Two objects give two runs in the gfx's colour, then the activation rect in translucent green
    // and the deactivation rect in translucent red, which starts at its minimum x of -5.
    const zRGBA expected[] = {white, white, zRGBA(0, 255, 0, 128), zRGBA(255, 0, 0, 128)};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(describe(gfx->lines[i].colour), describe(expected[i])) << i;
    EXPECT_FLOAT_EQ(gfx->lines[3].points.front().x, -5.0f);
    EXPECT_EQ(describe(gfx->colour), describe(white)) << "the colour comes back";
}

TEST_F(LayerDebugView, TheGridCoversTheViewOnMultiplesOfItsCell) {
    auto* camera = new zWorld2Camera;
    layer->addObject(camera);
    camera->setZoom(8.0f);
    // Zoom 8 and an update give the camera a view box of real width, which the assertion checks.
    camera->updateView();
    const zAABB2f& view = camera->getViewAabb();
    ASSERT_GT(view.maxX, view.minX);
    const zRGBA before(1, 2, 3, 4);
    gfx->colour = before;

    layer->drawDebug(*gfx, *camera);
    EXPECT_TRUE(gfx->lines.empty()) << "the grid is off";

    // With cells of 2, each grid point must lie on a multiple of 2 and the lines must reach past
    // every edge of the view.
    const float cell = 2.0f;
    layer->setDebugGridSize(cell);
    layer->setDebugGridEnabled(true);
    layer->drawDebug(*gfx, *camera);
    ASSERT_FALSE(gfx->lines.empty());
    // Sentinels far outside any view, so the first point sets each bound.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& run : gfx->lines) {
        EXPECT_EQ(describe(run.colour), describe(zRGBA(255, 255, 255, 128)));
        for (const zVec2f& p : run.points) {
            EXPECT_FLOAT_EQ(std::fmod(p.x, cell), 0.0f) << p.x;
            EXPECT_FLOAT_EQ(std::fmod(p.y, cell), 0.0f) << p.y;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    EXPECT_LE(minX, view.minX);
    EXPECT_GE(maxX, view.maxX);
    EXPECT_LE(minY, view.minY);
    EXPECT_GE(maxY, view.maxY);
    // One run per vertical and per horizontal line: x from -4 to 4 with cell 2 gives 5 columns.
    const int columns = (int)std::lround((maxX - minX) / cell) + 1, rows = (int)std::lround((maxY - minY) / cell) + 1;
    EXPECT_EQ((int)gfx->lines.size(), columns + rows);
    EXPECT_EQ(describe(gfx->colour), describe(before));

    // A cell of no size draws nothing and ends.
    gfx->lines.clear();
    layer->setDebugGridSize(0.0f);
    layer->drawDebug(*gfx, *camera);
    EXPECT_TRUE(gfx->lines.empty());
}

} // namespace
