/*
 * Marches squares over the cells between pixel centres. trace builds a 0/1 mask of the wanted
 * value with the outer pixel ring left 0, then scans every cell in row order. It starts traceFrom
 * at each unvisited cell that an outline crosses. traceFrom picks each step from cellCase, emits
 * edge midpoints through toOutput and marks cells in m_visited. Both loops share m_visited, so the
 * scan skips cells a walk has passed.
 */
#include "image/zBitmapContourTracer.h"

#include "image/zImage.h"
#include "image/zPixelFormat.h"

namespace {

// A cell's case from its four pixels.
constexpr int32_t kTopLeft = 8;
constexpr int32_t kTopRight = 4;
constexpr int32_t kBottomRight = 2;
constexpr int32_t kBottomLeft = 1;
// Cases that start no outline: empty, full, and the two diagonal pairs.
constexpr int32_t kEmpty = 0;
constexpr int32_t kFull = 15;
constexpr int32_t kRisingDiagonal = kTopRight | kBottomLeft;   // 5
constexpr int32_t kFallingDiagonal = kTopLeft | kBottomRight;  // 10

} // namespace

bool zBitmapContourTracer::canTrace(const zImage& image) {
    return image.hasData() && (image.getFormat() == L_8 || image.getFormat() == P_8);
}

int32_t zBitmapContourTracer::cellCase(int32_t x, int32_t y) const {
    // Reads m_mask with a stride of m_width; callers keep x within 0..m_width-2 and y within
    // 0..m_height-2, so x + 1 and y + 1 stay inside.
    const auto at = [this](int32_t px, int32_t py) { return m_mask[(size_t)py * (size_t)m_width + (size_t)px] != 0; };
    return (at(x, y) ? kTopLeft : 0) | (at(x + 1, y) ? kTopRight : 0) | (at(x + 1, y + 1) ? kBottomRight : 0) |
           (at(x, y + 1) ? kBottomLeft : 0);
}

zVec2f zBitmapContourTracer::toOutput(float px, float py) const {
    return zVec2f(m_scale.x * px + m_offset.x, m_scale.y * py + m_offset.y);
}

void zBitmapContourTracer::trace(const zImage& image, uint8_t value) {
    m_polygons.clear();
    if (!canTrace(image) || image.getWidth() < kMinimumSide || image.getHeight() < kMinimumSide)
        return;
    m_width = image.getWidth();
    m_height = image.getHeight();

    m_mask.assign((size_t)m_width * (size_t)m_height, 0);
    // Only the inner pixels are copied; the zero ring means no cell at the grid edge is full,
    // which is what lets every outline close.
    for (int32_t y = 1; y <= m_height - 2; ++y) {
        const uint8_t* row = image.getRow(y);
        for (int32_t x = 1; x <= m_width - 2; ++x)
            m_mask[(size_t)y * (size_t)m_width + (size_t)x] = row[x] == value ? 1 : 0;
    }

    // One flag per cell: a w x h image has (w - 1) x (h - 1) cells, indexed with stride m_width -
    // 1.
    m_visited.assign((size_t)(m_width - 1) * (size_t)(m_height - 1), 0);
    for (int32_t y = 0; y <= m_height - 2; ++y)
        for (int32_t x = 0; x <= m_width - 2; ++x) {
            if (m_visited[(size_t)y * (size_t)(m_width - 1) + (size_t)x])
                continue;
            const int32_t cell = cellCase(x, y);
            // Diagonal cases choose their exit from the entry direction, so they cannot start a
            // walk; empty and full cells lie on no outline.
            if (cell == kEmpty || cell == kFull || cell == kRisingDiagonal || cell == kFallingDiagonal)
                continue;
            traceFrom(x, y);
        }

    // Both scratch buffers are released, so an idle tracer holds only its polygons.
    m_mask.clear();
    m_mask.shrink_to_fit();
    m_visited.clear();
    m_visited.shrink_to_fit();
}

void zBitmapContourTracer::traceFrom(int32_t x, int32_t y) {
    m_polygons.emplace_back();
    // The reference stays valid because nothing is added to m_polygons until this walk ends.
    std::vector<zVec2f>& polygon = m_polygons.back();
    int32_t direction = UP;
    // The outline keeps the value's pixels on its left (in image rows, y
    // down). It stops at the first cell it has passed before, and never leaves
    // the cells because the border pixels are never set.
    while (x >= 0 && y >= 0 && x <= m_width - 2 && y <= m_height - 2) {
        uint8_t& visited = m_visited[(size_t)y * (size_t)(m_width - 1) + (size_t)x];
        if (visited)
            break;
        visited = 1;
        // Example: a 3 x 3 image whose only set pixel is (1, 1) has cells (0,0)=2, (1,0)=1,
        // (0,1)=4 and (1,1)=8. The walk from (0,0) goes DOWN, RIGHT, UP and LEFT, emitting (0.5,
        // 1), (1, 1.5), (1.5, 1) and (1, 0.5), and stops back at (0,0).
        switch (cellCase(x, y)) {
        case 2: case 6: case 14:
            direction = DOWN;
            break;
        case 4: case 12: case 13:
            direction = RIGHT;
            break;
        case 8: case 9: case 11:
            direction = UP;
            break;
        case 1: case 3: case 7:
            direction = LEFT;
            break;
        case kRisingDiagonal:
            direction = direction == DOWN ? LEFT : RIGHT;
            break;
        case kFallingDiagonal:
            direction = direction != LEFT ? DOWN : UP;
            break;
        default: // empty or full: keep going the same way
            break;
        }
        // Each step emits the midpoint of the edge it crosses, in pixel-centre coordinates, then
        // moves into the neighbouring cell.
        switch (direction) {
        case UP:
            polygon.push_back(toOutput((float)x + 0.5f, (float)y));
            --y;
            break;
        case DOWN:
            polygon.push_back(toOutput((float)x + 0.5f, (float)y + 1.0f));
            ++y;
            break;
        case RIGHT:
            polygon.push_back(toOutput((float)x + 1.0f, (float)y + 0.5f));
            ++x;
            break;
        default:
            polygon.push_back(toOutput((float)x, (float)y + 0.5f));
            --x;
            break;
        }
    }
}
