/*
 * The player's homing rocket. A static counter gives each rocket one of 32 stagger slots, and
 * onUpdate runs searchTarget only on layer updates whose count matches that slot, so rockets share
 * out the sensor work. searchTarget refreshes the nearby sensor and, while no target is held,
 * picks the nearest enemy inside the nose cone, within range and in line of sight. earlyTurn then
 * steers towards that target, and afterRangeTest re-reads the tank's boosts so criticalBlast
 * follows them.
 */
#include "Game/Units/guns/cPlayerRocketShell.h"

#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Map/cPropObject.h"
#include "Game/Units/cUnitSight.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "core/zEventUpdate.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cPlayerRocketShell, cShell)
Z_REGISTER_CLASS(cPlayerRocketShell, nullptr);

uint32_t cPlayerRocketShell::s_made = 0;

namespace {

// Farther than any candidate can be.
constexpr float kNoneFound = 100.0f;

} // namespace

cPlayerRocketShell::cPlayerRocketShell(float angle, int32_t weaponLevel)
    : cRocketShell(angle, weaponLevel, gWeaponStats.player_rocket_speed[(uint32_t)weaponLevel]),
      staggerSlot((int32_t)(s_made & (SEARCH_SLOTS - 1))),
      m_trackingSpeed(gWeaponStats.player_rocket_tracking_speed[(uint32_t)weaponLevel]) {
    ++s_made;
    fullSmoke = true;
}

// Damage and radius are read from the tables at blast time, by the rocket's level.
float cPlayerRocketShell::blastDamage() const { return gWeaponStats.player_rocket_damage[(uint32_t)level]; }
float cPlayerRocketShell::blastRadius() const { return gWeaponStats.player_rocket_radius[(uint32_t)level]; }

void cPlayerRocketShell::onWorldInitialise(zEventWorldInitialise* event) {
    // The base runs first, then the sensor is set up, so the first search happens as the rocket
    // enters the world.
    cRocketShell::onWorldInitialise(event);
    sensor.owner = this;
    sensor.radius = SEARCH_RADIUS;
    searchTarget();
}

void cPlayerRocketShell::onUpdate(zEventUpdate* event) {
    // Even a spent rocket keeps its slot.
    const zWorld2Layer* layer = getLayer();
    // For example, slot 5 searches on update counts 5, 37, 69 and so on.
    if (layer && (layer->getUpdateCount() & (int32_t)(SEARCH_SLOTS - 1)) == staggerSlot)
        searchTarget();
    cRocketShell::onUpdate(event);
}

void cPlayerRocketShell::afterRangeTest() {
    const cVorlashObject* tank = findPlayerTank();
    // A tank of another kind, or no tank, clears the boost.
    boostActive = tank && tank->isKindOf(cPlayerTank::getStaticClass()) &&
                  (static_cast<const cPlayerTank*>(tank)->powerBoostActive ||
                   static_cast<const cPlayerTank*>(tank)->multiBoostActive);
}

float cPlayerRocketShell::earlyTurn(float t, float dt) {
    // A destroyed target is dropped, so the rocket falls back to the base turn.
    if (target && target->destroyed)
        target = nullptr;
    cVorlashObject* homing = target.get();
    if (!homing)
        return cRocketShell::earlyTurn(t, dt);
    const float bearing = wrapAngle((homing->getPosition() - getPosition()).angle());
    // The turn is a share of the wrapped angle gap: a tracking speed of 4, dt of 0.02 and a gap of
    // 0.5 give 0.04.
    return m_trackingSpeed * dt * wrapAngle(bearing - getAngle());
}

bool cPlayerRocketShell::isCandidate(cVorlashObject& object) const {
    if (!object.getBody() || object.getTeam() != TEAM_ENEMY || object.isKindOf(cPropObject::getStaticClass()))
        return false;
    // Only enemies with a body count: vehicles, soldiers, units or objects marked targetable, and
    // never props.
    return object.isKindOf(cVehicleTD::getStaticClass()) || isSoldier(&object) || object.isUnit || object.targetable;
}

void cPlayerRocketShell::searchTarget() {
    // The sensor is refreshed even while a target is held.
    sensor.refresh();
    if (target)
        return;
    zVec2f best(kNoneFound, kNoneFound);
    cVorlashObject* found = nullptr;
    const zVec2f position = getPosition();
    for (const zWeakRef& entry : sensor.objects) {
        cVorlashObject* object = castToVorlashObject(entry.get());
        if (!object || !isCandidate(*object))
            continue;
        const zVec2f apart = object->getPosition() - position;
        const float off = wrapAngle(apart.angle() - getAngle());
        // off is wrapped, so targets just either side of the nose count; maxRangeSq is compared
        // with the squared distance.
        if (off < -CONE || off > CONE || apart.lengthSq() > maxRangeSq)
            continue;
        // Line of sight is tested from the rocket's own position with the player shot group.
        if (!hasLineOfSight(*this, position, *object, SIGHT_GROUP, nullptr, true))
            continue;
        // A later candidate at the same distance wins.
        if (apart.length() <= best.length()) {
            found = object;
            best = apart;
        }
    }
    // found stays null when nothing qualified, so the rocket keeps flying unguided until a later
    // slot finds something.
    target = found;
}
