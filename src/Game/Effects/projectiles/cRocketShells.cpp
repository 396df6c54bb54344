/*
 * Builds two rocket projectiles on cRocketBase, which launches them, owns their smoke particle
 * system and handles the blast. On explode the base hides every look but the smoke, deactivates
 * the body and marks the rocket finished. Later updates go through lingers, which keeps the object
 * until its smoke has faded and then deletes it. The enemy rocket measures how far it has flown,
 * wobbles early, then curls to one side, trails smoke and flame, and explodes by itself at the end
 * of its range. The bazooka shell's update only emits smoke, behind a fire tracer sized by level.
 */
#include "Game/Effects/projectiles/cRocketShells.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/cEffectQuality.h"
#include "Game/Effects/explosions/cExplosionShell.h"
#include "Game/Effects/explosions/cExplosionSound.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zStretchedSprite.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cRocketShell, cShell)
Z_REGISTER_CLASS(cRocketShell, nullptr);
Z_DEFINE_CLASS(cBazookaShell, cShell)
Z_REGISTER_CLASS(cBazookaShell, nullptr);

namespace {
constexpr int32_t kSmokeLayer = 26;
constexpr int32_t kSpriteLayer = 35;

const cSpriteList& spritesOf(cSpriteList cLevelResources::*list) {
    static const cSpriteList none;
    return gLevelResources ? gLevelResources->*list : none;
}

zSprite* entryOf(const cSpriteList& list, int32_t index) {
    if (list.empty())
        return nullptr;
    return list[(size_t)std::clamp(index, 0, (int32_t)list.size() - 1)];
}

zRenderableSprite* rocketSprite(zSprite* sprite, int32_t layer) {
    auto* renderable = new zRenderableSprite(sprite);
    renderable->setScale(cShell::PIXEL, cShell::PIXEL);
    renderable->setSortLayer(layer);
    return renderable;
}

// (0.7, 0.7) in the world, in the frame of an object turned by the angle.
zVec2f shadowOffsetAt(float angle) {
    zVec2f offset(cRocketShell::SHADOW_OFFSET, cRocketShell::SHADOW_OFFSET);
    // Rotating by minus the angle undoes the object's own turn, so the shadow keeps one world
    // offset for any heading.
    offset.rotate(-angle);
    return offset;
}

// A copy of the particle, black fading from the alpha, shifted down-right.
void shadowOf(zParticleSystem& system, const zParticle& particle, uint8_t alpha, const zVec2f& at) {
    zParticle* shadow = system.spawnParticle();
    if (!shadow)
        return;
    shadow->copySettings(particle);
    // Cleared so none of the copied colour keys carry over; only the black start and end colours
    // remain.
    shadow->colourKeys.clear();
    shadow->layer = kSmokeLayer;
    shadow->startColour = zRGBA(0, 0, 0, alpha);
    shadow->endColour = zRGBA(0, 0, 0, 0);
    shadow->position = at;
    shadow->start(0);
}

struct BazookaTrail {
    float width, length;
    uint8_t headAlpha;
};
// Levels 0-2; level 3 shows the level-2 trail.
constexpr BazookaTrail kBazookaTrails[] = {{0.2f, 0.5f, 128}, {0.3f, 1.0f, 200}, {0.4f, 2.0f, 255}};

const BazookaTrail& bazookaTrailFor(int32_t level) {
    // Clamps to the three entries: level -1 takes entry 0, and every level from 2 up takes entry
    // 2.
    return kBazookaTrails[std::clamp(level, 0, (int32_t)(sizeof(kBazookaTrails) / sizeof(kBazookaTrails[0])) - 1)];
}

} // namespace

// ---- Both rockets ------------------------------------------------------------

cRocketBase::cRocketBase(float angle, int32_t weaponLevel, float speed, int32_t smokeCapacity)
    : cShell(weaponLevel), m_smoke(new zRenderableParticleSystem(smokeCapacity)) {
    launch(angle, speed);
    // World space leaves the smoke where it was emitted, so it stays behind as the rocket moves
    // on.
    m_smoke->setWorldSpace(true);
    m_smoke->setSortLayer(kSmokeLayer);
}

