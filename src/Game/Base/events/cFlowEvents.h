/*
 * Declares the flow events. Each adds C_EVENT_CLONE, whose clone copy-constructs a new object of
 * the same type, so a posted copy keeps its class and fields.
 */
#pragma once
// The flow events: the only game events that are posted. Each copy made for
// posting keeps the class, every field and the name.

#include "Game/Base/events/cEventClass.h"
#include "core/zString.h"

#include <cstdint>

class cEventLoadSplash : public zEvent {
    C_EVENT_CLASS(cEventLoadSplash)
    C_EVENT_CLONE(cEventLoadSplash)
    cEventLoadSplash() = default;
};

class cEventLoadMenu : public zEvent {
    C_EVENT_CLASS(cEventLoadMenu)
    C_EVENT_CLONE(cEventLoadMenu)
    // The front end's screens.
    enum Screen : int32_t {
        // Screens start at 1, not 0.
        SCREEN_MAIN_MENU = 1,
        SCREEN_LEVEL_SELECT = 2,
        SCREEN_EDIT_MENU = 3,
        SCREEN_EDIT_MENU_OTHER = 4,
        SCREEN_HELP = 5,
        SCREEN_OPTIONS = 6,
        SCREEN_LINKS = 7,
        SCREEN_HALFWAY_COMIC = 8,
    };

    // Explicit, so a bare integer never turns into a menu event by accident.
    explicit cEventLoadMenu(int32_t screen);

    int32_t screen;
};

class cEventGameComplete : public zEvent {
    C_EVENT_CLASS(cEventGameComplete)
    C_EVENT_CLONE(cEventGameComplete)
    cEventGameComplete() = default;
};

// Both strings are held by value, so each posted clone carries its own copy of the file and level
// name.
class zEventLoadLevel : public zEvent {
    C_EVENT_CLASS(zEventLoadLevel)
    C_EVENT_CLONE(zEventLoadLevel)
    zEventLoadLevel(const zString& levelsFile, const zString& levelName);

    zString levelsFile;
    zString levelName;
};

class zEventRestartLevel : public zEvent {
    C_EVENT_CLASS(zEventRestartLevel)
    C_EVENT_CLONE(zEventRestartLevel)
    zEventRestartLevel() = default;
};

class zEventLoadNextLevel : public zEvent {
    C_EVENT_CLASS(zEventLoadNextLevel)
    C_EVENT_CLONE(zEventLoadNextLevel)
    zEventLoadNextLevel() = default;
};
