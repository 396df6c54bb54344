/*
 * Places the default stick centres from the screen size and resolution, and resets the player's
 * control options. The constructor works out the defaults and keeps them in the default fields.
 * resetLayout then copies them into the live stick positions.
 */
#include "Game/Base/stats/cControlSettings.h"

#include "Game/Base/settings/cDisplaySettings.h"

#include "platform/zEngine.h"

namespace {

// The sticks sit 5 % in from the sides and bottom, then the inset further in.
const float kEdgeFraction = 0.05f;
const float kFarEdgeFraction = 1.0f - kEdgeFraction;

} // namespace

cStickLayout cControlSettings::computeStickDefaults(float width, float height, bool hiRes) {
    float inset = hiRes ? STICK_INSET_HI_RES : STICK_INSET;
    // Example: a 960 x 640 screen at normal resolution gives y = 0.95 x 640 - 116 = 492, a left
    // centre at x = 116 + 48 = 164 and a right one at x = 912 - 116 = 796.
    float y = kFarEdgeFraction * height - inset;
    return cStickLayout{zVec2f(inset + kEdgeFraction * width, y), zVec2f(kFarEdgeFraction * width - inset, y)};
}

cStickLayout cControlSettings::currentStickDefaults() {
    zEngine* engine = zEngine::getInstance();
    float width = engine ? (float)engine->getScreenWidth() : 0.0f;
    float height = engine ? (float)engine->getScreenHeight() : 0.0f;
    bool hiRes = gDisplaySettings && gDisplaySettings->hiRes;
    return computeStickDefaults(width, height, hiRes);
}

cControlSettings::cControlSettings() : cControlSettings(currentStickDefaults()) {}

cControlSettings::cControlSettings(const cStickLayout& defaults)
    : leftStickDefault(defaults.left), rightStickDefault(defaults.right) {
    resetLayout();
}

void cControlSettings::resetLayout() {
    option0 = false;
    toggle1 = false;
    toggle2 = true;
    toggle3 = false;
    toggle4 = true;
    leftStick = leftStickDefault;
    rightStick = rightStickDefault;
    steeringMode = 0;
}
