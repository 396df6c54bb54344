// The player tank's damage, its start in the world and its destruction.

#include "Game/Units/player/cPlayerTank.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Effects/cTankSpeedTrailRenderable.h"
#include "Game/Map/cMapControl.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/player/cPlayerProxy.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventWorld.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPitchLow = 0.9f;
constexpr float kPitchSpread = 0.2f;
constexpr uint32_t kHeavyExplosions = 2;
// The search for free ground: rings around the tank's place, each this
// share of the tank's reach farther out, so many rings, points on a ring no
// farther apart than a ring step.
constexpr float kRingStepShare = 0.5f;
constexpr int32_t kSearchRings = 8;
constexpr int32_t kLeastRingPoints = 8;
// What a tank placed by the search keeps free beyond its turning circle, so
// that it can turn on the spot and then drive off; failing that anywhere,
// the least room kept around its shapes.
constexpr float kDriveRoom = 1.0f;
constexpr float kLeastRoom = 0.1f;
// Behind the tank, in its own frame: whence it came.
const zVec2f kBehind(0.0f, 1.0f);

// How far the body's farthest bounds corner and its nearest bounds side lie
// from its origin.
struct BodyReach {
    float farthest = 0.0f;
    float nearest = 0.0f;
};

BodyReach reachOf(const zAABB2f& bounds) {
    BodyReach reach;
    reach.farthest = std::hypot(std::max(-bounds.minX, bounds.maxX), std::max(-bounds.minY, bounds.maxY));
    reach.nearest = std::max(0.0f, std::min({-bounds.minX, bounds.maxX, -bounds.minY, bounds.maxY}));
    return reach;
}

// The body's own place when its shapes overlap nothing solid there;
// otherwise the first walkable place, ring by ring outward from behind it,
// where the shapes grown to cover the turning circle (their bounds filled)
// and the drive room touch nothing, else where they keep the least room;
// its own place when no ring has one.
zVec2f findFreePlace(const zRigidBody2& body) {
    const zVec2f spot = body.getPosition();
    const float angle = body.getAngle();
    const zPhysicsSystem2* physics = body.getPhysics();
    if (!physics || !physics->isPoseBlocked(body, spot, angle, 0.0f))
        return spot;
    const BodyReach reach = reachOf(body.getLocalBounds());
    const float ringStep = reach.farthest * kRingStepShare;
    if (!(ringStep > 0.0f))
        return spot;
    const float rooms[] = {reach.farthest - reach.nearest + kDriveRoom, kLeastRoom};
    const zVec2f behind = turnedBy(kBehind, angle);
    for (const float room : rooms)
        for (int32_t ring = 1; ring <= kSearchRings; ++ring) {
            const float radius = (float)ring * ringStep;
            const int32_t points = std::max(kLeastRingPoints, (int32_t)std::ceil(2.0f * Z_PI * radius / ringStep));
            const float pointAngle = 2.0f * Z_PI / (float)points;
            // Straight behind first, then a point further round on each side in turn.
            for (int32_t i = 0; i < points; ++i) {
                const int32_t side = (i + 1) / 2 * (i % 2 ? 1 : -1);
                const zVec2f place = spot + turnedBy(behind, (float)side * pointAngle) * radius;
                const bool walkable = !gMapControl || gMapControl->isWalkable(place);
                if (walkable && !physics->isPoseBlocked(body, place, angle, room))
                    return place;
            }
        }
    return spot;
}

} // namespace

void cPlayerTank::takeDamage(cEventTakeDamage* event) {
    if (invincible)
        return;
    zWeakRefT<cPlayerTank> self(this);
    const float applied = cVorlashObject::takeDamage(*event);
    if (self && hitPoints > 0.0f)
        playHitSound(event->damageKind, applied, HIT_SOUND_PRIORITY);
}

void cPlayerTank::onWorldInitialiseTank(zEventWorldInitialise* event) {
    onWorldInitialise(event);
    gPlayerTank = this;
    if (comeUpClear) {
        comeUpClear = false;
        if (zRigidBody2* body = getBody()) {
            body->updateBounds();
            setPosition(findFreePlace(*body));
        }
    }
    if (gLevelResources && !gLevelResources->playerEngineSounds.empty())
        setEngineSound(gLevelResources->playerEngineSounds.front());
    if (!speedTrail) {
        if (renderable)
            speedTrail = new cTankSpeedTrailRenderable(static_cast<const zRenderable2*>(renderable));
        else
            speedTrail = new cTankSpeedTrailRenderable(0);
        speedTrail->setVisible(false);
        addComponent(speedTrail);
    }
}

void cPlayerTank::onDestroyTank(cEventDestroy* event) {
    // One proxy and one announcement, however often the destruction is asked.
    if (destroyed)
        return;
    if (gLevelResources) {
        zSound* blast = randomElement(gLevelResources->tankExplosionSounds[kHeavyExplosions]);
        const float pitch = kPitchLow + kPitchSpread * randomUnit();
        if (blast)
            spawnSoundObject(blast, LOUD_SOUND_PRIORITY, 1.0f, pitch, true);
    }
    if (zWorld2Layer* layer = getLayer()) {
        layer->addObject(new cPlayerProxy(*this));
        cEventPlayerDestroyed lost;
        layer->sendEvent(&lost);
        cEventPlayerDestroyed toObjects;
        layer->sendEventToObjects(&toObjects);
    }
    zWeakRefT<cPlayerTank> self(this);
    onDestroy(event);
    // A wreck that stays is no longer the player's tank, and leaves its name to the next one.
    if (self && !isDeleted()) {
        if (gPlayerTank.get() == this)
            gPlayerTank = nullptr;
        setName(zString());
    }
}
