#pragma once
// Behaviours of the game's parts met by what they do in the played
// campaign, not only by the objects being made, and never by what the test
// player meant to do: watched after every update.
// - the barriers of a level script (props named "... Barrier") move over
//   many updates, so a player sees them move;
// - a flame turret fires: its stream burns (and how near the player's tank
//   came to one still standing, to say why when none did);
// - a kill zone's timed kill acts: the soldiers and vehicles it destroyed
//   itself, by level and zone (KillZoneTally);
// - the player's air strikes the HUD committed, and the plain bombs that
//   fell from the bar's bomb power (a drop cancelled over the bar is neither);
// - the kinds of the explosions made;
// - c13's commandos come down: a drop lands while c13 is in play;
// - a train runs before its cars fall: how far, by level (TrainRun).

#include "game/Campaign/support/TrainRun.h"
#include "game/support/KillZoneTally.h"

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
    // A kill zone's timed kills that acted, and the units they destroyed,
    // by "LEVEL/ZONE" (the level's name, the zone's name).
    static std::string zoneKey(const std::string& level, const std::string& zone) { return level + "/" + zone; }
    int32_t zoneActs(const std::string& key) const;
    int32_t zoneKills(const std::string& key) const;
    // Air strikes committed (each counted once), plain bombs seen falling.
    int32_t airStrikesCommitted() const { return (int32_t)m_airStrikes.counted; }
    int32_t plainBombsDropped() const { return (int32_t)m_plainBombs.counted; }
    const std::set<int32_t>& explosionKinds() const { return m_explosionKinds; }
    bool commandosLandedInC13() const { return m_commandosLandedInC13; }
    // The shortest run (world units) of the level's trains before one lost a
    // car; negative when none did.
    float trainRunBeforeALoss(const std::string& level) const { return m_trains.shortestRunBeforeALoss(level); }

private:
    struct Barrier {
        zWeakRef object;
        float x = 0.0f, y = 0.0f, angle = 0.0f;
        int32_t moveUpdates = 0;
    };
    // Objects counted once each while they live.
    struct CountedOnce {
        std::vector<zWeakRef> live;
        size_t counted = 0;
        void count(zObject& object);
    };
    void lookAtBarrier(zObject& object, float x, float y, float angle);
    void lookAtFlameTurret(zWorld2Obj& gun);
    void lookAtPower(zWorld2Obj& object);

    std::vector<Barrier> m_barriers;
    int32_t m_mostMoveUpdates = 0;
    bool m_flameTurretFired = false;
    float m_nearestFlameTurret = -1.0f;
    gametest::KillZoneTally m_killZones;
    CountedOnce m_airStrikes;
    CountedOnce m_plainBombs;
    std::set<int32_t> m_explosionKinds;
    bool m_commandosLandedInC13 = false;
    TrainRun m_trains;
};

} // namespace campaigntest
