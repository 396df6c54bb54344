/*
 * Reads the keyboard, the mouse and the game pad through the engine and turns them into tank
 * drive, gun aim and trigger. Every engine read falls back to no input when there is no engine
 * instance, and every pad read falls back to zero without a controller. The play states call these
 * reads each step, then call applyTankInput. For pad play that method can bend the aim with
 * aimAssistAngle, which casts a physics ray through hasLineOfFire for each promising enemy.
 * mouseFireHeld keeps a flag across steps, so it must be called every play step.
 */
#include "Game/UI/hud/cHudInput.h"

#include "Game/Base/stats/cControlSettings.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/menu/cPadInput.h"
#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "platform/zEngine.h"
#include "platform/zJoystick.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsRayCast2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>
#include <list>

namespace {

const zEngine* engine() { return zEngine::getInstance(); }

bool directSteering() {
    // Steering mode 1 sends the drive vector to the tank as raw axes. Any other mode, or missing
    // stats or controls, turns the tank toward the vector and sets the throttle from its length.
    return gPlayerStats && gPlayerStats->controls && gPlayerStats->controls->steeringMode == 1;
}

// Throttle 0 up to half deflection, then rising to 1 at full.
constexpr float kHalfDeflection = 0.5f;

} // namespace

cHudInput::cHudInput(cHud& hud) : m_hud(hud) {
    // The controller is taken once, here; one connected later is not picked up by this object.
    if (const zEngine* running = engine())
        m_gamepad = running->getActiveJoystick();
}

// ---- Devices ------------------------------------------------------------------

bool cHudInput::hasPlayPad() const { return padInput::isPlayPad(m_gamepad); }

void cHudInput::enablePad() {
    if (m_gamepad)
        m_gamepad->enable();
}

bool cHudInput::keyPressed(int32_t key) const { return engine() && engine()->isKeyPressed(key); }

bool cHudInput::keyDown(int32_t key) const { return engine() && engine()->isKeyDown(key); }

bool cHudInput::padPressed(int32_t input) const { return m_gamepad && padInput::wasPressed(*m_gamepad, input); }

float cHudInput::padValue(int32_t input) const { return m_gamepad ? m_gamepad->getValue(input) : 0.0f; }

bool cHudInput::mouseFireHeld(bool inPlay) {
    // A new press records whether it began in play, and letting go clears the flag. Because the
    // flag is set only at the press, moving into play while already holding the button never
    // starts fire.
    if (keyPressed(keyCode::MOUSE_LEFT))
        m_firePressInPlay = inPlay;
    if (!keyDown(keyCode::MOUSE_LEFT))
        m_firePressInPlay = false;
    return m_firePressInPlay;
}

bool cHudInput::pausePressed() const { return padPressed(padInput::START) || keyPressed(keyCode::ESCAPE); }

zVec2f cHudInput::mousePoint() const {
    const zVec2i mouse = engine() ? engine()->getMousePosition() : zVec2i();
    return zVec2f((float)mouse.x, (float)mouse.y);
}

zVec2f cHudInput::leftStick() const { return zVec2f(padValue(padInput::LEFT_X), padValue(padInput::LEFT_Y)); }

zVec2f cHudInput::rightStick() const { return zVec2f(padValue(padInput::RIGHT_X), padValue(padInput::RIGHT_Y)); }

zVec2f cHudInput::keyboardDrive() const {
    // Right is checked after left and down after up, so holding both keys of a pair gives D or S.
    // Normalising gives a diagonal the same length as a straight move: (1,1) becomes about (0.707,
    // 0.707), so the keyboard always gives full throttle.
    zVec2f drive;
    if (keyDown(keyCode::A) || keyDown(keyCode::LEFT))
        drive.x = -1.0f;
    if (keyDown(keyCode::D) || keyDown(keyCode::RIGHT))
        drive.x = 1.0f;
    if (keyDown(keyCode::W) || keyDown(keyCode::UP))
        drive.y = -1.0f;
    if (keyDown(keyCode::S) || keyDown(keyCode::DOWN))
        drive.y = 1.0f;
    if (drive.lengthSq() > 0.0f)
        drive.normalise();
    return drive;
}

bool cHudInput::padWantsPlay() const {
    // Either stick past 0.3 takes over, but only on a controller that is a play pad.
    return hasPlayPad() && (leftStick().length() > PAD_TAKEOVER || rightStick().length() > PAD_TAKEOVER);
}

bool cHudInput::pointerWantsPlay() const {
    bool taken = false;
    for (int32_t key : {keyCode::W, keyCode::S, keyCode::A, keyCode::D, keyCode::LEFT, keyCode::RIGHT, keyCode::UP,
                        keyCode::DOWN, keyCode::MOUSE_LEFT})
        taken = taken || keyPressed(key);
    const zVec2i moved = engine() ? engine()->getMouseDelta() : zVec2i();
    // The mouse distance is computed in double and truncated. A move of (6,8) gives exactly 10 and
    // takes over; (6,7) gives about 9.2, truncated to 9, and does not.
    const double distance = std::sqrt((double)moved.x * moved.x + (double)moved.y * moved.y);
    return taken || truncateToInt(distance) >= MOUSE_TAKEOVER_PIXELS;
}

