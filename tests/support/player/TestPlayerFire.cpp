// The test player's hand on the gun and the drop-slot bar: aiming and
// firing at the nearest enemy, dragging powers onto it, and bombs onto the
// targets only they hurt.

#include "TestPlayer.h"

#include "ObjectKinds.h"

#include "Game/Base/drops/cParachuteObject.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/hud/cCompassSet.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/Units/powers/cDropSlotPowers.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/guns/cEnemyGuns.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/player/cPlayerTank.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace testplayer {

bool TestPlayer::boosted(const cVorlashObject& tank) {
    return tank.isKindOf(cPlayerTank::getStaticClass()) && static_cast<const cPlayerTank&>(tank).isPowerBoosted();
}

int32_t TestPlayer::fittedGunPower(const cVorlashObject& tank) {
    return tank.isKindOf(cPlayerTank::getStaticClass())
               ? ammunitionKindOfGun(static_cast<const cPlayerTank&>(tank).gunIndex)
               : -1;
}

namespace {

// A plane that brings troops or cargo, or what it dropped before it lands:
// a player lets them come down and fights them on the ground.
bool deliveryInTheAir(const cVorlashObject& unit) {
    if (unit.isKindOf(cPlane::getStaticClass()))
        return static_cast<const cPlane&>(unit).hasCargo;
    return unit.isKindOf(cParachuteObject::getStaticClass()) && !static_cast<const cParachuteObject&>(unit).landed;
}

} // namespace

const cVorlashObject* TestPlayer::nearestEnemy(const zVec2f& from, zWorld2Layer& layer, float range,
                                               const EnemyFilter& passOver) {
    const cVorlashObject* nearest = nullptr;
    float nearestDistance = range;
    layer.forEachObject([&](zWorld2Obj* object) {
        if (!object->isKindOf(cVorlashObject::getStaticClass()))
            return;
        auto* unit = static_cast<const cVorlashObject*>(object);
        // A disabled unit (waiting out of sight for its script) is not there yet.
        if (unit->getTeam() != cVorlashObject::TEAM_ENEMY || !(unit->isUnit || unit->targetable) || !alive(unit) ||
            !unit->isEnabledAndNotDeleted())
            return;
        if ((passOver && passOver(*unit)) || deliveryInTheAir(*unit))
            return;
        const float d = distance(from, unit->getPosition());
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = unit;
        }
    });
    return nearest;
}

std::vector<const zObject*> TestPlayer::heldFlameTowers(const cVorlashObject& tank, zWorld2Layer& layer) {
    std::vector<const zObject*> held;
    const int32_t holdUpdates = updatesFor(FLAME_TOWER_HOLD_SECONDS);
    layer.forEachObject([&](zWorld2Obj* object) {
        if (!object->isKindOf(cGunFlameThrower::getStaticClass()))
            return;
        auto* gun = static_cast<cGunFlameThrower*>(object);
        cVorlashObject* tower = castToVorlashObject(gun->getParent());
        if (!tower || !alive(tower) || distance(tank.getPosition(), tower->getPosition()) >= FIRE_RANGE)
            return;
        auto met = std::find_if(m_flameTowers.begin(), m_flameTowers.end(),
                                [&](const FlameTowerMet& known) { return known.tower.get() == tower; });
        if (met == m_flameTowers.end()) {
            m_flameTowers.push_back({zWeakRef(tower), updatesPlayed, false});
            met = m_flameTowers.end() - 1;
        }
        met->flamed = met->flamed || (gun->firing && gun->stream.get() != nullptr);
        if (!met->flamed && updatesPlayed - met->metAt < holdUpdates)
            held.push_back(tower);
    });
    return held;
}

zVec2f TestPlayer::toScreen(zWorld2Layer& layer, const zVec2f& world) const {
    const zWorld2Camera* camera = layer.getCamera();
    if (!camera)
        return zVec2f();
    const zVec2i screen = camera->worldToScreen(world);
    return zVec2f((float)screen.x, (float)screen.y);
}

namespace {

bool onSlotBar(const cPickupMenu& bar, const zVec2f& point) {
    const zVec2f local = point - bar.getOffset();
    return std::fabs(local.x) <= bar.barWidth * 0.5f && std::fabs(local.y) <= bar.barHeight * 0.5f;
}

} // namespace

bool TestPlayer::overHudControl(const zVec2f& point) const {
    if (!gHud)
        return false;
    if (gHud->slotBar && onSlotBar(*gHud->slotBar, point))
        return true;
    // A press on the pause button holds the pointer (and the tank's input) until let go.
    if (const cCompassSet* cluster = gHud->statusCluster) {
        const zVec2f local = point - cluster->getOffset();
        const zAABB2f& rect = cluster->activeRect;
        if (local.x >= rect.minX && local.x <= rect.maxX && local.y >= rect.minY && local.y <= rect.maxY)
            return true;
    }
    return false;
}

zVec2f TestPlayer::dropPoint(zWorld2Layer& layer, const zVec2f& world) const {
    zVec2f point = toScreen(layer, world);
    const cPickupMenu* bar = gHud ? gHud->slotBar : nullptr;
    const cVorlashObject* tank = gPlayerTank.get();
    if (!bar || !tank || !onSlotBar(*bar, point))
        return point;
    // Off the bar's edge on the side of the screen the tank is on.
    const float side = toScreen(layer, tank->getPosition()).y < bar->getOffset().y ? -1.0f : 1.0f;
    point.y = bar->getOffset().y + side * (bar->barHeight * 0.5f + DROP_CLEARANCE);
    return point;
}

