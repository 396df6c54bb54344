#pragma once
// The track marks a vehicle leaves on the ground: whenever its vehicle has
// moved more than `spacing` since the last segment, a segment is laid across
// it, the more transparent the sharper the vehicle turned in between; the
// oldest segment fades a little every update, faster the fuller the ring,
// until it is dropped. Drawn in world coordinates with the level's track
// texture. When the vehicle is destroyed, a cTankTrackDecalFading takes the
// ring over and the decal draws nothing more.

#include "Game/Effects/ground/cTrackRing.h"
#include "core/math/zMathUtil.h"
#include "render/zMaterial.h"
#include "world2D/zRenderable2.h"

#include <memory>

class zEventUpdate;
class zEventWorldInitialise;

class cTankTrackDecal : public zRenderable2 {
    Z_DECLARE_CLASS(cTankTrackDecal)
public:
    static constexpr int32_t SORT_LAYER = 56;
    static constexpr float HALF_WIDTH = 0.5f;
    static constexpr float SPACING = 1.0f;
    static constexpr float V_STEP = 2.0f;
    // The texture repeats every this many units of v.
    static constexpr float V_CYCLE = 128.0f;
    static constexpr int32_t FULL_ALPHA = 255;
    // A turn of this much (radians) between two segments leaves the later one transparent.
    static constexpr float FULL_TURN = degreesAsRadians(45.0f);
    // The oldest segment fades by 1 + trunc(this x count / capacity) per update.
    static constexpr float AGEING_SCALE = 6.0f;
    static const char16_t* const EFFECT_NAME;

    // Slots are rounded up to a power of two.
    explicit cTankTrackDecal(uint32_t capacity);
    ~cTankTrackDecal() override;

    // Empties the decal into a new ring of that many slots.
    void setCapacity(uint32_t capacity);
    // Lays one segment across the position, from p - half to p + half.
    void addSegment(const zVec2f& position, const zVec2f& half, const zRGBA& colour);
    // Hands the ring over; the decal neither updates nor draws afterwards.
    std::unique_ptr<cTrackRing> takeRing();

    void render(zGfx2D* gfx) override;

    const cTrackRing* getRing() const { return m_ring.get(); }
    const zMaterial& getMaterial() const { return m_material; }
    uint32_t getCount() const { return m_count; }
    uint32_t getHead() const { return m_head; }
    float getVCoord() const { return m_vCoord; }
    bool isStarted() const { return m_started; }

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void layIfMoved(const zVec2f& position, float angle);
    void ageOldest();
    void writeSegment(const zVec2f& position, const zVec2f& half, const zRGBA& colour);

    std::unique_ptr<cTrackRing> m_ring;
    zMaterial m_material;
    uint32_t m_count = 0;
    float m_vCoord = 0.0f;
    float m_halfWidth = HALF_WIDTH;
    float m_spacing = SPACING;
    float m_vStep = V_STEP;
    uint32_t m_head = 0;
    zVec2f m_lastPosition;
    float m_lastAngle = 0.0f;
    int32_t m_alpha = FULL_ALPHA;
    bool m_boundsDirty = false;
    bool m_started = false;
};
