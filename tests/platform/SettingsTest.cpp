/*
 * Tests how start-up and user settings are loaded and saved. Each case writes a settings file into
 * a temporary folder, loads it, and checks the settings object that startupSettings() returns, so
 * every load rewrites that one shared object. Many cases also capture standard error or a
 * LogCapture to check that each ignored key or failed write is reported on exactly one line. The
 * user-settings cases need a ScratchHome and a zFileSystem_Win to exist before saving, because the
 * file lands under the home's Documents folder in a subfolder named for the application.
 */
#include "files/zFileSystem.h"
#include "platform/zFileSystemWin.h"
#include "platform/zStartupSettings.h"

#include "support/FileTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <unistd.h>


namespace {

// Turns a test path into the zString that the loaders take.
zString wide(const std::string& path) {
    return zString(path.c_str());
}

// Runs the body with the process in the given folder.
void inFolder(const std::string& folder, const std::function<void()>& body) {
    // If the first two ASSERTs fail they return from this helper only, so the body is skipped.
    // Once the body has run, the working folder is always changed back, even if the body failed.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    body();
    ASSERT_EQ(chdir(previous), 0);
}

class SettingsTest : public ::testing::Test {
protected:
    TempDir folder;

    // Each call writes over the same file and reloads it. The returned reference is the shared
    // settings object, so it always shows the latest load, not the text given to this call.
    const zStartupSettings& loadFrom(const std::string& text) {
        std::string path = folder.file("quarnel_startup.zdf");
        filestest::writeText(path, text);
        loadStartupSettings(wide(path));
        return startupSettings();
    }
};

} // namespace

// The fields are first moved away from their defaults, so this shows that a missing file resets
// them rather than leaving them as they were.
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

// The file the run command reads from the project folder: read without a
// word, no debug screen, every other setting at its default.
TEST_F(SettingsTest, TheShippedStartupFileTurnsTheDebugScreenOffAndKeepsTheDefaults) {
    // A default-constructed object supplies the expected values, so the test keeps up with any
    // change of defaults; only debug must differ.
    const zStartupSettings defaults;
    testing::internal::CaptureStderr();
    // Empty standard error shows the shipped file produced neither an ignored-key line nor an
    // unreadable-file line.
    loadStartupSettings(wide(QUARNEL_SHIPPED_STARTUP_FILE));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const zStartupSettings& s = startupSettings();
    EXPECT_EQ(s.debug, 0);
    EXPECT_EQ(s.applicationName, defaults.applicationName);
    EXPECT_EQ(s.companyName, defaults.companyName);
    EXPECT_EQ(s.depthBits, defaults.depthBits);
    EXPECT_EQ(s.stencilBits, defaults.stencilBits);
    EXPECT_EQ(s.colorBits, defaults.colorBits);
    EXPECT_EQ(s.windowWidth, defaults.windowWidth);
    EXPECT_EQ(s.windowHeight, defaults.windowHeight);
    EXPECT_EQ(s.fullScreenWidth, defaults.fullScreenWidth);
    EXPECT_EQ(s.fullScreenHeight, defaults.fullScreenHeight);
    EXPECT_EQ(s.fullScreen, defaults.fullScreen);
    EXPECT_EQ(s.resolutionCount, defaults.resolutionCount);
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
    // Three numbers make one width-and-height pair; the unpaired 1280 is dropped, so the count is
    // 1 and only indices 0 and 1 are checked.
    EXPECT_EQ(s.resolutionCount, 1);
    EXPECT_EQ(s.resolutions[0], 1024);
    EXPECT_EQ(s.resolutions[1], 768);
}

