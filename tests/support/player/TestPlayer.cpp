#include "TestPlayer.h"

#include "Route.h"

#include "Game/Base/Collision/cCollisionGroups.h"
#include "Game/Base/Stats/cPlayerStats.h"
#include "Game/Base/Stats/cPlayerTankRecord.h"
#include "Game/Base/cPlayerTankLink.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/Level/cObjective.h"
#include "Game/Level/cSensorZone.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPropObject.h"
#include "Game/UI/hud/cCompassSet.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/powers/cDropSlotPowers.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "Game/Units/vehicles/cVehicleBit.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zTransform2f.h"
#include "platform/zEngine.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace testplayer {

namespace {

// Updates the tank may stay within a small circle while driving before it backs off, and for how long.
constexpr int32_t kStuckUpdates = 60;
constexpr int32_t kUnstickUpdates = 45;
constexpr float kStillDistance = 1.0f;
// Backing-off headings, as turns (radians) from the tank's heading, tried in turn.
constexpr float kUnstickTurns[] = {1.5707964f, -1.5707964f, 3.1415927f, 2.3561945f, -2.3561945f};
constexpr size_t kUnstickTurnCount = sizeof(kUnstickTurns) / sizeof(kUnstickTurns[0]);
// The path point steered at: this many cells ahead.
constexpr size_t kLookAhead = 2;
// A spot where the tank got stuck: this far ahead of it, this big.
constexpr float kBlockedSpotAhead = 1.5f;
constexpr float kBlockedSpotRadius = 1.0f;
// Props and closed areas are kept this much farther off than they reach: the tank's half width.
constexpr float kTankHalfWidth = 1.0f;
// A pickup this near the tank's centre is taken: its half width and a little.
constexpr float kPickupGrab = 1.5f;
// Whether a route reaches a pickup is found again after this many updates.
constexpr int32_t kPickupRecheckUpdates = 60;
// Game seconds per update when no engine runs: the game's 60 frames per second.
constexpr float kDefaultUpdateSeconds = 1.0f / 60.0f;
// Long enough that no level's timer outlasts it.
constexpr float kLongInvincibility = 1.0e6f;

bool alive(const cVorlashObject* object) {
    return object && !object->isDeleted() && !object->destroyed && object->hitPoints > 0.0f;
}

// An objective's target still to destroy: buildings whose parts take the
// hits have no hit points of their own.
bool standing(const cVorlashObject* object) { return object && !object->isDeleted() && !object->destroyed; }

float distance(const zVec2f& a, const zVec2f& b) { return (a - b).length(); }

// Only a bomb's blast hurts it: a bomb-proof building or vehicle part.
bool gunProof(const cVorlashObject* object) {
    if (object && object->isKindOf(cBuildingBit::getStaticClass()))
        return static_cast<const cBuildingBit*>(object)->bombOnly;
    if (object && object->isKindOf(cVehicleBit::getStaticClass()))
        return static_cast<const cVehicleBit*>(object)->bombOnly;
    return false;
}

bool bombKind(int32_t power) {
    return power == cPickupMenu::POWER_BOMB || power == cPickupMenu::POWER_BUNKER_BUSTER;
}

// The bomb kind a pickup stocks, else -1.
int32_t bombKindOfPickup(int32_t pickupType) {
    switch (pickupType) {
    case PICKUP_EXTRA_BOMB:
        return cPickupMenu::POWER_BOMB;
    case PICKUP_EXTRA_BUNKER_BUSTER:
        return cPickupMenu::POWER_BUNKER_BUSTER;
    default:
        return -1;
    }
}

// The uses of a power the current tank has left.
int32_t usesLeft(int32_t power) {
    const cPlayerTankRecord* tank = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    return tank && power >= 0 && (size_t)power < tank->itemCounts.size() ? tank->itemCounts[(size_t)power] : 0;
}

bool barOffers(int32_t power) {
    if (!gHud || !gHud->slotBar)
        return false;
    for (const cPickupSlot& slot : gHud->slotBar->barSlots)
        if (slot.powerType == power)
            return true;
    return false;
}

// The standing parts that take a building's hits (a depot's fuel tanks).
std::vector<cVorlashObject*> buildingParts(cVorlashObject* building) {
    std::vector<cVorlashObject*> parts;
    for (zWorld2Obj* child : building->getChildren())
        if (child->isKindOf(cVorlashObject::getStaticClass()) && alive(static_cast<cVorlashObject*>(child)))
            parts.push_back(static_cast<cVorlashObject*>(child));
    return parts;
}

// What to destroy of an objective's target: a convoy's living vehicles, a
// building's standing parts, else the target.
std::vector<cVorlashObject*> targetParts(cVorlashObject* target) {
    std::vector<cVorlashObject*> parts;
    const cConvoyManager* convoy = asConvoy(target);
    if (!convoy) {
        // A unit's children are its guns, not parts to destroy.
        parts = target && !target->isUnit ? buildingParts(target) : parts;
        if (parts.empty())
            parts.push_back(target);
        return parts;
    }
    std::vector<zWorld2Obj*> vehicles;
    convoy->collectLivingVehicles(vehicles);
    for (zWorld2Obj* vehicle : vehicles)
        if (vehicle->isKindOf(cVorlashObject::getStaticClass()))
            parts.push_back(static_cast<cVorlashObject*>(vehicle));
    return parts;
}

} // namespace

