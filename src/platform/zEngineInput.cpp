// The engine's input: the queue, applying events to the input state, the
// mouse emulation of touches and pans, the queries and screenshots.

#include "platform/zEngine.h"

#include "core/zLog.h"
#include "debug/zDbgScreen.h"
#include "files/zFileFunctions.h"
#include "files/zFileSystem.h"
#include "files/zPath.h"
#include "image/zImage.h"
#include "platform/zApplication.h"
#include "platform/zEngineEvents.h"
#include "platform/zPlatform.h"
#include "platform/zPlatformEvents.h"
#include "platform/zStartupSettings.h"
#include "render/zRenderer.h"

namespace {

// When this bit is set in m_abilities, mouse button changes and moves are also posted to
// m_postedInput as touch and pan events.
const uint32_t kAbilityMouseEmulation = 4;
// Switched off, it closes the debug menu.
const uint32_t kAbilityDebugMenu = 8;

// Touch identifiers the mouse buttons stand for.
const int32_t kLeftButtonTouch = 1;
// Both button touch ids are nonzero because a touch slot whose id is 0 counts as free.
const int32_t kRightButtonTouch = 2;
// The keys the mouse buttons stand for (their virtual-key codes).
const int32_t kButtonKeys[3][2] = {{MOUSE_LEFT, 1}, {MOUSE_RIGHT, 2}, {MOUSE_MIDDLE, 3}};

// Shared bounds check: a negative index or one at or past count is rejected, so every query below
// answers false or a default for it instead of indexing the arrays.
bool inRange(int32_t index, int32_t count) {
    return index >= 0 && index < count;
}

} // namespace

// A null event is dropped. Otherwise the push happens under m_inputMutex, so postEvent may run on
// a thread other than the one that takes events from m_inputQueue.
void zEngine::postEvent(zEngineEvent* event) {
    if (!event)
        return;
    zMutexLock lock(m_inputMutex);
    m_inputQueue.push_back(event);
}

// The screenshot is only queued here; it is taken when processEvent reaches the event.
void zEngine::requestScreenshot() {
    postEvent(new zEventTakeScreenShot());
}

// Adds the offset, then scales, then truncates toward zero. With offset (10,0) and scale (2,2),
// window point (5,5) gives ((5+10)*2, 5*2) = (30,10).
zVec2i zEngine::windowToInput(const zVec2i& p) const {
    return zVec2i((int32_t)(((float)p.x + m_inputOffset.x) * m_inputScale.x),
                  (int32_t)(((float)p.y + m_inputOffset.y) * m_inputScale.y));
}

// Reverses windowToInput: divides by the scale, then removes the offset. Input (30,10) with the
// same offset and scale gives (30/2-10, 10/2) = (5,5), up to truncation.
zVec2i zEngine::inputToWindow(const zVec2i& p) const {
    return zVec2i((int32_t)((float)p.x / m_inputScale.x - m_inputOffset.x),
                  (int32_t)((float)p.y / m_inputScale.y - m_inputOffset.y));
}

