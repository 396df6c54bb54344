// The player's input through the HUD: which device plays, the keyboard and
// mouse, pad and drag states, driving and aiming the tank, and the pad's
// aim assist.

#include "Game/UI/hud/cHud.h"

#include "Game/Base/cControlSettings.h"
#include "Game/Base/cPlayerStats.h"
#include "Game/Base/cVorlashObject.h"
#include "Game/UI/hud/cCompassSet.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/UI/menu/cPadInput.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/Units/powers/cDropSlotPowers.h"
#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/math/zMathUtil.h"
#include "core/zEventUpdate.h"
#include "platform/zEngine.h"
#include "platform/zJoystick.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsRayCast2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>
#include <list>

namespace {

const zEngine* engine() { return zEngine::getInstance(); }

zVec2f mousePoint() {
    const zEngine* running = engine();
    const zVec2i mouse = running ? running->getMousePosition() : zVec2i();
    return zVec2f((float)mouse.x, (float)mouse.y);
}

float stickLength(float x, float y) { return std::sqrt(x * x + y * y); }

bool directSteering() {
    return gPlayerStats && gPlayerStats->controls && gPlayerStats->controls->steeringMode == 1;
}

// Throttle 0 up to half deflection, then rising to 1 at full.
constexpr float kHalfDeflection = 0.5f;

} // namespace

// ---- Devices ------------------------------------------------------------------

bool cHud::keyPressed(int32_t key) const { return engine() && engine()->isKeyPressed(key); }

bool cHud::keyDown(int32_t key) const { return engine() && engine()->isKeyDown(key); }

bool cHud::padPressed(int32_t input) const { return gamepad && padInput::wasPressed(*gamepad, input); }

float cHud::padValue(int32_t input) const { return gamepad ? gamepad->getValue(input) : 0.0f; }

zVec2f cHud::keyboardDrive() const {
    zVec2f drive;
    if (keyDown(KEY_A) || keyDown(KEY_LEFT))
        drive.x = -1.0f;
    if (keyDown(KEY_D) || keyDown(KEY_RIGHT))
        drive.x = 1.0f;
    if (keyDown(KEY_W) || keyDown(KEY_UP))
        drive.y = -1.0f;
    if (keyDown(KEY_S) || keyDown(KEY_DOWN))
        drive.y = 1.0f;
    if (drive.lengthSq() > 0.0f)
        drive.normalise();
    return drive;
}

void cHud::switchPlayDevice() {
    const StateMachine::State current = states.getCurrentState();
    if (padInput::isPlayPad(gamepad) && current == &cHud::statePlayingMouse &&
        (stickLength(padValue(padInput::LEFT_X), padValue(padInput::LEFT_Y)) > PAD_TAKEOVER ||
         stickLength(padValue(padInput::RIGHT_X), padValue(padInput::RIGHT_Y)) > PAD_TAKEOVER)) {
        gamepad->enable();
        setMouseCursorMode(cMouseRenderable::MODE_HIDDEN);
        states.setState(&cHud::statePlayingPad);
    }
    if (current != &cHud::statePlayingPad)
        return;
    bool taken = false;
    for (int32_t key : {KEY_W, KEY_S, KEY_A, KEY_D, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_MOUSE_LEFT})
        taken = taken || keyPressed(key);
    const zVec2i moved = engine() ? engine()->getMouseDelta() : zVec2i();
    const double distance = std::sqrt((double)moved.x * moved.x + (double)moved.y * moved.y);
    if (taken || truncateToInt(distance) >= MOUSE_TAKEOVER_PIXELS) {
        setMouseCursorMode(cMouseRenderable::MODE_POINTER);
        states.setState(&cHud::statePlayingMouse);
    }
}

void cHud::onInputUpdate(zEventInputUpdate* event) {
    m_timeStep = event->timeStep;
    resumeRunClock();
    findPlayerTank();
    switchPlayDevice();
    states.update();
    serveQueues();
}

// ---- The tank -------------------------------------------------------------------

cVehicleTD* cHud::tankInPlay() const {
    zObject* found = playerTank.get();
    return found && found->isKindOf(cVehicleTD::getStaticClass()) ? static_cast<cVehicleTD*>(found) : nullptr;
}

cPlayerTank* cHud::playerTankInPlay() const {
    zObject* found = playerTank.get();
    return found && found->isKindOf(cPlayerTank::getStaticClass()) ? static_cast<cPlayerTank*>(found) : nullptr;
}

