/*
 * Implements the shell base. The constructor routes update, world-initialise and contact events to
 * their handlers, launch builds the bullet body, and each kind's explode passes its explosion to
 * setOff. The start point is taken at world initialisation, so range is measured from where the
 * shell joined the world, and each update compares the squared distance flown with maxRangeSq. A
 * contact begin can first send a weak-side impact and then explodes the shell. setOff sets
 * finished, which makes later contacts and range tests do nothing.
 */
#include "Game/Effects/projectiles/cShell.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Effects/explosions/cExplosion.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_ABSTRACT_CLASS(cShell, cVorlashObject)
Z_REGISTER_CLASS(cShell, nullptr);

cShell::cShell(int32_t weaponLevel) : level(weaponLevel) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cShell, zEventUpdate>(this, &cShell::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cShell, zEventWorldInitialise>(this, &cShell::onWorldInitialise)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cShell, zEventContact2>(this, &cShell::onContact)));
}

// At level 3 this gives 3 x 2 + 4 = 10 damage.
float cShell::impactDamage() const { return (float)level * IMPACT_PER_LEVEL + IMPACT_BASE; }

void cShell::launch(float angle, float speed) {
    setAngle(angle);
    collisionKind = COLLISION_KIND_PROJECTILE;
    auto* body = new zRigidBody2();
    body->setBullet(true);
    // Friction 0.2, restitution 0.2 and density 1 are the shape's own.
    auto* box = new zCollisionBox2(zVec2f(HALF_WIDTH, HALF_LENGTH));
    box->tag = 0;
    box->setGroup(0);
    body->addShape(box);
    body->setMass(MASS, INERTIA);
    addComponent(body);
    // The shell's forward is negative y: at angle 0 it flies toward -y at the given speed, and the
    // rotation turns that to the launch angle.
    zVec2f velocity(0.0f, -speed);
    velocity.rotate(angle);
    body->setLinearVelocity(velocity);
}

void cShell::onWorldInitialise(zEventWorldInitialise*) { startPoint = getPosition(); }

void cShell::onUpdate(zEventUpdate*) { testRange(); }

void cShell::testRange() {
    if (finished || isDeleted())
        return;
    const zVec2f position = getPosition();
    // Squared lengths avoid a root. With the default 400, the shell explodes once it is 20 units
    // from its start point.
    if (maxRangeSq <= (position - startPoint).lengthSq()) {
        const zRigidBody2* body = getBody();
        // The explosion direction is the body's velocity, or zero when the shell has no body.
        explode(nullptr, position, body ? body->getLinearVelocity() : zVec2f());
    }
}

void cShell::onContact(zEventContact2* event) {
    if (finished || event->state != zEventContact2::STATE_BEGIN)
        return;
    if (event->otherShape) {
        if (!weakHit) {
            const int32_t tag = event->otherShape->tag;
            // weakHit is never cleared, so once it is set (here or when the shell is made) every
            // later contact begin sends the impact.
            if (tag > 0 && isDirectionInSector(event->normal, event->otherBody, tag))
                weakHit = true;
        }
        if (weakHit) {
            if (cVorlashObject* struck = castToVorlashObject(event->otherObj)) {
                cEventTakeDamage impact(impactDamage(), -event->normal, event->point, 0.0f, 0.0f,
                                        cEventTakeDamage::KIND_SHELL_IMPACT,
                                        cEventTakeDamage::FLAG_DIRECT_HIT | cEventTakeDamage::FLAG_CRITICAL);
                struck->sendEvent(&impact);
            }
        }
    }
    // finished is read again after the impact is sent, so the shell explodes here only while it is
    // still unfinished.
    if (!finished)
        explode(event->otherObj, event->point, -event->relativeVelocity);
}

void cShell::setOff(cExplosion* explosion, zWorld2Obj* struck, const zVec2f& point, const zVec2f& direction,
                    bool withDirection) {
    finished = true;
    explosion->struckObject = castToVorlashObject(struck);
    explosion->owner = owner.get();
    if (withDirection)
        explosion->setDirection(direction);
    explosion->setTeam(getTeam());
    explosion->setPosition(point);
    // The layer takes the explosion. Without a layer the explosion is deleted at once, while the
    // shell still counts as finished.
    if (zWorld2Layer* layer = getLayer())
        layer->addObject(explosion);
    else
        delete explosion;
}
