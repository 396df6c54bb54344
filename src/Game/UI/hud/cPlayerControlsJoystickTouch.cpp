/*
 * Turns touches into two virtual sticks, one for moving and one for aiming, each claiming fingers
 * in its own half of the screen. The central strip and the top band are left to the UI.
 * updateSticks gives an unclaimed press to a stick, recomputes the value of a held stick and
 * releases a stick whose finger is gone. It sets changed on a take or a release. A settings event
 * decides whether the sticks are swapped, shown, floating or clamped, along with their positions
 * and the aiming method. The circle renderables are created on world initialise.
 */
#include "Game/UI/hud/cPlayerControlsJoystickTouch.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/stats/cControlSettings.h"
#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"
#include "gfx2d/debug/zDbgBoundRows.h"
#include "platform/zEngine.h"
#include "render/zSprite.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

Z_DEFINE_CLASS(cPlayerControlsJoystickTouch, zWorld2Obj)
Z_REGISTER_CLASS(cPlayerControlsJoystickTouch, nullptr);

namespace {

// The engine's logical screen; zero without an engine.
zVec2f screenSize() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? zVec2f((float)engine->getScreenWidth(), (float)engine->getScreenHeight()) : zVec2f();
}

zVec2f pointerPosition(int32_t pointer) {
    const zEngine* engine = zEngine::getInstance();
    if (!engine)
        return zVec2f();
    const zVec2i position = engine->getTouchPosition(pointer);
    return zVec2f((float)position.x, (float)position.y);
}

bool isPressed(int32_t pointer) {
    const zEngine* engine = zEngine::getInstance();
    return engine && engine->isMouseButtonPressed(pointer);
}

bool isDown(int32_t pointer) {
    const zEngine* engine = zEngine::getInstance();
    return engine && engine->isMouseButtonDown(pointer);
}

bool anyContains(const std::vector<zAABB2f>& rects, const zVec2f& point) {
    return std::any_of(rects.begin(), rects.end(), [&](const zAABB2f& rect) { return boxContainsPoint(rect, point); });
}

} // namespace

cPlayerControlsJoystickTouch::cPlayerControlsJoystickTouch() {
    const zVec2f screen = screenSize();
    const float w = screen.x;
    const float h = screen.y;
    // The radius depends on an exact match of the screen width. The dead zone is a fixed share of
    // that radius.
    radius = (int32_t)w == SMALL_SCREEN_WIDTH ? SMALL_SCREEN_RADIUS : LARGE_SCREEN_RADIUS;
    deadZone = radius * DEAD_ZONE_FRACTION;

    const float middle = w * 0.5f;
    // Each stick's area runs from below the top band down to the bottom, ending short of the
    // central strip.
    sticks[0].area = zAABB2f(0.0f, TOP_BAND_HEIGHT, middle - MIDDLE_STRIP_HALF_WIDTH, h);
    sticks[1].area = zAABB2f(middle + MIDDLE_STRIP_HALF_WIDTH, TOP_BAND_HEIGHT, w, h);
    // Not shown before a touch or the settings place them.
    defaultCentres[0] = sticks[0].centre = zVec2f(margin.x, h - margin.y);
    defaultCentres[1] = sticks[1].centre = zVec2f(w - margin.x, h - margin.y);

    // Presses inside these rectangles belong to the UI, not to a stick.
    uiRects.push_back(zAABB2f(middle - MIDDLE_STRIP_HALF_WIDTH, TOP_BAND_HEIGHT, middle + MIDDLE_STRIP_HALF_WIDTH, h));
    uiRects.push_back(zAABB2f(0.0f, 0.0f, w, TOP_BAND_HEIGHT));

    debugHelper.setName(u"Game");
    // The index of the chosen option is stored straight into method.
    debugHelper.addElement(new zDbgButtonMethodOptions<cPlayerControlsJoystickTouch>(
        u"Touch Screen Method", this, &cPlayerControlsJoystickTouch::setMethod, u"Normal,Torvid"));

    registerEventHandler(addEventHandler(new zEventHandlerT<cPlayerControlsJoystickTouch, zEventWorldInitialise>(
        this, &cPlayerControlsJoystickTouch::onWorldInitialise)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cPlayerControlsJoystickTouch, cEventControlsChanged>(
        this, &cPlayerControlsJoystickTouch::onControlsChanged)));
}

cPlayerControlsJoystickTouch::~cPlayerControlsJoystickTouch() = default;

void cPlayerControlsJoystickTouch::setMethod(int32_t value) {
    method = value;
}

