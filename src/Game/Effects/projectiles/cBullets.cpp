/*
 * Moves each bullet itself on every update and settles its hits. cBullet holds the shared parts:
 * the velocity from angle and speed, the trail, the ray cast in the side's collision group and the
 * hit rules that send damage and alerts and place puffs and ricochet sparks. cStraightBullet flies
 * rifle and enemy machine-gun shots to a hit or the end of their life. The player's machine-gun
 * bullet adds a check from the gun on world entry, two side-by-side rays and soldier piercing. The
 * plane bullet casts no ray and strikes the ground once its distance is flown. Effects go to the
 * bullet's layer, or are deleted if it has none.
 */
#include "Game/Effects/projectiles/cBullets.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cPlayerWeaponBoosts.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/explosions/cCriticalSpark.h"
#include "Game/Effects/explosions/cExplosionSound.h"
#include "Game/Effects/projectiles/cBulletEffects.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "render/zRenderEnums.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsRayCast2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zStretchedSprite.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cRifleBullet, cVorlashObject)
Z_REGISTER_CLASS(cRifleBullet, nullptr);
Z_DEFINE_CLASS(cMiniGunBullet, cVorlashObject)
Z_REGISTER_CLASS(cMiniGunBullet, nullptr);
Z_DEFINE_CLASS(cPlayerMiniGunBullet, cVorlashObject)
Z_REGISTER_CLASS(cPlayerMiniGunBullet, nullptr);
Z_DEFINE_CLASS(cPlaneBullet, cVorlashObject)
Z_REGISTER_CLASS(cPlaneBullet, nullptr);

namespace {

// Null until installSoldierTest is called, so isSoldier answers false for everything before then.
cSoldierTest s_soldierTest = nullptr;

} // namespace

void installSoldierTest(cSoldierTest test) { s_soldierTest = test; }

// False for a null object as well as before a test is installed.
bool isSoldier(const zObject* object) { return object && s_soldierTest && s_soldierTest(*object); }

namespace {

const zRGBA kWhite(255, 255, 255, 255);

// Trail widths grow by this per weapon level.
constexpr float kTrailWidth = 0.1f;
constexpr float kTrailWidthPerLevel = 0.025f;
constexpr float kPlaneTrailWidth = 0.15f;
constexpr float kPlaneTrailWidthPerLevel = 0.05f;

// Takes its argument by value, so the caller's vector is untouched; it serves the damage direction
// and ricochet paths.
zVec2f unit(zVec2f v) {
    v.normaliseSafe();
    return v;
}

zVec2f alongAngle(float angle, float speed) {
    // Angle 0 with speed 40 gives (0, -40); other angles turn that vector.
    zVec2f velocity(0.0f, -speed);
    velocity.rotate(angle);
    return velocity;
}

// Level 0 gives 0.1 and level 2 gives 0.15.
float trailWidthFor(int32_t level) { return kTrailWidth + kTrailWidthPerLevel * (float)level; }

} // namespace

// ---- What every bullet shares ----------------------------------------------------

cBullet::cBullet(float angle, float speed, float amount, float trailWidth, float trailLength, const zRGBA& head,
                 bool trailOnLayer)
    : velocity(alongAngle(angle, speed)), damage(amount), m_trail(new zTracerSprite(trailWidth, trailLength)) {
    setAngle(angle);
    const cSpriteList* trails = gLevelResources ? &gLevelResources->fireTrailSprites : nullptr;
    // With no resources or an empty list the trail has no sprite.
    m_trail->setSprite(trails && !trails->empty() ? trails->front() : nullptr);
    m_trail->setBlendMode(BLEND_MODE_ADDITIVE);
    m_trail->setColours(head, zRGBA(255, 255, 255, 0));
    // Only bullets that ask for it get sort layer 34; the plane bullet keeps the trail's default.
    if (trailOnLayer)
        m_trail->setSortLayer(TRAIL_LAYER);
    addComponent(m_trail);
}

