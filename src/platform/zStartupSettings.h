#pragma once
// Settings read before the engine exists: the start-up file in the working
// folder and the user's full-screen choice in the documents folder.

#include "core/zString.h"

#include <cstdint>

struct zStartupSettings {
    static const int MAX_RESOLUTIONS = 64;
    // The names also name the user's folders; they stand in for names that
    // are missing or cannot be folder names.
    static constexpr const char16_t* DEFAULT_APPLICATION_NAME = u"Quarnel";
    static constexpr const char16_t* DEFAULT_COMPANY_NAME = u"Quarnel Games";

    int32_t depthBits = 16;
    int32_t stencilBits = 8;
    int32_t colorBits = 32;
    int32_t windowWidth = 1024;
    int32_t windowHeight = 768;
    int32_t fullScreenWidth = 0;
    int32_t fullScreenHeight = 0;
    int32_t fullScreen = 0;
    int32_t debug = 1;
    zString applicationName = DEFAULT_APPLICATION_NAME;
    zString companyName = DEFAULT_COMPANY_NAME;
    int32_t resolutionCount = 0;
    // Width, height pairs.
    int32_t resolutions[MAX_RESOLUTIONS * 2] = {};
};

// The one global record.
zStartupSettings& startupSettings();

// Defaults, then "quarnel_startup" of the file (read from the working folder
// when no file system exists yet), then the corrections.
void loadStartupSettings(const zString& fileName);
// The full-screen choice from the documents folder; a missing file or
// section changes nothing. New files that saves cut short left beside it
// are removed first.
void loadUserSettings(const zString& fileName);
// Writes {"user_settings": {"full_screen": ...}} into the documents folder,
// whole or not at all (writeDataFile); false when there is no file system or
// the file could not be written, the old file then being as it was.
bool saveUserSettings(const zString& fileName);