zWorld2Camera* cHud::tankCamera() const {
    const cVehicleTD* tank = tankInPlay();
    const zWorld2Layer* layer = tank ? tank->getLayer() : nullptr;
    return layer ? layer->getCamera() : nullptr;
}

zVec2f cHud::screenToWorld(const zVec2f& point) const {
    const zWorld2Camera* camera = tankCamera();
    return camera ? camera->screenToWorld(point) : point;
}

zVec2f cHud::aimOrigin() const {
    const cVehicleTD* tank = tankInPlay();
    if (!tank)
        return zVec2f();
    const cFixedGun* gun = tank->getGun();
    return gun ? gun->getPosition() : tank->getPosition();
}

void cHud::applyTankInput(const zVec2f& drive, const zVec2f& aim, bool fire, bool assist) {
    cVehicleTD* tank = tankInPlay();
    if (!tank)
        return;
    if (directSteering()) {
        tank->setDriveInput(drive.x, drive.y);
    } else if (drive.lengthSq() > 0.0f) {
        tank->targetAngle = drive.angle();
        const float length = drive.length();
        tank->throttle = length >= kHalfDeflection ? 2.0f * (length - kHalfDeflection) : 0.0f;
    } else {
        tank->throttle = 0.0f;
    }
    cFixedGun* gun = tank->getGun();
    if (!gun)
        return;
    if (aim.lengthSq() > 0.0f) {
        const float angle = aim.angle();
        gun->targetAngle = assist ? aimAssistAngle(angle) : angle;
    }
    if (fire)
        gun->pullTrigger();
}

// ---- Aim assist -----------------------------------------------------------------

bool cHud::hasLineOfFire(const cVorlashObject& candidate) {
    cVehicleTD* tank = tankInPlay();
    zWorld2Layer* layer = tank ? tank->getLayer() : nullptr;
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    if (!physics || tank->getPosition() == candidate.getPosition())
        return false;
    zPhysicsRayCast2 ray;
    ray.physics = physics;
    ray.group = LINE_OF_FIRE_GROUP;
    ray.excludedBody = tank->getBody();
    if (!ray.castExcluding(tank->getPosition(), candidate.getPosition()) || !ray.hitShape)
        return false;
    return ray.hitShape->getBody() && ray.hitShape->getBody() == candidate.getBody();
}

float cHud::aimAssistAngle(float angle) {
    if (aimAssist == 0.0f)
        return angle;
    cVehicleTD* tank = tankInPlay();
    zWorld2Layer* layer = tank ? tank->getLayer() : nullptr;
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    if (!physics)
        return angle;
    const float cone = aimAssist * AIM_ASSIST_CONE;
    const zVec2f origin = tank->getPosition();
    std::list<zWorld2Obj*> nearby;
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
        if (!(distanceSq > 0.0f && distanceSq < reachSq))
            continue;
        const float closeness = 1.0f - distanceSq / reachSq;
        const float off = std::fabs(wrapAngle(angle - toUnit.angle()));
        if (off >= cone)
            continue;
        const float score = (1.0f - off / cone) + closeness * AIM_ASSIST_CLOSENESS_WEIGHT;
        if (score > bestScore && hasLineOfFire(*unit)) {
            bestScore = score;
            best = unit;
        }
    }
    return best ? (best->getPosition() - origin).angle() : angle;
}

// ---- Play states ----------------------------------------------------------------

int32_t cHud::statePlayingMouse(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER)
        slotBar->showButtonHints = false;
    if (phase != cStatePhase::TICK)
        return 0;
    if ((padPressed(padInput::START) || keyPressed(KEY_ESCAPE)) && playerTank.get()) {
        states.pushCurrentState();
        states.setState(&cHud::statePaused);
        return 0;
    }
    if (statusCluster->handlePointer())
        return 0;
    cVehicleTD* tank = tankInPlay();
    if (!tank)
        return 0;
    const zVec2f mouse = mousePoint();
    slotBar->hitTest(mouse);
    const zVec2f drive = keyboardDrive();
    if (keyPressed(KEY_MOUSE_LEFT) && slotBar->isPointerInside()) {
        states.pushCurrentState();
        states.setState(&cHud::stateDragPower);
        return 0;
    }
    applyTankInput(drive, screenToWorld(mouse) - aimOrigin(), keyDown(KEY_MOUSE_LEFT), false);
    cPlayerTank* player = playerTankInPlay();
    if (player && (keyPressed(KEY_Q) || keyPressed(KEY_MOUSE_RIGHT)))
        player->switchWeapon(slotBar->nextGunPower(player->gunIndex));
    return 0;
}