TEST_F(SettingsTest, KeysDefaultsAndCorrections) {
    struct Case {
        const char* text;
        std::function<void(const zStartupSettings&)> check;
    };
    // The first two cases show that a colour depth of 24 becomes 32 while 16 is kept.
    const Case cases[] = {
        {R"({"quarnel_startup": {"renderer": {"color_buffer": 24}}})",
         [](const zStartupSettings& s) { EXPECT_EQ(s.colorBits, 32); }},
        {R"({"quarnel_startup": {"renderer": {"color_buffer": 16}}})",
         [](const zStartupSettings& s) { EXPECT_EQ(s.colorBits, 16); }},
        // A renderer section without a key sets that value to 0; only the
        // colour bits and the window size are then corrected.
        {R"({"quarnel_startup": {"renderer": {"screen_width": 0}}})",
         [](const zStartupSettings& s) {
             // Both screen_width 0 and the absent screen_height fall back to 1024 by 768. Depth
             // and stencil stay at 0, and the missing colour_buffer also reads as 0 and is
             // corrected to 32.
             EXPECT_EQ(s.windowWidth, 1024);
             EXPECT_EQ(s.windowHeight, 768);
             EXPECT_EQ(s.depthBits, 0);
             EXPECT_EQ(s.stencilBits, 0);
             EXPECT_EQ(s.colorBits, 32);
         }},
        // Without the renderer section the defaults stand; a missing name
        // gives the default name.
        {R"({"quarnel_startup": {"app_name": "A"}})",
         [](const zStartupSettings& s) {
             EXPECT_EQ(s.depthBits, 16);
             EXPECT_EQ(s.stencilBits, 8);
             EXPECT_EQ(s.debug, 0);
             EXPECT_EQ(s.applicationName, zString(u"A"));
             EXPECT_EQ(s.companyName, zString(zStartupSettings::DEFAULT_COMPANY_NAME));
         }},
        {R"({"quarnel_startup": {"debug": 1}})",
         [](const zStartupSettings& s) {
             EXPECT_EQ(s.applicationName, zString(zStartupSettings::DEFAULT_APPLICATION_NAME));
         }},
        // Without the section everything stays at its default.
        {R"({"other": {"app_name": "A", "debug": 0}})",
         [](const zStartupSettings& s) {
             EXPECT_EQ(s.applicationName, zString(u"Quarnel"));
             EXPECT_EQ(s.debug, 1);
         }},
        // Values of the wrong kind read as the key's default of 0; names as
        // the default name.
        {R"({"quarnel_startup": {"app_name": 5, "debug": "yes",
             "renderer": {"color_buffer": "24", "screen_width": 2.5, "screen_height": [1],
                          "depth_buffer": -8, "full_screen_width": -1}}})",
         [](const zStartupSettings& s) {
             // The number 5 for a name gives the default name. The string "yes" gives a debug of
             // 0, not the default 1. The string "24" is corrected like a missing colour depth. 2.5
             // and [1] for the window size fall back to 1024 by 768. -8 and -1 read as 0.
             EXPECT_EQ(s.applicationName, zString(zStartupSettings::DEFAULT_APPLICATION_NAME));
             EXPECT_EQ(s.debug, 0);
             EXPECT_EQ(s.colorBits, 32);
             EXPECT_EQ(s.windowWidth, 1024);
             EXPECT_EQ(s.windowHeight, 768);
             EXPECT_EQ(s.depthBits, 0);
             EXPECT_EQ(s.fullScreenWidth, 0);
         }},
        {R"({"quarnel_startup": {"renderer": {"screen_width": -640, "screen_height": -480}}})",
         [](const zStartupSettings& s) {
             // Negative window sizes are corrected to the default 1024 by 768, just as 0 is.
             EXPECT_EQ(s.windowWidth, 1024);
             EXPECT_EQ(s.windowHeight, 768);
         }},
        {R"({"quarnel_startup": {"supported_resolutions": 7}})",
         [](const zStartupSettings& s) { EXPECT_EQ(s.resolutionCount, 0); }},
        // A file that does not parse counts as missing.
        {R"({"quarnel_startup": {"debug": 0, "renderer": {"color_buffer": 16}})",
         [](const zStartupSettings& s) {
             // The text lacks one closing brace, so debug keeps its default of 1 although the file
             // says 0.
             EXPECT_EQ(s.debug, 1);
             EXPECT_EQ(s.colorBits, 32);
         }},
    };
    for (const Case& c : cases) {
        // Putting the case's text in the trace lets a failure inside the shared check name its
        // case.
        SCOPED_TRACE(c.text);
        c.check(loadFrom(c.text));
    }
}

