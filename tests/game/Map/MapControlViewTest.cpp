// What the map control does with the camera's view and the debug screen: the
// searches for free cells in view, and the cost-map overlay that the row
// "Visualize Path Finding" of page "World" switches.

#include "Game/Map/cMapControl.h"

#include "render/zRenderEnums.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2CameraRenderer.h"
#include "world2D/zWorld2Layer.h"

#include "debug/DebugTestSupport.h"
#include "debug/DrawTestSupport.h"
#include "game/Map/support/MapTestSupport.h"
#include "support/LogCapture.h"

#include <memory>

namespace {

using debugtest::rowLabels;
using maptest::paintCell;
using maptest::paintCells;
using Labels = std::vector<std::string>;
using Cell = std::pair<int32_t, int32_t>;

// The engine in a real 640 x 360 window with the debug screen, and a level
// in a layer whose camera sees 32 x 18 units around its position (20 pixels
// per unit); 64 x 48 cells unless asked otherwise, every cell blocked.
class MapView : public drawtest::DrawFixture {
protected:
    // Zoom 20 on the 640 x 360 window gives a view of 640 / 20 = 32 by 360 / 20 = 18 units, which
    // is what the first test asserts. The default 2048 x 1536 pixels at 32 pixels per cell make 64
    // x 48 cells of one unit, centred on the origin. The view must exist before the first search
    // reads it, so look() runs only after initialise().
    void startLevel(int32_t widthPixels = 2048, int32_t heightPixels = 1536) {
        start();
        world = std::make_unique<zWorld2>();
        layer = new zWorld2Layer;
        world->addLayer(layer);
        camera = new zWorld2Camera;
        camera->setZoom(20.0f);
        camera->setRenderer(new zWorld2CameraRendererDefault());
        layer->addObject(camera);
        map = new cMapControl(widthPixels, heightPixels);
        layer->addObject(map);
        layer->initialise();
        look(zVec2f(0.0f, 0.0f));
    }
    void TearDown() override {
        // The world is dropped while the fixture's engine and debug screen still exist, because
        // destroying it takes the map's row off page "World", as the last test checks.
        world.reset();
        DrawFixture::TearDown();
    }
    void look(const zVec2f& at) {
        camera->setPosition(at);
        // The view box that both searches read is recomputed only here, so a setPosition without
        // this call leaves the search using the old view.
        camera->updateView();
    }
    // Cell centres are in world units: with one-unit cells centred on the origin, centre(30, 24)
    // is (-1.5, 0.5).
    zVec2f centre(int32_t x, int32_t y) const { return map->getGrid().cellCentre(x, y); }
    void freeOnly(const std::vector<Cell>& cells) {
        // Every interior cell is blocked again before the listed cells are freed, so each case
        // starts from the same grid whatever the previous case freed; the border ring is left
        // blocked.
        paintCells(*map, 1, 1, map->getGridWidth() - 2, map->getGridHeight() - 2, 255);
        for (const Cell& cell : cells)
            paintCell(*map, cell.first, cell.second, 0);
    }
    // Presses the row of page "World" as a click on it does.
    void pressRow(const std::string& label) {
        zDbgPage* page = screen()->getRootPage()->findChild(u"World");
        ASSERT_NE(page, nullptr);
        zDbgElement* row = debugtest::findRow(*page, label);
        ASSERT_NE(row, nullptr) << label;
        // The click lands one pixel into the row, at x = 1 and y one below the row's top edge.
        row->onRelease(zVec2i(1, row->getY() + 1));
    }

