// The vehicle's per-frame update: regeneration, engine sound, the last safe
// position, the movement step toward the drive command, track scrolling and
// the dust behind a moving vehicle.

#include "Game/Units/vehicles/cVehicleTD.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/settings/cWorldScale.h"
#include "Game/Map/cMapControl.h"
#include "Game/Units/cUnitMath.h"
#include "audio/zSoundSource.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRGBA.h"
#include "core/math/zRandom.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zParticleSystem.h"
#include "gla/cGlaControllerPolyTextured.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>

namespace {

// Each step closes this share of the gap to the wanted speed, turn rate and velocities.
constexpr float kSpeedEasing = 0.1f;
constexpr float kTurnEasing = 0.5f;
constexpr float kVelocityCorrection = 0.2f;
constexpr float kSpinCorrection = 0.4f;
// Engine pitch 0.6 at rest to 1.0 at top speed.
constexpr float kEnginePitchBase = 0.6f;
constexpr float kEnginePitchRange = 0.4f;

// Dust every fourth frame, from the rear (or the front when reversing).
constexpr uint32_t kDustInterval = 4;
constexpr float kDustMinSpeed = 0.1f;
constexpr float kDustMaxSpeed = 4.0f;
constexpr float kDustSpeedShare = 0.25f;
constexpr float kDustSide = 0.3f;
constexpr float kDustEnd = 1.0f;
constexpr float kDustSlowShare = 0.25f;
constexpr float kDustReverseShare = 0.5f;
constexpr float kDustTurningSpin = 0.1f;
constexpr float kDustSize = 0.5f;
constexpr float kDustSpinShare = 0.5f;
constexpr float kDustRise = 5.0f;
constexpr int32_t kDustLayer = 53;
constexpr int32_t kDustShadowLayer = 54;
constexpr float kDustLightening = 3.0f;
constexpr float kFullAlpha = 255.0f;

float gameSpeedScale() {
    return gDisplaySettings && gDisplaySettings->gameSpeedScale > 0.0f ? gDisplaySettings->gameSpeedScale : 1.0f;
}

// The ground colour lightened three times, capped at white.
zRGBA dustColour(const zVec2f& point) {
    const zRGBA ground = gMapControl ? gMapControl->getMapColour(point) : zRGBA();
    zHSL hsl = rgbaToHSL(ground);
    hsl.l = std::min(1.0f, hsl.l * kDustLightening);
    return zRGBA::fromHSL(hsl.h, hsl.s, hsl.l);
}

void scrollTrack(cGlaControllerPolyTextured& track, const zRigidBody2& body, const zVec2f& side) {
    const zVec2f local = body.worldToLocalVector(body.getVelocityAtLocalPoint(side));
    track.setOffset(zVec2f(track.textureOffsetX, track.textureOffsetY - local.y / WORLD_PIXELS_PER_UNIT));
    track.updatePoints();
}

} // namespace

void cVehicleTD::update(zEventUpdate* event) {
    const float dt = event->timeStep;
    if (regenRate > 0.0f)
        hitPoints = std::min(hitPoints + dt * regenRate, maxHitPoints);
    if (engineSource) {
        const float top = maxSpeed * speedFactor;
        // A vehicle without a top speed idles.
        const float r = top > 0.0f ? std::fabs(speed) / top : 0.0f;
        engineSource->setPitch(kEnginePitchBase + kEnginePitchRange * r);
        engineSource->setVolume(r);
    }
    zRigidBody2* body = getBody();
    if (!body || body->getBodyType() == zRigidBody2::BODY_STATIC)
        return;
    if (gMapControl && gMapControl->isWalkable(getPosition()))
        lastSafePosition = getPosition();
    updateMovement();
    if (generateMoveParticles)
        spawnDust();
}

void cVehicleTD::updateMovement() {
    zRigidBody2* body = getBody();
    if (!body)
        return;
    speed += (maxSpeed * speedFactor * throttle - speed) * kSpeedEasing;
    const float angle = body->getAngle();
    driveBody(turnedBy(zVec2f(0.0f, -speed), angle), headingErrorShare(targetAngle, angle) * maxTurnSpeed);
    scrollTracks();
}

void cVehicleTD::driveBody(const zVec2f& wantedVelocity, float wantedTurnRate) {
    zRigidBody2* body = getBody();
    const bool dynamic = body->getBodyType() == zRigidBody2::BODY_DYNAMIC;
    const zVec2f correction = (wantedVelocity - body->getLinearVelocity()) * kVelocityCorrection;
    if (dynamic)
        body->applyLinearImpulse(correction * body->getMass(), body->getPosition());
    else
        body->setLinearVelocity(body->getLinearVelocity() + correction);

    turnRate += (wantedTurnRate - turnRate) * kTurnEasing;
    const float spin = (turnRate - body->getAngularVelocity()) * kSpinCorrection;
    if (dynamic)
        body->applyAngularImpulse(spin * body->getInertia() / gameSpeedScale());
    else
        body->setAngularVelocity(body->getAngularVelocity() + spin);
}

void cVehicleTD::scrollTracks() {
    const zRigidBody2* body = getBody();
    if (!body)
        return;
    if (leftTrack)
        scrollTrack(*leftTrack, *body, zVec2f(-1.0f, 0.0f));
    if (rightTrack)
        scrollTrack(*rightTrack, *body, zVec2f(1.0f, 0.0f));
}

void cVehicleTD::spawnDust() {
    const zRigidBody2* body = getBody();
    const zWorld2Layer* layer = getLayer();
    const zVec2f v = body->getVelocityAtLocalPoint(zVec2f(0.0f, 1.0f));
    if (!(v.length() > kDustMinSpeed) || !layer || (uint32_t)layer->getUpdateCount() % kDustInterval != 0)
        return;
    const float m = std::min(kDustMaxSpeed, v.length()) * kDustSpeedShare;
    const float k = m * m;
    const bool forward = throttle > 0.0f;
    const float end = forward ? kDustEnd : -kDustEnd;
    float share = kDustSlowShare;
    if (!forward && std::fabs(body->getAngularVelocity()) < kDustTurningSpin)
        share = kDustReverseShare;
    zSprite* sprite = gLevelResources ? gLevelResources->dustCloudSprite : nullptr;
    for (int32_t side = 0; side < 2; ++side) {
        zParticle* puff = m_dust->getSystem()->spawnParticle();
        if (!puff)
            continue;
        const zVec2f local(side == 0 ? kDustSide : -kDustSide, end);
        puff->position = body->localToWorld(local);
        puff->velocity = v * share;
        puff->sprite = sprite;
        puff->startSize = puff->endSize = zVec2f(kDustSize, kDustSize);
        puff->rotation = Z_TWO_PI * randomUnit();
        puff->angularVelocity = k * Z_TWO_PI * (side == 0 ? -kDustSpinShare : kDustSpinShare);
        puff->ageRate = 1.0f;
        puff->drag = 0.0f;
        puff->verticalVelocity = kDustRise;
        puff->layer = kDustLayer;
        puff->shadowLayer = kDustShadowLayer;
        zRGBA colour = dustColour(puff->position);
        colour.a = (uint8_t)std::lround(k * kFullAlpha);
        puff->startColour = colour;
        colour.a = 0;
        puff->endColour = colour;
        puff->start(0);
    }
}