TEST_F(SettingsTest, EachIgnoredPartOfTheStartupFileIsLoggedOnce) {
    const zStartupSettings defaults;
    const std::string file = folder.file("quarnel_startup.zdf");
    // The prefix of every per-key line; the key's name and the reason follow it.
    const std::string keyLine = "Start-up settings [" + file + "]: ";
    const std::string noSection =
        "Start-up settings [" + file + "] have no \"quarnel_startup\" object, defaults used.\n";
    // The parser's own reason and a newline follow this text, so unreadable cases are checked by
    // prefix only.
    const std::string unreadable = "Start-up settings [" + file + "] cannot be read, defaults used: ";
    struct Case {
        std::string text;
        std::string log;  // exact, or the start of the one line for unreadable files
        std::function<void(const zStartupSettings&)> check;
    };
    const Case cases[] = {
        {std::string("\x89PNG\r\n\x1a\n\0\0\x01\xfe", 12), unreadable,
         [&](const zStartupSettings& s) { EXPECT_EQ(s.debug, defaults.debug); }},
        {R"({"quarnel_startup": {"debug": 0, "renderer": {"color_)", unreadable,
         [&](const zStartupSettings& s) {
             EXPECT_EQ(s.debug, defaults.debug);
             EXPECT_EQ(s.applicationName, defaults.applicationName);
         }},
        {"[1,2,3]", noSection, [&](const zStartupSettings& s) { EXPECT_EQ(s.debug, defaults.debug); }},
        {R"({"quarnel_startup": 7})", noSection,
         [&](const zStartupSettings& s) { EXPECT_EQ(s.debug, defaults.debug); }},
        {R"({"other": {"debug": 0}})", noSection,
         [&](const zStartupSettings& s) { EXPECT_EQ(s.debug, defaults.debug); }},
        {R"({"quarnel_startup": {"renderer": {"screen_width": "wide", "screen_height": 600}}})",
         keyLine + "\"screen_width\" ignored, not an integer.\n",
         [](const zStartupSettings& s) {
             // Only the bad key is dropped: the valid screen_height of 600 is still read.
             EXPECT_EQ(s.windowWidth, 1024);
             EXPECT_EQ(s.windowHeight, 600);
         }},
        {R"({"quarnel_startup": {"app_name": 5, "company_name": null, "debug": "yes"}})",
         keyLine + "\"app_name\" ignored, not a text.\n" + keyLine +
             "\"company_name\" ignored, not a text.\n" + keyLine + "\"debug\" ignored, not an integer.\n",
         [&](const zStartupSettings& s) {
             EXPECT_EQ(s.applicationName, defaults.applicationName);
             EXPECT_EQ(s.companyName, defaults.companyName);
             // Unlike the names, a bad debug value reads as 0 rather than as the default.
             EXPECT_EQ(s.debug, 0);
         }},
        {R"({"quarnel_startup": {"renderer": [24], "supported_resolutions": {"w": 640}}})",
         keyLine + "\"renderer\" ignored, not an object.\n" + keyLine +
             "\"supported_resolutions\" ignored, not an array.\n",
         [&](const zStartupSettings& s) {
             EXPECT_EQ(s.depthBits, defaults.depthBits);
             EXPECT_EQ(s.windowWidth, defaults.windowWidth);
             EXPECT_EQ(s.resolutionCount, 0);
         }},
        // A sound file says nothing.
        {R"({"quarnel_startup": {"app_name": "Tank", "renderer": {"screen_width": 800}}})", "",
         [](const zStartupSettings& s) { EXPECT_EQ(s.windowWidth, 800); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::internal::CaptureStderr();
        const zStartupSettings& s = loadFrom(c.text);
        std::string log = testing::internal::GetCapturedStderr();
        // The case is picked by comparing the expected text with the unreadable prefix.
        if (c.log == unreadable) {
            // rfind with a start position of 0 tests whether the log begins with the prefix.
            EXPECT_EQ(log.rfind(unreadable, 0), 0u) << log;
            // The +1 covers the newline, so at least one character of reason must come after the
            // prefix.
            EXPECT_GT(log.size(), unreadable.size() + 1) << "the parser's reason is missing";
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        } else {
            EXPECT_EQ(log, c.log);
        }
        c.check(s);
    }
}

TEST_F(SettingsTest, NamesThatCannotNameAFolderGiveTheDefaults) {
    const std::string file = folder.file("quarnel_startup.zdf");
    // The JSON escapes in the last two names give a backslash and a NUL character inside the name.
    // Every entry makes both keys log the "not a plain folder name" line.
    const char* const badNames[] = {"../../x", "/tmp/x", "", ".", "..", "a/b", "a\\\\b", "a\\u0000b"};
    for (const char* name : badNames) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        const zStartupSettings& s = loadFrom(std::string(R"({"quarnel_startup": {"app_name": ")") + name +
                                             R"(", "company_name": ")" + name + R"("}})");
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.applicationName, zString(zStartupSettings::DEFAULT_APPLICATION_NAME));
        EXPECT_EQ(s.companyName, zString(zStartupSettings::DEFAULT_COMPANY_NAME));
        const std::string line = "Start-up settings [" + file + "]: \"";
        EXPECT_EQ(log, line + "app_name\" ignored, not a plain folder name.\n" + line +
                           "company_name\" ignored, not a plain folder name.\n");
    }
    // A name that merely begins with dots, or that holds a space, is accepted as it stands.
    for (const char* name : {"Tank", "..x", "Tank 2"}) {
        const zStartupSettings& s = loadFrom(std::string(R"({"quarnel_startup": {"app_name": ")") + name + R"("}})");
        EXPECT_EQ(s.applicationName, zString(name));
    }
}