// The dispatcher gets each event before any state below changes, so its listeners still see the
// keys, pointer and touches as they were before this event.
void zEngine::processEvent(zEngineEvent* event) {
    m_inputDispatcher.sendEvent(event);
    switch (event->kind) {
    case ENGINE_EVENT_KEY: {
        const zKeyEvent* key = static_cast<const zKeyEvent*>(event);
        // Key codes outside 0..KEY_COUNT-1 are dispatched but change no key state.
        if (inRange(key->keyCode, KEY_COUNT))
            m_keys[key->keyCode] = key->down ? 1 : 0;
        break;
    }
    case ENGINE_EVENT_TOUCH:
        applyTouch(*static_cast<const zTouchEvent*>(event));
        break;
    case ENGINE_EVENT_MOUSE_BUTTON: {
        const zMouseButtonEvent* button = static_cast<const zMouseButtonEvent*>(event);
        m_pointer = windowToInput(zVec2i(button->x, button->y));
        // Each of the three buttons is written as a key from the full held-button mask, not only
        // the changed bits, so the three keys always match the latest button event.
        for (const auto& pair : kButtonKeys)
            m_keys[pair[1]] = (button->buttons & pair[0]) ? 1 : 0;
        if (m_abilities & kAbilityMouseEmulation)
            emulateButtons(*button);
        break;
    }
    case ENGINE_EVENT_MOUSE_MOVE: {
        const zMouseMoveEvent* move = static_cast<const zMouseMoveEvent*>(event);
        m_pointer = windowToInput(zVec2i(move->x, move->y));
        if (m_abilities & kAbilityMouseEmulation)
            emulateMove(move->buttons);
        break;
    }
    case ENGINE_EVENT_MOUSE_WHEEL:
        // Wheel deltas add up in m_wheel rather than replacing it.
        m_wheel += static_cast<const zMouseWheelEvent*>(event)->delta;
        break;
    case ENGINE_EVENT_PAN: {
        const zPanEvent* pan = static_cast<const zPanEvent*>(event);
        m_panPosition.set(pan->x, pan->y);
        m_panVelocity.set(pan->vx, pan->vy);
        // Only GESTURE_BEGAN and GESTURE_ENDED change m_panning; a moved phase updates position
        // and velocity and leaves the flag as it was. Pinches follow the same rule below.
        if (pan->phase == GESTURE_BEGAN)
            m_panning = true;
        else if (pan->phase == GESTURE_ENDED)
            m_panning = false;
        break;
    }
    case ENGINE_EVENT_PINCH: {
        const zPinchEvent* pinch = static_cast<const zPinchEvent*>(event);
        m_pinchValue = pinch->value;
        m_pinchScale = pinch->scale;
        if (pinch->phase == GESTURE_BEGAN)
            m_pinching = true;
        else if (pinch->phase == GESTURE_ENDED)
            m_pinching = false;
        break;
    }
    case ENGINE_EVENT_QUIT:
        m_quit = true;
        break;
    case ENGINE_EVENT_SCREEN_SIZE: {
        const zEventScreenSize* size = static_cast<const zEventScreenSize*>(event);
        if (m_application)
            m_application->onScreenSize(size->width, size->height);
        // The application hears the new size before the screen target is updated.
        updateScreenTarget();
        break;
    }
    case ENGINE_EVENT_SCREENSHOT:
        takeScreenshot();
        break;
    case ENGINE_EVENT_MOUSE_ENTER_EXIT:
        m_mouseInside = static_cast<const zEventMouseEnterExit*>(event)->inside != 0;
        break;
    default:
        break;
    }
}

// True when applying the event would undo a change its key or touch slot already made this step.
// For example, with previous key 0 and current 1, a release makes both tests true, and the press
// would vanish before isKeyPressed could report it.
bool zEngine::changesAgainThisStep(const zEngineEvent* event) const {
    auto changesKey = [this](int32_t key, bool down) {
        return m_keys[key] != (down ? 1 : 0) && m_keys[key] != m_previousKeys[key];
    };
    switch (event->kind) {
    case ENGINE_EVENT_KEY: {
        const zKeyEvent* key = static_cast<const zKeyEvent*>(event);
        return inRange(key->keyCode, KEY_COUNT) && changesKey(key->keyCode, key->down);
    }
    case ENGINE_EVENT_MOUSE_BUTTON: {
        const int32_t buttons = static_cast<const zMouseButtonEvent*>(event)->buttons;
        for (const auto& pair : kButtonKeys)
            if (changesKey(pair[1], (buttons & pair[0]) != 0))
                return true;
        return false;
    }
    case ENGINE_EVENT_TOUCH: {
        const zTouchEvent* touch = static_cast<const zTouchEvent*>(event);
        // A touch that ends, or a new one taking a slot that ended.
        int32_t slot = -1;
        // An ended touch checks its own slot. A began touch with a new id checks the free slot it
        // would take, which may have ended this step. Other phases are never reported.
        if (touch->phase == GESTURE_ENDED)
            slot = findTouchSlot(touch->id);
        else if (touch->phase == GESTURE_BEGAN && findTouchSlot(touch->id) < 0)
            slot = allocTouchSlot(touch->id);
        return slot >= 0 && m_touchDown[slot] != m_previousTouchDown[slot];
    }
    default:
        return false;
    }
}

