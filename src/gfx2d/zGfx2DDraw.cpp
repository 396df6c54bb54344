// The batcher's drawing operations: each places its geometry in local space,
// maps it through the current transform and writes it into the batch.

#include "gfx2d/zGfx2D.h"

#include "render/zSprite.h"
#include "render/zTexture.h"

#include <cmath>

namespace {

// Ten digits of a uint32_t plus three separators fit easily; minDigits is clamped to this count.
const int32_t kQuadCorners = 4;
const float kTwoPi = 6.28318530717958647692f;
const int32_t kNumberEntries = 20;
// The separator sprite's index in the digit array, after the ten digits.
const int32_t kSeparatorEntry = 10;
const int32_t kDigitsPerGroup = 3;

// Offset of a shape's centre from the local origin along one axis: +half when
// the near edge is on the origin, -half for the far edge, else 0.
float alignOffset(uint32_t flags, uint32_t nearEdge, uint32_t farEdge, float half) {
    // The near edge is tested first, so when both flags are set the offset is +half. For example,
    // half = 8 with ALIGN_LEFT puts the centre at 8, which spans 0 to 16.
    if (flags & nearEdge)
        return half;
    if (flags & farEdge)
        return -half;
    return 0.0f;
}

// The four corners of a shape of half sizes (hw, hh) placed by the flags.
void alignedCorners(float halfWidth, float halfHeight, uint32_t flags, zVec2f corners[kQuadCorners]) {
    const float ox = alignOffset(flags, ALIGN_LEFT, ALIGN_RIGHT, halfWidth);
    const float oy = alignOffset(flags, ALIGN_TOP, ALIGN_BOTTOM, halfHeight);
    // The corners run from (min x, min y) to (max x, min y), (max x, max y) and (min x, max y),
    // the same order writeQuad uses.
    corners[0].set(ox - halfWidth, oy - halfHeight);
    corners[1].set(ox + halfWidth, oy - halfHeight);
    corners[2].set(ox + halfWidth, oy + halfHeight);
    corners[3].set(ox - halfWidth, oy + halfHeight);
}

// Texture coordinates of a pixel region of a sprite, y counted down from its top row.
bool regionCoordinates(const zSprite& sprite, float x, float y, float width, float height,
                       zVec2f uvs[kQuadCorners]) {
    // A zero-size sprite has no per-pixel scale, so callers get false and draw nothing.
    if (sprite.getWidth() <= 0 || sprite.getHeight() <= 0)
        return false;
    // su is the width of one sprite pixel in texture coordinates. For a sprite 32 wide with du
    // 0.25, su is 0.0078125, and x = 8 with width 16 gives left = uLeft + 0.0625 and right = uLeft
    // + 0.1875.
    const float su = sprite.getDu() / (float)sprite.getWidth();
    const float sv = sprite.getDv() / (float)sprite.getHeight();
    const float left = sprite.getULeft() + x * su;
    const float right = sprite.getULeft() + (x + width) * su;
    const float first = sprite.getVTop() + y * sv;
    const float second = sprite.getVTop() + (y + height) * sv;
    // The row at y pairs with corners 0 and 1, which take the lower local y in alignedCorners.
    uvs[0].set(left, first);
    uvs[1].set(right, first);
    uvs[2].set(right, second);
    uvs[3].set(left, second);
    return true;
}

// (-sin, cos) of 16 steps around the circle, the first (0, 1).
const zVec2f* unitCircle() {
    // The static local is built once, on the first call, and is shared by drawCircle and
    // fillCircle.
    static const struct Table {
        zVec2f points[zGfx2D::CIRCLE_POINTS];
        Table() {
            for (int32_t i = 0; i < zGfx2D::CIRCLE_POINTS; ++i) {
                const float angle = (float)i * kTwoPi / (float)zGfx2D::CIRCLE_POINTS;
                points[i].set(-std::sin(angle), std::cos(angle));
            }
        }
    } s_table;
    return s_table.points;
}

// Corners 0 and 1 take v = 1, and corners 2 and 3 take v = 0. This matches implDrawTextureRegion,
// which gives corners 0 and 1 the coordinate (y + height) / h.
const zVec2f kWholeTexture[kQuadCorners] = {zVec2f(0, 1), zVec2f(1, 1), zVec2f(1, 0), zVec2f(0, 0)};

// Texture coordinates within this many texels of a texel edge count as on it.
const float kTexelEdgeTolerance = 1e-3f;

bool isWhole(float value) {
    // floor of a whole value returns that value exactly, so only whole numbers pass.
    return value == std::floor(value);
}

bool nearlyWhole(float value) {
    // The tolerance absorbs rounding in u * width, which an exact test would reject.
    return std::fabs(value - std::round(value)) <= kTexelEdgeTolerance;
}

bool insideTexture(const zGfx2DVertex& v) {
    return v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f;
}

// Whether an upright quad, unturned and unscaled (matrix m), puts each texel
// of the texture on exactly one whole pixel: corners on whole pixels, texture
// coordinates on texel edges, spanning as many texels as pixels.
bool mapsTexelsOntoPixels(const zGfx2DVertex v[kQuadCorners], const float m[4], const zTexture* texture) {
    if (!texture || texture->getWidth() <= 0 || texture->getHeight() <= 0)
        return false;
    // The comparison is exact: any rotation or scale, however small, fails.
    if (m[0] != 1.0f || m[1] != 0.0f || m[2] != 0.0f || m[3] != 1.0f)
        return false;
    // With the identity matrix, corners 1 and 3 reuse the x and y of corners 0 and 2, so two
    // corners are enough.
    if (!isWhole(v[0].x) || !isWhole(v[0].y) || !isWhole(v[2].x) || !isWhole(v[2].y))
        return false;
    // The texture coordinates must form an axis-aligned rectangle in the same corner order as the
    // positions.
    if (v[1].v != v[0].v || v[3].u != v[0].u || v[2].u != v[1].u || v[2].v != v[3].v)
        return false;
    for (int32_t k = 0; k < kQuadCorners; ++k)
        if (!insideTexture(v[k]))
            return false;
    const float width = (float)texture->getWidth(), height = (float)texture->getHeight();
    // For a 64-wide texture, u0 = 0.25 lands on texel 16. A quad 32 pixels wide whose u values
    // differ by 0.5 spans 32 texels, so the two match.
    return nearlyWhole(v[0].u * width) && nearlyWhole(v[0].v * height) &&
           std::fabs(std::fabs(v[1].u - v[0].u) * width - (v[1].x - v[0].x)) <= kTexelEdgeTolerance &&
           std::fabs(std::fabs(v[3].v - v[0].v) * height - (v[3].y - v[0].y)) <= kTexelEdgeTolerance;
}

} // namespace