    std::unique_ptr<zWorld2> world;
    zWorld2Layer* layer = nullptr;
    zWorld2Camera* camera = nullptr;
    cMapControl* map = nullptr;
};

TEST_F(MapView, DropPointsAreSearchedUpTheColumnThenDownWithinTheView) {
    startLevel();
    const zAABB2f& view = camera->getViewAabb();
    ASSERT_FLOAT_EQ(view.minX, -16.0f);
    ASSERT_FLOAT_EQ(view.minY, -9.0f);
    ASSERT_FLOAT_EQ(view.maxX, 16.0f);
    ASSERT_FLOAT_EQ(view.maxY, 9.0f); // view rows 15 (top) to 33 (bottom)

    // In each case, `free` lists the only open cells, `point` is the cell the search starts from,
    // and `cell` is the expected answer when `found` is true.
    struct Case {
        const char* name;
        std::vector<Cell> free;
        Cell point;
        bool found;
        Cell cell;
    } cases[] = {
        {"the point's own cell", {{30, 24}, {30, 20}}, {30, 24}, true, {30, 24}},
        {"the nearest free cell above", {{30, 17}, {30, 20}, {30, 26}}, {30, 24}, true, {30, 20}},
        {"the row below the view's top", {{30, 16}}, {30, 24}, true, {30, 16}},
        {"not the view's top row: then downward", {{30, 15}, {30, 30}}, {30, 24}, true, {30, 30}},
        {"not the view's bottom row", {{30, 33}, {30, 15}}, {30, 24}, false, {}},
        {"another column does not count", {{31, 20}}, {30, 24}, false, {}},
        {"a point on the view's bottom row scans only upward", {{30, 35}}, {30, 33}, false, {}},
        {"a column off the grid", {{30, 20}}, {70, 24}, false, {}},
    };
    // The cases show the search climbing the column from the point up to row 16. It never tests
    // the view's top row 15. It then goes down from the point but stops short of the bottom row
    // 33. A start on row 33 therefore only looks upward, and from there (30, 35) lies outside the
    // view.
    for (const Case& c : cases) {
        freeOnly(c.free);
        // Column 70 has no cell centre, so a world x of 40.5 is used instead. It lies past the
        // grid's right edge at 32 and past the view's right edge at 16.
        const zVec2f start = c.point.first < 64 ? centre(c.point.first, c.point.second)
                                                : zVec2f(40.5f, centre(0, c.point.second).y);
        zVec2f point = start;
        EXPECT_EQ(map->findFreeDropPoint(point), c.found) << c.name;
        // The point is both input and output; a failed search leaves it exactly where it started.
        const zVec2f expected = c.found ? centre(c.cell.first, c.cell.second) : start;
        EXPECT_FLOAT_EQ(point.x, expected.x) << c.name;
        EXPECT_FLOAT_EQ(point.y, expected.y) << c.name;
    }
}

TEST_F(MapView, FreeCellsAreSearchedInGrowingRingsAndTheSearchEndsWhenTheViewHasNone) {
    startLevel();
    struct Case {
        const char* name;
        zVec2f look;
        std::vector<Cell> free;
        Cell point;
        bool found;
        Cell cell;
    } cases[] = {
        {"the nearer ring first", {0, 0}, {{33, 24}, {31, 24}}, {30, 24}, true, {31, 24}},
        {"within a ring, rows down the left and right sides first", {0, 0}, {{29, 25}, {31, 23}, {30, 23}},
         {30, 24}, true, {31, 23}},
        {"then the top and bottom sides", {0, 0}, {{30, 25}, {28, 26}}, {30, 24}, true, {30, 25}},
        {"the ring's far corner too", {0, 0}, {{31, 25}}, {30, 24}, true, {31, 25}},
        {"far down the diagonal", {0, 0}, {{38, 32}}, {30, 24}, true, {38, 32}},
        {"the point's own cell", {0, 0}, {{30, 24}, {31, 24}}, {30, 24}, true, {30, 24}},
        {"the view's far corner", {0, 0}, {{48, 33}}, {20, 16}, true, {48, 33}},
        {"nothing free in view", {0, 0}, {{10, 24}, {60, 5}}, {30, 24}, false, {}},
        {"a view past the grid's edge", {-25, 0}, {{1, 23}}, {3, 24}, true, {1, 23}},
        {"a view off the grid", {-100, 0}, {{1, 23}}, {3, 24}, false, {}},
        {"a point outside the view starts at its nearest cell", {0, 0}, {{47, 24}, {50, 24}}, {55, 24}, true,
         {47, 24}},
    };
    for (const Case& c : cases) {
        // Looking at (-25, 0) gives a view of x from -41 to -9, which the search clips to the
        // grid's left columns. At (-100, 0) the view misses the grid entirely, so nothing is
        // found. A point at column 55 lies right of the view's last column, 47. The search then
        // starts at (47, 24) and finds it before (50, 24), which is out of view.
        look(c.look);
        freeOnly(c.free);
        // The capture counts log lines: a successful search writes none, and a failed one writes
        // exactly one.
        testsupport::LogCapture log;
        const zVec2f point = centre(c.point.first, c.point.second);
        // When no free cell is found, the point comes back unchanged.
        const zVec2f answer = map->findFreeCellInView(point);
        const zVec2f expected = c.found ? centre(c.cell.first, c.cell.second) : point;
        EXPECT_FLOAT_EQ(answer.x, expected.x) << c.name;
        EXPECT_FLOAT_EQ(answer.y, expected.y) << c.name;
        EXPECT_EQ(log.lines.size(), c.found ? 0u : 1u) << c.name;
    }
}

TEST_F(MapView, WithoutACameraThereIsNoViewToSearch) {
    startLevel();
    layer->removeObject(camera);
    delete camera;
    camera = nullptr;
    // Every interior cell is freed, so any failure below comes from the missing camera and not
    // from the grid.
    paintCells(*map, 1, 1, 62, 46, 0);
    zVec2f point(0.5f, 0.5f);
    EXPECT_FALSE(map->findFreeDropPoint(point));
    // The capture starts after the drop-point search, so only the cell search's single log line is
    // counted.
    testsupport::LogCapture log;
    EXPECT_FLOAT_EQ(map->findFreeCellInView(point).x, 0.5f);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(MapView, VisualizePathFindingShowsTheCostMapOverTheLevel) {
    startLevel(1000, 800); // 31 x 25 cells of 1.0080645 units
    maptest::openLevel(*map);
    paintCell(*map, 15, 12, 255); // under the camera
    zDbgPage* page = screen()->getRootPage()->findChild(u"World");
    ASSERT_NE(page, nullptr);
    const Labels labels = rowLabels(*page);
    ASSERT_GE(labels.size(), 3u);
    // The row is the second from last on page "World".
    EXPECT_EQ(labels[labels.size() - 2], "Visualize Path Finding");
    EXPECT_EQ(map->getOverlay(), nullptr);
    // Hiding an overlay that was never made creates nothing.
    map->setPathVisualisation(false);
    EXPECT_EQ(map->getOverlay(), nullptr) << "nothing is made to be hidden";

    pressRow("Visualize Path Finding");
    zRenderableSprite* overlay = map->getOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->getWorldObj(), map);
    EXPECT_EQ(overlay->getSortLayer(), -1000);
    EXPECT_EQ(overlay->getColour().toPacked(), zRGBA(255, 255, 255, 128).toPacked());
    EXPECT_EQ(overlay->getBlendMode(), 2);
    EXPECT_FLOAT_EQ(overlay->getScale().x, map->getCellSize());
    // The y scale is negative, so the 31 x 25-pixel sprite covers the level one cell per pixel
    // with its rows mirrored vertically.
    EXPECT_FLOAT_EQ(overlay->getScale().y, -map->getCellSize());
    zSprite* sprite = overlay->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getWidth(), 31);
    EXPECT_EQ(sprite->getHeight(), 25);
    ASSERT_NE(sprite->getTexture(), nullptr);
    // The texture is 32 x 32 while the sprite keeps 31 x 25, so only part of the texture is shown.
    EXPECT_EQ(sprite->getTexture()->getWidth(), 32);
    EXPECT_EQ(sprite->getTexture()->getHeight(), 32);
    // The texture is read back as RGBA_8888, and its red channel must equal the cost byte of every
    // cell. The ASSERTs inside only leave the lambda.
    const auto expectTextureMatchesCostMap = [&](const char* when) {
        std::unique_ptr<zImage> pixels(map->getOverlay()->getSprite()->getTexture()->getImage(RGBA_8888));
        ASSERT_NE(pixels, nullptr) << when;
        for (int32_t y = 0; y < 25; ++y)
            for (int32_t x = 0; x < 31; ++x)
                ASSERT_EQ(pixels->getPixel(x, y).r, maptest::costAt(*map, x, y)) << when << ": " << x << ", " << y;
    };
    expectTextureMatchesCostMap("made");

