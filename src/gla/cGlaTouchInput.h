#pragma once
// What the GLA controls need of the pointer input, which the engine above
// keeps: touches 0 to 7 (the mouse buttons on the desktop), whether each is
// down, went down in this update, and where it is in integer pixels. The
// engine installs itself; without an input no control is ever touched.

#include "core/math/zVec2i.h"

#include <cstdint>

class cGlaTouchInput {
public:
    static constexpr int32_t kTouchCount = 8;

    // The installed input, or null.
    static cGlaTouchInput* getInstance();
    // Null uninstalls.
    static void install(cGlaTouchInput* input);

    virtual ~cGlaTouchInput();

    virtual bool isMouseButtonDown(int32_t touch) const = 0;
    // Down in this update and not in the one before.
    virtual bool isMouseButtonPressed(int32_t touch) const = 0;
    virtual zVec2i getTouchPosition(int32_t touch) const = 0;
};