int32_t cHud::stateDragPower(int32_t phase, int32_t) {
    if (phase != cStatePhase::TICK)
        return 0;
    if (!tankInPlay()) {
        states.popState();
        return 0;
    }
    const zVec2i mouse = engine() ? engine()->getMousePosition() : zVec2i();
    const zVec2f point((float)mouse.x, (float)mouse.y);
    const zVec2f world = screenToWorld(point);
    slotBar->hitTest(point);
    if (!dragPower(mouse, keyDown(KEY_MOUSE_LEFT)))
        states.popState();
    applyTankInput(zVec2f(), world - aimOrigin(), false, false);
    return 0;
}

int32_t cHud::statePlayingPad(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        slotBar->showButtonHints = true;
        if (reticule)
            reticule->setVisible(false);
        return 0;
    }
    if (phase == cStatePhase::LEAVE) {
        if (reticule)
            reticule->setVisible(false);
        if (cPlacedPower* pending = pendingPower()) {
            pending->cancel();
            refundPower(pending->getPowerType());
            dropActivePower();
        }
        triggerArmed = false;
        return 0;
    }
    setMouseCursorMode(cMouseRenderable::MODE_HIDDEN);
    if ((padPressed(padInput::START) || keyPressed(KEY_ESCAPE)) && playerTank.get()) {
        states.pushCurrentState();
        states.setState(&cHud::statePaused);
        return 0;
    }
    const zVec2f leftStick(padValue(padInput::LEFT_X), padValue(padInput::LEFT_Y));
    const zVec2f rightStick(padValue(padInput::RIGHT_X), padValue(padInput::RIGHT_Y));
    cPlacedPower* pending = pendingPower();
    if (!pending) {
        triggerArmed = false;
        if (reticule)
            reticule->setVisible(false);
        const int32_t slotButtons[] = {padInput::A, padInput::B, padInput::X, padInput::Y};
        for (int32_t button = 0; button < (int32_t)std::size(slotButtons); ++button) {
            if (!padPressed(slotButtons[button]))
                continue;
            slotBar->selectedIndex = (int32_t)slotBar->barSlots.size() > button ? button : -1;
            padSlotButton = button;
            usePowerPad();
            break;
        }
        const bool fire = padValue(padInput::RIGHT_SHOULDER) != 0.0f || padValue(padInput::RIGHT_TRIGGER) > 0.0f;
        applyTankInput(leftStick, rightStick, fire, true);
        return 0;
    }
    if (pending->isInstant()) {
        placePower(*pending, zVec2f((float)truncateToInt(reticulePoint.x), (float)truncateToInt(reticulePoint.y)));
        pending->commit();
        return 0;
    }
    if (reticule)
        reticule->setVisible(true);
    reticulePoint = reticulePoint + rightStick * RETICULE_SPEED;
    const float trigger = padValue(padInput::RIGHT_TRIGGER);
    if (!triggerArmed && trigger == 0.0f)
        triggerArmed = true;
    bool keepAiming = true;
    if (triggerArmed && trigger > 0.0f)
        keepAiming = false;
    else if (padPressed(padInput::RIGHT_SHOULDER))
        keepAiming = false;
    placePadPower(reticulePoint, keepAiming);
    if (padSlotButton == 1 && padPressed(padInput::B) && pendingPower()) {
        if (reticule)
            reticule->setVisible(false);
        pending->cancel();
        pending->commit();
        refundPower(pending->getPowerType());
        dropActivePower();
    }
    if (reticule)
        reticule->setOffset(reticulePoint.x, reticulePoint.y);
    const zEngine* running = engine();
    const float width = running ? (float)running->getScreenWidth() : 0.0f;
    const float height = running ? (float)running->getScreenHeight() : 0.0f;
    reticulePoint.x = std::fmin(std::fmax(reticulePoint.x, 0.0f), width);
    reticulePoint.y = std::fmin(std::fmax(reticulePoint.y, 0.0f), height);
    applyTankInput(leftStick, zVec2f(), false, true);
    return 0;
}