    // Drawn over the level, added at half strength: blocked cells show grey,
    // free ones nothing. The level is 31.25 x 25 units, 625 x 500 pixels.
    const auto drawWorld = [&]() {
        zRenderer* renderer = m_engine->getRenderer();
        renderer->setClearColour(drawtest::kBackground.toPacked());
        renderer->clear(CLEAR_COLOUR);
        world->render();
        return drawtest::Picture(*renderer);
    };
    {
        drawtest::Picture picture = drawWorld();
        ASSERT_TRUE(picture.valid());
        // At 20 pixels per unit the level spans x 7.5 to 632.5. Pixel 14 therefore falls in border
        // column 0, pixel 320 in the blocked cell 15, and pixel 380, three cells to the right, in
        // a free cell.
        const zRGBA border = picture.at(14, 180), blocked = picture.at(320, 180), free = picture.at(380, 180);
        EXPECT_GT(border.r, 100) << drawtest::describe(border);
        EXPECT_LT(border.r, 160) << drawtest::describe(border);
        // Equal red and green shows the blocked cost drawn as grey, not as a tint.
        EXPECT_EQ(border.r, border.g);
        EXPECT_GT(blocked.r, 100) << drawtest::describe(blocked);
        EXPECT_EQ(free.toPacked(), drawtest::kBackground.toPacked()) << drawtest::describe(free);
    }

    pressRow("Visualize Path Finding");
    // A second press hides the same overlay instead of destroying it.
    EXPECT_EQ(map->getOverlay(), overlay);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(drawWorld().at(14, 180).toPacked(), drawtest::kBackground.toPacked());

    // A rebuild makes the overlay again from the changed cost map, hidden as it was.
    paintCell(*map, 15, 12, 0);
    // Freeing the cell and rebuilding makes a new overlay from the cost map. It keeps the hidden
    // state, so the texture check sees the freed cell.
    maptest::rebuildAround(*map, 15, 12);
    ASSERT_NE(map->getOverlay(), nullptr);
    EXPECT_FALSE(map->getOverlay()->isVisible());
    expectTextureMatchesCostMap("rebuilt");
    pressRow("Visualize Path Finding");
    EXPECT_TRUE(map->getOverlay()->isVisible());
    // With cell (15, 12) now free, the centre pixel shows only the background.
    EXPECT_EQ(drawWorld().at(320, 180).toPacked(), drawtest::kBackground.toPacked());

    world.reset();
    EXPECT_EQ(screen()->getRootPage()->findChild(u"World"), nullptr) << "the map took its row along";
}

} // namespace
