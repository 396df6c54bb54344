/*
 * Runs the test player's per-update loop and picks where it drives. step() first checks that a
 * tank, its layer, the HUD and the map control exist. It drops all memory when the map control
 * changes and forgets the drive when the tank changes, then chooses a goal, counts a scenery
 * fight, drives and fires, in that order. chooseGoal gathers level objects kind by kind into
 * GoalOptions for the free chooseGoal, whose fight target the later steps of the same update read.
 * Crossed zones, scenery fights and pickup reach persist across updates through weak references.
 */
#include "TestPlayer.h"

#include "GoalChoice.h"
#include "ObjectKinds.h"

#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/Level/cObjective.h"
#include "Game/Level/cSensorZone.h"
#include "Game/Map/cMapControl.h"
#include "Game/UI/hud/cHud.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/pickups/cPickupBouncing.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "platform/zEngine.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>

namespace testplayer {

namespace {

// Game seconds per update when no engine runs: the game's 60 frames per second.
constexpr float kDefaultUpdateSeconds = 1.0f / 60.0f;
// Long enough that no level's timer outlasts it.
constexpr float kLongInvincibility = 1.0e6f;

// A tank takes on a soldier on foot on its way.
bool isFootSoldier(const cVorlashObject& unit) { return unit.isKindOf(cSoldier::getStaticClass()); }

} // namespace

TestPlayer::TestPlayer(zPlatformWin& platform) : m_input(platform) {}

float TestPlayer::updateSeconds() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? engine->getFrameSeconds() : kDefaultUpdateSeconds;
}

// Rounds up so a span is never cut short: 45 s at 1/60 s gives 2700 updates, and a span under one
// update still gives 1.
int32_t TestPlayer::updatesFor(float seconds) { return std::max(1, (int32_t)std::ceil(seconds / updateSeconds())); }

void TestPlayer::reset() {
    m_input.releaseAll();
    m_level.release();
    m_zonesCrossed.clear();
    m_pickupsReached.clear();
    m_closedAreas.clear();
    m_sceneryFights.clear();
    m_flameTowers.clear();
    m_holdingFire = false;
    forgetTheDrive();
}

void TestPlayer::forgetTheDrive() {
    m_tank.release();
    m_path.clear();
    m_blockedSpots.clear();
    // Starting at REPLAN_UPDATES makes the next drive() plan a route at once, since it replans
    // when the count reaches that value.
    m_sinceReplan = REPLAN_UPDATES;
    m_stillUpdates = 0;
    m_unstickUpdates = 0;
    m_powerStep = PowerStep::IDLE;
    m_sincePower = 0.0f;
    m_gunAfterBoost = false;
}

void TestPlayer::step() {
    cVorlashObject* tank = gPlayerTank.get();
    zWorld2Layer* layer = tank ? tank->getLayer() : nullptr;
    // With any of these missing nothing can be read or aimed at, so every key is let go rather
    // than left pressed from the last update.
    if (!tank || !layer || !gHud || !gMapControl) {
        m_input.releaseAll();
        return;
    }
    // A different map control means a new level: all memory of the old one goes, and the closed
    // areas are found once for the new one.
    if (m_level.get() != gMapControl) {
        reset();
        m_level = gMapControl;
        findClosedAreas(*layer);
    }
    // A respawned tank gets a fresh route and fresh stuck counters, but keeps the level's crossed
    // zones and blocked spots.
    if (m_tank.get() != tank) {
        forgetTheDrive();
        m_tank = tank;
    }
    // Topped up each update so the game's invincibility timer never runs out while the flag is
    // set.
    if (m_invincible && tank->isKindOf(cPlayerTank::getStaticClass())) {
        auto* player = static_cast<cPlayerTank*>(tank);
        player->invincible = true;
        player->invincibilityLeft = kLongInvincibility;
    }
    ++updatesPlayed;
    // Cleared before chooseGoal so a target from the previous update is never fought; chooseGoal
    // sets it from the chosen Goal.
    m_fightTarget = nullptr;
    m_goal = chooseGoal(*tank, *layer);
    // Must follow chooseGoal, since it counts the update against the fight target just chosen.
    noteSceneryFight();
    // With a target to fight, drive stops within ENGAGE_RANGE instead of ARRIVAL_RANGE.
    drive(*tank, m_goal, m_fightTarget != nullptr);
    aimAndFire(*tank, *layer);
}

