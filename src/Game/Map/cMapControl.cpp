/*
 * Sizes the level's path grid from its pixel size, draws object shapes into a one-byte cost map,
 * serves path requests one per update through the solver, and runs the debug hooks. The public
 * constructor works out a Layout first and hands it to the private one. A level that gets no grid
 * ends up with a 0 x 0 grid and no cost map or rasterizer, and every method that needs them
 * returns early. After objects fill shapes through the rasterizer, rebuildArea or rebuildAll copy
 * the cost map into the grid, reset the solver and redraw the overlay.
 */
#include "Game/Map/cMapControl.h"

#include "Game/Base/settings/cWorldScale.h"
#include "Game/Map/cPathTask.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "core/zProfileScope.h"
#include "gfx2d/debug/zDbgBoundRows.h"
#include "image/zImage.h"
#include "render/zSprite.h"

#include <algorithm>

Z_DEFINE_CLASS(cMapControl, cVorlashObject)
Z_REGISTER_CLASS(cMapControl, nullptr);

// Set by the constructor; the destructor clears it only while it still points at that object, so a
// newer map control is not wiped.
cMapControl* gMapControl = nullptr;

namespace {

const zRGBA kWhite(255, 255, 255, 255);

// The grey level equals the cost, so a fill in this colour writes the cost byte straight into the
// L_8 cost map.
zRGBA costColour(uint8_t cost) { return zRGBA(cost, cost, cost, 255); }

} // namespace

cMapControl::Layout cMapControl::layoutFor(int32_t widthPixels, int32_t heightPixels) {
    Layout layout;
    // Example: 2048 x 1024 pixels gives 64 x 32 cells, while a side under 32 pixels gives 0 and no
    // grid; the product is taken in 64 bits so it cannot overflow before the MAX_CELLS test.
    const int32_t width = std::max(widthPixels, 0) / PIXELS_PER_CELL;
    const int32_t height = std::max(heightPixels, 0) / PIXELS_PER_CELL;
    if (width < 1 || height < 1 || width > cMapPathFinding::MAX_SIDE || height > cMapPathFinding::MAX_SIDE ||
        (int64_t)width * height > MAX_CELLS) {
        logError("cMapControl: a level of %d x %d pixels gets no path grid\n", widthPixels, heightPixels);
        return layout;
    }
    layout.gridWidth = width;
    layout.gridHeight = height;
    // Only the width sets the cell size, so pixels left over widen every cell: 2048 pixels gives
    // (2048 / 64) / 32 = 1.0, and 2050 pixels gives about 1.001.
    layout.cellSize = ((float)widthPixels / (float)width) / (float)PIXELS_PER_CELL;
    return layout;
}

cMapControl::cMapControl(int32_t widthPixels, int32_t heightPixels)
    : cMapControl(widthPixels, heightPixels, layoutFor(widthPixels, heightPixels)) {}

cMapControl::cMapControl(int32_t widthPixels, int32_t heightPixels, const Layout& layout)
    : m_widthPixels(widthPixels),
      m_heightPixels(heightPixels),
      m_worldWidth((float)widthPixels * WORLD_UNITS_PER_PIXEL),
      m_worldHeight((float)heightPixels * WORLD_UNITS_PER_PIXEL),
      m_grid(layout.gridWidth, layout.gridHeight, layout.cellSize),
      m_solver(&m_grid, (uint32_t)(layout.gridWidth * layout.gridHeight / CELLS_PER_SOLVER_NODE)) {
    gMapControl = this;
    registerEventHandler(addEventHandler(new zEventHandlerT<cMapControl, zEventUpdate>(this, &cMapControl::onUpdate)));

    if (layout.gridWidth > 0) {
        m_costMap.reset(new zImage(layout.gridWidth, layout.gridHeight, L_8, 1));
        // A failed allocation is handled like a level with no grid.
        if (!m_costMap->hasData()) {
            logError("cMapControl: no memory for a %d x %d cost map\n", layout.gridWidth, layout.gridHeight);
            m_costMap.reset();
        }
    }
    if (m_costMap) {
        m_rasterizer.reset(new zImageRasterizer(m_costMap.get()));
        m_rasterizer->setColour(costColour(COST_BLOCKED));
        m_rasterizer->clear();
        // The border ring stays blocked; shapes are given in world units.
        m_rasterizer->setClipRect(1, 1, layout.gridWidth - 2, layout.gridHeight - 2);
        // One world unit becomes 1 / cellSize pixels, and the world origin lands on the grid's
        // centre: with a 64 x 32 grid of size 1.0, world (0, 0) maps to pixel (32, 16).
        const float scale = 1.0f / layout.cellSize;
        m_rasterizer->setTransform(zTransform2f(
            zVec2f((float)layout.gridWidth * 0.5f, (float)layout.gridHeight * 0.5f), zMatrix2f(scale, 0, 0, scale)));
    }

    m_debugHelper.setName(u"World");
    m_debugHelper.addElement(new zDbgToggleButtonMethod<cMapControl>(u"Visualize Path Finding", this,
                                                                     &cMapControl::setPathVisualisation));
}

cMapControl::~cMapControl() {
    if (gMapControl == this)
        gMapControl = nullptr;
    destroyOverlay();
}

bool cMapControl::isWalkable(const zVec2f& point) const {
    int32_t column, row;
    // This reads the built grid and isFreeCell reads the cost map, so the two can disagree until
    // the changed area is rebuilt.
    return m_grid.worldToCell(point, column, row) && m_grid.getCell(column, row).cost != COST_BLOCKED;
}

