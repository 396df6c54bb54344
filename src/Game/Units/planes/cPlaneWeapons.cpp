/*
 * Implements the two plane weapons. The machine gun cuts each bullet's flight to strafingRange,
 * which bends across a strafing run whose start is latched on the first shot in range and dropped
 * after an idle stretch of updates. The bomb bay drops one item per reload while a run is active,
 * starts a run over or past the target, ends it after itemsPerRun items, and re-arms after a pause
 * once the plane closes in again. Each weapon counts its cooldown down in onUpdate.
 */
#include "Game/Units/planes/cPlaneWeapons.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/cUnitSounds.h"
#include "Game/Units/cUnitTestSeam.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaProp.h"
#include "gla/cGlaSet.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>
#include <limits>

Z_DEFINE_CLASS(cWeaponPlaneMinigun, cWeapon)
Z_REGISTER_CLASS(cWeaponPlaneMinigun, nullptr);
Z_DEFINE_CLASS(cWeaponPlaneItems, cWeapon)
Z_REGISTER_CLASS(cWeaponPlaneItems, nullptr);

const zRGBA cWeaponPlaneMinigun::SWEET_SPOT_GREEN(0, 255, 0, 255);

namespace {
// Bay spread is 3 degrees less one per level; level 1 gives 2 degrees.
constexpr float kBaySpreadDegrees = 3.0f;
// The look of rifle and plane gun: level / 3 x 0.6 + 0.5.
constexpr float kLookPerLevel = 0.6f / 3.0f;
constexpr float kLookBase = 0.5f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The distance along u from the run's start to the edge of a view twice the camera's.
float viewCrossing(const zVec2f& u, const zVec2f& halfExtents) {
    // The nearer of the two axis edges wins, and an axis u has no part on counts as infinite. With
    // u = (0.6, 0.8) and half extents (10, 8), across is 20 / 0.6 = 33.3 and down is 16 / 0.8 =
    // 20, so the answer is 20.
    const float across = u.x != 0.0f ? 2.0f * halfExtents.x / std::fabs(u.x) : kInfinity;
    const float down = u.y != 0.0f ? 2.0f * halfExtents.y / std::fabs(u.y) : kInfinity;
    return std::min(across, down);
}

} // namespace

// Machine gun.

cWeaponPlaneMinigun::cWeaponPlaneMinigun() {
    reloadTime = RELOAD_TIME;
    if (cGlaSceneState* flash = m_muzzleFlash.getState())
        setLocalRect(flash->bounds);
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cWeaponPlaneMinigun, zEventUpdate>(this, &cWeaponPlaneMinigun::onUpdate)));
}

void cWeaponPlaneMinigun::setLevel(int32_t newLevel) {
    cWeapon::setLevel(newLevel);
    // Level 3 draws at 3 x 0.2 + 0.5 = 1.1 times size.
    setScale((float)level * kLookPerLevel + kLookBase);
}

float cWeaponPlaneMinigun::strafingRange(const zVec2f& target, const zVec2f& muzzle, const zVec2f& velocity) {
    const zVec2f d = target - muzzle;
    const float distance = d.length();
    // Too close gives no run geometry and latches nothing.
    if (distance < m_minStrafeDistance)
        return m_defaultRange;
    // The aim point sits back from the target along the plane's velocity, as fire passes it, by
    // leadTime seconds.
    m_aimPoint = target - velocity * leadTime;
    if (!strafeLatched) {
        strafeStart = target;
        strafeLatched = true;
    }
    const zVec2f fromStart = muzzle - strafeStart;
    const zVec2f* halfExtents = nullptr;
    const cVorlashObject* owner = getOwner();
    const zWorld2Layer* layer = owner ? owner->getLayer() : nullptr;
    if (const zWorld2Camera* camera = layer ? layer->getCamera() : nullptr)
        halfExtents = &camera->getHalfExtents();
    const float speed = velocity.length();
    // B: minStrafeDistance short of the target as seen from the muzzle.
    const zVec2f b = target - d * (m_minStrafeDistance / distance);
    const float aimGap = (m_aimPoint - b).length();
    // Undefined cases: the muzzle on the run's start, no view, the aim point on B, a still plane.
    if (!(fromStart.length() > 0.0f) || !halfExtents || !(aimGap > 0.0f) || !(speed > 0.0f))
        return m_defaultRange;
    const zVec2f u = fromStart * (1.0f / fromStart.length());
    const zVec2f q = strafeStart + u * viewCrossing(u, *halfExtents);
    // At share 0 p is q, the view-edge point; at share 1 it is B pushed the default range on along
    // the flight; in between it moves with share squared.
    const float share = (m_aimPoint - muzzle).length() / aimGap;
    const zVec2f p = q + (b - q + velocity * (m_defaultRange / speed)) * (share * share);
    const float range = (muzzle - p).length();
    return std::isfinite(range) ? range : m_defaultRange;
}