int32_t cBullet::rayGroup() const {
    // The player's team casts in its own projectile group and every other team in the other one.
    return getTeam() == TEAM_PLAYER ? GROUP_PROJECTILE_TEAM0 : GROUP_PROJECTILE_OTHER;
}

bool cBullet::cast(const zVec2f& from, const zVec2f& to, RayHit& hit) const {
    zWorld2Layer* layer = getLayer();
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    // A zero-length segment, or a bullet with no layer or physics, counts as no hit.
    if (!physics || from == to)
        return false;
    zPhysicsRayCast2 ray;
    ray.physics = physics;
    ray.group = rayGroup();
    if (!ray.castExcluding(from, to) || !ray.hitShape)
        return false;
    hit.shape = ray.hitShape;
    // The hit object stays null when the struck shape has no body.
    hit.object = ray.hitShape->getBody() ? ray.hitShape->getBody()->getWorldObj() : nullptr;
    hit.point = ray.hitPoint;
    hit.normal = ray.hitNormal;
    return true;
}

void cBullet::place(cVorlashObject* effect, const zVec2f& at) {
    effect->setPosition(at);
    // With no layer to add it to, the effect is deleted here, so callers never delete it
    // themselves.
    if (zWorld2Layer* layer = getLayer())
        layer->addObject(effect);
    else
        delete effect;
}

void cBullet::strike(cVorlashObject* object, const zVec2f& point, int32_t flags) {
    // The damage carries the bullet's unit direction and the hit point.
    cEventTakeDamage hit(damage, unit(velocity), point, 0.0f, 0.0f, cEventTakeDamage::KIND_BULLET, flags);
    object->sendEvent(&hit);
    // The alert goes out only while the owner still exists.
    if (zWorld2Obj* source = owner.get()) {
        cEventAlertToEnemy alert(source);
        object->sendEvent(&alert);
    }
}

void cBullet::ricochet(const zVec2f& point, const zVec2f& normal, bool thick) {
    // Mirrors the velocity about the surface as v - 2(v·n)n: velocity (10, 0) against normal (-1,
    // 0) gives (-10, 0). It is then turned by up to 20 degrees either way.
    zVec2f away = unit(velocity - normal * (2.0f * velocity.dot(normal)));
    away.rotate(randomRange(-RICOCHET_SPREAD, RICOCHET_SPREAD));
    place(new cBulletHit(away, thick), point);
}

cBullet::HitKind cBullet::applyHit(const RayHit& hit, bool puffOnOwnSide, bool forceCritical) {
    cVorlashObject* struck = castToVorlashObject(hit.object);
    if (!struck)
        return HitKind::QUIET;
    // Puffs only when asked and only on objects of the bullet's own team; no damage is dealt then.
    if (puffOnOwnSide && struck->getTeam() == getTeam()) {
        place(new cBulletPuff(), hit.point);
        return HitKind::PUFF;
    }
    // The reversed normal points into the struck shape. Testing it against the body's sector for
    // the shape's tag decides a weak side, which makes the hit critical and the ricochet trail
    // thick.
    const bool weak = isDirectionInSector(-hit.normal, hit.shape->getBody(), hit.shape->tag);
    const int32_t flags = cEventTakeDamage::FLAG_DIRECT_HIT | (weak || forceCritical ? cEventTakeDamage::FLAG_CRITICAL : 0);
    strike(struck, hit.point, flags);
    if (!isSoldier(struck))
        ricochet(hit.point, hit.normal, weak);
    return HitKind::DAMAGE;
}

// ---- Rifle and enemy machine gun ----------------------------------------------------

cStraightBullet::cStraightBullet(float angle, float speed, float amount, const zRGBA& head, float life,
                                 bool puffOnOwnSide, int32_t level)
    : cBullet(angle, speed, amount, trailWidthFor(level), TRAIL_LENGTH, head, true), m_life(life),
      m_puffOnOwnSide(puffOnOwnSide) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cStraightBullet, zEventUpdate>(this, &cStraightBullet::onUpdate)));
}

