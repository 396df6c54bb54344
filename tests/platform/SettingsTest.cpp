#include "files/zFileSystem.h"
#include "platform/zFileSystemWin.h"
#include "platform/zStartupSettings.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>


namespace {

zString wide(const std::string& path) {
    return zString(path.c_str());
}

// Runs the body with the process in the given folder.
void inFolder(const std::string& folder, const std::function<void()>& body) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    body();
    ASSERT_EQ(chdir(previous), 0);
}

class SettingsTest : public ::testing::Test {
protected:
    TempDir folder;

    const zStartupSettings& loadFrom(const std::string& text) {
        std::string path = folder.file("quarnel_startup.zdf");
        filestest::writeText(path, text);
        loadStartupSettings(wide(path));
        return startupSettings();
    }
};

} // namespace

TEST_F(SettingsTest, MissingFileGivesDefaults) {
    startupSettings().debug = 0;
    startupSettings().resolutionCount = 3;
    loadStartupSettings(wide(folder.file("none.zdf")));
    const zStartupSettings& s = startupSettings();
    EXPECT_EQ(s.debug, 1);
    EXPECT_EQ(s.applicationName, zString(u"Quarnel"));
    EXPECT_FALSE(s.companyName.empty());
    EXPECT_EQ(s.windowWidth, 1024);
    EXPECT_EQ(s.windowHeight, 768);
    EXPECT_EQ(s.depthBits, 16);
    EXPECT_EQ(s.stencilBits, 8);
    EXPECT_EQ(s.colorBits, 32);
    EXPECT_EQ(s.fullScreen, 0);
    EXPECT_EQ(s.resolutionCount, 0);
}

TEST_F(SettingsTest, FullFileIsRead) {
    const zStartupSettings& s = loadFrom(R"({"quarnel_startup": {
        "app_name": "Tank", "company_name": "Acme", "debug": 0,
        "renderer": {"depth_buffer": 24, "stencil_buffer": 0, "color_buffer": 16,
                     "screen_width": 1280, "screen_height": 720,
                     "full_screen_width": 1920, "full_screen_height": 1080, "full_screen": 1},
        "supported_resolutions": [1024, 768, 1280]}})");
    EXPECT_EQ(s.applicationName, zString(u"Tank"));
    EXPECT_EQ(s.companyName, zString(u"Acme"));
    EXPECT_EQ(s.debug, 0);
    EXPECT_EQ(s.depthBits, 24);
    EXPECT_EQ(s.stencilBits, 0);
    EXPECT_EQ(s.colorBits, 16);
    EXPECT_EQ(s.windowWidth, 1280);
    EXPECT_EQ(s.windowHeight, 720);
    EXPECT_EQ(s.fullScreenWidth, 1920);
    EXPECT_EQ(s.fullScreenHeight, 1080);
    EXPECT_EQ(s.fullScreen, 1);
    EXPECT_EQ(s.resolutionCount, 1);
    EXPECT_EQ(s.resolutions[0], 1024);
    EXPECT_EQ(s.resolutions[1], 768);
}