bool cRocketBase::emitsThisUpdate() const {
    const zWorld2Layer* layer = getLayer();
    // Desktop quality emits on every update; otherwise only on even layer update counts, and never
    // without a layer.
    return effectsOnDesktop() || (layer && layer->getUpdateCount() % 2 == 0);
}

// Returns true once the rocket has exploded, telling onUpdate to skip everything else. The object
// is deleted on the first such update that finds no live smoke, and the isDeleted check stops
// repeated deletes.
bool cRocketBase::lingers() {
    if (!finished)
        return false;
    if (!isDeleted() && m_smoke->getSystem()->getLiveCount() == 0)
        deleteObject();
    return true;
}

void cRocketBase::explode(zWorld2Obj* struck, const zVec2f& point, const zVec2f& direction) {
    auto* explosion = new cExplosionShell(blastDamage(), blastRadius(), blastSize());
    explosion->critical = criticalBlast();
    explosionsound::spawnBlast(*this, explosionsound::levelList(&cLevelResources::bazookaExplosionSounds), 1.0f);
    setOff(explosion, struck, point, direction);
    // Only the smoke system stays visible, so the trail fades out in place after the blast while
    // the rocket's other looks vanish.
    for (zRenderable2* renderable : getRenderables())
        if (renderable != m_smoke)
            renderable->setVisible(false);
    // The body is kept but set inactive, since the object lives on until lingers deletes it.
    if (zRigidBody2* body = getBody())
        body->setActive(false);
    // Unlike the cannon shells, the rocket is not deleted here; finished hands it over to lingers.
    finished = true;
}

// ---- The enemy rocket --------------------------------------------------------

cRocketShell::cRocketShell(float angle, int32_t weaponLevel)
    : cRocketShell(angle, weaponLevel, gWeaponStats.enemy_rocket_speed[(uint32_t)weaponLevel]) {}

cRocketShell::cRocketShell(float angle, int32_t weaponLevel, float speed)
    : cRocketBase(angle, weaponLevel, speed, SMOKE_CAPACITY) {
    zSprite* sprite = gLevelResources ? gLevelResources->rocketSprite : nullptr;
    addComponent(rocketSprite(sprite, kSpriteLayer));
    // The shadow is the same sprite in black at alpha 96 on the smoke layer; onUpdate re-aims its
    // offset as the rocket turns.
    m_shadow = rocketSprite(sprite, kSmokeLayer);
    m_shadow->setColour(zRGBA(0, 0, 0, 96));
    const zVec2f offset = shadowOffsetAt(angle);
    m_shadow->setOffset(offset.x, offset.y);
    addComponent(m_shadow);
    addComponent(getSmoke());
    maxRangeSq = RANGE_SQ;
    // A random phase and a rate of 1.5 plus a unit value give each rocket its own wobble.
    m_wobblePhase = randomFloat(Z_TWO_PI);
    m_wobbleRate = 1.5f + randomUnit();
}

float cRocketShell::blastDamage() const { return gWeaponStats.enemy_rocket_damage[(uint32_t)level]; }
float cRocketShell::blastRadius() const { return gWeaponStats.enemy_rocket_radius[(uint32_t)level]; }

void cRocketShell::onWorldInitialise(zEventWorldInitialise*) {
    // Distance flown and the later veer are both measured from the position at world start, not at
    // construction.
    startPoint = m_prevPosition = getPosition();
    m_initialAngle = getAngle();
}

void cRocketShell::onUpdate(zEventUpdate* event) {
    if (lingers())
        return;
    testRange();
    afterRangeTest();
    if (finished)
        return;
    const zVec2f position = getPosition();
    m_travelled += (position - m_prevPosition).length();
    // t is the travelled fraction of the range, squared: with maxRangeSq 400, 10 units travelled
    // give t = 100 / 400 = 0.25, and t passes 1 only beyond 20 units.
    const float t = m_travelled * m_travelled / maxRangeSq;
    steer(t, event->timeStep);
    const zVec2f offset = shadowOffsetAt(getAngle());
    // The offset is reset only when the turn has actually moved it.
    if (offset != m_shadow->getOffset())
        m_shadow->setOffset(offset.x, offset.y);
    // Flames come only during the early phase; smoke comes for the whole flight, on updates that
    // emit.
    if (emitsThisUpdate())
        trail(t <= EARLY_PHASE);
    m_prevPosition = position;
    // At the end of its range the rocket explodes by itself, with no struck object, along its
    // current velocity.
    if (t > 1.0f) {
        zRigidBody2* body = getBody();
        explode(nullptr, position, body ? body->getLinearVelocity() : zVec2f());
    }
}