// ---- The tank -------------------------------------------------------------------

zVec2f cHudInput::aimOrigin() const {
    // Mouse aim vectors are measured from here, so the aim starts at the gun rather than the hull
    // when the tank has a gun.
    const cVehicleTD* tank = m_hud.tankInPlay();
    if (!tank)
        return zVec2f();
    const cFixedGun* gun = tank->getGun();
    return gun ? gun->getPosition() : tank->getPosition();
}

void cHudInput::applyTankInput(const zVec2f& drive, const zVec2f& aim, bool fire, bool assist) {
    cVehicleTD* tank = m_hud.tankInPlay();
    if (!tank)
        return;
    // In turning mode a short drive turns the tank without moving it: length 0.75 gives throttle
    // 2*(0.75-0.5)=0.5, while length 0.4 gives 0. A zero drive keeps the last target angle and
    // cuts the throttle.
    if (directSteering()) {
        tank->setDriveInput(drive.x, drive.y);
    } else if (drive.lengthSq() > 0.0f) {
        tank->targetAngle = drive.angle();
        const float length = drive.length();
        tank->throttle = length >= kHalfDeflection ? 2.0f * (length - kHalfDeflection) : 0.0f;
    } else {
        tank->throttle = 0.0f;
    }
    // Without a gun the drive still applies, but aim and fire are dropped.
    cFixedGun* gun = tank->getGun();
    if (!gun)
        return;
    // A zero aim vector has no angle, so the gun keeps its last target angle.
    if (aim.lengthSq() > 0.0f) {
        const float angle = aim.angle();
        gun->targetAngle = assist ? aimAssistAngle(angle) : angle;
    }
    if (fire)
        gun->pullTrigger();
}

// ---- Aim assist -----------------------------------------------------------------

bool cHudInput::hasLineOfFire(const cVorlashObject& candidate) {
    cVehicleTD* tank = m_hud.tankInPlay();
    zWorld2Layer* layer = tank ? tank->getLayer() : nullptr;
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    // A candidate at the tank's own position counts as out of line.
    if (!physics || tank->getPosition() == candidate.getPosition())
        return false;
    zPhysicsRayCast2 ray;
    ray.physics = physics;
    ray.group = LINE_OF_FIRE_GROUP;
    ray.excludedBody = tank->getBody();
    // The ray skips the tank's own body and uses LINE_OF_FIRE_GROUP. The candidate is in line only
    // if the shape the ray reports belongs to the candidate's body, so a wall or another unit in
    // between fails the check.
    if (!ray.castExcluding(tank->getPosition(), candidate.getPosition()) || !ray.hitShape)
        return false;
    return ray.hitShape->getBody() && ray.hitShape->getBody() == candidate.getBody();
}

float cHudInput::aimAssistAngle(float angle) {
    // The strength scales the cone, which is the allowed angle on each side of the aim line: 0.5
    // gives 10 degrees either way.
    if (m_aimAssist == 0.0f)
        return angle;
    cVehicleTD* tank = m_hud.tankInPlay();
    zWorld2Layer* layer = tank ? tank->getLayer() : nullptr;
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    if (!physics)
        return angle;
    const float cone = m_aimAssist * AIM_ASSIST_CONE;
    const zVec2f origin = tank->getPosition();
    std::list<zWorld2Obj*> nearby;
    // A square of side 2*AIM_ASSIST_REACH around the tank is queried; the distance test below
    // trims it to a circle.
    physics->queryObjects(origin.x - AIM_ASSIST_REACH, origin.y - AIM_ASSIST_REACH, origin.x + AIM_ASSIST_REACH,
                          origin.y + AIM_ASSIST_REACH, nearby);
    const float reachSq = AIM_ASSIST_REACH * AIM_ASSIST_REACH;
    float bestScore = 0.0f;
    const cVorlashObject* best = nullptr;
    for (zWorld2Obj* object : nearby) {
        const cVorlashObject* unit = castToVorlashObject(object);
        if (!unit || unit->getTeam() != cVorlashObject::TEAM_ENEMY || !unit->isUnit)
            continue;
        const zVec2f toUnit = unit->getPosition() - origin;
        const float distanceSq = toUnit.lengthSq();
        // A unit at the tank's own position has no direction and is skipped.
        if (!(distanceSq > 0.0f && distanceSq < reachSq))
            continue;
        const float closeness = 1.0f - distanceSq / reachSq;
        const float off = std::fabs(wrapAngle(angle - toUnit.angle()));
        if (off >= cone)
            continue;
        // The score favours units near the aim line and, to a lesser degree, near the tank. At
        // full strength, a unit 10 degrees off and 8 units away scores 0.5 + (1-64/256)*0.5 =
        // 0.875.
        const float score = (1.0f - off / cone) + closeness * AIM_ASSIST_CLOSENESS_WEIGHT;
        // The ray is cast only for a unit that would beat the best so far, which keeps the number
        // of casts down.
        if (score > bestScore && hasLineOfFire(*unit)) {
            bestScore = score;
            best = unit;
        }
    }
    // The assisted angle points at the unit from the tank's position, not from aimOrigin.
    return best ? (best->getPosition() - origin).angle() : angle;
}