void zGfx2D::getAlignedCorners(float halfWidth, float halfHeight, uint32_t flags, zVec2f corners[4]) {
    alignedCorners(halfWidth, halfHeight, flags, corners);
}

// Vertex writers.

void zGfx2D::writeQuad(zGfx2DVertex* v, float x0, float y0, float x1, float y1, const zVec2f uvs[4]) {
    // Each point maps to (tx + m0·x + m2·y, ty + m1·x + m3·y). The eight products are computed
    // once and shared by the four corners. For example, with the identity matrix and tx = 10, x0 =
    // -4 gives v[0].x = 6.
    const float* m = m_transform.matrix.m;
    const float tx = m_transform.position.x, ty = m_transform.position.y;
    const float ax0 = m[0] * x0, ax1 = m[0] * x1, bx0 = m[1] * x0, bx1 = m[1] * x1;
    const float cy0 = m[2] * y0, cy1 = m[2] * y1, dy0 = m[3] * y0, dy1 = m[3] * y1;
    v[0].x = tx + ax0 + cy0;
    v[0].y = ty + bx0 + dy0;
    v[1].x = tx + ax1 + cy0;
    v[1].y = ty + bx1 + dy0;
    v[2].x = tx + ax1 + cy1;
    v[2].y = ty + bx1 + dy1;
    v[3].x = tx + ax0 + cy1;
    v[3].y = ty + bx0 + dy1;
    for (int32_t k = 0; k < kQuadCorners; ++k)
        v[k].colour = colour;
    if (!uvs)
        return;
    for (int32_t k = 0; k < kQuadCorners; ++k) {
        v[k].u = uvs[k].x;
        v[k].v = uvs[k].y;
    }
    // Only textured quads are checked, against the size of m_texture, and each match adds four to
    // the count.
    if (mapsTexelsOntoPixels(v, m, m_texture.get()))
        m_texelExactVertices += kQuadCorners;
}