TEST_F(SettingsTest, KeysDefaultsAndCorrections) {
    struct Case {
        const char* text;
        std::function<void(const zStartupSettings&)> check;
    };
    const Case cases[] = {
        {R"({"quarnel_startup": {"renderer": {"color_buffer": 24}}})",
         [](const zStartupSettings& s) { EXPECT_EQ(s.colorBits, 32); }},
        {R"({"quarnel_startup": {"renderer": {"color_buffer": 16}}})",
         [](const zStartupSettings& s) { EXPECT_EQ(s.colorBits, 16); }},
        // A renderer section without a key sets that value to 0; only the
        // colour bits and the window size are then corrected.
        {R"({"quarnel_startup": {"renderer": {"screen_width": 0}}})",
         [](const zStartupSettings& s) {
             EXPECT_EQ(s.windowWidth, 1024);
             EXPECT_EQ(s.windowHeight, 768);
             EXPECT_EQ(s.depthBits, 0);
             EXPECT_EQ(s.stencilBits, 0);
             EXPECT_EQ(s.colorBits, 32);
         }},
        // Without the renderer section the defaults stand.
        {R"({"quarnel_startup": {"app_name": "A"}})",
         [](const zStartupSettings& s) {
             EXPECT_EQ(s.depthBits, 16);
             EXPECT_EQ(s.stencilBits, 8);
             EXPECT_EQ(s.debug, 0);
             EXPECT_TRUE(s.companyName.empty());
         }},
        {R"({"quarnel_startup": {"debug": 1}})",
         [](const zStartupSettings& s) { EXPECT_TRUE(s.applicationName.empty()); }},
        // Without the section everything stays at its default.
        {R"({"other": {"app_name": "A", "debug": 0}})",
         [](const zStartupSettings& s) {
             EXPECT_EQ(s.applicationName, zString(u"Quarnel"));
             EXPECT_EQ(s.debug, 1);
         }},
        // Values of the wrong kind read as the key's default of 0.
        {R"({"quarnel_startup": {"app_name": 5, "debug": "yes",
             "renderer": {"color_buffer": "24", "screen_width": 2.5, "screen_height": [1],
                          "depth_buffer": -8, "full_screen_width": -1}}})",
         [](const zStartupSettings& s) {
             EXPECT_TRUE(s.applicationName.empty());
             EXPECT_EQ(s.debug, 0);
             EXPECT_EQ(s.colorBits, 32);
             EXPECT_EQ(s.windowWidth, 1024);
             EXPECT_EQ(s.windowHeight, 768);
             EXPECT_EQ(s.depthBits, 0);
             EXPECT_EQ(s.fullScreenWidth, 0);
         }},
        {R"({"quarnel_startup": {"renderer": {"screen_width": -640, "screen_height": -480}}})",
         [](const zStartupSettings& s) {
             EXPECT_EQ(s.windowWidth, 1024);
             EXPECT_EQ(s.windowHeight, 768);
         }},
        {R"({"quarnel_startup": {"supported_resolutions": 7}})",
         [](const zStartupSettings& s) { EXPECT_EQ(s.resolutionCount, 0); }},
        // A file that does not parse counts as missing.
        {R"({"quarnel_startup": {"debug": 0, "renderer": {"color_buffer": 16}})",
         [](const zStartupSettings& s) {
             EXPECT_EQ(s.debug, 1);
             EXPECT_EQ(s.colorBits, 32);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.check(loadFrom(c.text));
    }
}

TEST_F(SettingsTest, AtMost64ResolutionPairs) {
    std::string list;
    for (int i = 0; i < 131; ++i)
        list += (i ? ", " : "") + std::to_string(i + 1);
    const zStartupSettings& s = loadFrom("{\"quarnel_startup\": {\"supported_resolutions\": [" + list + "]}}");
    EXPECT_EQ(s.resolutionCount, 64);
    EXPECT_EQ(s.resolutions[127], 128);
}

TEST_F(SettingsTest, StartupFileIsReadFromTheWorkingFolder) {
    std::filesystem::create_directories(folder.file("cfg"));
    filestest::writeText(folder.file("cfg/quarnel_startup.zdf"), R"({"quarnel_startup": {"app_name": "Here"}})");
    inFolder(folder.path(), [] {
        loadStartupSettings(u"cfg\\quarnel_startup.zdf");
        EXPECT_EQ(startupSettings().applicationName, zString(u"Here"));
    });
}

TEST_F(SettingsTest, UserSettingsLiveInTheDocumentsFolder) {
    filestest::ScratchHome home;
    loadStartupSettings(wide(folder.file("none.zdf")));
    EXPECT_FALSE(saveUserSettings(u"user_settings.zdf"));

    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    std::string file = home.home.file("Documents/Tank/user_settings.zdf");
    startupSettings().fullScreen = 1;
    ASSERT_TRUE(saveUserSettings(u"user_settings.zdf"));
    EXPECT_EQ(filestest::readText(file), "{\n   \"user_settings\" : {\n      \"full_screen\" : 1\n   }\n}\n");

    startupSettings().fullScreen = 0;
    loadUserSettings(u"user_settings.zdf");
    EXPECT_EQ(startupSettings().fullScreen, 1);

    // A missing file or section leaves the start-up choice.
    startupSettings().fullScreen = 0;
    loadUserSettings(u"missing.zdf");
    EXPECT_EQ(startupSettings().fullScreen, 0);
    filestest::writeText(file, R"({"other": {"full_screen": 1}})");
    loadUserSettings(u"user_settings.zdf");
    EXPECT_EQ(startupSettings().fullScreen, 0);
    filestest::writeText(file, R"({"user_settings": {"full_screen": "yes"}})");
    startupSettings().fullScreen = 1;
    loadUserSettings(u"user_settings.zdf");
    EXPECT_EQ(startupSettings().fullScreen, 0);
}
