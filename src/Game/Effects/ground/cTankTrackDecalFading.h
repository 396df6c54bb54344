#pragma once
// The track marks of a destroyed vehicle: takes over its decal's ring and
// lets every segment fade by one step of alpha per update, then deletes the
// plain world object that holds it.

#include "Game/Effects/ground/cTrackRing.h"
#include "render/zMaterial.h"
#include "world2D/zRenderable2.h"

#include <memory>

class cTankTrackDecal;
class zEventUpdate;

class cTankTrackDecalFading : public zRenderable2 {
    Z_DECLARE_CLASS(cTankTrackDecalFading)
public:
    // Takes the decal's ring, material, live segments and bounds.
    explicit cTankTrackDecalFading(cTankTrackDecal& decal);
    ~cTankTrackDecalFading() override;

    void render(zGfx2D* gfx) override;

    const cTrackRing* getRing() const { return m_ring.get(); }
    const zMaterial& getMaterial() const { return m_material; }
    uint32_t getCount() const { return m_count; }
    uint32_t getHead() const { return m_head; }

private:
    void onUpdate(zEventUpdate* event);
    void deleteHolder();

    std::unique_ptr<cTrackRing> m_ring;
    zMaterial m_material;
    uint32_t m_count;
    uint32_t m_head;
};
