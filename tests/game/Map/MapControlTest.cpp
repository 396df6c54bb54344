// The map control: grid paths, path requests served one per update, the map
// colour, the walkability tests, and its place as the level's map and path grid.

#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathGridDraw.h"

#include "Game/Map/cPathTask.h"
#include "core/zEventUpdate.h"
#include "debug/zProfiler.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include "game/Map/support/MapTestSupport.h"
#include "support/AllocationPeak.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using maptest::centres;
using maptest::expectPoints;
using maptest::openLevel;
using maptest::paintCell;
using maptest::paintCells;
using maptest::rebuildAround;

// The global points at a map only while that map lives; the inner block ends the map's life before
// the final check.
TEST(MapControl, IsTheLevelsMapWhileItLives) {
    EXPECT_EQ(gMapControl, nullptr);
    {
        auto map = std::make_unique<cMapControl>(320, 320);
        EXPECT_EQ(gMapControl, map.get());
        EXPECT_TRUE(map->isKindOf(cVorlashObject::getStaticClass()));
        EXPECT_EQ(toNarrow(map->getClass()->getName()), "cMapControl");
        EXPECT_EQ(map->getShadowColour().toPacked(), zRGBA(0, 0, 0, 255).toPacked());
        // Drawing reaches the cost map in world units.
        // World (0, 0) is the corner between cells 4 and 5 of each axis.
        const zVec2f square[4] = {zVec2f(0.1f, 0.1f), zVec2f(0.9f, 0.1f), zVec2f(0.9f, 0.9f), zVec2f(0.1f, 0.9f)};
        // The square lies wholly inside cell (5, 5), so only that cell takes the cost 42. No
        // openLevel is called here, and the untouched neighbour (4, 5) still reads 255.
        map->fillPolygon(square, 4, 42);
        EXPECT_EQ(maptest::costAt(*map, 5, 5), 42);
        EXPECT_EQ(maptest::costAt(*map, 4, 5), 255);
    }
    EXPECT_EQ(gMapControl, nullptr);
}

TEST(MapControl, GameObjectsDrawThemselvesIntoItsCostMapAndARebuildRoutesPathsAround) {
    cMapControl map(640, 640); // 20 x 20 cells, world (0, 0) at the corner of cells 9 and 10
    openLevel(map);
    cVorlashObject crate;
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    auto* square = new zCollisionPoly2();
    // A 2.8 by 0.8 box. Rotated a quarter turn about the centre of cell (12, 10), it spans rows 9
    // to 11 of column 12.
    square->setPoints({zVec2f(-1.4f, -0.4f), zVec2f(1.4f, -0.4f), zVec2f(1.4f, 0.4f), zVec2f(-1.4f, 0.4f)}, true);
    body->addShape(square);
    crate.addComponent(body);
    // Turned a quarter: a wall three cells high, one wide, at column 12.
    crate.setTransform(map.getGrid().cellCentre(12, 10), 1.5707964f);
    // With true the crate's shapes are drawn into the cost map as 255; the call with false further
    // down clears those same cells back to 0.
    addToPathGrid(&map, crate, true);
    for (int32_t y = 8; y <= 12; ++y)
        EXPECT_EQ(maptest::costAt(map, 12, y), (y >= 9 && y <= 11) ? 255 : 0) << y;
    EXPECT_EQ(maptest::costAt(map, 11, 10), 0);

    const auto at = [&](int32_t x, int32_t y) { return map.getGrid().cellCentre(x, y); };
    std::vector<zVec2f> path;
    // The cost map has changed, but the grid has not been rebuilt yet, so the path still runs
    // straight through the wall's cells.
    map.findPath(at(10, 10), at(14, 10), path);
    expectPoints(path, centres(map, {{11, 10}, {12, 10}, {13, 10}, {14, 10}}), "before the rebuild");
    // The rebuild covers only the rectangle spanned by the three wall cells' centres, which is
    // enough for the grid to see the wall.
    map.rebuildArea(at(12, 9).x, at(12, 9).y, at(12, 11).x, at(12, 11).y);
    map.findPath(at(10, 10), at(14, 10), path);
    ASSERT_FALSE(path.empty());
    EXPECT_GT(path.size(), 4u) << "around the wall";
    for (const zVec2f& point : path)
        EXPECT_TRUE(map.isWalkable(point));

    addToPathGrid(&map, crate, false);
    map.rebuildArea(at(12, 9).x, at(12, 9).y, at(12, 11).x, at(12, 11).y);
    map.findPath(at(10, 10), at(14, 10), path);
    EXPECT_EQ(path.size(), 4u) << "straight through again";
}

