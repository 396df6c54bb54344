#include "TestPlayer.h"

#include "Game/Base/cPlayerTankLink.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/Level/cObjective.h"
#include "Game/Level/cSensorZone.h"
#include "Game/Map/cMapControl.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/Units/powers/cDropSlotPowers.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/player/cPlayerTank.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>
#include <limits>

namespace testplayer {

namespace {

// Seconds the tank may stand still while driving before it backs off, and for how long.
constexpr int32_t kStuckUpdates = 60;
constexpr int32_t kUnstickUpdates = 20;
constexpr float kStillDistance = 0.2f;
// A blocked goal is replaced by a walkable point in rings this far apart, out to the last.
constexpr float kRingStep = 1.0f;
constexpr int32_t kRings = 8;
constexpr int32_t kRingPoints = 16;
constexpr float kTwoPi = 6.2831853f;
// The path point steered at: this many cells ahead.
constexpr size_t kLookAhead = 2;
// Long enough that no level's timer outlasts it.
constexpr float kLongInvincibility = 1.0e6f;

bool alive(const cVorlashObject* object) {
    return object && !object->isDeleted() && !object->destroyed && object->hitPoints > 0.0f;
}

float distance(const zVec2f& a, const zVec2f& b) { return (a - b).length(); }

// The walkable point nearest the goal in growing rings, else the goal.
zVec2f walkableNear(const zVec2f& goal) {
    if (!gMapControl || gMapControl->isWalkable(goal))
        return goal;
    for (int32_t ring = 1; ring <= kRings; ++ring)
        for (int32_t i = 0; i < kRingPoints; ++i) {
            const float angle = kTwoPi * (float)i / (float)kRingPoints;
            const zVec2f point = goal + zVec2f(std::cos(angle), std::sin(angle)) * (kRingStep * (float)ring);
            if (gMapControl->isWalkable(point))
                return point;
        }
    return goal;
}

} // namespace

TestPlayer::TestPlayer(zPlatformWin& platform) : m_input(platform) {}

void TestPlayer::reset() {
    m_input.releaseAll();
    m_level = nullptr;
    m_zonesCrossed.clear();
    m_path.clear();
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
    for (zWorld2Obj* pickup : found)
        if (!pickup->isDeleted() && distance(here, pickup->getPosition()) < PICKUP_REACH)
            consider(pickup->getPosition());
    if (bestDistance < std::numeric_limits<float>::max())
        return best;
    // The active objectives' live targets.
    for (cObjective* objective : gObjectives)
        if (objective->state == cObjective::STATE_ACTIVE)
            for (const zWeakRefT<cVorlashObject>& target : objective->targets)
                if (alive(target.get()) && distance(here, target.get()->getPosition()) < bestDistance) {
                    consider(target.get()->getPosition());
                    m_fightTarget = target.get();
                }
    if (m_fightTarget)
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
        return;
    }
    if (m_unstickUpdates > 0) {
        --m_unstickUpdates;
        m_input.steer(m_unstickDirection);
        return;
    }
    if (distance(here, m_lastPlace) < kStillDistance) {
        if (++m_stillUpdates >= kStuckUpdates) {
            m_stillUpdates = 0;
            m_unstickUpdates = kUnstickUpdates;
            const zVec2f toGoal = goal - here;
            m_unstickDirection = zVec2f(-toGoal.y, toGoal.x) * ((updatesPlayed / kStuckUpdates) % 2 ? 1.0f : -1.0f);
            m_path.clear();
        }
    } else {
        m_stillUpdates = 0;
        m_lastPlace = here;
    }
    if (++m_sinceReplan >= REPLAN_UPDATES || distance(goal, m_pathGoal) > ARRIVAL_RANGE) {
        m_sinceReplan = 0;
        m_pathGoal = goal;
        m_path.clear();
        gMapControl->findPath(here, walkableNear(goal), m_path);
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

zVec2f TestPlayer::toScreen(zWorld2Layer& layer, const zVec2f& world) const {
    const zWorld2Camera* camera = layer.getCamera();
    if (!camera)
        return zVec2f();
    const zVec2i screen = camera->worldToScreen(world);
    return zVec2f((float)screen.x, (float)screen.y);
}

bool TestPlayer::overSlotBar(const zVec2f& point) const {
    const cPickupMenu* bar = gHud ? gHud->slotBar : nullptr;
    if (!bar)
        return false;
    const zVec2f local = point - bar->getOffset();
    return std::fabs(local.x) <= bar->barWidth * 0.5f && std::fabs(local.y) <= bar->barHeight * 0.5f;
}

void TestPlayer::aimAndFire(const cVorlashObject& tank, zWorld2Layer& layer) {
    // The objective's target first once it is in range, else the nearest enemy.
    const bool targetInRange = m_fightTarget && m_fightTarget->getTeam() == cVorlashObject::TEAM_ENEMY &&
                               distance(tank.getPosition(), m_fightTarget->getPosition()) < FIRE_RANGE;
    const cVorlashObject* enemy = targetInRange ? m_fightTarget : nearestEnemy(tank, layer);
    m_sincePower += UPDATE_SECONDS;
    if (m_powerStep != PowerStep::IDLE || (enemy && m_sincePower >= POWER_INTERVAL)) {
        usePowers(layer, enemy);
        return;
    }
    if (!enemy) {
        m_input.holdButton(false);
        return;
    }
    const zVec2f aim = toScreen(layer, enemy->getPosition());
    if (overSlotBar(aim)) {
        m_input.holdButton(false);
        return;
    }
    m_input.movePointer(aim);
    m_input.holdButton(true);
    ++updatesFiring;
}

void TestPlayer::usePowers(zWorld2Layer& layer, const cVorlashObject* enemy) {
    cPickupMenu* bar = gHud->slotBar;
    switch (m_powerStep) {
    case PowerStep::IDLE: {
        m_sincePower = 0.0f;
        if (!bar || bar->barSlots.empty())
            return;
        m_input.holdButton(false);
        const cPickupSlot& slot = bar->barSlots[m_nextSlot++ % bar->barSlots.size()];
        m_powerTarget = enemy ? enemy->getPosition() : m_powerTarget;
        m_input.movePointer(slot.position);
        m_input.holdButton(true);
        ++powersTried;
        m_powerStep = PowerStep::PRESSED;
        return;
    }
    case PowerStep::PRESSED: {
        const cPlacedPower* pending = gHud->pendingPower();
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

} // namespace testplayer
