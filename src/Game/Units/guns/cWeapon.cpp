/*
 * The shared shot steps of soldier and plane weapons. beginShot checks and restarts the cool-down
 * and works out where a shot leaves. launch puts the made projectile into the owner's layer, and
 * countDown runs the cool-down down on each update. Subclasses' fire uses beginShot and then
 * launch, or places its own effect.
 */
#include "Game/Units/guns/cWeapon.h"

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Units/cUnitMath.h"
#include "core/math/zRandom.h"
#include "core/zEventUpdate.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_ABSTRACT_CLASS(cWeapon, zRenderable2)
Z_REGISTER_CLASS(cWeapon, nullptr);

namespace {
} // namespace

void countDownTimer(float& timer, float step) {
    // The timer may end below 0; for example, 0.05 with a step of 0.1 gives -0.05. beginShot
    // treats any value not above 0 as ready.
    if (timer > 0.0f)
        timer -= step;
}

cWeapon::cWeapon() = default;

void cWeapon::setLevel(int32_t newLevel) { level = std::clamp(newLevel, 0, MAX_LEVEL); }

cVorlashObject* cWeapon::getOwner() const { return castToVorlashObject(getWorldObj()); }

zVec2f cWeapon::getMuzzleWorldPosition() const {
    const zWorld2Obj* owner = getWorldObj();
    // Without an owner, the offset is answered as it stands.
    return owner ? owner->localToWorld(getOffset()) : getOffset();
}

bool cWeapon::beginShot(Shot& shot) {
    shot.owner = getOwner();
    // shot.owner is filled even when the shot is refused.
    if (!shot.owner || cooldown > 0.0f)
        return false;
    // The cool-down restarts before the geometry is worked out, and a reloadTime of 0 lets every
    // call through.
    cooldown = reloadTime;
    shot.heading = shot.owner->getAngle() + getRotation();
    shot.muzzle = shot.owner->localToWorld(getOffset());
    shot.start = shot.muzzle + turnedBy(barrelOffset, shot.heading);
    return true;
}

cVorlashObject* cWeapon::launch(cVorlashObject* projectile, const Shot& shot, const zVec2f& at) const {
    if (!projectile)
        return nullptr;
    // shot.owner must be set, as it is after a true beginShot; it is used without a check.
    projectile->setTeam(shot.owner->attackTeam);
    projectile->owner = shot.owner;
    projectile->setPosition(at);
    zWorld2Layer* layer = shot.owner->getLayer();
    if (!layer) {
        projectile->deleteObject();
        return nullptr;
    }
    layer->addObject(projectile);
    return projectile;
}

void cWeapon::countDown(const zEventUpdate& event) { countDownTimer(cooldown, event.timeStep); }

float cWeapon::randomFraction() { return randomUnit(); }
