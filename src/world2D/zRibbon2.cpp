/*
 * Keeps trail points in a power-of-two ring beside a fixed mesh of two vertices per point, whose
 * indices join neighbouring pairs into quads. Updates fade every held point and box the centres
 * still visible. render writes the held points, oldest first, into the leading vertices with faded
 * colours and v coordinates, trims the index count to the segments in use and draws in the sort
 * layer. addPoint keeps nothing until setCapacity sizes the ring.
 */
#include "world2D/zRibbon2.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "gfx2d/zGfx2D.h"
#include "render/zMesh.h"
#include "render/zSprite.h"
#include "render/zVertexFormat.h"

Z_DEFINE_CLASS(zRibbon2, zRenderable2)
Z_REGISTER_CLASS(zRibbon2, nullptr);

namespace {

const uint32_t kVerticesPerPoint = 2;
const uint32_t kIndicesPerSegment = 6;
const float kMaxAlphaByte = 255.0f;
// What float steps leave of an alpha that should have reached zero (sixty
// steps of 1/60 leave about 3e-7); far below one step of an 8-bit alpha.
const float kFadedAlpha = 1e-5f;

// Gives the smallest power of two not below n: 5 gives 8, 8 stays 8, and 0 gives 1.
uint32_t roundUpToPowerOfTwo(uint32_t n) {
    uint32_t power = 1;
    while (power < n)
        power <<= 1;
    return power;
}

zVertex2D* meshVertices(zMesh& mesh) {
    return reinterpret_cast<zVertex2D*>(mesh.getVertexData());
}

} // namespace

zRibbon2::zRibbon2(uint32_t capacity) {
    registerEventHandler(addEventHandler(new zEventHandlerT<zRibbon2, zEventUpdate>(this, &zRibbon2::onUpdate)));
    setWorldSpace(true);
    if (capacity > 0)
        setCapacity(capacity);
}

zRibbon2::~zRibbon2() = default;

void zRibbon2::setCapacity(uint32_t capacity) {
    m_points.reset();
    m_mesh.reset();
    if (capacity > MAX_CAPACITY) {
        logError("zRibbon2: capacity %u cut to %u", capacity, MAX_CAPACITY);
        capacity = MAX_CAPACITY;
    }
    // The ring's slots wrap by masking, which needs a power of two.
    m_capacity = capacity > 0 ? roundUpToPowerOfTwo(capacity) : 0;
    m_mask = m_capacity > 0 ? m_capacity - 1 : 0;
    fadeRate = 1.0f;
    initialAlpha = 1.0f;
    m_count = 0;
    m_head = 0;
    m_sprite = nullptr;
    m_alive = false;
    if (m_capacity == 0)
        return;

    const uint32_t n = m_capacity;
    // Capacity 4 gives 8 vertices and 18 indices, which make three segments between four points.
    m_mesh.reset(new zMesh(getVertexFormat2D(), (int32_t)(kVerticesPerPoint * n),
                           (int32_t)(kIndicesPerSegment * (n - 1))));
    m_points.reset(new Point[n]);
    // Point j owns vertices 2j and 2j + 1; each segment joins it to the next.
    uint16_t* indices = m_mesh->getIndexData();
    for (uint32_t j = 0; j + 1 < n; ++j) {
        const uint16_t a = (uint16_t)(2 * j);
        // Triangles (a, a+1, a+2) and (a+1, a+3, a+2) cover the quad between this point's two
        // vertices and the next point's.
        const uint16_t quad[kIndicesPerSegment] = {a, (uint16_t)(a + 1), (uint16_t)(a + 2),
                                                   (uint16_t)(a + 1), (uint16_t)(a + 3), (uint16_t)(a + 2)};
        for (uint32_t i = 0; i < kIndicesPerSegment; ++i)
            *indices++ = quad[i];
    }
    zVertex2D* vertices = meshVertices(*m_mesh);
    for (uint32_t k = 0; k < kVerticesPerPoint * n; ++k)
        vertices[k] = zVertex2D{0.0f, 0.0f, zRGBA().toPacked(), (k % 2) ? 1.0f : 0.0f, 0.0f};
}

