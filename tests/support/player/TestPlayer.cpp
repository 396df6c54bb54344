#include "TestPlayer.h"

#include "GoalChoice.h"
#include "ObjectKinds.h"

#include "Game/Base/cPlayerTankLink.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/Level/cObjective.h"
#include "Game/Level/cSensorZone.h"
#include "Game/Map/cMapControl.h"
#include "Game/UI/hud/cHud.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/pickups/cPickupBouncing.h"
#include "Game/Units/player/cPlayerTank.h"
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

} // namespace

TestPlayer::TestPlayer(zPlatformWin& platform) : m_input(platform) {}

float TestPlayer::updateSeconds() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? engine->getFrameSeconds() : kDefaultUpdateSeconds;
}

int32_t TestPlayer::updatesFor(float seconds) { return std::max(1, (int32_t)std::ceil(seconds / updateSeconds())); }

void TestPlayer::reset() {
    m_input.releaseAll();
    m_level.release();
    m_zonesCrossed.clear();
    m_pickupsReached.clear();
    m_closedAreas.clear();
    forgetTheDrive();
}

void TestPlayer::forgetTheDrive() {
    m_tank.release();
    m_path.clear();
    m_blockedSpots.clear();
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
    if (!tank || !layer || !gHud || !gMapControl) {
        m_input.releaseAll();
        return;
    }
    if (m_level.get() != gMapControl) {
        reset();
        m_level = gMapControl;
        findClosedAreas(*layer);
    }
    if (m_tank.get() != tank) {
        forgetTheDrive();
        m_tank = tank;
    }
    if (m_invincible && tank->isKindOf(cPlayerTank::getStaticClass())) {
        auto* player = static_cast<cPlayerTank*>(tank);
        player->invincible = true;
        player->invincibilityLeft = kLongInvincibility;
    }
    ++updatesPlayed;
    m_fightTarget = nullptr;
    m_goal = chooseGoal(*tank, *layer);
    drive(*tank, m_goal, m_fightTarget != nullptr);
    aimAndFire(*tank, *layer);
}

// What the level offers, gathered kind by kind in the order of the choice:
// a kind found makes the later ones moot.
zVec2f TestPlayer::chooseGoal(const cVorlashObject& tank, zWorld2Layer& layer) {
    const zVec2f here = tank.getPosition();
    GoalOptions options;
    findOpenExits(layer, options);
    if (options.openExits.empty())
        findPickups(tank, layer, options);
    if (options.openExits.empty() && options.pickups.empty())
        findTargets(here, layer, options);
    if (options.openExits.empty() && options.pickups.empty() && options.targets.empty())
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
    for (zWorld2Obj* pickup : found)
        if (!pickup->isDeleted() && distance(here, pickup->getPosition()) < PICKUP_REACH &&
            pickupReached(tank, *pickup))
            options.pickups.push_back(pickup->getPosition());
}

// The active objectives' standing targets (what is left of a destroyed one
// is not sought); a convoy's are its vehicles.
void TestPlayer::findTargets(const zVec2f& here, zWorld2Layer& layer, GoalOptions& options) const {
    options.bombInHand = stockedBombSlot() >= 0;
    options.bombPickup = !options.bombInHand && findBombPickup(layer, here, options.bombPickupAt);
    for (cObjective* objective : gObjectives) {
        if (objective->state != cObjective::STATE_ACTIVE)
            continue;
        for (const zWeakRefT<cVorlashObject>& target : objective->targets) {
            if (!standing(target.get()))
                continue;
            for (cVorlashObject* part : targetParts(target.get()))
                if (standing(part))
                    options.targets.push_back({part->getPosition(), objective->optional, gunProof(part), part});
        }
    }
}

void TestPlayer::findZones(const zVec2f& here, zWorld2Layer& layer, GoalOptions& options) {
    const auto crossed = [&](const zWorld2Obj* zone) {
        return std::any_of(m_zonesCrossed.begin(), m_zonesCrossed.end(),
                           [&](const zWeakRef& seen) { return seen.get() == zone; });
    };
    std::vector<zWorld2Obj*> found;
    layer.getObjectsOfClass(cSensorZone::getStaticClass(), found);
    for (zWorld2Obj* zone : found) {
        if (crossed(zone))
            continue;
        if (distance(here, zone->getPosition()) < ARRIVAL_RANGE)
            m_zonesCrossed.emplace_back(zone);
        else
            options.zones.push_back(zone->getPosition());
    }
}

} // namespace testplayer
