#pragma once
// The player's control options and the layout of the two on-screen sticks.
// Owned by cPlayerStats.

#include "core/math/zVec2f.h"

#include <cstdint>

// Screen centres of the left and right on-screen sticks.
struct cStickLayout {
    zVec2f left;
    zVec2f right;
};

class cControlSettings {
public:
    // Distance of a default stick centre from the screen's corner region.
    static constexpr float STICK_INSET = 116.0f;
    static constexpr float STICK_INSET_HI_RES = 232.0f;

    // The default centres on a logical screen of width x height.
    static cStickLayout computeStickDefaults(float width, float height, bool hiRes);
    // The default centres on the engine's logical screen, inset for high
    // resolution when gDisplaySettings says so (a zero-sized screen while no
    // engine runs, normal resolution while no display settings exist).
    static cStickLayout currentStickDefaults();

    // Defaults, with the sticks at the current defaults.
    cControlSettings();
    explicit cControlSettings(const cStickLayout& defaults);

    // Every option and both sticks back to their defaults; the default
    // centres themselves stay.
    void resetLayout();

    // Defaults are set by resetLayout.
    bool option0;    // sticks swapped: the driving stick on the right
    bool toggle1;    // show the sticks while no finger holds them
    bool toggle2;    // floating stick centres
    bool toggle3;    // keep floating centres inside the screen
    bool toggle4;    // aim stick starts at full deflection along the gun
    zVec2f leftStick;
    zVec2f rightStick;
    zVec2f leftStickDefault;   // not saved
    zVec2f rightStickDefault;  // not saved
    int32_t steeringMode;      // 1: the stick drives the tank directly
};
