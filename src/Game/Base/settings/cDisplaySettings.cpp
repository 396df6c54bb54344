/*
 * Picks the frame rate, display and input scale and step mode once, at construction, from the
 * device type and screen width. Each choice is pushed to the engine, and flags record which branch
 * was taken.
 */
#include "Game/Base/settings/cDisplaySettings.h"

#include "platform/zEngine.h"

cDisplaySettings* gDisplaySettings = nullptr;

bool cDisplaySettings::isLowFrameRateDevice(int32_t deviceType) {
    switch (deviceType) {
    case 2: case 3: case 4: case 5: case 7: case 8: case 9: case 10: case 13:
        return true;
    default:
        return false;
    }
}

bool cDisplaySettings::isDoubledDevice(int32_t deviceType) {
    return deviceType == 8 || deviceType == 9;
}

cDisplaySettings::cDisplaySettings(zEngine& engine, int32_t deviceType, int32_t deviceFamily) {
    // The two branches exclude each other, so a low-frame-rate type never gets the hi-res scale.
    if (isLowFrameRateDevice(deviceType)) {
        frameRate = LOW_FRAME_RATE;
        lowEnd = true;
    } else if (deviceType == HI_RES_DEVICE_TYPE) {
        engine.setInputScale(HI_RES_SCALE, HI_RES_SCALE);
        engine.setDisplayScale(HI_RES_SCALE, HI_RES_SCALE);
        hiRes = true;
    }
    engine.setFrameRate(frameRate);
    // This runs after the hi-res branch, so when both apply, the double scale is the last scale
    // set.
    if (isDoubledDevice(deviceType) || engine.getScreenWidth() <= SMALL_SCREEN_WIDTH) {
        engine.setInputScale(DOUBLE_SCALE, DOUBLE_SCALE);
        engine.setDisplayScale(DOUBLE_SCALE, DOUBLE_SCALE);
        doubleScale = true;
        engine.setSpriteAtlasPacking(true);
    }
    // frameRate changes only in the low branch above, so the half-rate step follows that branch.
    if (frameRate == LOW_FRAME_RATE) {
        engine.setStepMode(HALF_RATE_STEP_MODE);
        gameSpeedScale = HALF_RATE_SPEED_SCALE;
    }
    isDesktop = deviceFamily == DESKTOP_FAMILY;
}
