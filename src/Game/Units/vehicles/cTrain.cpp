/*
 * Sets up train cars and drives them along rails. Both constructors mark the car as a train, read
 * its definition, then switch damping off and add the AI controller. setRailTarget stores the
 * offset to the next rail point and heading. updateMovement turns that offset into velocities that
 * reach it in one thirtieth of a second. Adding a mover component hands movement over to the
 * mover.
 */
#include "Game/Units/vehicles/cTrain.h"

#include "Game/Base/resources/cDefinitionScenes.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Units/cMoverController.h"
#include "core/math/zMathUtil.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zRigidBody2.h"

Z_DEFINE_CLASS(cTrain, cVehicleTD)
Z_REGISTER_CLASS(cTrain, nullptr);

namespace {

float gameSpeedScale() {
    // A missing setting or a scale that is not positive falls back to 1, so the rail speed is
    // never zero or reversed.
    return gDisplaySettings && gDisplaySettings->gameSpeedScale > 0.0f ? gDisplaySettings->gameSpeedScale : 1.0f;
}

} // namespace

cTrain::cTrain(cGlaScene* definition, const zVec2f& position, float angle) {
    becomeTrain();
    readSceneKeys(definition, position, angle);
    if (definition)
        behaviour = (int32_t)definition->getEnumProp(u"Behaviour");
    finishBody();
    ramPower = TRAIN_RAM_POWER;
    sizeClass = TRAIN_SIZE_CLASS;
}

cTrain::cTrain(cGlaElement& element) {
    setName(element.getName());
    becomeTrain();
    if (cGlaScene* definition = findElementScene(element, u"Scene")) {
        zVec2f position;
        float degrees = 0.0f;
        if (element.isKindOf(cGlaElementPos::getStaticClass()))
            position = static_cast<cGlaElementPos&>(element).position.valueAt(0);
        if (element.isKindOf(cGlaElementGameObj::getStaticClass()))
            degrees = static_cast<cGlaElementGameObj&>(element).rotation.valueAt(0);
        readSceneKeys(definition, position, -degrees * Z_DEGREES_TO_RADIANS);
        behaviour = (int32_t)definition->getEnumProp(u"Behaviour");
        finishBody();
    }
    // These are set even when no scene was found, so an inert car still rams hard.
    ramPower = TRAIN_RAM_POWER;
    sizeClass = TRAIN_SIZE_CLASS;
}

void cTrain::becomeTrain() {
    isTrain = true;
    railOffset = zVec2f();
    behaviour = 0;
    railMovement = true;
}

void cTrain::finishBody() {
    if (zRigidBody2* body = getBody()) {
        body->setLinearDamping(0.0f);
        body->setAngularDamping(0.0f);
    }
    addAiController();
}

void cTrain::setRailTarget(const zVec2f& point, float heading) {
    targetAngle = heading;
    const zRigidBody2* body = getBody();
    // The offset is measured from the body's position when there is a body.
    railOffset = point - (body ? body->getPosition() : getPosition());
}

void cTrain::stopOnRails() {
    railOffset = zVec2f();
    targetAngle = getAngle();
    if (zRigidBody2* body = getBody()) {
        body->setLinearVelocity(zVec2f());
        body->setAngularVelocity(0.0f);
    }
}

void cTrain::updateMovement() {
    zRigidBody2* body = getBody();
    if (!railMovement || !body)
        return;
    // At a scale of 1, an offset of (0.5, 0) becomes 15 units per second, which covers it in 1/30
    // s. The angle difference is wrapped, so the car turns the short way.
    const float rate = RAIL_STEPS_PER_SECOND * gameSpeedScale();
    body->setLinearVelocity(railOffset * rate);
    body->setAngularVelocity(wrapAngle(targetAngle - body->getAngle()) * rate);
}

void cTrain::addComponent(zComponent* component) {
    // Once a mover is added, updateMovement returns early and the mover owns the velocities.
    if (component && component->isKindOf(cMoverController::getStaticClass()))
        railMovement = false;
    cVehicleTD::addComponent(component);
}