TEST_F(SettingsTest, AtMost64ResolutionPairs) {
    std::string list;
    // Builds the list "1, 2, ..., 131", where the value at index i is i + 1.
    for (int i = 0; i < 131; ++i)
        list += (i ? ", " : "") + std::to_string(i + 1);
    const zStartupSettings& s = loadFrom("{\"quarnel_startup\": {\"supported_resolutions\": [" + list + "]}}");
    // 131 values hold 65 full pairs plus one spare value. Only 64 pairs, which is 128 values, are
    // kept, and index 127 holds 128.
    EXPECT_EQ(s.resolutionCount, 64);
    EXPECT_EQ(s.resolutions[127], 128);
}

TEST_F(SettingsTest, StartupFileIsReadFromTheWorkingFolder) {
    std::filesystem::create_directories(folder.file("cfg"));
    filestest::writeText(folder.file("cfg/quarnel_startup.zdf"), R"({"quarnel_startup": {"app_name": "Here"}})");
    // The relative path uses a backslash and is resolved against the working folder that inFolder
    // sets.
    inFolder(folder.path(), [] {
        loadStartupSettings(u"cfg\\quarnel_startup.zdf");
        EXPECT_EQ(startupSettings().applicationName, zString(u"Here"));
    });
}

TEST_F(SettingsTest, UserSettingsLiveInTheDocumentsFolder) {
    filestest::ScratchHome home;
    loadStartupSettings(wide(folder.file("none.zdf")));
    // No zFileSystem_Win exists yet, so there is no documents folder to save into and the save
    // fails.
    EXPECT_FALSE(saveUserSettings(u"user_settings.zdf"));

    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    // The second argument, the application name "Tank", names the folder under Documents.
    std::string file = home.home.file("Documents/Tank/user_settings.zdf");
    startupSettings().fullScreen = 1;
    ASSERT_TRUE(saveUserSettings(u"user_settings.zdf"));
    // Only full_screen is written, in this exact layout with three-space indents.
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
    // A file whose only section is a different one leaves the choice at 0.
    EXPECT_EQ(startupSettings().fullScreen, 0);
    filestest::writeText(file, R"({"user_settings": {"full_screen": "yes"}})");
    startupSettings().fullScreen = 1;
    loadUserSettings(u"user_settings.zdf");
    // A wrong-kind value reads as 0 and overrides the 1 set just before; it does not keep the
    // earlier value.
    EXPECT_EQ(startupSettings().fullScreen, 0);
}

