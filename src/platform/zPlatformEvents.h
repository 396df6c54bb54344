/*
 * Request events that each carry one setting; the int32 and uint8 flag fields hold 0 or 1 from
 * their bool constructors.
 */
#pragma once
// Requests the engine sends at once through the platform's dispatcher.

#include "core/zEvent.h"

#include <cstdint>

class zEventSetFullscreen : public zEvent {
    Z_DECLARE_CLASS(zEventSetFullscreen)
public:
    // The desktop handler tests this flag against 0.
    explicit zEventSetFullscreen(bool on = false) : fullscreen(on) {}
    int32_t fullscreen; // flag
};

class zEventSetFrameRate : public zEvent {
    Z_DECLARE_CLASS(zEventSetFrameRate)
public:
    // Defaults to 30 frames per second, the rate of the desktop platform's default frame interval.
    explicit zEventSetFrameRate(int32_t rate = 30) : framesPerSecond(rate) {}
    int32_t framesPerSecond;
};

class zEventEnableAbility : public zEvent {
    Z_DECLARE_CLASS(zEventEnableAbility)
public:
    zEventEnableAbility(int32_t which = 0, bool on = false) : ability(which), enabled(on) {}
    int32_t ability;
    // Stored as 0 or 1.
    uint8_t enabled;
};

class zEventSetMouseCapture : public zEvent {
    Z_DECLARE_CLASS(zEventSetMouseCapture)
public:
    explicit zEventSetMouseCapture(bool on = false) : capture(on) {}
    int32_t capture; // flag
};

class zEventSetWindowName : public zEvent {
    Z_DECLARE_CLASS(zEventSetWindowName)
public:
    explicit zEventSetWindowName(const zString& text = zString()) : windowName(text) {}
    zString windowName;
};

class zEventSetCursorVisible : public zEvent {
    Z_DECLARE_CLASS(zEventSetCursorVisible)
public:
    // Unlike the other flags, this one is visible by default.
    explicit zEventSetCursorVisible(bool on = true) : visible(on) {}
    int32_t visible; // flag
};

// Has no handler on the desktop.
class zEventSetWindowRect : public zEvent {
    Z_DECLARE_CLASS(zEventSetWindowRect)
};
