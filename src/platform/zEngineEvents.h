/*
 * The platform builds one of these on the heap per notice and hands it to zEngine::postEvent,
 * which takes ownership. The event then waits in the engine's input queue, guarded by a mutex,
 * until applyInputQueue processes and deletes it at the start of a fixed step. Each concrete class
 * fixes its kind in its constructor, so the engine tells events apart by the kind field alone. An
 * event that would change again a key, button or touch already changed in the current step stays
 * queued, with everything after it, until the next step.
 */
#pragma once
// Input and system notices the platform queues on the engine. The engine
// owns each queued event and applies it by its kind at the next fixed step.

#include "core/zEvent.h"

#include <cstdint>

// The values are not contiguous. Each class below sets exactly one of them, and the base class's
// default of 0 matches none.
enum zEngineEventKind : int32_t {
    ENGINE_EVENT_KEY = 1,
    ENGINE_EVENT_TOUCH = 2,
    ENGINE_EVENT_MOUSE_BUTTON = 3,
    ENGINE_EVENT_MOUSE_MOVE = 4,
    ENGINE_EVENT_MOUSE_WHEEL = 5,
    ENGINE_EVENT_PAN = 7,
    ENGINE_EVENT_PINCH = 8,
    ENGINE_EVENT_QUIT = 9,
    ENGINE_EVENT_SCREEN_SIZE = 10,
    ENGINE_EVENT_SCREENSHOT = 13,
    ENGINE_EVENT_MOUSE_ENTER_EXIT = 15,
};

// Touch, pan and pinch phases.
enum zGesturePhase : int32_t { GESTURE_BEGAN = 0, GESTURE_MOVED = 1, GESTURE_ENDED = 2 };

// Mouse button bits of button masks.
enum zMouseButtonBits : int32_t { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 4 };

class zEngineEvent : public zEvent {
    Z_DECLARE_CLASS(zEngineEvent)
public:
    // A default-built base event has kind 0, which names no entry of zEngineEventKind.
    explicit zEngineEvent(int32_t kind = 0) : kind(kind) {}
    int32_t kind;
};

class zKeyEvent : public zEngineEvent {
    Z_DECLARE_CLASS(zKeyEvent)
public:
    zKeyEvent(int32_t keyCode = 0, bool down = false)
        : zEngineEvent(ENGINE_EVENT_KEY), keyCode(keyCode), down(down) {}
    int32_t keyCode;
    // Stored from a bool, so it is 1 for pressed and 0 for released.
    uint8_t down;
};

// Positions in window pixels.
class zTouchEvent : public zEngineEvent {
    Z_DECLARE_CLASS(zTouchEvent)
public:
    zTouchEvent(int32_t id = 0, int32_t x = 0, int32_t y = 0, int32_t phase = GESTURE_BEGAN)
        : zEngineEvent(ENGINE_EVENT_TOUCH), id(id), x(x), y(y), x2(x), y2(y), phase(phase) {}
    int32_t id;
    int32_t x, y;
    int32_t x2, y2; // not used when applied
    // One of zGesturePhase: began, moved or ended.
    int32_t phase;
};

class zMouseButtonEvent : public zEngineEvent {
    Z_DECLARE_CLASS(zMouseButtonEvent)
public:
    zMouseButtonEvent(int32_t x = 0, int32_t y = 0, int32_t buttons = 0, int32_t changed = 0)
        : zEngineEvent(ENGINE_EVENT_MOUSE_BUTTON), x(x), y(y), buttons(buttons), changed(changed) {}
    int32_t x, y;
    // A mask of zMouseButtonBits. For example, pressing left while right is held gives buttons 3
    // and changed 1.
    int32_t buttons; // after the change
    // The bits whose state this event flips, in the same bit layout as buttons.
    int32_t changed;
};

class zMouseMoveEvent : public zEngineEvent {
    Z_DECLARE_CLASS(zMouseMoveEvent)
public:
    zMouseMoveEvent(int32_t x = 0, int32_t y = 0, int32_t buttons = 0)
        : zEngineEvent(ENGINE_EVENT_MOUSE_MOVE), x(x), y(y), buttons(buttons) {}
    int32_t x, y;
    int32_t buttons; // held
};

class zMouseWheelEvent : public zEngineEvent {
    Z_DECLARE_CLASS(zMouseWheelEvent)
public:
    explicit zMouseWheelEvent(int32_t delta = 0) : zEngineEvent(ENGINE_EVENT_MOUSE_WHEEL), delta(delta) {}
    int32_t delta; // 120 per notch
};

class zPanEvent : public zEngineEvent {
    Z_DECLARE_CLASS(zPanEvent)
public:
    zPanEvent(float x = 0.0f, float y = 0.0f, float vx = 0.0f, float vy = 0.0f,
              int32_t phase = GESTURE_BEGAN)
        : zEngineEvent(ENGINE_EVENT_PAN), x(x), y(y), vx(vx), vy(vy), phase(phase) {}
    float x, y;
    float vx, vy; // pixels per second
    // One of zGesturePhase, as for touches.
    int32_t phase;
};

class zPinchEvent : public zEngineEvent {
    Z_DECLARE_CLASS(zPinchEvent)
public:
    zPinchEvent(int32_t value = 0, float scale = 1.0f, int32_t phase = GESTURE_BEGAN)
        : zEngineEvent(ENGINE_EVENT_PINCH), value(value), scale(scale), phase(phase) {}
    int32_t value;
    float scale;
    // One of zGesturePhase, as for touches.
    int32_t phase;
};

class zQuitEvent : public zEngineEvent {
    Z_DECLARE_CLASS(zQuitEvent)
public:
    zQuitEvent() : zEngineEvent(ENGINE_EVENT_QUIT) {}
};

class zEventScreenSize : public zEngineEvent {
    Z_DECLARE_CLASS(zEventScreenSize)
public:
    zEventScreenSize(int32_t width = 0, int32_t height = 0)
        : zEngineEvent(ENGINE_EVENT_SCREEN_SIZE), width(width), height(height) {}
    int32_t width, height;
};

class zEventTakeScreenShot : public zEngineEvent {
    Z_DECLARE_CLASS(zEventTakeScreenShot)
public:
    zEventTakeScreenShot() : zEngineEvent(ENGINE_EVENT_SCREENSHOT) {}
};

class zEventMouseEnterExit : public zEngineEvent {
    Z_DECLARE_CLASS(zEventMouseEnterExit)
public:
    explicit zEventMouseEnterExit(bool inside = true)
        : zEngineEvent(ENGINE_EVENT_MOUSE_ENTER_EXIT), inside(inside) {}
    // Nonzero when the pointer entered the window. The default of true matches the engine's
    // starting state, which treats the mouse as inside.
    uint8_t inside;
};

// Records only: never made on the desktop.
class zAccelerometerEvent : public zEngineEvent {
    Z_DECLARE_CLASS(zAccelerometerEvent)
};

class zEventDownloadComplete : public zEngineEvent {
    Z_DECLARE_CLASS(zEventDownloadComplete)
};
