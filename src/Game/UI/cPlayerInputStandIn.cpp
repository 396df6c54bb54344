/*
 * On each update it finds the player tank and turns the held movement keys into a heading with
 * full or zero throttle. It then points the tank's gun at the mouse in world space and fires while
 * the button or Space is held. A missing engine, tank, gun or camera cuts the update short at that
 * stage.
 */
#include "Game/UI/cPlayerInputStandIn.h"

#include "Game/Base/cPlayerTankLink.h"
#include "Game/Units/cFixedGun.h"
#include "Game/Units/cPlayerTank.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "platform/zEngine.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cPlayerInputStandIn, zWorld2Obj)
Z_REGISTER_CLASS(cPlayerInputStandIn, nullptr);

cPlayerInputStandIn::cPlayerInputStandIn() {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPlayerInputStandIn, zEventUpdate>(this, &cPlayerInputStandIn::onUpdate)));
}

zVec2f cPlayerInputStandIn::driveVector(bool left, bool right, bool up, bool down) {
    // Right wins over left and down over up because each ternary tests right or down first; with A
    // and D both held, x is 1.
    return zVec2f(right ? 1.0f : (left ? -1.0f : 0.0f), down ? 1.0f : (up ? -1.0f : 0.0f));
}

void cPlayerInputStandIn::applyDrive(cPlayerTank& tank, const zVec2f& drive) {
    // With no keys held, targetAngle is left alone, so the tank stops still facing the way it last
    // drove.
    if (drive.lengthSq() > 0.0f) {
        tank.targetAngle = drive.angle();
        tank.throttle = 1.0f;
    } else {
        tank.throttle = 0.0f;
    }
}

void cPlayerInputStandIn::onUpdate(zEventUpdate*) {
    const zEngine* engine = zEngine::getInstance();
    cVorlashObject* found = findPlayerTank();
    // isKindOf is what guards the static_cast below.
    if (!engine || !found || !found->isKindOf(cPlayerTank::getStaticClass()))
        return;
    auto& tank = static_cast<cPlayerTank&>(*found);
    const auto held = [engine](int32_t a, int32_t b) { return engine->isKeyDown(a) || engine->isKeyDown(b); };
    applyDrive(tank, driveVector(held(KEY_A, KEY_LEFT), held(KEY_D, KEY_RIGHT), held(KEY_W, KEY_UP),
                                 held(KEY_S, KEY_DOWN)));

    cFixedGun* gun = tank.gun;
    if (!gun)
        return;
    const zWorld2* world = getWorld();
    zWorld2Layer* main = world ? world->getLayer(u"Main") : nullptr;
    zWorld2Camera* camera = main ? main->getCamera() : nullptr;
    if (camera && engine->isMouseInside()) {
        const zVec2i mouse = engine->getMousePosition();
        const zVec2f aim = camera->screenToWorld(zVec2f((float)mouse.x, (float)mouse.y)) - gun->getPosition();
        // A zero aim vector has no direction, so a cursor exactly on the gun keeps its previous
        // angle.
        if (aim.lengthSq() > 0.0f)
            gun->targetAngle = aim.angle();
    }
    if (engine->isKeyDown(KEY_MOUSE_LEFT) || engine->isKeyDown(KEY_SPACE))
        gun->pullTrigger();
}