cVorlashObject* cWeaponPlaneMinigun::fire(const zVec2f& targetPosition, const zVec2f&) {
    // Marked before beginShot, so even a shot that fails keeps the run latched for this update.
    m_idleUpdates = 0;
    m_firedThisFrame = true;
    const zVec2f muzzle = getMuzzleWorldPosition();
    // The squared distance within SWEET_SPOT_TOLERANCE of the squared minimum strafe distance only
    // tints the muzzle flash green.
    const float offSweetSpot = (targetPosition - muzzle).lengthSq() - m_minStrafeDistance * m_minStrafeDistance;
    sweetSpot = std::fabs(offSweetSpot) < SWEET_SPOT_TOLERANCE;
    Shot shot;
    if (!beginShot(shot))
        return nullptr;
    const zRigidBody2* body = shot.owner->getBody();
    const zVec2f velocity = body ? body->getLinearVelocity() : zVec2f();
    const float range = strafingRange(targetPosition, shot.muzzle, velocity);
    // Any attack team other than the player's reads the enemy table, indexed by level.
    const auto& table = shot.owner->attackTeam != cVorlashObject::TEAM_PLAYER ? gWeaponStats.enemy_plane_bullet_damage
                                                                              : gWeaponStats.player_plane_bullet_damage;
    if (gLevelResources)
        unitsound::playRandom(*shot.owner, gLevelResources->planeTwinGunSounds, SOUND_PRIORITY);
    auto* bullet = new cPlaneBullet(shot.heading, table[(uint32_t)level], level);
    bullet->flightDistance = range;
    cVorlashObject* launched = launch(bullet, shot, shot.start);
    m_muzzleFlash.restart();
    return launched;
}

void cWeaponPlaneMinigun::render(zGfx2D* gfx) {
    if (!m_muzzleFlash.isPlaying())
        return;
    beginRender(gfx, false);
    m_muzzleFlash.draw(gfx, sweetSpot ? SWEET_SPOT_GREEN : getColour());
    endRender(gfx, false);
}

void cWeaponPlaneMinigun::onUpdate(zEventUpdate* event) {
    if (leadTime == 0.0f)
        if (zWorld2Obj* plane = getWorldObj())
            leadTime = planeLeadTime(*plane);
    // A run ends after more than RUN_END_UPDATES updates in a row without a shot.
    if (!m_firedThisFrame && ++m_idleUpdates > RUN_END_UPDATES)
        strafeLatched = false;
    m_firedThisFrame = false;
    m_muzzleFlash.advance();
    countDown(*event);
}

// Bomb bay.

cWeaponPlaneItems::cWeaponPlaneItems(const cGlaPropList& keys, int32_t kind) : itemKind(kind) {
    reloadTime = keys.getFloat(u"Time Between Drops");
    // With no item a run would never end and the bay would drop for ever.
    itemsPerRun = std::max(keys.getInt(u"Amount Of Items"), 1);
    registerHandlers();
}

cWeaponPlaneItems::cWeaponPlaneItems(int32_t kind) : itemKind(kind) {
    reloadTime = DEFAULT_TIME_BETWEEN_DROPS;
    itemsPerRun = 1;
    registerHandlers();
}

void cWeaponPlaneItems::registerHandlers() {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cWeaponPlaneItems, zEventUpdate>(this, &cWeaponPlaneItems::onUpdate)));
}

void cWeaponPlaneItems::setLevel(int32_t newLevel) {
    cWeapon::setLevel(newLevel);
    spread = (kBaySpreadDegrees - (float)level) * Z_DEGREES_TO_RADIANS;
}

cVorlashObject* cWeaponPlaneItems::fire(const zVec2f& targetPosition, const zVec2f& targetVelocity) {
    const cVorlashObject* owner = getOwner();
    // A bay still cooling down returns before the run bookkeeping, so m_lastDistanceSq moves only
    // on ready calls.
    if (!owner || cooldown > 0.0f)
        return nullptr;
    const float distanceSq = (owner->getPosition() - targetPosition).lengthSq();
    const float aheadSq = (owner->getPosition() - (targetPosition + targetVelocity)).lengthSq();
    // The run's reach grows by RUN_REACH_PER_ITEM per item and is compared squared.
    const float reach = (float)itemsPerRun * RUN_REACH_PER_ITEM;
    const float reachSq = reach * reach;
    if (!runFinished) {
        // Over the target, or past it and leaving, once the pause is over.
        if (!m_runActive && (reachSq > aheadSq || distanceSq > m_lastDistanceSq) && pauseTimer <= 0.0f &&
            m_lastDistanceSq != -1.0f)
            m_runActive = true;
    } else if (aheadSq > reachSq && distanceSq < m_lastDistanceSq) {
        // Away and closing in again: the next run after a pause.
        m_runActive = false;
        pauseTimer = m_pauseAfterRun;
        runFinished = false;
        m_itemsDropped = 0;
    }
    // forceDrop skips the run rules, so every ready call drops.
    if (!forceDrop && (!m_runActive || runFinished)) {
        // Only calls that drop nothing record the distance, so after a run the closing-in test
        // compares with the last distance before it.
        m_lastDistanceSq = distanceSq;
        return nullptr;
    }
    Shot shot;
    if (!beginShot(shot))
        return nullptr;
    cVorlashObject* item = makeItem(shot.heading);
    // makeItem answers null for an unknown kind, so the angle is set only on a real item.
    if (item)
        item->setAngle(shot.heading);
    cVorlashObject* launched = launch(item, shot, shot.muzzle);
    // Forced drops count too; at itemsPerRun the run stays finished until the plane pulls away and
    // closes in again.
    if (++m_itemsDropped >= itemsPerRun)
        runFinished = true;
    return launched;
}

cVorlashObject* cWeaponPlaneItems::makeItem(float heading) const {
    switch (itemKind) {
    case ITEM_BOMB:
        return createPlaneBomb(level, turnedBy(zVec2f(0.0f, -1.0f), heading));
    case ITEM_SUPPLY:
        return createSupplyDrop(level);
    case ITEM_COMMANDO:
        return createCommandoDrop(level, commandoType);
    default:
        return nullptr;
    }
}

void cWeaponPlaneItems::onUpdate(zEventUpdate* event) {
    countDown(*event);
    // The pause between runs counts down with the frame step alongside the reload.
    countDownTimer(pauseTimer, event->timeStep);
}
