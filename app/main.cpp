// Program entry: the start-up settings, the platform with its file system,
// the user settings and the engine. The window, the main loop and the game
// take over here as they are built; for now the program starts and ends.

#include "platform/zCommandLine.h"
#include "platform/zEngine.h"
#include "platform/zFileSystemWin.h"
#include "platform/zPlatformWin.h"
#include "platform/zStartupSettings.h"

int main(int argc, char** argv) {
    loadStartupSettings(u"quarnel_startup.zdf");
    zPlatformWin* platform = new zPlatformWin();
    new zFileSystem_Win(startupSettings().companyName, startupSettings().applicationName);
    loadUserSettings(u"user_settings.zdf");

    zEngineStartParams params;
    params.commandLine = joinCommandLine(argc, argv);
    for (int i = 0; i < startupSettings().resolutionCount; ++i)
        params.supportedResolutions.emplace_back(startupSettings().resolutions[2 * i],
                                                 startupSettings().resolutions[2 * i + 1]);
    platform->createEngine(params);

    delete platform; // the engine, then the file system
    return 0;
}