TEST(MapControl, FindsPathsOfCellCentresWithoutTheStartCell) {
    // The map is 64 x 48 cells. A single column wall, a goal ringed by blocked cells, one blocked
    // cell as a goal, and a sealed pocket are painted below.
    cMapControl map(2048, 1536);
    openLevel(map);
    // A wall across rows 5..30 at column 20, a goal walled in at (40, 10)
    // and a pocket of 3 x 3 free cells around (45, 30).
    paintCells(map, 20, 5, 20, 30, 255);
    paintCells(map, 39, 9, 41, 11, 255);
    paintCell(map, 40, 10, 0);
    paintCell(map, 50, 20, 255);
    // A 5 x 5 blocked block is hollowed out to 3 x 3, leaving nine free cells that are sealed off
    // from the rest of the map.
    paintCells(map, 43, 28, 47, 32, 255);
    paintCells(map, 44, 29, 46, 31, 0);
    map.rebuildAll();
    const cMapPathFinding& grid = map.getGrid();
    const auto at = [&](int32_t x, int32_t y) { return grid.cellCentre(x, y); };

    struct Case {
        const char* name;
        zVec2f start, goal;
        std::vector<std::pair<int32_t, int32_t>> cells;
        // The solver's frame counter changes only when a search actually runs. Goals in the
        // start's cell, on a blocked cell, on the border or off the grid are all refused before
        // any search.
        bool searched; // the solver ran
    } cases[] = {
        {"three cells straight", at(10, 10), at(13, 10), {{11, 10}, {12, 10}, {13, 10}}, true},
        {"diagonal", at(10, 10), at(12, 12), {{11, 11}, {12, 12}}, true},
        {"a point anywhere in its cell", at(10, 10) + zVec2f(0.3f, -0.4f), at(11, 10) + zVec2f(-0.2f, 0.45f),
         {{11, 10}}, true},
        {"goal in the start's cell", at(10, 10), at(10, 10) + zVec2f(0.2f, 0.2f), {}, false},
        {"goal on a blocked cell", at(48, 20), at(50, 20), {}, false},
        {"goal on the border ring", at(2, 2), at(0, 2), {}, false},
        {"start off the grid", zVec2f(-40.0f, 0.0f), at(2, 24), {}, false},
        {"goal off the grid", at(2, 24), zVec2f(-40.0f, 0.0f), {}, false},
        {"walled-in goal", at(36, 10), at(40, 10), {}, true},
        {"start in a closed pocket", at(45, 30), at(50, 30), {}, true},
        {"goal behind a long wall", at(17, 20), at(23, 20), {}, true},
    };
    for (const Case& c : cases) {
        // The path starts with a marker point, so each check also shows that findPath replaces
        // whatever the vector held before.
        std::vector<zVec2f> path = {zVec2f(99.0f, 99.0f)};
        const int32_t frame = map.getSolver().getFrame();
        map.findPath(c.start, c.goal, path);
        expectPoints(path, centres(map, c.cells), c.name);
        EXPECT_EQ(map.getSolver().getFrame() != frame, c.searched) << c.name;
    }
    // The pocket's search runs out of cells; the others reach the expansion limit.
    std::vector<zVec2f> path;
    map.findPath(at(45, 30), at(50, 30), path);
    // Nine expansions, one for each free cell of the sealed pocket.
    EXPECT_EQ(map.getSolver().getExpansions(), 9);
    map.findPath(at(36, 10), at(40, 10), path);
    EXPECT_EQ(map.getSolver().getExpansions(), micropather::PathSolver::MAX_EXPANSIONS);
    map.findPath(at(17, 20), at(23, 20), path);
    EXPECT_EQ(map.getSolver().getExpansions(), micropather::PathSolver::MAX_EXPANSIONS);
    // Once the solver's pool has grown, searches allocate nothing.
    path.reserve(64);
    const auto searchAll = [&]() {
        for (const Case& c : cases)
            map.findPath(c.start, c.goal, path);
    };
    // A first pass lets the solver's pool grow to its full size before the watch starts counting.
    searchAll();
    {
        allocationpeak::Watch watch;
        searchAll();
        searchAll();
        EXPECT_EQ(watch.totalAllocated(), 0u);
    }

    // A wall with a near gap is walked round.
    map.findPath(at(19, 32), at(21, 29), path);
    ASSERT_FALSE(path.empty());
    expectPoints({path.back()}, {at(21, 29)}, "around the wall's end");
    for (const zVec2f& point : path)
        EXPECT_TRUE(map.isWalkable(point));
}