void zGfx2D::writeAlignedQuad(zGfx2DVertex* v, float halfWidth, float halfHeight, uint32_t flags,
                              const zVec2f uvs[4]) {
    // Uses the same offsets as alignedCorners, so corner 0 is the corner with the lowest x and y.
    const float ox = alignOffset(flags, ALIGN_LEFT, ALIGN_RIGHT, halfWidth);
    const float oy = alignOffset(flags, ALIGN_TOP, ALIGN_BOTTOM, halfHeight);
    writeQuad(v, ox - halfWidth, oy - halfHeight, ox + halfWidth, oy + halfHeight, uvs);
}

void zGfx2D::writeNormalMapping(zGfx2DVertex* v, int32_t count, const zVec2f* normalUvs,
                                const float tangent[4]) const {
    // Normal coordinates are copied only when given; the same four tangent values go into every
    // vertex.
    for (int32_t k = 0; k < count; ++k) {
        if (normalUvs) {
            v[k].nu = normalUvs[k].x;
            v[k].nv = normalUvs[k].y;
        }
        for (int32_t i = 0; i < 4; ++i)
            v[k].tangent[i] = tangent[i];
    }
}

void zGfx2D::writePolygon(zGfx2DVertex* v, const zVec2f* points, const zRGBA* colours, const zVec2f* uvs,
                          int32_t count) const {
    // When the current colour is white, the per-vertex colours are copied without calling
    // modulate.
    const bool modulated = colours && !colour.isWhite();
    for (int32_t k = 0; k < count; ++k) {
        const zVec2f p = mapPoint(points[k].x, points[k].y);
        v[k].x = p.x;
        v[k].y = p.y;
        if (!colours)
            v[k].colour = colour;
        else
            v[k].colour = modulated ? zRGBA::modulate(colours[k], colour) : colours[k];
        // Without texture coordinates, u and v are left unwritten, as in implFillPoly.
        if (uvs) {
            v[k].u = uvs[k].x;
            v[k].v = uvs[k].y;
        }
    }
}

// Sprites and textures.

void zGfx2D::implDrawSprite(zSprite* sprite, uint32_t flags) {
    if (!sprite)
        return;
    // A null result from beginQuad means nothing is written.
    if (zGfx2DVertex* v = beginQuad(sprite->getTexture()))
        writeAlignedQuad(v, (float)sprite->getWidth() * 0.5f, (float)sprite->getHeight() * 0.5f, flags,
                         sprite->getCorners());
}

void zGfx2D::drawSpriteQuadNrmMap(zSprite* sprite, float halfWidth, float halfHeight, uint32_t flags,
                                  const zVec2f uvs[4], const zVec2f normalUvs[4]) {
    // This dereferences the normal map, so both callers check it first.
    zGfx2DVertex* v = beginQuadNrmMap(sprite->getTexture(), sprite->getNormalMap()->getTexture());
    if (!v)
        return;
    writeAlignedQuad(v, halfWidth, halfHeight, flags, uvs);
    // The tangent values are the transform's matrix entries in matrix order.
    writeNormalMapping(v, kQuadCorners, normalUvs, m_transform.matrix.m);
}

void zGfx2D::implDrawSpriteNrmMap(zSprite* sprite, uint32_t flags) {
    if (!sprite || !sprite->getNormalMap())
        return;
    drawSpriteQuadNrmMap(sprite, (float)sprite->getWidth() * 0.5f, (float)sprite->getHeight() * 0.5f, flags,
                         sprite->getCorners(), sprite->getNormalMap()->getCorners());
}

void zGfx2D::implDrawSpriteRegion(zSprite* sprite, float x, float y, float width, float height, uint32_t flags) {
    zVec2f uvs[kQuadCorners];
    if (!sprite || !regionCoordinates(*sprite, x, y, width, height, uvs))
        return;
    if (zGfx2DVertex* v = beginQuad(sprite->getTexture()))
        writeAlignedQuad(v, width * 0.5f, height * 0.5f, flags, uvs);
}

void zGfx2D::implDrawSpriteRegionNrmMap(zSprite* sprite, float x, float y, float width, float height,
                                        uint32_t flags) {
    zVec2f uvs[kQuadCorners], normalUvs[kQuadCorners];
    // The same pixel region is scaled separately by the sprite and by its normal map, each by its
    // own size and du, dv.
    if (!sprite || !sprite->getNormalMap() || !regionCoordinates(*sprite, x, y, width, height, uvs) ||
        !regionCoordinates(*sprite->getNormalMap(), x, y, width, height, normalUvs))
        return;
    drawSpriteQuadNrmMap(sprite, width * 0.5f, height * 0.5f, flags, uvs, normalUvs);
}

