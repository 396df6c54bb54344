#include "platform/zStartupSettings.h"

#include "files/zDataFile.h"
#include "files/zDataFileWriter.h"
#include "files/zFileSystem.h"
#include "files/zPath.h"

zStartupSettings& startupSettings() {
    static zStartupSettings settings;
    return settings;
}

namespace {

void readRenderer(const zDataFile& data, zStartupSettings& settings) {
    settings.depthBits = data.getInt("depth_buffer", 0);
    settings.stencilBits = data.getInt("stencil_buffer", 0);
    settings.colorBits = data.getInt("color_buffer", 0);
    settings.windowWidth = data.getInt("screen_width", 0);
    settings.windowHeight = data.getInt("screen_height", 0);
    settings.fullScreenWidth = data.getInt("full_screen_width", 0);
    settings.fullScreenHeight = data.getInt("full_screen_height", 0);
    settings.fullScreen = data.getInt("full_screen", 0);
}

int32_t atLeastZero(int32_t value) {
    return value < 0 ? 0 : value;
}

void applyCorrections(zStartupSettings& settings) {
    if (settings.colorBits != 16 && settings.colorBits != 32)
        settings.colorBits = 32;
    // A window needs a positive size; negative bit counts and full-screen
    // sizes mean nothing either.
    if (settings.windowWidth <= 0)
        settings.windowWidth = 1024;
    if (settings.windowHeight <= 0)
        settings.windowHeight = 768;
    settings.depthBits = atLeastZero(settings.depthBits);
    settings.stencilBits = atLeastZero(settings.stencilBits);
    settings.fullScreenWidth = atLeastZero(settings.fullScreenWidth);
    settings.fullScreenHeight = atLeastZero(settings.fullScreenHeight);
}

zString userSettingsPath(const zString& fileName) {
    zFileSystem* fileSystem = getFileSystem();
    return fileSystem ? joinPath(fileSystem->getDocumentsDirectory(), fileName) : zString();
}

} // namespace

void loadStartupSettings(const zString& fileName) {
    zStartupSettings& settings = startupSettings();
    settings = zStartupSettings();

    zString path = fileName;
    normalizeSlashes(path);
    zDataFile data;
    if (data.load(path) && data.openSection("quarnel_startup")) {
        settings.applicationName = data.getString("app_name", "");
        settings.companyName = data.getString("company_name", "");
        settings.debug = data.getInt("debug", 0);
        if (data.openSection("renderer")) {
            readRenderer(data, settings);
            data.closeSection();
        }
        if (data.openSection("supported_resolutions")) {
            int read = data.readIntArray(settings.resolutions, zStartupSettings::MAX_RESOLUTIONS * 2);
            settings.resolutionCount = read / 2;
            data.closeSection();
        }
        data.closeSection();
    }
    applyCorrections(settings);
}

void loadUserSettings(const zString& fileName) {
    if (!getFileSystem())
        return;
    zDataFile data;
    if (data.load(userSettingsPath(fileName)) && data.openSection("user_settings")) {
        startupSettings().fullScreen = data.getInt("full_screen", 0);
        data.closeSection();
    }
}

bool saveUserSettings(const zString& fileName) {
    if (!getFileSystem())
        return false;
    Json::Value root;
    root["user_settings"]["full_screen"] = startupSettings().fullScreen;
    return writeDataFile(userSettingsPath(fileName), root);
}