void cPlayerControlsJoystickTouch::onWorldInitialise(zEventWorldInitialise*) {
    zWorld2Layer* layer = getLayer();
    for (int32_t i = 0; i < STICK_COUNT; ++i) {
        // A circle is only made for a stick that has none, and only when the object is on a layer.
        // The move stick's circle is built with true.
        if (sticks[i].circle || !layer)
            continue;
        auto* circle = new cCircleRenderable(i == moveIndex);
        circle->setSpritesVisible(false);
        layer->addObject(circle);
        sticks[i].circle = circle;
    }
    // The margin becomes the knob sprite's size. clampCentre keeps centres at least this far from
    // the screen edges.
    if (cCircleRenderable* circle = sticks[0].circle.get())
        if (const zSprite* image = circle->knob->getSprite())
            margin = zVec2f((float)image->getWidth(), (float)image->getHeight());
    // The circles start hidden.
    setShowSticks(false);
}

void cPlayerControlsJoystickTouch::releaseLostTouches() {
    // Records as the UI touch the first pressed pointer inside a UI rectangle, or -1 when there is
    // none.
    uiTouch = -1;
    for (int32_t pointer = 0; pointer < POINTER_COUNT; ++pointer)
        if (isPressed(pointer) && anyContains(uiRects, pointerPosition(pointer))) {
            uiTouch = pointer;
            return;
        }
}

int32_t cPlayerControlsJoystickTouch::findNewTouch(int32_t stickIndex) const {
    const cTouchStick& stick = sticks[stickIndex];
    const int32_t otherTouch = sticks[1 - stickIndex].touch;
    // A pointer already held by the UI or by the other stick is skipped, so one finger never
    // drives both sticks.
    for (int32_t pointer = 0; pointer < POINTER_COUNT; ++pointer)
        if (isPressed(pointer) && pointer != uiTouch && pointer != otherTouch &&
            boxContainsPoint(stick.area, pointerPosition(pointer)))
            return pointer;
    return -1;
}

void cPlayerControlsJoystickTouch::updateSticks() {
    for (int32_t i = 0; i < STICK_COUNT; ++i) {
        cTouchStick& stick = sticks[i];
        // changed is reset each call, so it marks only a take or a release made in this call.
        stick.changed = false;
        if (stick.touch < 0) {
            const int32_t pointer = findNewTouch(i);
            if (pointer >= 0)
                takeTouch(i, pointer);
        } else if (isDown(stick.touch)) {
            computeStickValue(stick);
        } else {
            letGo(stick);
        }
    }
}

void cPlayerControlsJoystickTouch::takeTouch(int32_t stickIndex, int32_t pointer) {
    cTouchStick& stick = sticks[stickIndex];
    // A floating stick recentres on the finger; a fixed one keeps its centre.
    if (floating)
        stick.centre = pointerPosition(pointer);
    stick.touch = pointer;
    if (method != METHOD_NORMAL && stickIndex != moveIndex) {
        // The finger starts at full deflection along the gun, so the gun does not jump.
        zVec2f direction(0.0f, -1.0f);
        direction.rotate(aimAngle);
        if (floating) {
            stick.centre = stick.centre - direction * radius;
            if (clampToScreen)
                clampCentre(stick.centre);
        }
    } else if (floating && clampToScreen) {
        clampCentre(stick.centre);
    }
    if (cCircleRenderable* circle = stick.circle.get()) {
        // A hidden stick shows its circle only while a finger holds it.
        if (!showSticks)
            circle->setSpritesVisible(true);
        circle->setPosition(stick.centre);
    }
    computeStickValue(stick);
    stick.changed = true;
}

void cPlayerControlsJoystickTouch::letGo(cTouchStick& stick) {
    // The last value is kept in previousValue before it is zeroed.
    stick.previousValue = stick.value;
    stick.value = zVec2f();
    stick.touch = -1;
    if (cCircleRenderable* circle = stick.circle.get()) {
        circle->knobOffset = zVec2f();
        if (!showSticks)
            circle->setSpritesVisible(false);
    }
    stick.changed = true;
}

void cPlayerControlsJoystickTouch::clampCentre(zVec2f& centre) const {
    const zVec2f screen = screenSize();
    // x is kept between margin.x and the screen width minus margin.x. y is only limited at the
    // bottom. With a width of 1024 and a margin of 64, x = 20 becomes 64.
    centre.x = std::min(std::max(centre.x, margin.x), screen.x - margin.x);
    centre.y = std::min(centre.y, screen.y - margin.y);
}