void cStraightBullet::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    const float dt = event->timeStep;
    zVec2f next = getPosition() + velocity * dt;
    RayHit hit;
    // The ray covers exactly the segment flown this update.
    const bool spent = cast(getPosition(), next, hit);
    if (spent) {
        // On any hit, whatever applyHit returns, the bullet stops at the hit point and is deleted
        // below.
        next = hit.point;
        applyHit(hit, m_puffOnOwnSide, false);
    }
    setPosition(next);
    age += dt;
    if (age >= m_life || spent)
        deleteObject();
}

// Speed and damage come from the enemy rifle tables by level; the trail head's alpha grows with
// level, 64 at level 0 and 128 at level 2.
cRifleBullet::cRifleBullet(float angle, int32_t level)
    : cStraightBullet(angle, gWeaponStats.enemy_rifle_speed[(uint32_t)level],
                      gWeaponStats.enemy_rifle_damage[(uint32_t)level],
                      zRGBA(255, 255, 0, (uint8_t)(64 + 32 * level)), LIFE, false, level) {}

// Unlike the rifle's, these bullets puff instead of damaging when they meet their own side.
cMiniGunBullet::cMiniGunBullet(float angle, int32_t level)
    : cStraightBullet(angle, gWeaponStats.enemy_minigun_speed[(uint32_t)level],
                      gWeaponStats.enemy_minigun_damage[(uint32_t)level], kWhite, LIFE, true, level) {}

// ---- The player's machine gun ------------------------------------------------------

cPlayerMiniGunBullet::cPlayerMiniGunBullet(float angle, int32_t level, float originX, float originY)
    : cBullet(angle, gWeaponStats.player_minigun_speed[(uint32_t)level],
              gWeaponStats.player_minigun_damage[(uint32_t)level], trailWidthFor(level), TRAIL_LENGTH, kWhite, true),
      m_origin(originX, originY), m_sideOffset(SIDE_OFFSET, 0.0f) {
    // The side offset starts as (0.1875, 0) and is turned by the firing angle, so the two rays run
    // parallel to the path, one on each side.
    m_sideOffset.rotate(angle);
    registerEventHandler(addEventHandler(new zEventHandlerT<cPlayerMiniGunBullet, zEventWorldInitialise>(
        this, &cPlayerMiniGunBullet::onWorldInitialise)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cPlayerMiniGunBullet, zEventUpdate>(this, &cPlayerMiniGunBullet::onUpdate)));
}

void cPlayerMiniGunBullet::onWorldInitialise(zEventWorldInitialise*) {
    // Read on entry so the gun check below can be critical.
    m_boostActive = isPlayerWeaponBoostRunning();
    RayHit hit;
    // Casts from the gun's origin to the spawn position, catching anything between the two before
    // the first flight step; a hit on something that is not a game object leaves the bullet
    // flying.
    if (!cast(m_origin, getPosition(), hit))
        return;
    cVorlashObject* struck = castToVorlashObject(hit.object);
    if (!struck)
        return;
    int32_t flags = cEventTakeDamage::FLAG_DIRECT_HIT;
    if (m_boostActive) {
        place(new cCriticalSparkSmall(), getPosition());
        // A running boost adds the critical flag and leaves a small spark at the bullet.
        flags |= cEventTakeDamage::FLAG_CRITICAL;
    }
    strike(struck, hit.point, flags);
    // A hit in the gun check deals damage without puff or ricochet and ends the bullet at once.
    deleteObject();
}

