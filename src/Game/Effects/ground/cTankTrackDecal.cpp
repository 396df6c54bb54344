/*
 * Lays track segments behind the vehicle that owns this renderable into a cTrackRing. On world
 * initialise it seeds two segments at the owner's position. Each update it lays a segment once the
 * owner has moved past the spacing, fades the oldest live segment, and refits the local rect when
 * segments were added or dropped. m_head and m_count mark the live slots, and m_vCoord advances
 * the texture coordinate per segment, wrapping at V_CYCLE. After takeRing hands the ring on,
 * m_ring is null, so update and render return at once.
 */
#include "Game/Effects/ground/cTankTrackDecal.h"

#include "Game/Base/resources/cLevelResources.h"
#include "assets/zAssetManager.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "render/zRenderEnums.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cTankTrackDecal, zRenderable2)
Z_REGISTER_CLASS(cTankTrackDecal, nullptr);

const char16_t* const cTankTrackDecal::EFFECT_NAME = u"zGfx2D.pfx";

namespace {

const zRGBA kTransparentWhite(255, 255, 255, 0);
constexpr int32_t kBlendingOn = 1;

// The offset from the segment's centre to one side: (halfWidth, 0) rotated by the vehicle's angle;
// at angle 0 with the default half width it is (0.5, 0).
zVec2f across(float halfWidth, float angle) {
    zVec2f half(halfWidth, 0.0f);
    half.rotate(angle);
    return half;
}

} // namespace

cTankTrackDecal::cTankTrackDecal(uint32_t capacity) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cTankTrackDecal, zEventUpdate>(this, &cTankTrackDecal::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cTankTrackDecal, zEventWorldInitialise>(this, &cTankTrackDecal::onWorldInitialise)));
    setWorldSpace(true);
    setSortLayer(SORT_LAYER);
    // The constructor relies on setCapacity to create the ring and zero the counters.
    setCapacity(capacity);

    // The track texture is bound only when level resources exist and have one.
    if (gLevelResources && gLevelResources->tankWakeTexture)
        m_material.setTexture(0, gLevelResources->tankWakeTexture);
    if (zAssetManager* assets = zAssetManager::getCurrent())
        m_material.setShader(assets->getShader(EFFECT_NAME));
    m_material.setBlendMode(BLEND_MODE_ALPHA);
    m_material.setRenderState(RENDER_STATE_BLEND, kBlendingOn);
}

cTankTrackDecal::~cTankTrackDecal() = default;

void cTankTrackDecal::setCapacity(uint32_t capacity) {
    // Replacing the pointer frees any previous ring along with its segments; cTrackRing rounds the
    // capacity to a power of two.
    m_ring.reset(new cTrackRing(capacity));
    m_started = false;
    m_count = 0;
    m_head = 0;
}

std::unique_ptr<cTrackRing> cTankTrackDecal::takeRing() { return std::move(m_ring); }

void cTankTrackDecal::writeSegment(const zVec2f& position, const zVec2f& half, const zRGBA& colour) {
    cTrackRing& ring = *m_ring;
    ring.place(m_head, position, half);
    ring.setColour(m_head, colour);
    ring.setV(m_head, m_vCoord);
    // The head wraps through the mask: with capacity 8 (mask 7) the head goes from 7 to 0.
    m_head = (m_head + 1) & ring.getMask();
    // A transparent copy in the next slot makes the quad up to it degenerate,
    // and the slot after it makes the quad beyond transparent.
    ring.place(m_head, position, half);
    ring.setColour(m_head, kTransparentWhite);
    ring.setColour(m_head + 1, kTransparentWhite);
    m_started = true;
    m_vCoord += m_vStep;
    // Once the ring is full the count stops growing and each new segment overwrites the oldest.
    if (m_count < ring.getCapacity())
        ++m_count;
}

void cTankTrackDecal::addSegment(const zVec2f& position, const zVec2f& half, const zRGBA& colour) {
    // Null after takeRing, so a handed-over decal lays nothing.
    if (!m_ring)
        return;
    writeSegment(position, half, colour);
    // A second segment in the same place starts the next texture cycle.
    if (m_vCoord >= V_CYCLE) {
        m_vCoord -= V_CYCLE;
        writeSegment(position, half, colour);
    }
}

void cTankTrackDecal::onWorldInitialise(zEventWorldInitialise*) {
    const zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    // Seeding the last position and angle means the first update lays nothing until the owner has
    // moved past the spacing.
    m_lastAngle = owner->getAngle();
    m_lastPosition = owner->getPosition();
    const zVec2f half = across(m_halfWidth, m_lastAngle);
    // Two coinciding segments make the count 2, which render requires; the quad between them has
    // no area.
    addSegment(m_lastPosition, half, kTransparentWhite);
    addSegment(m_lastPosition, half, zRGBA(255, 255, 255, (uint8_t)m_alpha));
    m_boundsDirty = true;
}

void cTankTrackDecal::layIfMoved(const zVec2f& position, float angle) {
    // Squared lengths are compared: with spacing 1 the owner must move more than 1 unit, and a
    // move of exactly 1 lays nothing.
    if (!((m_lastPosition - position).lengthSq() > m_spacing * m_spacing))
        return;
    const float turn = std::fabs(wrapAngle(angle - m_lastAngle)) / FULL_TURN;
    // A turn of 22.5 degrees gives share 0.5 and alpha (1 - 0.5) x 255 = 127; a turn of 45 degrees
    // or more gives 0.
    const float share = std::min(turn, 1.0f);
    const int32_t alpha = (int32_t)((1.0f - share) * (float)m_alpha);
    addSegment(position, across(m_halfWidth, angle), zRGBA(255, 255, 255, (uint8_t)alpha));
    m_boundsDirty = true;
    // The last position changes only when a segment is laid, so small moves add up until they pass
    // the spacing.
    m_lastPosition = position;
    m_lastAngle = angle;
}

void cTankTrackDecal::ageOldest() {
    if (m_count == 0)
        return;
    cTrackRing& ring = *m_ring;
    // Fuller rings fade faster: with capacity 64 and count 32 the step is 1 + trunc(6 x 0.5) = 4;
    // with the ring full it is 7.
    const int32_t step = 1 + (int32_t)(AGEING_SCALE * (float)m_count / (float)ring.getCapacity());
    const uint32_t oldest = ring.oldest(m_head, m_count);
    const int32_t alpha = ring.alphaOf(oldest);
    // Only the oldest segment is aged per update; once its alpha is at or below the step it is
    // cleared and dropped from the count.
    if (alpha > step) {
        ring.setAlpha(oldest, (uint8_t)(alpha - step));
        return;
    }
    ring.setAlpha(oldest, 0);
    --m_count;
    m_boundsDirty = true;
}

void cTankTrackDecal::onUpdate(zEventUpdate*) {
    const zWorld2Obj* owner = getWorldObj();
    if (!m_ring || !owner)
        return;
    layIfMoved(owner->getPosition(), owner->getAngle());
    ageOldest();
    // Bounds are refitted only when segments are added or dropped, not when alpha changes.
    if (m_boundsDirty) {
        m_boundsDirty = false;
        setLocalRect(m_ring->liveBounds(m_head, m_count));
    }
}

void cTankTrackDecal::render(zGfx2D* gfx) {
    // Fewer than two live segments cannot form a quad with both ends live.
    if (!m_ring || !m_started || m_count < 2)
        return;
    m_ring->draw(gfx, &m_material, getSortLayer());
}