void zGfx2D::implDrawPointSprite(zSprite* sprite, uint32_t flags) {
    if (!sprite)
        return;
    if (zGfx2DVertex* v = beginQuad(sprite->getTexture()))
        writeAlignedQuad(v, 0.5f, 0.5f, flags, sprite->getCorners());
}

void zGfx2D::implDrawTexture(zTexture* texture, uint32_t flags) {
    if (!texture)
        return;
    // Halved in integers: an odd size loses a pixel.
    const float halfWidth = (float)(texture->getWidth() / 2);
    const float halfHeight = (float)(texture->getHeight() / 2);
    // A width of 33 gives half 16, so the whole texture is drawn 32 pixels wide.
    if (zGfx2DVertex* v = beginQuad(texture))
        writeAlignedQuad(v, halfWidth, halfHeight, flags, kWholeTexture);
}

void zGfx2D::implDrawTextureRegion(zTexture* texture, float x, float y, float width, float height,
                                   uint32_t flags) {
    if (!texture || texture->getWidth() <= 0 || texture->getHeight() <= 0)
        return;
    const float w = (float)texture->getWidth(), h = (float)texture->getHeight();
    // For a 128 by 64 texture, the region x 32, y 16, width 64, height 32 gives u from 0.25 to
    // 0.75. Corners 0 and 1 get v = 0.75 and corners 2 and 3 get v = 0.25.
    const zVec2f uvs[kQuadCorners] = {zVec2f(x / w, (y + height) / h), zVec2f((x + width) / w, (y + height) / h),
                                      zVec2f((x + width) / w, y / h), zVec2f(x / w, y / h)};
    if (zGfx2DVertex* v = beginQuad(texture))
        writeAlignedQuad(v, width * 0.5f, height * 0.5f, flags, uvs);
}

void zGfx2D::implDrawTextureRect(zTexture* texture, const zRect2f& source, const zRect2f& destination) {
    if (!texture || texture->getWidth() <= 0 || texture->getHeight() <= 0)
        return;
    const float w = (float)texture->getWidth(), h = (float)texture->getHeight();
    const zVec2f uvs[kQuadCorners] = {zVec2f(source.x0 / w, source.y1 / h), zVec2f(source.x1 / w, source.y1 / h),
                                      zVec2f(source.x1 / w, source.y0 / h), zVec2f(source.x0 / w, source.y0 / h)};
    if (zGfx2DVertex* v = beginQuad(texture))
        writeQuad(v, destination.x0, destination.y0, destination.x1, destination.y1, uvs);
}

// Lines and polygons.

void zGfx2D::implDrawLines(const zVec2f* points, const zRGBA* colours, int32_t count, bool closed) {
    if (!points)
        return;
    // Whether count is acceptable is left to beginLines; a null result draws nothing.
    zGfx2DVertex* v = beginLines(count, closed);
    if (!v)
        return;
    for (int32_t k = 0; k < count; ++k) {
        const zVec2f p = mapPoint(points[k].x, points[k].y);
        v[k].x = p.x;
        v[k].y = p.y;
        // Per-vertex line colours are copied as they are, with no modulation by the current
        // colour, unlike writePolygon.
        v[k].colour = colours ? colours[k] : colour;
    }
}

void zGfx2D::implFillPoly(const zVec2f* points, const zRGBA* colours, int32_t count) {
    if (!points)
        return;
    if (zGfx2DVertex* v = beginPoly(count))
        writePolygon(v, points, colours, nullptr, count);
}

void zGfx2D::implFillPolyTextured(const zVec2f* points, const zRGBA* colours, const zVec2f* uvs,
                                  zTexture* texture, int32_t count) {
    if (!points)
        return;
    if (zGfx2DVertex* v = beginPolyTextured(count, texture))
        writePolygon(v, points, colours, uvs, count);
}

void zGfx2D::implFillPolyNrmMap(const zVec2f* points, const zRGBA* colours, const zVec2f* uvs,
                                const zVec2f* normalUvs, zTexture* texture, zTexture* normalMap, int32_t count) {
    if (!points)
        return;
    zGfx2DVertex* v = beginPolyNrmMap(count, texture, normalMap);
    if (!v)
        return;
    writePolygon(v, points, colours, uvs, count);
    const float* m = m_transform.matrix.m;
    // Unlike the sprite path, the tangent is rebuilt from the matrix as {m0, -m2, m1, -m3}.
    const float tangent[4] = {m[0], -m[2], m[1], -m[3]};
    writeNormalMapping(v, count, normalUvs, tangent);
}