// On GESTURE_BEGAN the slot is found or allocated. A touch that finds every slot taken is dropped.
// A began touch with an id already held resets that slot.
void zEngine::applyTouch(const zTouchEvent& event) {
    const zVec2i position = windowToInput(zVec2i(event.x, event.y));
    if (event.phase == GESTURE_BEGAN) {
        const int32_t slot = allocTouchSlot(event.id);
        if (slot < 0)
            return;
        zTouch& touch = m_touches[slot];
        touch.id = event.id;
        touch.x = position.x;
        touch.y = position.y;
        touch.dx = touch.dy = 0;
        touch.startFrame = (int32_t)m_frameCount;
        m_touchDown[slot] = 1;
    } else if (event.phase == GESTURE_MOVED || event.phase == GESTURE_ENDED) {
        // Moves and ends for an id that holds no slot are ignored.
        const int32_t slot = findTouchSlot(event.id);
        if (slot < 0)
            return;
        zTouch& touch = m_touches[slot];
        // dx and dy are measured from the last event of this touch, not from where it began.
        touch.dx = position.x - touch.x;
        touch.dy = position.y - touch.y;
        touch.x = position.x;
        touch.y = position.y;
        if (event.phase == GESTURE_ENDED) {
            // Clearing the id frees the slot for allocTouchSlot. Its position and last movement
            // stay readable.
            touch.id = 0;
            m_touchDown[slot] = 0;
        }
    }
}

// Positions stay in window pixels, like the events they come from.
void zEngine::emulateButtons(const zMouseButtonEvent& event) {
    // Only the left and right buttons become touches. Only bits set in event.changed post
    // anything, so a repeated event with no changes posts nothing.
    const int32_t touchButtons[2][2] = {{MOUSE_LEFT, kLeftButtonTouch},
                                        {MOUSE_RIGHT, kRightButtonTouch}};
    for (const auto& pair : touchButtons) {
        if (!(event.changed & pair[0]))
            continue;
        const int32_t phase = (event.buttons & pair[0]) ? GESTURE_BEGAN : GESTURE_ENDED;
        m_postedInput.push_back(new zTouchEvent(pair[1], event.x, event.y, phase));
    }
    if (event.changed & MOUSE_MIDDLE) {
        if (event.buttons & MOUSE_MIDDLE) {
            m_postedInput.push_back(
                new zPanEvent((float)event.x, (float)event.y, 0.0f, 0.0f, GESTURE_BEGAN));
        } else {
            // The release velocity is the distance from m_previousPointer divided by the step
            // time.
            const float vx = (float)(event.x - m_previousPointer.x) / m_time.timeStep;
            const float vy = (float)(event.y - m_previousPointer.y) / m_time.timeStep;
            m_postedInput.push_back(
                new zPanEvent((float)event.x, (float)event.y, vx, vy, GESTURE_ENDED));
        }
    }
}

// m_pointer is converted back to window pixels so these events match real touch events. applyTouch
// converts them to input space again.
void zEngine::emulateMove(int32_t heldButtons) {
    const zVec2i position = inputToWindow(m_pointer);
    if (heldButtons & MOUSE_LEFT)
        m_postedInput.push_back(new zTouchEvent(kLeftButtonTouch, position.x, position.y, GESTURE_MOVED));
    if (heldButtons & MOUSE_RIGHT)
        m_postedInput.push_back(new zTouchEvent(kRightButtonTouch, position.x, position.y, GESTURE_MOVED));
    if (heldButtons & MOUSE_MIDDLE) {
        const zVec2i moved = inputToWindow(
            zVec2i(m_pointer.x - m_previousPointer.x, m_pointer.y - m_previousPointer.y));
        const float vx = (float)(int32_t)((float)moved.x / m_time.timeStep);
        const float vy = (float)(int32_t)((float)moved.y / m_time.timeStep);
        m_postedInput.push_back(
            new zPanEvent((float)position.x, (float)position.y, vx, vy, GESTURE_MOVED));
    }
}

bool zEngine::isKeyDown(int32_t code) const {
    return inRange(code, KEY_COUNT) && m_keys[code] == 1;
}

bool zEngine::isKeyPressed(int32_t code) const {
    return inRange(code, KEY_COUNT) && m_keys[code] == 1 && m_previousKeys[code] == 0;
}

bool zEngine::isKeyReleased(int32_t code) const {
    return inRange(code, KEY_COUNT) && m_keys[code] == 0 && m_previousKeys[code] == 1;
}

bool zEngine::isMouseButtonDown(int32_t slot) const {
    return inRange(slot, TOUCH_SLOTS) && m_touchDown[slot] == 1;
}

bool zEngine::isMouseButtonPressed(int32_t slot) const {
    return inRange(slot, TOUCH_SLOTS) && m_touchDown[slot] == 1 && m_previousTouchDown[slot] == 0;
}

