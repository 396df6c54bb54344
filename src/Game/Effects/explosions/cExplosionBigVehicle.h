#pragma once
// The explosion of a large vehicle: a smoke cloud over the vehicle's body
// and a run of vehicle explosions at random points inside it, the first on
// the first update and then one every 0.1 s, following the vehicle while
// it lives. It deals no damage itself and ends when every point is used and
// its smoke is gone.

#include "Game/Effects/explosions/cParticleExplosion.h"

#include <vector>

class cExplosionBigVehicle : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionBigVehicle)
public:
    static constexpr float INTERVAL = 0.1f;

    // Size 0-3 (others are brought into that range, with a log line).
    cExplosionBigVehicle(zWorld2Obj* source, int32_t size, bool critical);

    // The sub-explosions' size and how many points a size gives.
    static float subSizeFor(int32_t size);
    static int32_t pointCountFor(int32_t size);

    const std::vector<zVec2f>& getPoints() const { return m_points; }
    int32_t getNext() const { return m_next; }
    float getSubSize() const { return m_subSize; }

protected:
    void start() override {}
    void onUpdate(zEventUpdate* event) override;

private:
    std::vector<zVec2f> m_points;
    zWeakRefT<zWorld2Obj> m_source;
    int32_t m_next = 0;
    float m_countdown = 0.0f;
    float m_subSize;
};

// An explosion size brought into 0-3; a size outside is logged with the
// name of the object it belongs to.
int32_t clampExplosionSize(int32_t size, const zWorld2Obj* source);