void cPlayerMiniGunBullet::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    const float dt = event->timeStep;
    // Read again every update, so a boost that starts or stops mid-flight changes later hits and
    // the end spark.
    m_boostActive = isPlayerWeaponBoostRunning();
    const zVec2f position = getPosition();
    zVec2f next = position + velocity * dt;
    RayHit hit;
    // The second ray is cast only when the first misses, so hit always describes the ray that
    // struck.
    bool spent = cast(position + m_sideOffset, next + m_sideOffset, hit) ||
                 cast(position - m_sideOffset, next - m_sideOffset, hit);
    if (spent) {
        next = hit.point;
        const HitKind kind = applyHit(hit, true, m_boostActive);
        // Only a damaging hit on a soldier pushes him and may be pierced.
        if (kind == HitKind::DAMAGE && isSoldier(hit.object)) {
            if (zRigidBody2* body = hit.object->getBody()) {
                // A push of 100 along the same direction alongAngle gives the velocity, applied at
                // the soldier's position.
                zVec2f push(0.0f, -PUSH);
                push.rotate(getAngle());
                body->applyForce(push, hit.object->getPosition());
            }
            ++m_pierceCount;
            // With PIERCE 1 the first soldier is passed (count 1) and the second stops the bullet
            // (count 2). A passed bullet takes its full step past the soldier instead of stopping
            // at the hit point.
            if (m_pierceCount <= PIERCE) {
                spent = false;
                next = position + velocity * dt;
            }
        }
    }
    setPosition(next);
    age += dt;
    // end, not deleteObject, so a running boost leaves its spark where the bullet stops.
    if (age >= LIFE || spent)
        end();
}

void cPlayerMiniGunBullet::end() {
    if (m_boostActive)
        place(new cCriticalSparkSmall(), getPosition());
    deleteObject();
}

// ---- The plane's gun -----------------------------------------------------------------

cPlaneBullet::cPlaneBullet(float angle, float amount, int32_t level)
    : cBullet(angle, SPEED, amount, kPlaneTrailWidth + kPlaneTrailWidthPerLevel * (float)level, PLANE_TRAIL_LENGTH,
              zRGBA(255, 255, 0, 128), false) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPlaneBullet, zEventUpdate>(this, &cPlaneBullet::onUpdate)));
}

void cPlaneBullet::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    const float dt = event->timeStep;
    const zVec2f next = getPosition() + velocity * dt;
    // Distance grows by speed times step: at 60 per second and a 1/60 s step it gains 1 per
    // update, reaching the default 20 after about 20 updates.
    m_travelled += velocity.length() * dt;
    if (m_travelled < flightDistance) {
        setPosition(next);
        return;
    }
    // The strike point is the position reached this update, which may lie a little beyond
    // flightDistance.
    strikeGround(next);
    setPosition(next);
    deleteObject();
}

void cPlaneBullet::strikeGround(const zVec2f& at) {
    // The ground-hit sound plays at a random pitch, picked from the level's list.
    const float pitch = explosionsound::randomPitch();
    playSound(randomElement(explosionsound::levelList(&cLevelResources::planeGunGroundPairSounds)),
              explosionsound::kPriority, 1.0f, pitch, true);
    auto* burst = new cBulletHittingGround();
    // The direction is set before the burst is placed, so it is ready when the burst emits on
    // world entry.
    burst->setDirection(velocity.x, velocity.y);
    place(burst, at);

    zWorld2Layer* layer = getLayer();
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    if (!physics)
        return;
    std::vector<zWorld2Obj*> found;
    // A 2 x 2 box centred on the strike point.
    physics->queryObjectsVector(at.x - STRIKE_HALF_SIZE, at.y - STRIKE_HALF_SIZE, at.x + STRIKE_HALF_SIZE,
                                at.y + STRIKE_HALF_SIZE, found);
    // Targets are held as weak references first, so an object gone by its turn comes back null and
    // is skipped.
    std::vector<zWeakRefT<cVorlashObject>> struck;
    // The bullet itself is left out.
    for (zWorld2Obj* object : found)
        if (object != this)
            if (cVorlashObject* game = castToVorlashObject(object))
                struck.emplace_back(game);
    for (const zWeakRefT<cVorlashObject>& ref : struck) {
        cVorlashObject* object = ref.get();
        if (!object)
            continue;
        strike(object, at, cEventTakeDamage::FLAG_DIRECT_HIT);
        // The box query gives no surface normal, so the ricochet leaves along the direction from
        // the strike point to the object's position.
        if (!isSoldier(object))
            ricochet(at, unit(object->getPosition() - at), false);
    }
}