void zGfx2D::implFillRect(float width, float height, uint32_t flags) {
    if (zGfx2DVertex* v = beginPoly(kQuadCorners))
        writeAlignedQuad(v, width * 0.5f, height * 0.5f, flags, nullptr);
}

// Shapes built on the operations above.

void zGfx2D::drawLine(float x1, float y1, float x2, float y2) {
    const zVec2f points[2] = {zVec2f(x1, y1), zVec2f(x2, y2)};
    implDrawLines(points, nullptr, 2, false);
}

void zGfx2D::drawLineColoured(const zVec2f& p1, const zRGBA& colour1, const zVec2f& p2, const zRGBA& colour2) {
    const zVec2f points[2] = {p1, p2};
    const zRGBA colours[2] = {colour1, colour2};
    implDrawLines(points, colours, 2, false);
}

static void rectCorners(const zRect2f& rect, zVec2f corners[kQuadCorners]) {
    // Same corner order as alignedCorners, so outlines and fills trace the rectangle the same way.
    corners[0].set(rect.x0, rect.y0);
    corners[1].set(rect.x1, rect.y0);
    corners[2].set(rect.x1, rect.y1);
    corners[3].set(rect.x0, rect.y1);
}

void zGfx2D::drawRect(const zRect2f& rect) {
    zVec2f corners[kQuadCorners];
    rectCorners(rect, corners);
    implDrawLines(corners, nullptr, kQuadCorners, true);
}

void zGfx2D::fillRect(const zRect2f& rect) {
    zVec2f corners[kQuadCorners];
    rectCorners(rect, corners);
    implFillPoly(corners, nullptr, kQuadCorners);
}

void zGfx2D::drawCircle(float radius) {
    zVec2f points[CIRCLE_POINTS];
    const zVec2f* unit = unitCircle();
    for (int32_t i = 0; i < CIRCLE_POINTS; ++i)
        points[i] = unit[i] * radius;
    implDrawLines(points, nullptr, CIRCLE_POINTS, true);
}

void zGfx2D::fillCircle(float radius) {
    zVec2f points[CIRCLE_POINTS];
    const zVec2f* unit = unitCircle();
    for (int32_t i = 0; i < CIRCLE_POINTS; ++i)
        points[i] = unit[i] * radius;
    implFillPoly(points, nullptr, CIRCLE_POINTS);
}

void zGfx2D::drawBox(float width, float height, uint32_t flags) {
    // On pixel centres: the box is one pixel narrower and shorter, moved by half a pixel.
    zVec2f corners[kQuadCorners];
    // Width 10 with ALIGN_LEFT gives half 4.5 and offset 4.5, so x runs from 0 to 9. After adding
    // 0.5 it runs from 0.5 to 9.5, the centres of pixel columns 0 and 9.
    alignedCorners((width - 1.0f) * 0.5f, (height - 1.0f) * 0.5f, flags, corners);
    for (zVec2f& corner : corners)
        corner += zVec2f(0.5f, 0.5f);
    implDrawLines(corners, nullptr, kQuadCorners, true);
}

void zGfx2D::drawSpriteBetween(zSprite* sprite, const zVec2f& from, const zVec2f& to, float width) {
    if (!sprite)
        return;
    const zVec2f along = to - from;
    const float length = along.length();
    // The negated comparison also rejects NaN, so a zero, NaN or infinite length draws nothing.
    if (!(length > 0.0f) || !std::isfinite(length))
        return; // no direction
    const zVec2f n = along / length;
    // e is perpendicular to the segment with length width / 2. From (0,0) to (10,0) with width 4,
    // e = (0,2), giving corners (0,-2), (0,2), (10,2) and (10,-2).
    const zVec2f e(-n.y * width * 0.5f, n.x * width * 0.5f);
    const zVec2f corners[kQuadCorners] = {from - e, from + e, to + e, to - e};
    implFillPolyTextured(corners, nullptr, sprite->getCorners(), sprite->getTexture(), kQuadCorners);
}

void zGfx2D::drawSpriteCorners(zSprite* sprite, uint32_t flags, const zRGBA colours[4]) {
    if (!sprite)
        return;
    zVec2f corners[kQuadCorners];
    alignedCorners((float)sprite->getWidth() * 0.5f, (float)sprite->getHeight() * 0.5f, flags, corners);
    // Each corner's colour is modulated by the current colour in writePolygon unless that colour
    // is white.
    implFillPolyTextured(corners, colours, sprite->getCorners(), sprite->getTexture(), kQuadCorners);
}

