#pragma once
// The display and performance choices made once at start from the device the
// game runs on: frame rate, game speed scale, display and input scaling,
// high-resolution assets, a few device flags and the mouse cursor. The
// application owns the one record, reached through gDisplaySettings.
// Other parts of the game may call doubleScale "lowEnd" and lowEnd
// "reducedEffects"; these names hold here.

#include <cstdint>

class cMouseRenderable;
class zEngine;

class cDisplaySettings {
public:
    static constexpr int32_t FULL_FRAME_RATE = 60;
    static constexpr int32_t LOW_FRAME_RATE = 30;
    // The device type with 4/3 scales and high-resolution assets.
    static constexpr int32_t HI_RES_DEVICE_TYPE = 15;
    static constexpr float HI_RES_SCALE = 4.0f / 3.0f;
    static constexpr float DOUBLE_SCALE = 2.0f;
    // Screens this wide or narrower (logical pixels) are scaled by DOUBLE_SCALE.
    static constexpr int32_t SMALL_SCREEN_WIDTH = 480;
    // The engine's mode of 60 steps per second of 1/30 s each.
    static constexpr int32_t HALF_RATE_STEP_MODE = 1;
    static constexpr float HALF_RATE_SPEED_SCALE = 0.5f;
    static constexpr int32_t DESKTOP_FAMILY = 1;

    // Chooses by the platform's device type and family and applies the
    // choices to the engine.
    cDisplaySettings(zEngine& engine, int32_t deviceType, int32_t deviceFamily);
    // The defaults of a full-rate device, applied to no engine.
    cDisplaySettings() = default;

    static bool isLowFrameRateDevice(int32_t deviceType);
    static bool isDoubledDevice(int32_t deviceType);

    bool doubleScale = false; // display and input scales set to 2
    bool lowEnd = false;      // runs at 30 frames per second
    bool isDesktop = false;
    int32_t frameRate = FULL_FRAME_RATE;
    bool hiRes = false; // the "x2" asset variants and the 64-pixel world scale
    // The cursor of the "Mouse" layer on desktop machines; set by the application.
    cMouseRenderable* mouseRenderable = nullptr;
    // Movement divides per-step speeds by it.
    float gameSpeedScale = 1.0f;
    // Money waits to be announced: the main menu shows its popup once after
    // its intro and clears the flag.
    bool showMoneyPopup = false;
};

extern cDisplaySettings* gDisplaySettings;