void zRibbon2::addPoint(const zVec2f& centre, const zVec2f& halfWidth, const zRGBA& colour) {
    if (m_capacity == 0)
        return;
    Point& point = m_points[m_head];
    point.centre = centre;
    point.halfWidth = halfWidth;
    point.colour = colour;
    point.alpha = initialAlpha;
    // With capacity 8, head 7 wraps to 0. Once the ring is full the count stays at capacity and
    // each new point overwrites the oldest.
    m_head = (m_head + 1) & m_mask;
    m_alive = true;
    if (m_count < m_capacity)
        ++m_count;
}

void zRibbon2::clear() {
    m_count = 0;
    m_alive = false;
}

void zRibbon2::setSprite(zSprite* sprite) {
    m_sprite = sprite;
    // The texture is set even without a mesh; the u values are only written when a mesh exists.
    m_material.setTexture(0, sprite ? sprite->getTexture() : nullptr);
    if (!m_mesh)
        return;
    const float left = sprite ? sprite->getULeft() : 0.0f;
    const float right = sprite ? sprite->getURight() : 1.0f;
    zVertex2D* vertices = meshVertices(*m_mesh);
    for (uint32_t k = 0; k < kVerticesPerPoint * m_capacity; ++k)
        vertices[k].u = (k % 2) ? right : left;
}

const zRibbon2::Point& zRibbon2::getPoint(uint32_t k) const {
    static const Point s_none;
    // With capacity 8, head 2 and count 5, the oldest slot is (2 - 5) & 7 = 5, so k = 4 reads slot
    // 1.
    return k < m_count ? m_points[(oldestSlot() + k) & m_mask] : s_none;
}

void zRibbon2::onUpdate(zEventUpdate* event) {
    m_alive = false;
    zAABB2f box;
    for (uint32_t k = 0; k < m_count; ++k) {
        Point& point = m_points[(oldestSlot() + k) & m_mask];
        point.alpha -= fadeRate * event->timeStep;
        if (point.alpha <= kFadedAlpha) {
            point.alpha = 0.0f;
        } else {
            m_alive = true;
            // Only centres are boxed; half widths do not widen the box.
            box.extend(point.centre);
        }
    }
    setLocalRect(box);
}

void zRibbon2::render(zGfx2D* gfx) {
    if (!m_alive || m_count < 2)
        return;
    float step, v;
    if (m_sprite) {
        // With a sprite, v spreads the sprite's v span over the whole capacity, so a ring that is
        // not yet full covers only part of it. Without a sprite, v starts at 0 and steps by
        // 1/count, e.g. 0, 0.25, 0.5 and 0.75 for four points.
        step = m_sprite->getDv() / (float)(m_capacity - 1);
        v = m_sprite->getVBottom();
    } else {
        step = 1.0f / (float)m_count;
        v = 0.0f;
    }
    zVertex2D* vertices = meshVertices(*m_mesh);
    for (uint32_t k = 0; k < m_count; ++k) {
        const Point& point = getPoint(k);
        // Alpha becomes a byte by truncation: 0.5 gives 127.
        const zRGBA faded(point.colour.r, point.colour.g, point.colour.b,
                          (uint8_t)(point.alpha * kMaxAlphaByte));
        const uint32_t packed = zRGBA::modulate(faded, gfx->colour).toPacked();
        const zVec2f near = point.centre - point.halfWidth, far = point.centre + point.halfWidth;
        zVertex2D& first = vertices[kVerticesPerPoint * k];
        zVertex2D& second = vertices[kVerticesPerPoint * k + 1];
        first.x = near.x;
        first.y = near.y;
        second.x = far.x;
        second.y = far.y;
        first.colour = second.colour = packed;
        first.v = second.v = v;
        v += step;
    }
    // Five held points draw four segments, which is 24 indices.
    m_mesh->setIndexCount((int32_t)(kIndicesPerSegment * (m_count - 1)));
    gfx->pushLayer();
    gfx->layer = getSortLayer();
    gfx->implDrawMesh(m_mesh.get(), &m_material);
    gfx->popLayer();
}