TEST(MapControl, PathSearchesAreTimedInTheProfilerScopePathing) {
    cMapControl map(640, 640);
    openLevel(map);
    uint64_t nowNs = 0;
    // The fake clock moves forward 10 ns on each read, so every timed scope records a nonzero
    // total.
    zProfiler profiler([&nowNs] { return nowNs += 10; });
    profiler.beginFrame();
    std::vector<zVec2f> path;
    map.findPath(map.getGrid().cellCentre(3, 3), map.getGrid().cellCentre(6, 3), path);
    // The off-grid goal is refused, and it leaves the path empty even though the earlier search
    // filled it.
    map.findPath(map.getGrid().cellCentre(3, 3), zVec2f(-50.0f, 0.0f), path);
    profiler.endFrame();
    std::vector<std::string> names;
    for (const auto& entry : profiler.getRoot()->getChildren())
        names.push_back(entry.second->getName());
    // Both searches, the refused one included, fall under the one child scope.
    ASSERT_EQ(names, std::vector<std::string>{"Pathing"});
    EXPECT_GT(profiler.getRoot()->getChildren().begin()->second->getTotalNs(), 0u);
    EXPECT_EQ(path.size(), 0u);
}

TEST(MapControl, RequestsAreQueuedUnderFortyUnitsAndServedOnePerUpdateOldestFirst) {
    zWorld2 world;
    auto* layer = new zWorld2Layer;
    world.addLayer(layer);
    // The map is added to a layer so that layer->update drives its queue.
    auto* map = new cMapControl(4096, 2048); // 128 x 64 cells
    layer->addObject(map);
    layer->initialise();
    openLevel(*map);
    zEventUpdate step;
    step.timeStep = 1.0f / 60.0f;
    step.stepsPerSecond = 60.0f;

    // Far requests are answered at once with no path; 40 units is already too far.
    struct Case {
        float length;
        bool queued;
    } cases[] = {{45.0f, false}, {40.0f, false}, {39.9f, true}, {20.0f, true}};
    for (const Case& c : cases) {
        cPathTask task;
        // The marker point shows that a refused request leaves the task with no path at all.
        task.getPath().push_back(zVec2f(1.0f, 1.0f));
        task.setStart(zVec2f(-20.0f, 0.3f));
        task.setEnd(zVec2f(-20.0f + c.length, 0.3f));
        map->requestPath(&task);
        EXPECT_EQ(task.isPending(), c.queued) << c.length;
        EXPECT_EQ(task.isDone(), !c.queued) << c.length;
        EXPECT_EQ(task.hasPath(), c.queued) << c.length << ": a refused request leaves no path";
        EXPECT_EQ(map->getPendingRequestCount(), c.queued ? 1u : 0u) << c.length;
        layer->update(&step); // the task dies after this round
    }
    EXPECT_EQ(map->getPendingRequestCount(), 0u);

    cPathTask first, second;
    first.setStart(zVec2f(0.5f, 0.5f));
    first.setEnd(zVec2f(20.5f, 0.5f));
    second.setStart(zVec2f(0.5f, 0.5f));
    second.setEnd(zVec2f(0.5f, -19.5f));
    map->requestPath(&first);
    map->requestPath(&second);
    EXPECT_TRUE(first.isPending() && second.isPending());
    // One update serves only the oldest request; the second waits in the queue for the next
    // update.
    layer->update(&step);
    EXPECT_TRUE(first.isDone());
    EXPECT_FALSE(first.isPending());
    EXPECT_FALSE(second.isDone());
    EXPECT_TRUE(second.isPending());
    // From x 0.5 to 20.5 the path holds 20 cell centres, because the start cell is left out.
    ASSERT_EQ(first.getPath().size(), 20u);
    EXPECT_FLOAT_EQ(first.getLastPoint().x, 20.5f);
    layer->update(&step);
    EXPECT_TRUE(second.isDone());
    EXPECT_FALSE(second.isPending());
    ASSERT_EQ(second.getPath().size(), 20u);
    EXPECT_FLOAT_EQ(second.getLastPoint().y, -19.5f);

    // A task deleted while queued is dropped in its turn.
    auto* doomed = new cPathTask;
    cPathTask survivor;
    doomed->setEnd(zVec2f(3.0f, 0.0f));
    survivor.setStart(zVec2f(0.5f, 0.5f));
    survivor.setEnd(zVec2f(2.5f, 0.5f));
    map->requestPath(doomed);
    map->requestPath(&survivor);
    // Deleting the task while it is still queued leaves its place in the queue, and the next
    // update spends its one turn dropping that place.
    delete doomed;
    layer->update(&step);
    EXPECT_TRUE(survivor.isPending()) << "the dead task's turn";
    EXPECT_EQ(map->getPendingRequestCount(), 1u);
    layer->update(&step);
    EXPECT_TRUE(survivor.isDone());
    // Two points only, because the start cell at x 0.5 is not part of the path.
    expectPoints(survivor.getPath(), {zVec2f(1.5f, 0.5f), zVec2f(2.5f, 0.5f)}, "survivor");

    // An answer replaces what the task held; an unreachable goal leaves it empty.
    paintCell(*map, 70, 40, 255);
    rebuildAround(*map, 70, 40);
    cPathTask blocked;
    blocked.getPath().push_back(zVec2f(5.0f, 5.0f));
    blocked.setStart(map->getGrid().cellCentre(66, 40));
    blocked.setEnd(map->getGrid().cellCentre(70, 40));
    map->requestPath(&blocked);
    layer->update(&step);
    EXPECT_TRUE(blocked.isDone());
    EXPECT_FALSE(blocked.hasPath());
}