void TestPlayer::aimAndFire(const cVorlashObject& tank, zWorld2Layer& layer) {
    if (m_holdingFire) {
        m_input.holdButton(false);
        return;
    }
    // The objective's target first once it is in range (buildings and props
    // to destroy whatever their team; not the player's own units), else the nearest enemy.
    const bool friendlyUnit = m_fightTarget && m_fightTarget->isUnit &&
                              m_fightTarget->getTeam() == cVorlashObject::TEAM_PLAYER;
    const float targetDistance = m_fightTarget ? distance(tank.getPosition(), m_fightTarget->getPosition()) : 0.0f;
    const bool targetGunProof = gunProof(m_fightTarget);
    const bool targetInRange = m_fightTarget && !friendlyUnit && !targetGunProof && targetDistance < FIRE_RANGE;
    const std::vector<const zObject*> held = heldFlameTowers(tank, layer);
    const cVorlashObject* enemy =
        targetInRange ? m_fightTarget
                      : nearestEnemy(tank.getPosition(), layer, FIRE_RANGE, [&held](const cVorlashObject& unit) {
                            return std::find(held.begin(), held.end(), &unit) != held.end();
                        });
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
    // While boosted (the super boost or a pickup's), a gun never fired boosted
    // is fitted at once, once the one fitted has fired boosted.
    const int32_t fitted = fittedGunPower(tank);
    const bool fittedDone = fitted < 0 || m_boostedGunPowers.count(fitted) > 0;
    const bool freshGunToBoost =
        enemy && m_powerStep == PowerStep::IDLE && boosted(tank) && fittedDone && gunSlot(true) >= 0;
    if (m_powerStep != PowerStep::IDLE || (enemy && m_sincePower >= POWER_INTERVAL) || freshGunToBoost) {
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
    // A gun counts as fired boosted after a while on the trigger, boosted.
    m_boostedFiring = fitted == m_boostedFiringGun && boosted(tank) ? m_boostedFiring + 1 : 0;
    m_boostedFiringGun = fitted;
    if (fitted >= 0 && m_boostedFiring >= updatesFor(BOOSTED_FIRE_SECONDS))
        m_boostedGunPowers.insert(fitted);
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
        slotIndex = slotIndex < 0 ? nextSlotInTurn() : slotIndex;
        if (slotIndex < 0 || (size_t)slotIndex >= bar->barSlots.size())
            return;
        const cPickupSlot& slot = bar->barSlots[(size_t)slotIndex];
        m_powerTarget = enemy ? enemy->getPosition() : m_powerTarget;
        m_powerType = slot.powerType;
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
            if (pending)
                noteReleased();
            return;
        }
        m_input.movePointer(dropPoint(layer, m_powerTarget));
        m_powerStep = PowerStep::DRAGGING;
        return;
    }
    case PowerStep::DRAGGING:
        m_input.movePointer(dropPoint(layer, m_powerTarget));
        m_input.holdButton(false);
        noteReleased();
        m_powerStep = PowerStep::IDLE;
        return;
    }
}

void TestPlayer::noteReleased() {
    if (m_powerType == cPickupMenu::POWER_INVINCIBILITY) {
        m_gunAfterBoost = true;
        m_sincePower = POWER_INTERVAL;
    }
}

int32_t TestPlayer::nextSlotInTurn() {
    const std::vector<cPickupSlot>& slots = gHud->slotBar->barSlots;
    // Right after the super boost, a gun from the bar, so that it fires boosted.
    // While boosted, also each gun not boosted yet, so that every gun fires boosted.
    const cVorlashObject* tank = gPlayerTank.get();
    const int32_t gun = m_gunAfterBoost || (tank && boosted(*tank)) ? gunSlot(!m_gunAfterBoost) : -1;
    m_gunAfterBoost = false;
    if (gun >= 0)
        return gun;
    // Bunker busters are kept for the targets only bombs hurt; plain bombs
    // too while such a target stands.
    const bool keepBombs = gunProofTargetLeft();
    for (size_t tried = 0; tried < slots.size(); ++tried) {
        const size_t next = m_nextSlot++ % slots.size();
        const int32_t power = slots[next].powerType;
        if (power != cPickupMenu::POWER_BUNKER_BUSTER && (!keepBombs || !bombKind(power)))
            return (int32_t)next;
    }
    return -1;
}

int32_t TestPlayer::gunSlot(bool freshOnly) {
    const std::vector<cPickupSlot>& slots = gHud->slotBar->barSlots;
    std::vector<int32_t> guns;
    for (size_t i = 0; i < slots.size(); ++i)
        if (cPickupMenu::isGunPower(slots[i].powerType) && usesLeft(slots[i].powerType) > 0)
            guns.push_back((int32_t)i);
    // A gun never fired boosted yet first (not the one fitted now), else each in turn.
    const cVorlashObject* tank = gPlayerTank.get();
    const int32_t fitted = tank ? fittedGunPower(*tank) : -1;
    const auto fresh = std::find_if(guns.begin(), guns.end(), [&](int32_t slot) {
        const int32_t power = slots[(size_t)slot].powerType;
        return m_boostedGunPowers.count(power) == 0 && power != fitted;
    });
    if (guns.empty() || (freshOnly && fresh == guns.end()))
        return -1;
    return fresh != guns.end() ? *fresh : guns[m_boostedGuns++ % guns.size()];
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
