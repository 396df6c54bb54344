#pragma once
// Behaviours of the game's parts met by what they do in the played
// campaign, not only by the objects being made: watched after every update.
// - the barriers of a level script (props named "... Barrier") move over
//   many updates, so a player sees them move;
// - a flame turret fires: its stream burns (and how near the player's tank
//   came to one still standing, to say why when none did).

#include "core/zObject.h"

#include <cstdint>
#include <string>
#include <vector>

class zWorld2;
class zWorld2Obj;

namespace campaigntest {

class BehaviourWatch {
public:
    // Updates a barrier must move in to be seen moving (half a second).
    static constexpr int32_t VISIBLE_MOVE_UPDATES = 30;

    void look(const zWorld2& world);

    // The most updates any one barrier moved in.
    int32_t barrierMoveUpdates() const { return m_mostMoveUpdates; }
    bool flameTurretFired() const { return m_flameTurretFired; }
    // World units between the player's tank and the nearest standing flame
    // turret at the closest, over the whole run; negative before the first.
    float nearestFlameTurret() const { return m_nearestFlameTurret; }

private:
    struct Barrier {
        zWeakRef object;
        float x = 0.0f, y = 0.0f, angle = 0.0f;
        int32_t moveUpdates = 0;
    };
    void lookAtBarrier(zObject& object, float x, float y, float angle);
    void lookAtFlameTurret(zWorld2Obj& gun);

    std::vector<Barrier> m_barriers;
    int32_t m_mostMoveUpdates = 0;
    bool m_flameTurretFired = false;
    float m_nearestFlameTurret = -1.0f;
};

} // namespace campaigntest