TEST(MapControl, MapColoursComeFromTheImageWithRowsCountedFromTheBottom) {
    cMapControl map(128, 64); // 4 x 2 world units
    // With no image set, every point reads white.
    EXPECT_EQ(map.getMapColour(zVec2f(0.0f, 0.0f)).toPacked(), zRGBA(255, 255, 255, 255).toPacked());

    zImage image(4, 4, RGBA_8888, 1);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            image.setPixel(x, y, zRGBA((uint8_t)(x * 10), (uint8_t)(y * 10), 0, 255));
    map.setMapColourImage(&image);
    // A 4 pixel wide image over 4 units gives 1 pixel per unit; 4 rows over 2 units give 2 per
    // unit.
    EXPECT_FLOAT_EQ(map.getMapColourScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(map.getMapColourScaleY(), 2.0f);
    // x = trunc((2 + px) / 4 x 4), row = 4 - trunc((1 + py) / 2 x 4), clamped.
    struct Case {
        zVec2f point;
        int32_t x, row;
    } cases[] = {
        {{-1.9f, -0.9f}, 0, 3}, // the level's top-left corner: row 4, clamped
        {{-1.0f, -0.4f}, 1, 3},
        {{0.6f, 0.1f}, 2, 2},
        {{1.9f, 0.9f}, 3, 1},
        {{5.0f, 3.0f}, 3, 0},   // past the level's far corner: clamped
        {{-9.0f, -9.0f}, 0, 3},
    };
    // Worked case: for (0.6, 0.1), x = trunc(2.6 / 4 x 4) = 2 and row = 4 - trunc(1.1 / 2 x 4) = 4
    // - 2 = 2, so the expected colour is (20, 20, 0).
    for (const Case& c : cases)
        EXPECT_EQ(map.getMapColour(c.point).toPacked(), zRGBA((uint8_t)(c.x * 10), (uint8_t)(c.row * 10), 0, 255).toPacked())
            << c.point.x << ", " << c.point.y;
    // Clearing the image brings back the plain white answer.
    map.setMapColourImage(nullptr);
    EXPECT_EQ(map.getMapColour(zVec2f(0.0f, 0.0f)).toPacked(), zRGBA(255, 255, 255, 255).toPacked());
}

TEST(MapControl, WalkableAndFreeTestsReadTheGridAndTheCostMap) {
    cMapControl map(640, 640); // 20 x 20
    openLevel(map);
    // A cost of 255 blocks the cell; 30 only makes the cell costly. Walkable comes from the
    // rebuilt grid, and free needs a zero cost in the cost map.
    paintCell(map, 5, 5, 255);
    paintCell(map, 6, 5, 30);
    rebuildAround(map, 5, 5);
    const cMapPathFinding& grid = map.getGrid();
    struct Case {
        zVec2f point;
        bool walkable, free;
    } cases[] = {
        {grid.cellCentre(4, 5), true, true},
        {grid.cellCentre(5, 5), false, false},
        {grid.cellCentre(6, 5), true, false}, // costly, not blocked
        {grid.cellCentre(0, 5), false, false},
        {zVec2f(-10.4f, 0.0f), false, false}, // just left of the grid: column 0, the border
        {zVec2f(-11.0f, 0.0f), false, false},
        {zVec2f(0.0f, 10.0f), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map.isWalkable(c.point), c.walkable) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(map.isFreeOnMap(c.point), c.free) << c.point.x << ", " << c.point.y;
    }
}

} // namespace