bool zEngine::isMouseButtonReleased(int32_t slot) const {
    return inRange(slot, TOUCH_SLOTS) && m_touchDown[slot] == 0 && m_previousTouchDown[slot] == 1;
}

// Returns the lowest slot pressed this step, or -1 when there is none.
int32_t zEngine::getFirstPressedMouseButton() const {
    for (int32_t slot = 0; slot < TOUCH_SLOTS; ++slot)
        if (isMouseButtonPressed(slot))
            return slot;
    return -1;
}

zTouch zEngine::getTouch(int32_t slot) const {
    return inRange(slot, TOUCH_SLOTS) ? m_touches[slot] : zTouch();
}

bool zEngine::getTouchMovement(int32_t slot, zVec2i& movement) const {
    const zTouch touch = getTouch(slot);
    // A slot with id 0 reports no movement and leaves the output untouched; this includes a slot
    // freed by an ended touch.
    if (touch.id == 0)
        return false;
    movement = zVec2i(touch.dx, touch.dy);
    return true;
}

bool zEngine::hasPointer() const {
    // Answers false when there is no platform.
    return m_platform && (m_platform->getAbilities() & zPlatform::ABILITY_POINTER) != 0;
}

bool zEngine::isCursorVisible() const {
    return m_platform && m_platform->isCursorVisible();
}

void zEngine::setCursorVisible(bool visible) {
    if (m_platform)
        m_platform->setCursorVisible(visible);
}

zVec2i zEngine::getTouchPosition(int32_t slot) const {
    const zTouch touch = getTouch(slot);
    return zVec2i(touch.x, touch.y);
}

int32_t zEngine::findTouchSlot(int32_t id) const {
    for (int32_t slot = 0; slot < TOUCH_SLOTS; ++slot)
        if (m_touches[slot].id == id)
            return slot;
    return -1;
}

// Only looks and claims nothing: it returns the slot that already holds the id, else the first
// slot with id 0, else -1. A touch id of 0 would match any free slot.
int32_t zEngine::allocTouchSlot(int32_t id) const {
    const int32_t held = findTouchSlot(id);
    return held >= 0 ? held : findTouchSlot(0);
}

void zEngine::takeScreenshot() {
    // With no renderer, or a grab that returns null, nothing is logged.
    zImage* image = m_renderer ? m_renderer->grabScreen() : nullptr;
    if (!image)
        return;
    if (!image->hasData() || !m_fileSystem) {
        logText(u"Screenshot: nothing to save");
        delete image;
        return;
    }
    const zString folder = m_fileSystem->getDocumentsDirectory();
    if (!isDirectory(folder))
        createDirectory(folder);
    zString name = u"screenshot_000";
    // Names are tried from screenshot_000 onward through incrementNameSuffix until no file with
    // the .png name exists. The image is deleted on every path after the grab.
    while (fileExists(joinPath(folder, name + u".png")))
        name = incrementNameSuffix(name, 3);
    const zString path = joinPath(folder, name + u".png");
    if (!writeImage(*image, path))
        logPrintf(u"Screenshot: [%s] could not be written", path.c_str());
    delete image;
}

void zEngine::setFullscreen(bool on) {
    // The setting is stored even when no platform exists, and the screen target is updated either
    // way.
    startupSettings().fullScreen = on ? 1 : 0;
    if (m_platform) {
        zEventSetFullscreen request(on);
        m_platform->sendEvent(&request);
    }
    updateScreenTarget();
}

void zEngine::enableAbility(uint32_t ability, bool on) {
    if (on)
        m_abilities |= ability;
    else
        m_abilities &= ~ability;
    // Only the exact values 1 and 2 go to the platform; a combined mask is kept in m_abilities but
    // not sent.
    if ((ability == 1 || ability == 2) && m_platform) {
        zEventEnableAbility request((int32_t)ability, on);
        m_platform->sendEvent(&request);
    }
    // The debug-menu test is bitwise, so turning off any mask that includes the bit closes an open
    // debug screen.
    if ((ability & kAbilityDebugMenu) != 0 && !on && m_debugScreen)
        m_debugScreen->setOpen(false);
}

void zEngine::setMouseCapture(bool capture) {
    if (m_platform) {
        zEventSetMouseCapture request(capture);
        m_platform->sendEvent(&request);
    }
}
