/*
 * Implements thrown grenades and dynamite on top of the depth object. The constructor fixes the
 * ground velocity once, from the aim and the depth object's gravity. Each update runs the depth
 * update, then spins the look and slides the position along that velocity. Landing reaches each
 * kind through onLanded: the grenade explodes at once, while dynamite stops and sets landed, which
 * the next update reads before the depth update in order to explode it. explode places a dynamite
 * explosion on the object's team and deletes the object, and each kind takes its damage and radius
 * from the weapon stats tables by weapon level.
 */
#include "Game/Effects/projectiles/cThrownExplosive.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>

Z_DEFINE_CLASS(cGrenade, cDepthObject)
Z_REGISTER_CLASS(cGrenade, nullptr);
Z_DEFINE_CLASS(cDynamite, cDepthObject)
Z_REGISTER_CLASS(cDynamite, nullptr);

const char16_t* const cDynamite::SCENE = u"Dynamite";

namespace {
constexpr float kGrenadeMinScale = 0.00625f;
constexpr float kGrenadeScalePerHeight = 0.01f;
constexpr float kDynamiteMinScale = 0.3f;
constexpr float kDynamiteScalePerHeight = 0.08f;
const zRGBA kGrenadeShadow(0, 0, 0, 128);
const zRGBA kDynamiteShadow(0, 0, 0, 64);

// A random starting rotation for the look, as a fraction of a full turn.
float randomTurn() { return Z_TWO_PI * (float)randomInt() / 32768.0f; }

cGlaScene* dynamiteScene() {
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    return definitions ? definitions->findScene(cDynamite::SCENE) : nullptr;
}

// The scene's animation is looped at normal speed, but only when its state is animated.
zGlaAnimRenderable* loopingDynamite(cGlaScene* scene) {
    auto* animation = new zGlaAnimRenderable(scene);
    if (animation->getState() && animation->getState()->isAnimated())
        animation->play(true, 1.0f);
    return animation;
}

} // namespace

zVec2f cThrownExplosive::throwVelocityFor(const zVec2f& start, const zVec2f& target, float gravity) {
    zVec2f aim = target - start;
    const float length = std::sqrt(aim.dot(aim));
    // The test is written as !(length > 0) so that a NaN length also returns a zero velocity
    // instead of being divided by.
    if (!(length > 0.0f))
        return zVec2f();
    if (length > MAX_THROW)
        aim = aim * (MAX_THROW / length);
    else if (length < MIN_THROW)
        aim = aim * (MIN_THROW / length);
    // This is the time to rise at THROW_SPEED and fall back. With gravity -10 it is 2 x 5 / 10 = 1
    // s, so an aim 20 units away is cut to 10 units and flown at 10 units per second.
    const float flightTime = 2.0f * THROW_SPEED / -gravity;
    return aim * (1.0f / flightTime);
}

cThrownExplosive::cThrownExplosive(const zVec2f& start, const zVec2f& target, int32_t level, float minScale,
                                   float scalePerHeight)
    : weaponLevel(level), spinDirection(randomInt() % 2 == 0 ? 1 : -1) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cThrownExplosive, zEventUpdate>(this, &cThrownExplosive::onUpdateThrown)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cThrownExplosive, zEventWorldInitialise>(
        this, &cThrownExplosive::onWorldInitialiseThrown)));
    baseScale = minScale;
    scalePerHeightSq = scalePerHeight;
    shadowFactorX = SHADOW_FACTOR_X;
    shadowFactorY = SHADOW_FACTOR_Y;
    height = 0.0f;
    groundHeight = 0.0f;
    verticalSpeed = THROW_SPEED;
    setTransform(start, 0.0f);
    // gravity is the depth object's member, read here after the base constructor has run.
    throwVelocity = throwVelocityFor(start, target, gravity);
}

void cThrownExplosive::onWorldInitialiseThrown(zEventWorldInitialise* event) { cDepthObject::onWorldInitialise(event); }

