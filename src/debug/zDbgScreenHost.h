#pragma once
// What the debug screen needs of the engine above it: the renderer, the
// logical screen, the input of the current step and the system cursor. The
// engine hands itself to the screen it makes.

#include "core/math/zVec2i.h"

#include <cstdint>

class zRenderer;

class zDbgScreenHost {
public:
    virtual ~zDbgScreenHost();

    // Null when nothing can draw.
    virtual zRenderer* getRenderer() const = 0;
    // Logical screen size and the display scale it was made with.
    virtual int32_t getScreenWidth() const = 0;
    virtual int32_t getScreenHeight() const = 0;
    virtual float getDisplayScaleX() const = 0;
    virtual float getDisplayScaleY() const = 0;

    virtual zVec2i getMousePosition() const = 0;
    virtual zVec2i getMouseDelta() const = 0;
    virtual bool isMouseButtonDown(int32_t slot) const = 0;
    virtual bool isMouseButtonPressed(int32_t slot) const = 0;
    virtual bool isMouseButtonReleased(int32_t slot) const = 0;
    virtual bool isKeyPressed(int32_t code) const = 0;
    virtual bool isKeyReleased(int32_t code) const = 0;
    virtual zVec2i getTouchPosition(int32_t slot) const = 0;
    // The slot's last movement while it holds a touch; false for a free slot.
    virtual bool getTouchMovement(int32_t slot, zVec2i& movement) const = 0;
    // Whether the platform has a pointer that hovers (a mouse).
    virtual bool hasPointer() const = 0;

    // The engine clock, for the frame rate.
    virtual uint64_t getTimeNs() const = 0;

    virtual bool isCursorVisible() const = 0;
    virtual void setCursorVisible(bool visible) = 0;
};
