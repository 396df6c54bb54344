/*
 * Reads a contact as a ram. An other object that gives no ram power leaves every field at its
 * default, so rams() is false.
 */
#include "Game/Map/cRamContact.h"

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Map/cMapObjectHooks.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

cRamContact readRamContact(const zEventContact2& contact, int32_t smashable) {
    cRamContact ram;
    float ramPower = 0.0f;
    if (!contact.otherObj || !mapobject::getRamPower(*contact.otherObj, ramPower))
        return ram;
    ram.byVehicle = true;
    // With no other body the velocity is zero, so closingSpeed is 0 and the contact never rams.
    const zVec2f velocity = contact.otherBody ? contact.otherBody->getLinearVelocity() : zVec2f();
    // Negated so that a velocity running against the normal gives a positive closing speed.
    ram.closingSpeed = -velocity.dot(contact.normal);
    ram.crush = ramDamageScale(smashable, ramPower);
    ram.direction = velocity.normalised();
    return ram;
}
