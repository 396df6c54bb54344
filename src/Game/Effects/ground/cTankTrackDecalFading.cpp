/*
 * Fades out the track a destroyed vehicle's decal leaves, once it owns that decal's ring. It
 * copies the decal's material, count, head and local rect and takes its ring. Each update lowers
 * the alpha of every live slot by one. Count and head never change afterwards, so a segment at
 * alpha 255 needs about 255 updates. When every live slot is spent, or there was no ring at all,
 * it deletes the world object holding it.
 */
#include "Game/Effects/ground/cTankTrackDecalFading.h"

#include "Game/Effects/ground/cTankTrackDecal.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cTankTrackDecalFading, zRenderable2)
Z_REGISTER_CLASS(cTankTrackDecalFading, nullptr);

namespace {

// A segment this faint or fainter is spent.
constexpr uint8_t kSpentAlpha = 1;

} // namespace

cTankTrackDecalFading::cTankTrackDecalFading(cTankTrackDecal& decal)
    : m_material(decal.getMaterial()), m_count(decal.getCount()), m_head(decal.getHead()) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cTankTrackDecalFading, zEventUpdate>(this, &cTankTrackDecalFading::onUpdate)));
    m_ring = decal.takeRing();
    // The local rect is copied only when the decal has one.
    if (!(decal.getFlags() & FLAG_NO_LOCAL_RECT))
        setLocalRect(decal.getLocalRect());
    setSortLayer(cTankTrackDecal::SORT_LAYER);
    setWorldSpace(true);
}

cTankTrackDecalFading::~cTankTrackDecalFading() = default;

void cTankTrackDecalFading::deleteHolder() {
    if (zWorld2Obj* holder = getWorldObj())
        holder->deleteObject();
}

void cTankTrackDecalFading::onUpdate(zEventUpdate*) {
    if (!m_ring) {
        deleteHolder();
        return;
    }
    uint32_t spent = 0;
    for (uint32_t i = 0; i < m_count; ++i) {
        // The sum may run past the capacity; the ring masks every index it is given.
        const uint32_t slot = m_ring->oldest(m_head, m_count) + i;
        const uint8_t alpha = m_ring->alphaOf(slot);
        if (alpha <= kSpentAlpha) {
            m_ring->setAlpha(slot, 0);
            ++spent;
        } else {
            m_ring->setAlpha(slot, (uint8_t)(alpha - 1));
        }
    }
    // With a count of 0 this holds at once, so the holder is deleted on the first update.
    if (spent == m_count)
        deleteHolder();
}

void cTankTrackDecalFading::render(zGfx2D* gfx) {
    if (!m_ring || m_count < 2)
        return;
    m_ring->draw(gfx, &m_material, getSortLayer());
}
