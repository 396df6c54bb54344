#pragma once
// Behaviours of the game's parts met by what they do in the played
// campaign, not only by the objects being made: watched after every update.
// - the barriers of a level script (props named "... Barrier") move over
//   many updates, so a player sees them move;
// - a flame turret fires: its stream burns (and how near the player's tank
//   came to one still standing, to say why when none did);
// - c08's kill zone acts: the rearguard still standing when the bridge
//   objective completes lies dead by then;
// - the kinds of the explosions made;
// - c13's commandos come down: a drop lands while c13 is in play.

#include "core/zObject.h"

#include <cstdint>
#include <set>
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
    // The bridge objective completed with every rearguard soldier seen destroyed.
    bool killZoneActed() const { return m_killZoneActed; }
    // Rearguard soldiers seen, and those still standing when the bridge objective completed.
    int32_t rearguardsSeen() const { return (int32_t)m_rearguards.size(); }
    int32_t rearguardsStandingAtTheBlast() const { return m_rearguardsStandingAtTheBlast; }
    const std::set<int32_t>& explosionKinds() const { return m_explosionKinds; }
    bool commandosLandedInC13() const { return m_commandosLandedInC13; }

private:
    struct Barrier {
        zWeakRef object;
        float x = 0.0f, y = 0.0f, angle = 0.0f;
        int32_t moveUpdates = 0;
    };
    void lookAtBarrier(zObject& object, float x, float y, float angle);
    void lookAtFlameTurret(zWorld2Obj& gun);
    void lookAtRearguard(zWorld2Obj& object);
    void lookAtTheBridgeObjective();

    std::vector<Barrier> m_barriers;
    int32_t m_mostMoveUpdates = 0;
    bool m_flameTurretFired = false;
    float m_nearestFlameTurret = -1.0f;
    std::vector<zWeakRef> m_rearguards;
    bool m_bridgeObjectiveSeenComplete = false;
    int32_t m_rearguardsStandingAtTheBlast = -1;
    bool m_killZoneActed = false;
    std::set<int32_t> m_explosionKinds;
    bool m_commandosLandedInC13 = false;
};

} // namespace campaigntest
