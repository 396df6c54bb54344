/*
 * Turns the ground multi-sprite's pixel layout into world-unit cell edges and rectangles. It also
 * maps world points inside a cell onto that cell sprite's texture rectangle, which the water and
 * overhang meshes use when they are sliced and mapped.
 */
#include "Game/Effects/ground/cGroundCells.h"

#include "Game/Base/settings/cWorldScale.h"

namespace cGroundCells {

namespace {

// (half the pixel size + the centre) x units per pixel, step by step in floats.
float edgeOf(int32_t pixels, float centre) {
    float edge = (float)pixels;
    edge = edge * 0.5f;
    edge = edge + centre;
    return edge * WORLD_UNITS_PER_PIXEL;
}

} // namespace

float columnEdge(const zMultiSprite& ground, int32_t column) {
    const size_t cell = (size_t)column;
    return edgeOf(ground.getTiles()[cell]->getWidth(), ground.getOffsets()[cell].x);
}

float rowEdge(const zMultiSprite& ground, int32_t row) {
    // A row's first cell in row-major order: row 2 with 4 columns is cell 8, so row heights come
    // from column 0.
    const size_t cell = (size_t)(row * ground.getColumns());
    return edgeOf(ground.getTiles()[cell]->getHeight(), ground.getOffsets()[cell].y);
}

CellRect cellRect(const zSprite& sprite, const zVec2f& centre) {
    const float halfWidth = (float)sprite.getWidth() * 0.5f * WORLD_UNITS_PER_PIXEL;
    const float halfHeight = (float)sprite.getHeight() * 0.5f * WORLD_UNITS_PER_PIXEL;
    const float x = centre.x * WORLD_UNITS_PER_PIXEL, y = centre.y * WORLD_UNITS_PER_PIXEL;
    CellRect rect;
    // Example: a 64×32-pixel sprite centred at (0,0) gives left -1, right 1, bottom -0.5 and top
    // 0.5.
    rect.left = x + -halfWidth;
    rect.right = x + halfWidth;
    rect.bottom = y + -halfHeight;
    rect.top = y + halfHeight;
    return rect;
}

zVec2f textureCoordinate(const zSprite& sprite, const CellRect& rect, float x, float y) {
    // The sprite's upper texture row (y + height) is the picture's lower edge.
    const float uSpan = sprite.getURight() - sprite.getULeft();
    // A point on rect.bottom maps to getVTop and one on rect.top maps to getVBottom. The cell's
    // midpoint lands halfway across both spans.
    const float vSpan = sprite.getVBottom() - sprite.getVTop();
    return zVec2f((x - rect.left) / (rect.right - rect.left) * uSpan + sprite.getULeft(),
                  (y - rect.bottom) / (rect.top - rect.bottom) * vSpan + sprite.getVTop());
}

} // namespace cGroundCells
