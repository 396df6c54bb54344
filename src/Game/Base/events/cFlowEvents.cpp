/*
 * Defines and registers the six flow event classes with nullptr bindings, and the constructors of
 * the two that carry fields.
 */
#include "Game/Base/events/cFlowEvents.h"

Z_DEFINE_CLASS(cEventLoadSplash, zEvent)
Z_REGISTER_CLASS(cEventLoadSplash, nullptr);
Z_DEFINE_CLASS(cEventLoadMenu, zEvent)
Z_REGISTER_CLASS(cEventLoadMenu, nullptr);
Z_DEFINE_CLASS(cEventGameComplete, zEvent)
Z_REGISTER_CLASS(cEventGameComplete, nullptr);
Z_DEFINE_CLASS(zEventLoadLevel, zEvent)
Z_REGISTER_CLASS(zEventLoadLevel, nullptr);
Z_DEFINE_CLASS(zEventRestartLevel, zEvent)
Z_REGISTER_CLASS(zEventRestartLevel, nullptr);
Z_DEFINE_CLASS(zEventLoadNextLevel, zEvent)
Z_REGISTER_CLASS(zEventLoadNextLevel, nullptr);

// The screen is stored unchecked against the Screen values.
cEventLoadMenu::cEventLoadMenu(int32_t screen) : screen(screen) {}

zEventLoadLevel::zEventLoadLevel(const zString& levelsFile, const zString& levelName)
    : levelsFile(levelsFile), levelName(levelName) {}