// What the level offers, gathered kind by kind in the order of the choice:
// a kind found makes the later ones moot.
zVec2f TestPlayer::chooseGoal(const cVorlashObject& tank, zWorld2Layer& layer) {
    const zVec2f here = tank.getPosition();
    GoalOptions options;
    findOpenExits(layer, options);
    // Before leaving, the intel left that is safe to fetch, near or far.
    if (!options.openExits.empty())
        findIntel(tank, layer, options, 0.0f);
    // Each later kind is sought only when the earlier kinds found nothing, so a pickup within
    // reach hides every target, far intel and zone.
    if (options.openExits.empty())
        findPickups(tank, layer, options);
    if (options.openExits.empty() && options.pickups.empty()) {
        findTargets(here, layer, options);
        findSceneryTargets(layer, options);
        // Only intel at least PICKUP_REACH away: nearer intel is a cPickup that findPickups
        // already weighed.
        findIntel(tank, layer, options, PICKUP_REACH);
    }
    // Zones are the last resort, sought only when every other kind came up empty.
    if (options.openExits.empty() && options.pickups.empty() && options.intel.empty() && options.targets.empty())
        findZones(here, layer, options);
    const Goal goal = testplayer::chooseGoal(here, options);
    m_fightTarget = goal.fight;
    return goal.at;
}

void TestPlayer::findOpenExits(zWorld2Layer& layer, GoalOptions& options) const {
    std::vector<zWorld2Obj*> found;
    layer.getObjectsOfClass(cLevelEndZone::getStaticClass(), found);
    for (zWorld2Obj* exit : found)
        if (exit->isEnabled())
            options.openExits.push_back(exit->getPosition());
}

void TestPlayer::findPickups(const cVorlashObject& tank, zWorld2Layer& layer, GoalOptions& options) {
    const zVec2f here = tank.getPosition();
    std::vector<zWorld2Obj*> found;
    layer.getObjectsOfClass(cPickup::getStaticClass(), found);
    // The gold and health thrown out of what was wrecked.
    layer.getObjectsOfClass(cPickupBouncing::getStaticClass(), found);
    // pickupReached is tested last so its route search runs only for pickups that are still there
    // and near.
    for (zWorld2Obj* pickup : found)
        if (!pickup->isDeleted() && distance(here, pickup->getPosition()) < PICKUP_REACH &&
            pickupReached(tank, *pickup))
            options.pickups.push_back(pickup->getPosition());
}

void TestPlayer::findIntel(const cVorlashObject& tank, zWorld2Layer& layer, GoalOptions& options, float beyond) {
    // No intel while a clock runs or below the health share: with 100 max hit points, 49 gives
    // none.
    if (objectiveClockRunning() || tank.hitPoints < tank.maxHitPoints * INTEL_HEALTH_SHARE)
        return;
    std::vector<zWorld2Obj*> found;
    layer.getObjectsOfClass(cPickup::getStaticClass(), found);
    for (zWorld2Obj* object : found) {
        const auto* intel = static_cast<const cPickup*>(object);
        // The filter passes over foot soldiers, so any other enemy within FIRE_RANGE of the intel
        // rules it out.
        if (intel->type == PICKUP_INTEL && !intel->isDeleted() &&
            distance(tank.getPosition(), intel->getPosition()) >= beyond &&
            !nearestEnemy(intel->getPosition(), layer, FIRE_RANGE, isFootSoldier) && pickupReached(tank, *object))
            options.intel.push_back(intel->getPosition());
    }
}

bool TestPlayer::objectiveClockRunning() {
    for (const cObjective* objective : gObjectives)
        if (objective->state == cObjective::STATE_ACTIVE && objective->hasTimer())
            return true;
    return false;
}