bool cMapControl::isFreeCell(int32_t column, int32_t row) const {
    return m_costMap && m_grid.isOnGrid(column, row) && m_costMap->getRow(row)[column] == COST_FREE;
}

bool cMapControl::isFreeOnMap(const zVec2f& point) const {
    int32_t column, row;
    // The off-grid test is left to isFreeCell.
    m_grid.worldToCell(point, column, row);
    return isFreeCell(column, row);
}

void cMapControl::setMapColourImage(zImage* image) {
    m_mapColourImage = image;
    // A missing image or a zero world size gives a scale of 0.
    m_mapColourScaleX = image && m_worldWidth > 0.0f ? (float)image->getWidth() / m_worldWidth : 0.0f;
    m_mapColourScaleY = image && m_worldHeight > 0.0f ? (float)image->getHeight() / m_worldHeight : 0.0f;
}

zRGBA cMapControl::getMapColour(const zVec2f& point) const {
    if (!m_mapColourImage || !m_mapColourImage->getAccessor() || !(m_worldWidth > 0.0f) || !(m_worldHeight > 0.0f))
        return kWhite;
    const int32_t width = m_mapColourImage->getWidth(), height = m_mapColourImage->getHeight();
    // Example: world width 100 and an image 200 wide put x = -50 in column 0 and x = 0 in column
    // 100; the clamped read also covers the row height - 0.
    const int32_t x =
        cMapPathFinding::truncToCell((m_worldWidth * 0.5f + point.x) / m_worldWidth * (float)width);
    const int32_t rowsUp =
        cMapPathFinding::truncToCell((m_worldHeight * 0.5f + point.y) / m_worldHeight * (float)height);
    // Image rows count from the bottom of the picture.
    return m_mapColourImage->getPixelClamped(x, height - rowsUp);
}

void cMapControl::requestPath(cPathTask* task) {
    if (!task)
        return;
    // The limit is 40 squared; a farther request is answered at once with an empty path and never
    // queued.
    if ((task->getEnd() - task->getStart()).lengthSq() < MAX_REQUEST_DISTANCE_SQ) {
        task->setDone(false);
        task->setPending(true);
        // The queue holds weak references, so a task destroyed before its turn comes out null and
        // is dropped without a search.
        m_pendingRequests.emplace_back(task);
        return;
    }
    task->setDone(true);
    task->setPending(false);
    task->getPath().clear();
}

void cMapControl::onUpdate(zEventUpdate*) {
    if (m_pendingRequests.empty())
        return;
    // Only one request is served per update; the rest wait for later updates.
    cPathTask* task = m_pendingRequests.front().get();
    m_pendingRequests.pop_front();
    if (!task)
        return;
    task->getPath().clear();
    findPath(task->getStart(), task->getEnd(), task->getPath());
    task->setDone(true);
    task->setPending(false);
}

void cMapControl::findPath(const zVec2f& start, const zVec2f& goal, std::vector<zVec2f>& path) {
    zProfileScope scope("Pathing");
    path.clear();
    int32_t startColumn, startRow, goalColumn, goalRow;
    // A blocked goal is refused before any search, but a blocked start is not checked.
    if (!m_grid.worldToCell(start, startColumn, startRow) || !m_grid.worldToCell(goal, goalColumn, goalRow) ||
        m_grid.getCell(goalColumn, goalRow).cost == COST_BLOCKED)
        return;
    float cost = 0.0f;
    const int result = m_solver.solve(cMapPathFinding::makeState(startColumn, startRow),
                                      cMapPathFinding::makeState(goalColumn, goalRow), &m_statePath, &cost);
    if (result != micropather::PathSolver::SOLVED)
        return;
    for (size_t i = 1; i < m_statePath.size(); ++i)
        path.push_back(m_grid.cellCentre(cMapPathFinding::stateColumn(m_statePath[i]),
                                         cMapPathFinding::stateRow(m_statePath[i])));
}

void cMapControl::rebuildArea(float minX, float minY, float maxX, float maxY) {
    if (!m_costMap)
        return;
    int32_t left, top, right, bottom;
    // The min corner gives the left and top cells and the max corner the right and bottom ones;
    // growing by one cell means cells 10..12 rebuild as 9..13.
    m_grid.worldToCell(zVec2f(minX, minY), left, top);
    m_grid.worldToCell(zVec2f(maxX, maxY), right, bottom);
    m_grid.buildArea(*m_costMap, left - 1, top - 1, right + 1, bottom + 1);
    // The solver is reset after the grid changes so that no results worked out on the old grid are
    // used again.
    m_solver.reset();
    refreshVisualisation();
}

void cMapControl::rebuildAll() {
    if (!m_costMap)
        return;
    m_grid.buildAll(*m_costMap);
    m_solver.reset();
    refreshVisualisation();
}

void cMapControl::fillPolygon(const zVec2f* points, int32_t count, uint8_t cost) {
    if (!m_rasterizer || !points || count < 3)
        return;
    // The rasterizer keeps a single current colour, so it is set again on every fill.
    m_rasterizer->setColour(costColour(cost));
    m_rasterizer->fillPolygon(points, count);
}

void cMapControl::fillCircle(const zVec2f& centre, float radius, uint8_t cost) {
    if (!m_rasterizer)
        return;
    m_rasterizer->setColour(costColour(cost));
    m_rasterizer->fillCircle(centre, radius);
}