void zGfx2D::drawOrientedBox(const zOBB2f& box) {
    const float hw = box.halfWidth, hh = box.halfHeight;
    // The box's local corners are taken to world space, so the outline follows the box's rotation.
    const zVec2f corners[kQuadCorners] = {box.toWorld(zVec2f(-hw, -hh)), box.toWorld(zVec2f(hw, -hh)),
                                          box.toWorld(zVec2f(hw, hh)), box.toWorld(zVec2f(-hw, hh))};
    implDrawLines(corners, nullptr, kQuadCorners, true);
}

static float spriteWidth(const zSprite* sprite) {
    // A missing sprite counts as zero width, both when measuring and when advancing.
    return sprite ? (float)sprite->getWidth() : 0.0f;
}

float zGfx2D::drawNumber(zSprite* const digits[NUMBER_SPRITES], uint32_t value, float x, float y, uint32_t flags,
                         float spacing, int32_t minDigits, bool separators) {
    // With no digit array, nothing is drawn and x comes back unchanged.
    if (!digits)
        return x;
    // Zero makes no loop pass, so one zero-initialised entry is forced to show digit 0.
    if (value == 0)
        minDigits = 1;
    // Entries from the right: digits, with a separator before every fourth digit.
    int32_t entries[kNumberEntries] = {};
    int32_t first = kNumberEntries;
    float total = 0.0f;
    int32_t digitCount = 0;
    // For 12345 with separators, entries 19, 18 and 17 get 5, 4 and 3. Entry 16 gets the
    // separator, and entries 15 and 14 get 2 and 1, so first is 14. Each entry adds spacing plus
    // its sprite's width to total.
    for (uint32_t rest = value; rest > 0; rest /= 10) {
        if (separators && digitCount > 0 && digitCount % kDigitsPerGroup == 0) {
            entries[--first] = kSeparatorEntry;
            total += spacing + spriteWidth(digits[kSeparatorEntry]);
        }
        entries[--first] = (int32_t)(rest % 10);
        total += spacing + spriteWidth(digits[entries[first]]);
        ++digitCount;
    }
    if (minDigits > 0)
        first = kNumberEntries - std::min(minDigits, kNumberEntries);
    if (value == 0)
        total = spriteWidth(digits[entries[first]]);
    const zSprite* leading = digits[entries[first]];
    // The vertical placement uses the height of the sprite drawn first.
    const float height = leading ? (float)leading->getHeight() : 0.0f;
    // ALIGN_RIGHT ends the number at x, ALIGN_LEFT starts it at x, and otherwise it is centred on
    // x. The vertical flags shift y by the full height or by half of it.
    if (flags & ALIGN_RIGHT)
        x -= total;
    else if (!(flags & ALIGN_LEFT))
        x -= total / 2;
    if (flags & ALIGN_TOP)
        y += height;
    else if (!(flags & ALIGN_BOTTOM))
        y -= height / 2;
    for (int32_t i = first; i < kNumberEntries; ++i) {
        zSprite* sprite = digits[entries[i]];
        drawSpriteAt(sprite, x, y, ALIGN_LEFT_TOP);
        x += spacing + spriteWidth(sprite);
    }
    // The result is the x after the last entry, including one trailing spacing.
    return x;
}

// Positioned helpers: the virtual operations under a translation.

void zGfx2D::drawSpriteAt(zSprite* sprite, float x, float y, uint32_t flags) {
    // The push and pop bracket the call, so the translation applies to this one draw only.
    pushTransform();
    translate(x, y);
    implDrawSprite(sprite, flags);
    popTransform();
}

void zGfx2D::drawSpriteRegionAt(zSprite* sprite, float x, float y, float regionX, float regionY,
                                float regionWidth, float regionHeight, uint32_t flags) {
    // The position moves the quad, while regionX and regionY pick the pixels within the sprite.
    pushTransform();
    translate(x, y);
    implDrawSpriteRegion(sprite, regionX, regionY, regionWidth, regionHeight, flags);
    popTransform();
}

void zGfx2D::fillRectAt(float x, float y, float width, float height, uint32_t flags) {
    // Width and height are sizes, and the flags align the rectangle about the translated origin.
    pushTransform();
    translate(x, y);
    implFillRect(width, height, flags);
    popTransform();
}