void cPlayerControlsJoystickTouch::computeStickValue(cTouchStick& stick) {
    const zVec2f d = pointerPosition(stick.touch) - stick.centre;
    cCircleRenderable* circle = stick.circle.get();
    // A finger exactly on the centre gives a zero value, which avoids dividing by zero.
    if (d.x == 0.0f && d.y == 0.0f) {
        stick.value = zVec2f();
        return;
    }
    float e = d.length();
    // The knob follows the finger up to one radius. The value rises linearly from 0 at the dead
    // zone to 1 at the radius. With radius 100 and a dead zone of 20, a distance of 60 gives 0.5
    // and a distance of 150 gives 1.
    if (e > deadZone) {
        const zVec2f n = d / e;
        e = std::min(e, radius);
        if (circle)
            circle->knobOffset = n * e;
        stick.value = n * ((e - deadZone) / (radius - deadZone));
    } else {
        stick.value = zVec2f();
        if (circle)
            circle->knobOffset = zVec2f();
    }
}

void cPlayerControlsJoystickTouch::setEnabled(bool value) {
    // Does nothing if the state is unchanged. Touches are then dropped without letGo, so
    // previousValue stays and changed stays false.
    if (value == enabled)
        return;
    enabled = value;
    for (cTouchStick& stick : sticks) {
        stick.changed = false;
        stick.touch = -1;
        stick.value = zVec2f();
        cCircleRenderable* circle = stick.circle.get();
        if (!circle)
            continue;
        if (showSticks) {
            circle->setSpritesVisible(enabled);
            placeCircle(stick, stick.centre);
        } else {
            // No finger holds the stick any more.
            circle->setSpritesVisible(false);
            circle->knobOffset = zVec2f();
        }
    }
}

void cPlayerControlsJoystickTouch::placeCircle(cTouchStick& stick, const zVec2f& centre) {
    if (cCircleRenderable* circle = stick.circle.get()) {
        circle->setPosition(centre);
        circle->knobOffset = zVec2f();
    }
}

// Circles are visible only when the controls are enabled and the sticks are shown. Every knob is
// recentred.
void cPlayerControlsJoystickTouch::refreshCircles() {
    for (cTouchStick& stick : sticks) {
        if (cCircleRenderable* circle = stick.circle.get())
            circle->setSpritesVisible(enabled && showSticks);
        placeCircle(stick, stick.centre);
    }
}

void cPlayerControlsJoystickTouch::setShowSticks(bool value) {
    showSticks = value;
    if (enabled)
        for (cTouchStick& stick : sticks)
            if (cCircleRenderable* circle = stick.circle.get())
                circle->setSpritesVisible(value);
    // refreshCircles settles the final visibility as enabled and value.
    refreshCircles();
}

void cPlayerControlsJoystickTouch::setSwapped(bool value) {
    // Swapped means the move stick is the right one.
    const bool moveOnRight = moveIndex == 1;
    if (value == moveOnRight)
        return;
    std::swap(aimIndex, moveIndex);
    // The drive knob stays with the move stick; the centres stay where they are.
    cCircleRenderable* first = sticks[0].circle.get();
    // The circles trade places so that the circle built as the move stick stays with moveIndex.
    sticks[0].circle = sticks[1].circle.get();
    sticks[1].circle = first;
    refreshCircles();
}

void cPlayerControlsJoystickTouch::setStickPositions(const zVec2f& left, const zVec2f& right) {
    // These positions also become the defaults that a fixed-stick setting returns to.
    defaultCentres[0] = left;
    defaultCentres[1] = right;
    placeCircle(sticks[0], left);
    sticks[0].centre = left;
    placeCircle(sticks[1], right);
    sticks[1].centre = right;
    refreshCircles();
}

void cPlayerControlsJoystickTouch::onControlsChanged(cEventControlsChanged* event) {
    const cControlSettings* settings = event->controls;
    if (!settings)
        return;
    // The steps run in this order. setStickPositions comes last, so after this event both centres
    // are always the settings' left and right positions, floating or not.
    setSwapped(settings->option0);
    setShowSticks(settings->toggle1);
    floating = settings->toggle2;
    if (!floating)
        for (int32_t i = 0; i < STICK_COUNT; ++i)
            sticks[i].centre = defaultCentres[i];
    refreshCircles();
    clampToScreen = settings->toggle3;
    setStickPositions(settings->leftStick, settings->rightStick);
    method = settings->toggle4 ? METHOD_FOLLOW_GUN : METHOD_NORMAL;
}