float cRocketShell::earlyTurn(float t, float) {
    // A sine of the distance flown whose size grows with t: with rate 2 at t = 0.25 the amplitude
    // is 0.1 × 2 × 0.4 = 0.08 radians per update. The time step is unused.
    return std::sin(m_wobbleRate * m_travelled + m_wobblePhase) * 0.1f * m_wobbleRate * (1.6f * t);
}

void cRocketShell::steer(float t, float dt) {
    zRigidBody2* body = getBody();
    if (!body)
        return;
    zVec2f velocity = body->getLinearVelocity();
    if (t <= EARLY_PHASE) {
        velocity.rotate(earlyTurn(t, dt));
    } else {
        // m_veer is picked once, on the first update past the early phase, and then applied on
        // every update, so the rocket curls steadily one way.
        if (m_veer == 0.0f) {
            // The veer takes the sign of the wrapped angle between the launch heading and the line
            // back to the start point; its size is 0.5 to 5 degrees.
            const float drift = wrapAngle((startPoint - getPosition()).angle() - m_initialAngle);
            const float turn = randomRange(0.5f, 5.0f) * Z_DEGREES_TO_RADIANS;
            m_veer = drift > 0.0f ? turn : -turn;
        }
        velocity.rotate(m_veer);
    }
    body->setLinearVelocity(velocity);
    // The angular velocity is the wrapped gap between travel direction and nose angle times
    // NOSE_FOLLOW, so the nose turns toward where the rocket is going.
    body->setAngularVelocity(wrapAngle(velocity.angle() - getAngle()) * NOSE_FOLLOW);
}

void cRocketShell::trail(bool withFlame) {
    zParticleSystem& system = *getSmoke()->getSystem();
    const bool desktop = effectsOnDesktop();
    const float angle = getAngle();
    const zRigidBody2* body = getBody();
    // back is the unit reverse of the velocity. When the rocket isn't moving, normaliseSafe fails
    // and the smoke gets no velocity of its own.
    zVec2f back = body ? -body->getLinearVelocity() : zVec2f();
    const bool hasBack = back.normaliseSafe();
    // The nose direction for this angle; each emission sits 0.22 behind it.
    const zVec2f facing(std::sin(angle), -std::cos(angle));
    const zVec2f at = getPosition() - facing * 0.22f;

    zParticle* smoke = system.spawnParticle();
    if (smoke) {
        smoke->sprite = randomElement(spritesOf(&cLevelResources::smokeSprites));
        smoke->position = at;
        // Smoke lasts 0.5 s with full smoke or desktop quality, and 0.25 s otherwise.
        smoke->ageRate = 1.0f / (fullSmoke || desktop ? 0.5f : 0.25f);
        smoke->startColour = zRGBA(210, 210, 210, 192);
        const uint8_t grey = (uint8_t)(189.0f + 21.0f * randomUnit());
        smoke->endColour = zRGBA(grey, grey, grey, 0);
        smoke->startSize = smoke->endSize = zVec2f(0.3f, 0.8f);
        smoke->rotation = angle;
        smoke->layer = 25;
        if (hasBack) {
            smoke->velocity = back * 0.5f;
            smoke->drag = 0.0f;
        }
        smoke->start(0);
        // The shadow comes with full smoke or any quality but reduced, at a fixed world offset
        // since the particles are in world space.
        if (fullSmoke || !effectsReduced())
            shadowOf(system, *smoke, 96, at + zVec2f(SHADOW_OFFSET, SHADOW_OFFSET));
    }
    if (!withFlame)
        return;
    zParticle* flame = system.spawnParticle();
    if (!flame)
        return;
    flame->sprite = randomElement(spritesOf(&cLevelResources::flameTrailSprites));
    flame->position = at;
    // The flame lasts 0.25 s on desktop and 0.15 s otherwise; heat 200 gives the end colour (200,
    // 100, 0, 0), an orange fading out.
    flame->ageRate = 1.0f / (desktop ? 0.25f : 0.15f);
    flame->startColour = zRGBA(210, 210, 210, 192);
    const uint8_t heat = (uint8_t)(int32_t)randomRange(189.0f, 210.0f);
    flame->endColour = zRGBA(heat, (uint8_t)(heat / 2), 0, 0);
    flame->startSize = zVec2f(0.4f, 0.9f);
    flame->endSize = zVec2f(0.0f, 0.9f);
    flame->rotation = angle;
    flame->layer = 24;
    flame->blendMode = BLEND_MODE_ADDITIVE;
    flame->start(0);
}

