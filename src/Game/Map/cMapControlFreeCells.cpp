// The map control's searches for free cells within the camera's view.

#include "Game/Map/cMapControl.h"

#include "core/zLog.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

namespace {

// The cells under a view box: columns left..right, rows top..bottom, the
// far column and row included.
struct CellRect {
    int32_t left, top, right, bottom;
};

} // namespace

zWorld2Camera* cMapControl::getViewCamera() const { return getLayer() ? getLayer()->getCamera() : nullptr; }

bool cMapControl::findFreeDropPoint(zVec2f& point) const {
    const zWorld2Camera* camera = getViewCamera();
    if (!camera || !m_costMap)
        return false;
    const zAABB2f& view = camera->getViewAabb();
    int32_t column, row, ignored, top, bottom;
    m_grid.worldToCell(point, column, row);
    m_grid.worldToCell(zVec2f(view.minX, view.minY), ignored, top);
    m_grid.worldToCell(zVec2f(view.maxX, view.maxY), ignored, bottom);
    if (column < 0 || column >= getGridWidth())
        return false;
    // Rows off the grid are never free, so the scans skip them.
    int32_t found = -1;
    for (int32_t r = std::min(row, getGridHeight() - 1); r > top && r >= 0 && found < 0; --r)
        if (isFreeCell(column, r))
            found = r;
    if (found < 0 && row < bottom) {
        for (int32_t r = std::max(row, 0); r < std::min(bottom, getGridHeight()) && found < 0; ++r)
            if (isFreeCell(column, r))
                found = r;
    }
    if (found < 0)
        return false;
    point = m_grid.cellCentre(column, found);
    return true;
}

zVec2f cMapControl::findFreeCellInView(const zVec2f& point) const {
    const zWorld2Camera* camera = getViewCamera();
    if (!camera || !m_costMap) {
        logError("cMapControl::findFreeCellInView: no view to search\n");
        return point;
    }
    // Cells past the grid are never free: the view is trimmed to the grid
    // and the ring just around it, which leaves every answer as it was.
    const zAABB2f& view = camera->getViewAabb();
    CellRect rect;
    m_grid.worldToCell(zVec2f(view.minX, view.minY), rect.left, rect.top);
    m_grid.worldToCell(zVec2f(view.maxX, view.maxY), rect.right, rect.bottom);
    rect.left = std::clamp(rect.left, -1, getGridWidth());
    rect.right = std::clamp(rect.right, -1, getGridWidth());
    rect.top = std::clamp(rect.top, -1, getGridHeight());
    rect.bottom = std::clamp(rect.bottom, -1, getGridHeight());
    if (rect.left > rect.right || rect.top > rect.bottom) {
        logError("cMapControl::findFreeCellInView: the view is empty\n");
        return point;
    }
    // A point outside the view starts from the view's nearest cell.
    int32_t cx, cy;
    m_grid.worldToCell(point, cx, cy);
    cx = std::clamp(cx, rect.left, rect.right);
    cy = std::clamp(cy, rect.top, rect.bottom);

    for (int32_t r = 0;; ++r) {
        const int32_t r0 = std::max(cy - r, rect.top), r1 = std::min(cy + r, rect.bottom);
        const int32_t c0 = std::max(cx - r, rect.left), c1 = std::min(cx + r, rect.right);
        for (int32_t j = r0; j < r1; ++j) {
            if (isFreeCell(c0, j))
                return m_grid.cellCentre(c0, j);
            if (isFreeCell(c1, j))
                return m_grid.cellCentre(c1, j);
        }
        for (int32_t i = c0; i < c1; ++i) {
            if (isFreeCell(i, r0))
                return m_grid.cellCentre(i, r0);
            if (isFreeCell(i, r1))
                return m_grid.cellCentre(i, r1);
        }
        // Both walks stop short of the ring's far corner, which no larger
        // ring reaches either: the cells on the diagonal past the point
        // would never be tested.
        if (isFreeCell(c1, r1))
            return m_grid.cellCentre(c1, r1);
        // Once the ring reaches every side of the view, larger rings test
        // the same cells again.
        if (cx - r <= rect.left && cx + r >= rect.right && cy - r <= rect.top && cy + r >= rect.bottom)
            break;
    }
    logError("cMapControl::findFreeCellInView: no free cell in view\n");
    return point;
}
