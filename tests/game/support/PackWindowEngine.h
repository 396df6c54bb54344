#pragma once
// The engine on a pack in a real window under the test display: a scratch
// start folder whose res is the pack's, a home of its own, the platform with
// its file system, the window, the audio and the engine. Made once for a
// suite; going, it puts back the folder, HOME and the start-up settings.

#include "Game/Base/settings/cLevelList.h"
#include "audio/zAudioSystem_Software.h"
#include "os/osWindow.h"
#include "platform/zEngine.h"
#include "platform/zFileSystemWin.h"
#include "platform/zPlatformWin.h"
#include "platform/zRenderContext.h"
#include "platform/zScreenWin.h"
#include "platform/zStartupSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class PackWindowEngine {
public:
    PackWindowEngine(const std::string& packFolder, int32_t width, int32_t height, const zString& commandLine) {
        char* previous = getcwd(nullptr, 0);
        m_previousFolder = previous ? previous : "/";
        std::free(previous);
        const char* home = std::getenv("HOME");
        m_previousHome = home ? home : "";
        std::filesystem::create_directories(m_root.file("home"));
        std::filesystem::create_directories(m_root.file("start"));
        std::filesystem::create_directory_symlink(packFolder + "/res", m_root.file("start/res"));
        setenv("HOME", m_root.file("home").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        if (chdir(m_root.file("start").c_str()) != 0)
            return;
        forgetLevelList();
        startupSettings() = zStartupSettings();
        startupSettings().debug = 0;
        startupSettings().windowWidth = width;
        startupSettings().windowHeight = height;
        m_platform = new zPlatformWin();
        new zFileSystem_Win(u"TestCompany", u"TestApp");
        m_window = new zScreenWin();
        m_platform->setScreen(m_window);
        if (!m_window->getRenderContext() || !m_window->getRenderContext()->hasRenderer())
            return;
        new zAudioSystem_Software();
        zEngineStartParams params;
        params.commandLine = commandLine;
        params.supportedResolutions = {{width, height}};
        testing::internal::CaptureStderr();
        engine = m_platform->createEngine(params);
        testing::internal::GetCapturedStderr();
    }
    ~PackWindowEngine() {
        delete m_platform;
        forgetLevelList();
        os::stopVideo();
        if (chdir(m_previousFolder.c_str()) != 0)
            std::perror(m_previousFolder.c_str());
        setenv("HOME", m_previousHome.c_str(), 1);
        startupSettings() = zStartupSettings();
    }
    PackWindowEngine(const PackWindowEngine&) = delete;
    PackWindowEngine& operator=(const PackWindowEngine&) = delete;

    zPlatformWin* platform() const { return m_platform; }
    zScreenWin* window() const { return m_window; }

    // Null where no window, context or engine could be made.
    zEngine* engine = nullptr;

private:
    TempDir m_root;
    std::string m_previousFolder;
    std::string m_previousHome;
    zPlatformWin* m_platform = nullptr;
    zScreenWin* m_window = nullptr;
};
