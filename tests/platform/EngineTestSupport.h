#pragma once
// A platform, a file system and an engine in a scratch start folder, with the
// user's folders under the scratch folder too.

#include "platform/zEngine.h"
#include "platform/zFileSystemWin.h"
#include "platform/zPlatformWin.h"
#include "platform/zStartupSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace enginetest {

inline void writeFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline void appendU32(std::string& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back((char)((value >> (8 * i)) & 0xFF));
}

// A pack with one entry of the given name and contents.
inline std::string packBytes(const std::string& entryName, const std::string& contents) {
    std::string bytes = "QVMT";
    appendU32(bytes, 1);
    appendU32(bytes, 12 + 136);
    appendU32(bytes, 0);
    appendU32(bytes, (uint32_t)contents.size());
    std::string name = entryName;
    name.resize(128, '\0');
    return bytes + name + contents;
}

class EngineFixture : public testing::Test {
protected:
    void SetUp() override {
        char* previous = getcwd(nullptr, 0);
        m_previousFolder = previous ? previous : "/";
        free(previous);
        const char* home = std::getenv("HOME");
        m_previousHome = home ? home : "";
        std::filesystem::create_directories(scratch().file("home"));
        std::filesystem::create_directories(startFolder());
        setenv("HOME", scratch().file("home").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        ASSERT_EQ(chdir(startFolder().c_str()), 0);
        startupSettings() = zStartupSettings();
        // Without a settings file the debug screen would exist; tests that
        // are not about it run without it (its activate area takes clicks).
        startupSettings().debug = 0;
    }

    void TearDown() override {
        delete m_platform;
        if (chdir(m_previousFolder.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << m_previousFolder;
        setenv("HOME", m_previousHome.c_str(), 1);
        startupSettings() = zStartupSettings();
    }

    // The folder that holds "home" and "start": the case's own, unless a
    // fixture whose cases share an engine gives its suite's.
    virtual const TempDir& scratch() const { return m_root; }
    std::string startFolder() const { return scratch().file("start"); }
    std::string startFile(const std::string& name) const { return startFolder() + "/" + name; }

    void makePlatform() { makePlatform(new zPlatformWin()); }
    // The platform given (one the case has made its own), owned from now on.
    void makePlatform(zPlatformWin* platform) {
        m_platform = platform;
        new zFileSystem_Win(u"TestCompany", u"TestApp");
    }

    // Makes the platform and file system unless made, then the engine;
    // answers what the engine's construction wrote to the debugger output.
    std::string startEngine(const zString& commandLine = u"quarnel.exe") {
        if (!m_platform)
            makePlatform();
        zEngineStartParams params;
        params.commandLine = commandLine;
        params.supportedResolutions = {{1024, 768}, {1280, 720}};
        testing::internal::CaptureStderr();
        m_engine = m_platform->createEngine(params);
        return testing::internal::GetCapturedStderr();
    }

    TempDir m_root;
    zPlatformWin* m_platform = nullptr;
    zEngine* m_engine = nullptr;

private:
    std::string m_previousFolder;
    std::string m_previousHome;
};

} // namespace enginetest