TestPlayer::TestPlayer(zPlatformWin& platform) : m_input(platform) {}

float TestPlayer::updateSeconds() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? engine->getFrameSeconds() : kDefaultUpdateSeconds;
}

int32_t TestPlayer::updatesFor(float seconds) { return std::max(1, (int32_t)std::ceil(seconds / updateSeconds())); }

void TestPlayer::reset() {
    m_input.releaseAll();
    m_level = nullptr;
    m_zonesCrossed.clear();
    m_pickupsReached.clear();
    m_path.clear();
    m_blockedSpots.clear();
    m_sinceReplan = REPLAN_UPDATES;
    m_stillUpdates = 0;
    m_unstickUpdates = 0;
    m_powerStep = PowerStep::IDLE;
    m_sincePower = 0.0f;
}

void TestPlayer::step() {
    cVorlashObject* tank = gPlayerTank.get();
    zWorld2Layer* layer = tank ? tank->getLayer() : nullptr;
    if (!tank || !layer || !gHud || !gMapControl) {
        m_input.releaseAll();
        return;
    }
    if (m_level != gMapControl) {
        reset();
        m_level = gMapControl;
        findClosedAreas(*layer);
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

zVec2f TestPlayer::chooseGoal(const cVorlashObject& tank, zWorld2Layer& layer) {
    const zVec2f here = tank.getPosition();
    zVec2f best = here;
    float bestDistance = std::numeric_limits<float>::max();
    const auto consider = [&](const zVec2f& point) {
        const float d = distance(here, point);
        if (d < bestDistance) {
            bestDistance = d;
            best = point;
        }
    };
    // An open exit ends the level.
    std::vector<zWorld2Obj*> found;
    layer.getObjectsOfClass(cLevelEndZone::getStaticClass(), found);
    for (zWorld2Obj* exit : found)
        if (exit->isEnabled())
            consider(exit->getPosition());
    if (bestDistance < std::numeric_limits<float>::max())
        return best;
    // Pickups close by.
    found.clear();
    layer.getObjectsOfClass(cPickup::getStaticClass(), found);
    for (zWorld2Obj* pickup : found) {
        if (pickup->isDeleted() || distance(here, pickup->getPosition()) >= PICKUP_REACH)
            continue;
        if (pickupReached(tank, *pickup))
            consider(pickup->getPosition());
    }
    if (bestDistance < std::numeric_limits<float>::max())
        return best;
    // The active objectives' standing targets (what is left of a destroyed
    // one is not sought); a convoy's are its vehicles. One the guns cannot
    // hurt waits for a bomb: a bomb pickup is fetched first, wherever it
    // lies; without one the target is left. The secondary objectives'
    // targets come first, as for a player after every star: the primaries'
    // last one ends the level.
    const bool bombInHand = stockedBombSlot() >= 0;
    bool objectiveGoal = false;
    const auto considerTarget = [&](cVorlashObject* part) {
        if (!standing(part))
            return;
        zVec2f bombAt;
        if (gunProof(part) && !bombInHand) {
            if (findBombPickup(layer, here, bombAt) && distance(here, bombAt) < bestDistance) {
                consider(bombAt);
                m_fightTarget = nullptr;
                objectiveGoal = true;
            }
            return;
        }
        if (distance(here, part->getPosition()) < bestDistance) {
            consider(part->getPosition());
            m_fightTarget = part;
            objectiveGoal = true;
        }
    };
    for (const bool optional : {true, false}) {
        for (cObjective* objective : gObjectives)
            if (objective->state == cObjective::STATE_ACTIVE && objective->optional == optional)
                for (const zWeakRefT<cVorlashObject>& target : objective->targets)
                    if (standing(target.get()))
                        for (cVorlashObject* part : targetParts(target.get()))
                            considerTarget(part);
        if (objectiveGoal)
            break;
    }
    if (objectiveGoal)
        return best;
    // Sensor zones not yet crossed.
    found.clear();
    layer.getObjectsOfClass(cSensorZone::getStaticClass(), found);
    for (zWorld2Obj* zone : found) {
        if (m_zonesCrossed.count(zone))
            continue;
        if (distance(here, zone->getPosition()) < ARRIVAL_RANGE)
            m_zonesCrossed.insert(zone);
        else
            consider(zone->getPosition());
    }
    return best;
}

void TestPlayer::drive(const cVorlashObject& tank, const zVec2f& goal, bool stopShort) {
    const zVec2f here = tank.getPosition();
    const float range = stopShort ? ENGAGE_RANGE : ARRIVAL_RANGE;
    if (distance(here, goal) <= range) {
        m_input.steer(zVec2f());
        m_stillUpdates = 0;
        m_lastPlace = here;
        return;
    }
    if (m_unstickUpdates > 0) {
        --m_unstickUpdates;
        m_input.steer(m_unstickDirection);
        return;
    }
    // Stuck: within a small circle for a whole window while driving (jiggling
    // against an obstacle included). It then backs off at another angle each time.
    if (++m_stillUpdates >= kStuckUpdates) {
        m_stillUpdates = 0;
        if (distance(here, m_lastPlace) < kStillDistance) {
            // Turns from the tank's heading: the tank drives only forward, so it
            // leaves a wall by turning one way or the other, never by reversing.
            // What holds it up is not on the grid (wreckage, a small prop): the
            // route keeps off the spot ahead of it from now on.
            const zVec2f ahead = turnedBy(zVec2f(0.0f, -kBlockedSpotAhead), tank.getAngle());
            m_blockedSpots.push_back({here + ahead, kBlockedSpotRadius});
            const float turn = kUnstickTurns[(size_t)timesStuck++ % kUnstickTurnCount];
            m_unstickDirection = turnedBy(zVec2f(0.0f, -1.0f), tank.getAngle() + turn);
            m_unstickUpdates = kUnstickUpdates;
            m_path.clear();
            m_sinceReplan = REPLAN_UPDATES;
        }
        m_lastPlace = here;
    }
    if (++m_sinceReplan >= REPLAN_UPDATES || distance(goal, m_pathGoal) > ARRIVAL_RANGE) {
        m_sinceReplan = 0;
        m_pathGoal = goal;
        m_path.clear();
        m_path = Route::find(gMapControl->getGrid(), obstaclesAround(tank), here, goal, range);
    }
    const float cell = gMapControl->getCellSize();
    while (!m_path.empty() && distance(here, m_path.front()) < cell)
        m_path.erase(m_path.begin());
    const zVec2f toward = m_path.empty() ? goal : m_path[std::min(kLookAhead, m_path.size() - 1)];
    m_input.steer(toward - here);
}

const cVorlashObject* TestPlayer::nearestEnemy(const cVorlashObject& tank, zWorld2Layer& layer) const {
    const cVorlashObject* nearest = nullptr;
    float nearestDistance = FIRE_RANGE;
    layer.forEachObject([&](zWorld2Obj* object) {
        if (!object->isKindOf(cVorlashObject::getStaticClass()))
            return;
        auto* unit = static_cast<const cVorlashObject*>(object);
        if (unit->getTeam() != cVorlashObject::TEAM_ENEMY || !(unit->isUnit || unit->targetable) || !alive(unit))
            return;
        const float d = distance(tank.getPosition(), unit->getPosition());
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = unit;
        }
    });
    return nearest;
}

bool TestPlayer::pickupReached(const cVorlashObject& tank, const zWorld2Obj& pickup) {
    const auto known = m_pickupsReached.find(&pickup);
    if (known != m_pickupsReached.end() && updatesPlayed - known->second.foundAt < kPickupRecheckUpdates)
        return known->second.reached;
    const bool reached = reachable(tank, pickup.getPosition(), kPickupGrab);
    m_pickupsReached[&pickup] = {reached, updatesPlayed};
    return reached;
}

bool TestPlayer::reachable(const cVorlashObject& tank, const zVec2f& point, float reach) const {
    const zVec2f here = tank.getPosition();
    if (distance(here, point) <= reach)
        return true;
    // The route ends at the nearest cell it can reach when none is within reach.
    const std::vector<zVec2f> route = Route::find(gMapControl->getGrid(), obstaclesAround(tank), here, point, reach);
    return !route.empty() && distance(route.back(), point) <= reach;
}

Route::Obstacles TestPlayer::obstaclesAround(const cVorlashObject& tank) const {
    Route::Obstacles obstacles;
    obstacles.areas = m_closedAreas;
    obstacles.discs = m_blockedSpots;
    zWorld2Layer* layer = tank.getLayer();
    if (!layer)
        return obstacles;
    // Props, and vehicles (wrecks included) other than the tank.
    std::vector<zWorld2Obj*> found;
    layer->getObjectsOfClass(cPropObject::getStaticClass(), found);
    layer->getObjectsOfClass(cVehicleTD::getStaticClass(), found);
    for (zWorld2Obj* object : found) {
        const zRigidBody2* body = object->getBody();
        if (object == &tank || object->isDeleted() || !body)
            continue;
        const zVec2f size = body->getLocalBounds().getSize();
        obstacles.discs.push_back({object->getPosition(), std::max(size.x, size.y) * 0.5f + kTankHalfWidth});
    }
    return obstacles;
}

void TestPlayer::findClosedAreas(zWorld2Layer& layer) {
    m_closedAreas.clear();
    layer.forEachObject([&](zWorld2Obj* object) {
        const zRigidBody2* body = object->getBody();
        if (!body)
            return;
        zTransform2f placed;
        placed.translate(object->getPosition().x, object->getPosition().y);
        placed.matrix.rotate(object->getAngle());
        for (const zCollisionFixture2* fixture : body->getShapes()) {
            if (fixture->tag != TAG_NO_PLAYER_ZONE || !fixture->isKindOf(zCollisionPoly2::getStaticClass()))
                continue;
            zTransform2f transform = placed;
            transform.translate(fixture->getOffset().x, fixture->getOffset().y);
            transform.matrix.rotate(fixture->getAngle());
            Route::Area area{{}, kTankHalfWidth};
            for (const zVec2f& point : static_cast<const zCollisionPoly2*>(fixture)->getPoints())
                area.points.push_back(transform.transform(point));
            m_closedAreas.push_back(area);
        }
    });
}

zVec2f TestPlayer::toScreen(zWorld2Layer& layer, const zVec2f& world) const {
    const zWorld2Camera* camera = layer.getCamera();
    if (!camera)
        return zVec2f();
    const zVec2i screen = camera->worldToScreen(world);
    return zVec2f((float)screen.x, (float)screen.y);
}

bool TestPlayer::overHudControl(const zVec2f& point) const {
    if (!gHud)
        return false;
    if (const cPickupMenu* bar = gHud->slotBar) {
        const zVec2f local = point - bar->getOffset();
        if (std::fabs(local.x) <= bar->barWidth * 0.5f && std::fabs(local.y) <= bar->barHeight * 0.5f)
            return true;
    }
    // A press on the pause button holds the pointer (and the tank's input) until let go.
    if (const cCompassSet* cluster = gHud->statusCluster) {
        const zVec2f local = point - cluster->getOffset();
        const zAABB2f& rect = cluster->activeRect;
        if (local.x >= rect.minX && local.x <= rect.maxX && local.y >= rect.minY && local.y <= rect.maxY)
            return true;
    }
    return false;
}

void TestPlayer::aimAndFire(const cVorlashObject& tank, zWorld2Layer& layer) {
    // The objective's target first once it is in range (buildings and props
    // to destroy whatever their team; not the player's own units), else the nearest enemy.
    const bool friendlyUnit = m_fightTarget && m_fightTarget->isUnit &&
                              m_fightTarget->getTeam() == cVorlashObject::TEAM_PLAYER;
    const float targetDistance = m_fightTarget ? distance(tank.getPosition(), m_fightTarget->getPosition()) : 0.0f;
    const bool targetGunProof = gunProof(m_fightTarget);
    const bool targetInRange = m_fightTarget && !friendlyUnit && !targetGunProof && targetDistance < FIRE_RANGE;
    const cVorlashObject* enemy = targetInRange ? m_fightTarget : nearestEnemy(tank, layer);
    m_sincePower += updateSeconds();
    // A gun-proof target the tank has come up to gets a bomb from the bar.
    const int32_t bombSlot = targetGunProof ? stockedBombSlot() : -1;
    if (m_powerStep == PowerStep::IDLE && bombSlot >= 0 && targetDistance <= ENGAGE_RANGE + ARRIVAL_RANGE) {
        usePowers(layer, m_fightTarget, bombSlot);
        bombsOnGunProofTargets += m_powerStep == PowerStep::PRESSED ? 1 : 0;
        return;
    }
    // A drag the HUD still ends (a power dropped last update): a press now
    // would hold the drag on, with the tank standing, until let go.
    if (m_powerStep == PowerStep::IDLE && gHud->states.getCurrentState() == &cHud::stateDragPower) {
        m_input.holdButton(false);
        return;
    }
    if (m_powerStep != PowerStep::IDLE || (enemy && m_sincePower >= POWER_INTERVAL)) {
        usePowers(layer, enemy);
        return;
    }
    if (!enemy) {
        m_input.holdButton(false);
        return;
    }
    const zVec2f aim = toScreen(layer, enemy->getPosition());
    if (overHudControl(aim)) {
        m_input.holdButton(false);
        return;
    }
    m_input.movePointer(aim);
    m_input.holdButton(true);
    ++updatesFiring;
}

void TestPlayer::usePowers(zWorld2Layer& layer, const cVorlashObject* enemy, int32_t slotIndex) {
    cPickupMenu* bar = gHud->slotBar;
    switch (m_powerStep) {
    case PowerStep::IDLE: {
        // The engine takes one change of the button per step and holds a
        // second one over to the next: let go first, press in the next update,
        // so the HUD sees the press in the update this player makes it.
        if (m_input.buttonHeld()) {
            m_input.holdButton(false);
            return;
        }
        m_sincePower = 0.0f;
        if (!bar || bar->barSlots.empty())
            return;
        // Bombs are kept while a target only they can hurt stands.
        const bool keepBombs = gunProofTargetLeft();
        for (size_t tried = 0; slotIndex < 0 && tried < bar->barSlots.size(); ++tried) {
            const size_t next = m_nextSlot++ % bar->barSlots.size();
            if (!keepBombs || !bombKind(bar->barSlots[next].powerType))
                slotIndex = (int32_t)next;
        }
        if (slotIndex < 0 || (size_t)slotIndex >= bar->barSlots.size())
            return;
        const cPickupSlot& slot = bar->barSlots[(size_t)slotIndex];
        m_powerTarget = enemy ? enemy->getPosition() : m_powerTarget;
        m_input.movePointer(slot.position);
        m_input.holdButton(true);
        ++powersTried;
        m_powerStep = PowerStep::PRESSED;
        return;
    }
    case PowerStep::PRESSED: {
        const cPlacedPower* pending = gHud->powers().pendingPower();
        if (!pending || pending->isInstant()) {
            // A gun fitted or an instant power: let go over the bar.
            m_input.holdButton(false);
            m_powerStep = PowerStep::IDLE;
            powersPlaced += pending ? 1 : 0;
            return;
        }
        m_input.movePointer(toScreen(layer, m_powerTarget));
        m_powerStep = PowerStep::DRAGGING;
        return;
    }
    case PowerStep::DRAGGING:
        m_input.movePointer(toScreen(layer, m_powerTarget));
        m_input.holdButton(false);
        ++powersPlaced;
        m_powerStep = PowerStep::IDLE;
        return;
    }
}

int32_t TestPlayer::stockedBombSlot() const {
    if (!gHud || !gHud->slotBar)
        return -1;
    const std::vector<cPickupSlot>& slots = gHud->slotBar->barSlots;
    for (size_t i = 0; i < slots.size(); ++i)
        if (bombKind(slots[i].powerType) && usesLeft(slots[i].powerType) > 0)
            return (int32_t)i;
    return -1;
}

bool TestPlayer::gunProofTargetLeft() const {
    for (cObjective* objective : gObjectives)
        if (objective->state == cObjective::STATE_ACTIVE)
            for (const zWeakRefT<cVorlashObject>& target : objective->targets)
                for (cVorlashObject* part : targetParts(target.get()))
                    if (standing(part) && gunProof(part))
                        return true;
    return false;
}

bool TestPlayer::findBombPickup(zWorld2Layer& layer, const zVec2f& from, zVec2f& at) const {
    std::vector<zWorld2Obj*> found;
    layer.getObjectsOfClass(cPickup::getStaticClass(), found);
    float nearest = std::numeric_limits<float>::max();
    for (zWorld2Obj* object : found) {
        const int32_t kind = bombKindOfPickup(static_cast<const cPickup*>(object)->type);
        const float d = distance(from, object->getPosition());
        if (object->isDeleted() || kind < 0 || !barOffers(kind) || d >= nearest)
            continue;
        nearest = d;
        at = object->getPosition();
    }
    return nearest < std::numeric_limits<float>::max();
}

} // namespace testplayer