// ---- The bazooka rocket ------------------------------------------------------

cBazookaShell::cBazookaShell(float angle, int32_t weaponLevel)
    : cRocketBase(angle, weaponLevel, gWeaponStats.enemy_bazooka_speed[(uint32_t)weaponLevel], SMOKE_CAPACITY) {
    // The bazooka's look comes from the shell sprite list by level, clamped by entryOf.
    zSprite* sprite = entryOf(spritesOf(&cLevelResources::shellSprites), weaponLevel);
    addComponent(rocketSprite(sprite, kSpriteLayer));
    // Its shadow sits on layer 25 at alpha 128 and, unlike the enemy rocket's, is placed only here
    // and never re-aimed.
    zRenderableSprite* shadow = rocketSprite(sprite, 25);
    shadow->setColour(zRGBA(0, 0, 0, 128));
    const zVec2f offset = shadowOffsetAt(angle);
    shadow->setOffset(offset.x, offset.y);
    addComponent(shadow);
    addComponent(getSmoke());
    // Trail width, length and head alpha come by level: level 1 gives width 0.3, length 1.0 and
    // head alpha 200, fading to 0.
    const BazookaTrail& look = bazookaTrailFor(weaponLevel);
    m_trail = new zTracerSprite(look.width, look.length);
    m_trail->setSprite(entryOf(spritesOf(&cLevelResources::fireTrailSprites), 0));
    m_trail->setColours(zRGBA(255, 255, 255, look.headAlpha), zRGBA(255, 255, 255, 0));
    m_trail->setBlendMode(BLEND_MODE_ADDITIVE);
    m_trail->setSortLayer(36);
    addComponent(m_trail);
}

float cBazookaShell::blastDamage() const { return gWeaponStats.enemy_bazooka_damage[(uint32_t)level]; }
float cBazookaShell::blastRadius() const { return gWeaponStats.enemy_bazooka_radius[(uint32_t)level]; }

void cBazookaShell::onUpdate(zEventUpdate*) {
    if (lingers())
        return;
    testRange();
    // Once finished, or on an update that doesn't emit, the update stops here, so no smoke comes.
    if (finished || !emitsThisUpdate())
        return;
    const zRigidBody2* body = getBody();
    zVec2f along = body ? body->getLinearVelocity() : zVec2f();
    const bool moving = along.normaliseSafe();
    const zVec2f side(-along.y, along.x);
    zParticleSystem& system = *getSmoke()->getSystem();
    zParticle* smoke = system.spawnParticle();
    if (!smoke)
        return;
    smoke->sprite = randomElement(spritesOf(&cLevelResources::smokeSprites));
    // Each puff starts 0.5 behind along the travel direction; with no motion, along is zero and
    // the puff starts on the rocket.
    smoke->position = getPosition() - along * 0.5f;
    if (moving) {
        // Sideways speed is up to 1.5 either way, since the random -2..2 is scaled by 0.75.
        smoke->velocity = side * (randomRange(-2.0f, 2.0f) * 0.75f);
        smoke->drag = 0.99f;
    }
    smoke->ageRate = 1.0f / 0.6f;
    const uint8_t grey = (uint8_t)(176.4f + 19.6f * randomUnit());
    smoke->startColour = zRGBA(196, 196, 196, 192);
    smoke->endColour = zRGBA(grey, grey, grey, 0);
    smoke->startSize = zVec2f(1.4f, 0.8f);
    smoke->endSize = zVec2f(3.0f, 3.0f);
    smoke->rotation = moving ? side.angle() : 0.0f;
    smoke->layer = 25;
    smoke->start(0);
    // The shadow uses alpha 128 and sits 0.7 right and 0.7 down of the puff in world space.
    shadowOf(system, *smoke, 128, smoke->position + zVec2f(0.7f, 0.7f));
}