void cThrownExplosive::onUpdateThrown(zEventUpdate* event) {
    // Landed in an earlier update: the landing update itself does not explode.
    const bool landedBefore = explodesAfterLanding();
    // The depth update can land the object. A grenade's onLanded explodes and deletes it inside
    // this call, which is why the deleted check follows.
    cDepthObject::onUpdate(event);
    if (isDeleted())
        return;
    if (landedBefore) {
        explodeNow();
        return;
    }
    const float dt = event->timeStep;
    if (zRenderable2* look = activeSprite()) {
        // With dt 0.5 the look turns by pi/4 in the spin direction. A spin direction of 0 leaves
        // the look still.
        look->setRotation(look->getRotation() + (float)spinDirection * SPIN_RATE * dt);
        look->markChanged();
    }
    // The angle is kept. After dynamite lands, its zeroed velocity holds it in place.
    setTransform(getPosition() + throwVelocity * dt, getAngle());
}

void cThrownExplosive::explode(float damage, float radius) {
    if (isDeleted())
        return;
    // Without a layer no explosion is made, but the object is still deleted.
    if (zWorld2Layer* layer = getLayer()) {
        auto* explosion = new cExplosionDynamite(damage, radius);
        explosion->setTeam(getTeam());
        explosion->setPosition(getPosition());
        layer->addObject(explosion);
    }
    deleteObject();
}

cGrenade::cGrenade(const zVec2f& start, const zVec2f& target, int32_t level)
    : cThrownExplosive(start, target, level, kGrenadeMinScale, kGrenadeScalePerHeight) {
    zSprite* picture = gLevelResources ? gLevelResources->grenadeSprite : nullptr;
    auto* look = new zRenderableSprite(picture);
    look->setScale(LOOK_SCALE);
    look->setSortLayer(LOOK_SORT_LAYER);
    look->setRotation(randomTurn());
    auto* dark = new zRenderableSprite(picture);
    dark->setColour(kGrenadeShadow);
    dark->setSortLayer(SHADOW_SORT_LAYER);
    // The shadow starts at the minimum scale, which the base constructor stored as baseScale.
    dark->setScale(baseScale);
    addComponent(look);
    addComponent(dark);
    sprite = look;
    shadow = dark;
}

void cGrenade::explodeNow() {
    // The weapon level is the index into the grenade damage and radius tables.
    const uint32_t level = (uint32_t)weaponLevel;
    explode(gWeaponStats.enemy_grenade_damage[level], gWeaponStats.enemy_grenade_radius[level]);
}

cDynamite::cDynamite(const zVec2f& start, const zVec2f& target, int32_t level)
    : cThrownExplosive(start, target, level, kDynamiteMinScale, kDynamiteScalePerHeight) {
    cGlaScene* scene = dynamiteScene();
    // The look and the shadow are two separate animations of the same scene, each looping on its
    // own.
    zGlaAnimRenderable* look = loopingDynamite(scene);
    look->setSortLayer(LOOK_SORT_LAYER);
    look->setRotation(randomTurn());
    zGlaAnimRenderable* dark = loopingDynamite(scene);
    dark->setColour(kDynamiteShadow);
    dark->setSortLayer(SHADOW_SORT_LAYER);
    dark->setScale(baseScale);
    addComponent(look);
    addComponent(dark);
    secondSprite = look;
    secondShadow = dark;
}

void cDynamite::onLanded() {
    landed = true;
    // Zeroing the drift, the throw velocity and the spin keeps the stick still on the ground for
    // the update it waits before exploding.
    driftVelocity = zVec2f();
    throwVelocity = zVec2f();
    spinDirection = 0;
}

void cDynamite::explodeNow() {
    const uint32_t level = (uint32_t)weaponLevel;
    // The weapon level is the index into the dynamite damage and radius tables.
    explode(gWeaponStats.enemy_dynamite_damage[level], gWeaponStats.enemy_dynamite_radius[level]);
}