TEST_F(SettingsTest, FailedUserSettingsWriteKeepsTheOldFile) {
    filestest::ScratchHome home;
    loadStartupSettings(wide(folder.file("none.zdf")));
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    const std::string documents = home.home.file("Documents/Tank");
    const std::string file = documents + "/user_settings.zdf";
    const std::string old = "{\n   \"user_settings\" : {\n      \"full_screen\" : 0\n   }\n}\n";
    filestest::writeText(file, old);
    startupSettings().fullScreen = 1;
    // Each failure is one line naming the file and the system's reason.
    auto expectOneLine = [](const testsupport::LogCapture& log, const std::string& file, const std::string& reason) {
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("User settings [" + file + "] not saved: ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(reason), std::string::npos) << log.lines[0];
    };
    {
        // The 8-byte size limit makes the write fail, and the log carries the system's "File too
        // large" reason.
        filestest::FileSizeLimit full(8);
        testsupport::LogCapture log;
        EXPECT_FALSE(saveUserSettings(u"user_settings.zdf"));
        expectOneLine(log, file, "File too large");
    }
    // The old content is intact and no partial or temporary file is left beside it.
    EXPECT_EQ(filestest::readText(file), old);
    EXPECT_EQ(filestest::folderEntries(documents), std::set<std::string>{"user_settings.zdf"});

    // A folder in the file's place is no file to replace.
    std::filesystem::create_directories(documents + "/taken.zdf");
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(saveUserSettings(u"taken.zdf"));
        expectOneLine(log, documents + "/taken.zdf", "Is a directory");
    }
    // The folder in the way is left in place and nothing else is added.
    EXPECT_TRUE(std::filesystem::is_directory(documents + "/taken.zdf"));
    EXPECT_EQ(filestest::folderEntries(documents), (std::set<std::string>{"taken.zdf", "user_settings.zdf"}));

    // A folder that is not there (a home that was never made, say).
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(saveUserSettings(u"absent/user_settings.zdf"));
        expectOneLine(log, documents + "/absent/user_settings.zdf", "No such file or directory");
    }

    // A save that succeeds writes no log line and leaves no extra entry in the folder.
    testsupport::LogCapture quiet;
    ASSERT_TRUE(saveUserSettings(u"user_settings.zdf"));
    EXPECT_TRUE(quiet.lines.empty());
    EXPECT_NE(filestest::readText(file).find("\"full_screen\" : 1"), std::string::npos);
    EXPECT_EQ(filestest::folderEntries(documents), (std::set<std::string>{"taken.zdf", "user_settings.zdf"}));
}

// Loading the user settings first removes the new files that saves of them
// cut short left; the stats' temporaries and look-alikes stay.
TEST_F(SettingsTest, LoadingUserSettingsRemovesWhatSavesCutShortLeftAndNothingElse) {
    filestest::ScratchHome home;
    loadStartupSettings(wide(folder.file("none.zdf")));
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    const std::string documents = home.home.file("Documents/Tank");
    const filestest::LeftoverEntries settings("user_settings.zdf");
    const filestest::LeftoverEntries stats("playerstats.dat");
    settings.writeInto(documents);
    stats.writeInto(documents);
    filestest::writeText(documents + "/user_settings.zdf", R"({"user_settings": {"full_screen": 1}})");
    // Only the settings' own stale leftovers should go. The settings' kept entries and all of the
    // stats' entries, stale or kept, must remain.
    std::set<std::string> remaining = settings.kept;
    remaining.insert(stats.stale.begin(), stats.stale.end());
    remaining.insert(stats.kept.begin(), stats.kept.end());

    startupSettings().fullScreen = 0;
    testsupport::LogCapture log;
    loadUserSettings(u"user_settings.zdf");
    EXPECT_EQ(startupSettings().fullScreen, 1);
    EXPECT_EQ(filestest::folderEntries(documents), remaining);
    ASSERT_EQ(log.lines.size(), 1u);
    // The single log line names the settings file and gives the count of entries removed.
    EXPECT_EQ(log.lines[0], "[" + documents + "/user_settings.zdf]: 3 new file(s) of a save cut short removed.");
}