// The active objectives' standing targets (what is left of a destroyed one
// is not sought); a convoy's are its vehicles.
void TestPlayer::findTargets(const zVec2f& here, zWorld2Layer& layer, GoalOptions& options) const {
    // A bomb pickup is sought only when no bomb kind with uses left sits in the bar.
    options.bombInHand = stockedBombSlot() >= 0;
    options.bombPickup = !options.bombInHand && findBombPickup(layer, here, options.bombPickupAt);
    for (cObjective* objective : gObjectives) {
        if (objective->state != cObjective::STATE_ACTIVE)
            continue;
        for (const zWeakRefT<cVorlashObject>& target : objective->targets) {
            // A fallen target is skipped whole; otherwise its parts are checked one by one below.
            if (!standing(target.get()))
                continue;
            for (cVorlashObject* part : targetParts(target.get()))
                if (standing(part))
                    options.targets.push_back({part->getPosition(), objective->optional, gunProof(part), part});
        }
    }
}

namespace {

// One of each way a thing goes up that no objective asks for: c09's tin
// shed and c13's lorry wreck, both beside the way.
const char16_t* const kSceneryTargets[] = {u"Shed 1", u"Burnt Lorry"};

} // namespace

void TestPlayer::findSceneryTargets(zWorld2Layer& layer, GoalOptions& options) const {
    // 45 s at 60 updates per second is 2700 updates.
    const int32_t fightUpdates = updatesFor(SCENERY_FIGHT_SECONDS);
    for (const char16_t* name : kSceneryTargets) {
        auto* scenery = castToVorlashObject(layer.getObjectByName(name));
        if (!standing(scenery))
            continue;
        const auto fought = std::find_if(m_sceneryFights.begin(), m_sceneryFights.end(),
                                         [&](const SceneryFight& fight) { return fight.object.get() == scenery; });
        // Offered until fought for fightUpdates updates, then dropped even if still standing, so
        // the run cannot stall on it.
        if (fought == m_sceneryFights.end() || fought->updates < fightUpdates)
            options.targets.push_back({scenery->getPosition(), true, false, scenery});
    }
}

void TestPlayer::noteSceneryFight() {
    // Only the named scenery is counted; objective targets never enter m_sceneryFights.
    if (!m_fightTarget || std::none_of(std::begin(kSceneryTargets), std::end(kSceneryTargets), [&](const char16_t* name) {
            return m_fightTarget->getName() == name;
        }))
        return;
    auto fought = std::find_if(m_sceneryFights.begin(), m_sceneryFights.end(),
                               [&](const SceneryFight& fight) { return fight.object.get() == m_fightTarget; });
    if (fought == m_sceneryFights.end()) {
        // Added with a count of zero and counted just below, so the first update fought counts as
        // one.
        m_sceneryFights.push_back({zWeakRef(const_cast<cVorlashObject*>(m_fightTarget)), 0});
        fought = m_sceneryFights.end() - 1;
    }
    ++fought->updates;
}

void TestPlayer::findZones(const zVec2f& here, zWorld2Layer& layer, GoalOptions& options) {
    // Compares by pointer through the weak references, so a zone that has gone never matches.
    const auto crossed = [&](const zWorld2Obj* zone) {
        return std::any_of(m_zonesCrossed.begin(), m_zonesCrossed.end(),
                           [&](const zWeakRef& seen) { return seen.get() == zone; });
    };
    std::vector<zWorld2Obj*> found;
    layer.getObjectsOfClass(cSensorZone::getStaticClass(), found);
    for (zWorld2Obj* zone : found) {
        if (crossed(zone))
            continue;
        // A zone within ARRIVAL_RANGE counts as crossed and is never offered again; farther ones
        // become goals.
        if (distance(here, zone->getPosition()) < ARRIVAL_RANGE)
            m_zonesCrossed.emplace_back(zone);
        else
            options.zones.push_back(zone->getPosition());
    }
}

} // namespace testplayer
