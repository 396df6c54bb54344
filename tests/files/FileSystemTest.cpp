/*
 * Tests the platform file system service and the free file helpers against a scratch home and a
 * temporary folder that each test gets from the fixture. Constructing a zFileSystem_Win with a
 * company and an application name makes it the global that getFileSystem() returns, derives the
 * app-data and documents folders from the home folder and the XDG variables and creates them; its
 * destructor clears the global. The os layer's documents lookup is checked against
 * XDG_DOCUMENTS_DIR and the user-dirs.dirs file. Listing, testing, creating and removing are
 * checked on the service and as free functions, and zFile is opened, written and read back.
 */
#include "files/zFile.h"
#include "files/zFileFunctions.h"
#include "files/zFileSystem.h"
#include "os/osFiles.h"
#include "platform/zFileSystemWin.h"
#include "platform/zStartupSettings.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using filestest::ScratchHome;

namespace {

using filestest::wide;

bool endsWith(const zString& text, const zString& tail) {
    // The size check comes first so that text.size() - tail.size() cannot wrap around as an
    // unsigned value.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool contains(const std::vector<zString>& list, const zString& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class FileSystemTest : public ::testing::Test {
protected:
    // The scratch home that user folders are resolved against; tests read its path as home.home.
    ScratchHome home;
    // A scratch folder for the files and folders each test makes.
    TempDir folder;
};

} // namespace

TEST_F(FileSystemTest, UserFoldersComeFromHome) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    // Constructing the service makes it the global file system.
    EXPECT_EQ(getFileSystem(), &fileSystem);
    // With no XDG variables set, app data is home/.local/share/company/application and documents
    // is home/Documents/application; both are created.
    EXPECT_EQ(fileSystem.getAppDataDirectory(), wide(home.home.file(".local/share/Acme/Tank")));
    EXPECT_EQ(fileSystem.getDocumentsDirectory(), wide(home.home.file("Documents/Tank")));
    EXPECT_TRUE(fileSystem.isDirectory(fileSystem.getAppDataDirectory()));
    EXPECT_TRUE(fileSystem.isDirectory(fileSystem.getDocumentsDirectory()));
    // Caches and tmp are fixed subfolders of app data, but neither is created.
    EXPECT_EQ(fileSystem.getCachesDirectory(), fileSystem.getAppDataDirectory() + u"/Caches");
    EXPECT_EQ(fileSystem.getTempDirectory(), fileSystem.getAppDataDirectory() + u"/tmp");
    EXPECT_FALSE(fileSystem.exists(fileSystem.getCachesDirectory()));

    zString working;
    ASSERT_TRUE(os::getCurrentDirectory(working));
    // The working and data directories both start at the process's current folder, and the program
    // path is the test binary, a file ending in /test_files.
    EXPECT_EQ(fileSystem.getWorkingDirectory(), working);
    EXPECT_EQ(fileSystem.getDataDirectory(), working);
    EXPECT_TRUE(endsWith(fileSystem.getProgramPath(), u"/test_files"));
    EXPECT_TRUE(fileSystem.isFile(fileSystem.getProgramPath()));
}

TEST_F(FileSystemTest, XdgVariablesNameTheUserFolders) {
    // The trailing slash of XDG_DATA_HOME is not doubled when the names are appended.
    setenv("XDG_DATA_HOME", (folder.file("data/")).c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.file("docs")).c_str(), 1);
    {
        zFileSystem_Win fileSystem(u"Acme", u"Tank");
        EXPECT_EQ(fileSystem.getAppDataDirectory(), wide(folder.file("data/Acme/Tank")));
        EXPECT_EQ(fileSystem.getDocumentsDirectory(), wide(folder.file("docs/Tank")));
        EXPECT_TRUE(fileSystem.isDirectory(fileSystem.getDocumentsDirectory()));
    }
    // The service's destructor clears the global when its scope ends.
    EXPECT_EQ(getFileSystem(), nullptr);

    // Relative values are not valid for these variables.
    setenv("XDG_DOCUMENTS_DIR", "docs", 1);
    // The relative XDG_DOCUMENTS_DIR is ignored, giving home/Documents again.
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    EXPECT_EQ(fileSystem.getDocumentsDirectory(), wide(home.home.file("Documents/Tank")));
}

TEST_F(FileSystemTest, NamesThatCannotNameAFolderGiveTheDefaults) {
    const zString appData = wide(home.home.file(".local/share"));
    const zString documents = wide(home.home.file("Documents"));
    const zString defaultCompany = zStartupSettings::DEFAULT_COMPANY_NAME;
    const zString defaultApplication = zStartupSettings::DEFAULT_APPLICATION_NAME;
    // Names that climb out, are absolute, empty, only dots, hold either separator or hide a NUL;
    // the last needs the explicit length 3, since the literal would otherwise stop at the NUL.
    const zString badNames[] = {u"../escaped", u"../../escaped", u"/tmp/escaped", u"", u".", u"..",
                                u"a/b",        u"a\\b",         zString(u"a\0b", 3)};
    for (const zString& name : badNames) {
        SCOPED_TRACE(os::toNativePath(name));
        {
            // A bad company name is replaced by the default one and the application name kept; a
            // bad application name is replaced in both folders.
            zFileSystem_Win fileSystem(name, u"Tank");
            EXPECT_EQ(fileSystem.getAppDataDirectory(), appData + u"/" + defaultCompany + u"/Tank");
        }
        zFileSystem_Win fileSystem(u"Acme", name);
        EXPECT_EQ(fileSystem.getAppDataDirectory(), appData + u"/Acme/" + defaultApplication);
        EXPECT_EQ(fileSystem.getDocumentsDirectory(), documents + u"/" + defaultApplication);
        // Nothing may appear outside the intended folders: taken as given, "../escaped" as
        // application name would put documents at home/escaped, and "../../escaped" would put app
        // data at home/.local/escaped.
        EXPECT_FALSE(fileSystem.exists(wide(home.home.file("escaped"))));
        EXPECT_FALSE(fileSystem.exists(wide(home.home.file(".local/escaped"))));
    }
    // Names that merely look odd are kept.
    zFileSystem_Win fileSystem(u"..Acme", u"Tank 2.");
    EXPECT_EQ(fileSystem.getAppDataDirectory(), appData + u"/..Acme/Tank 2.");
    EXPECT_EQ(fileSystem.getDocumentsDirectory(), documents + u"/Tank 2.");
}

TEST_F(FileSystemTest, DocumentsFolderFollowsTheXdgUserDirs) {
    // "@H" stands for the scratch home, "@T" for a scratch folder outside it.
    struct Case {
        const char* documentsVariable;  // null: unset
        const char* configVariable;     // null: unset
        const char* configFile;         // written as <config folder>/user-dirs.dirs; null: none
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, "@H/Documents"},
        {nullptr, nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "@H/Docs"},
        {nullptr, nullptr,
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
         "  XDG_DOCUMENTS_DIR = \"@T/papers/\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
         "@T/papers"},
        {nullptr, "@T/config", "XDG_DOCUMENTS_DIR=\"$HOME/FromConfigHome\"", "@H/FromConfigHome"},
        {nullptr, "relative/config", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "@H/Docs"},
        {nullptr, nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n", "@H/My \"Docs\""},
        {nullptr, nullptr, "XDG_DOCUMENTS_DIR=\"$HOME\"\n", "@H"},
        // Relative or malformed entries fall to $HOME/Documents.
        {nullptr, nullptr, "XDG_DOCUMENTS_DIR=\"Docs\"\n", "@H/Documents"},
        {nullptr, nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/Docs\n", "@H/Documents"},
        {nullptr, nullptr, "XDG_DOCUMENTS_DIR=$HOME/Docs\n", "@H/Documents"},
        {nullptr, nullptr, "XDG_DOCUMENTS_DIR=\"$HOMEDocs\"\n", "@H/Documents"},
        {nullptr, nullptr, "XDG_DOCUMENTS_DIR=\"\"\n", "@H/Documents"},
        {nullptr, nullptr, "XDG_DOCUMENTS_DIRS=\"$HOME/Docs\"\n", "@H/Documents"},
        // The variable comes first, when it is absolute.
        {"@T/variable", nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "@T/variable"},
        {"variable", nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "@H/Docs"},
    };
    // Replaces every @H and @T mark in a case's text with the scratch home and scratch folder
    // paths.
    auto expand = [&](std::string text) {
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"@H", home.home.path()},
                                          std::pair<std::string, std::string>{"@T", folder.path()}}) {
            for (size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, mark.size(), value);
        }
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configFile ? c.configFile : "no file");
        // Both possible config folders are wiped each round so that one case's file cannot answer
        // the next.
        std::filesystem::remove_all(home.home.file(".config"));
        std::filesystem::remove_all(folder.file("config"));
        if (c.documentsVariable)
            setenv("XDG_DOCUMENTS_DIR", expand(c.documentsVariable).c_str(), 1);
        else
            unsetenv("XDG_DOCUMENTS_DIR");
        if (c.configVariable)
            setenv("XDG_CONFIG_HOME", expand(c.configVariable).c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // The file goes where the lookup should find it: in XDG_CONFIG_HOME when that is absolute,
        // as in the @ cases, otherwise in home/.config, which the relative/config case uses to
        // show a relative value is ignored.
        std::string configFolder = c.configVariable && c.configVariable[0] == '@' ? expand(c.configVariable)
                                                                                 : home.home.file(".config");
        if (c.configFile) {
            std::filesystem::create_directories(configFolder);
            filestest::writeText(configFolder + "/user-dirs.dirs", expand(c.configFile));
        }
        zString documents;
        // Asked directly through the os layer with no zFileSystem_Win, and the folder it gives
        // must also exist afterwards.
        ASSERT_TRUE(os::getSpecialFolderPath(os::SpecialFolder::Documents, documents));
        EXPECT_EQ(documents, os::fromNativePath(expand(c.expected).c_str()));
        EXPECT_TRUE(os::isDirectoryPath(documents));
    }
}

TEST_F(FileSystemTest, CreateDirectoryMakesMissingParents) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    zString deep = wide(folder.file("one/two/three"));
    EXPECT_TRUE(fileSystem.createDirectory(deep));
    EXPECT_TRUE(fileSystem.isDirectory(deep));
    // A second call on an existing folder returns false, and so do an empty path and a bare
    // relative name, which is not created under the working folder.
    EXPECT_FALSE(fileSystem.createDirectory(deep));
    EXPECT_FALSE(fileSystem.createDirectory(u""));
    EXPECT_FALSE(fileSystem.createDirectory(u"lonely_relative_name"));
    EXPECT_FALSE(fileSystem.exists(u"lonely_relative_name"));
    // The free createDirectory also makes missing parents.
    EXPECT_TRUE(createDirectory(wide(folder.file("four/five"))));
}

TEST_F(FileSystemTest, ListingAppendsFilesAndFolders) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    filestest::writeText(folder.file("a.txt"), "a");
    filestest::writeText(folder.file("b"), "b");
    std::filesystem::create_directories(folder.file("c"));
    zString root = wide(folder.path());

    std::vector<zString> files{u"kept"};
    std::vector<zString> folders;
    // listFiles appends full paths of files only, root plus "/" plus name, after the entry already
    // in the vector; folders come from listDirectories.
    listFiles(root, files);
    fileSystem.listDirectories(root, folders);
    EXPECT_EQ(files.size(), 3u);
    EXPECT_TRUE(contains(files, u"kept"));
    EXPECT_TRUE(contains(files, root + u"/a.txt"));
    EXPECT_TRUE(contains(files, root + u"/b"));
    EXPECT_EQ(folders, std::vector<zString>{root + u"/c"});

    std::vector<zString> both;
    listDirectoriesAndFiles(root, both);
    ASSERT_EQ(both.size(), 3u);
    // In the combined listing the one folder, c, comes before the two files.
    EXPECT_EQ(both[0], root + u"/c");

    std::vector<zString> none;
    // A missing folder lists nothing and raises no failure.
    fileSystem.listFiles(wide(folder.file("missing")), none);
    EXPECT_TRUE(none.empty());
}

TEST_F(FileSystemTest, TestsOfFilesAndFolders) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    filestest::writeText(folder.file("f"), "x");
    const struct {
        std::string path;
        // exists is true for both kinds, while isFile and isDirectory each hold for one kind only.
        bool exists, file, directory;
    } cases[] = {
        {folder.file("f"), true, true, false},
        {folder.path(), true, false, true},
        {folder.file("missing"), false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileSystem.exists(wide(c.path)), c.exists) << c.path;
        EXPECT_EQ(isFile(wide(c.path)), c.file) << c.path;
        EXPECT_EQ(isDirectory(wide(c.path)), c.directory) << c.path;
        // fileExists matches exists, so it is true for a folder as well.
        EXPECT_EQ(fileExists(wide(c.path)), c.exists) << c.path;
    }
}

TEST_F(FileSystemTest, RemoveDeletesWholeTrees) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    std::filesystem::create_directories(folder.file("tree/sub"));
    filestest::writeText(folder.file("tree/file"), "1");
    filestest::writeText(folder.file("tree/sub/file"), "2");
    // Removal is recursive, and removing a path that never existed reports success.
    EXPECT_TRUE(fileSystem.remove(wide(folder.file("tree"))));
    EXPECT_FALSE(fileSystem.exists(wide(folder.file("tree"))));
    EXPECT_TRUE(removePath(wide(folder.file("never"))));

    filestest::writeText(folder.file("single"), "1");
    EXPECT_TRUE(fileSystem.remove(wide(folder.file("single"))));
    EXPECT_FALSE(fileSystem.exists(wide(folder.file("single"))));

    // A link to a folder goes; the folder it points to keeps its files.
    std::filesystem::create_directories(folder.file("target"));
    filestest::writeText(folder.file("target/keep"), "k");
    std::filesystem::create_directories(folder.file("holder"));
    std::filesystem::create_directory_symlink(folder.file("target"), folder.file("holder/link"));
    // Removing holder removes the link inside it without following it, so target/keep survives.
    EXPECT_TRUE(fileSystem.remove(wide(folder.file("holder"))));
    EXPECT_TRUE(fileSystem.isFile(wide(folder.file("target/keep"))));
}

TEST_F(FileSystemTest, SetWorkingDirectoryKeepsTheDataFolder) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    zString before = fileSystem.getWorkingDirectory();
    zString target = wide(folder.path());
    fileSystem.setWorkingDirectory(target);
    EXPECT_EQ(fileSystem.getWorkingDirectory(), target);
    // The data directory stays where it was when the service was built.
    EXPECT_EQ(fileSystem.getDataDirectory(), before);
    fileSystem.setWorkingDirectory(wide(folder.file("missing")));
    // A missing target is ignored and the working directory stays put.
    EXPECT_EQ(fileSystem.getWorkingDirectory(), target);
    // The working directory is process-wide, so it is restored for the tests that follow.
    fileSystem.setWorkingDirectory(before);
}

TEST_F(FileSystemTest, FileOpenAndClose) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    zString missing = wide(folder.file("missing.txt"));
    zFile file;
    // Mode 0 opens for reading; a failed open still records the name, which close clears.
    EXPECT_FALSE(file.open(missing, 0));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.getName(), missing);
    file.close();
    EXPECT_TRUE(file.getName().empty());
    // On a closed file reads give 0 or empty text, and isEof is true.
    EXPECT_EQ(file.readU32(), 0u);
    EXPECT_TRUE(file.readLine().empty());
    EXPECT_TRUE(file.isEof());

    zString path = wide(folder.file("new.txt"));
    // Mode 1 creates the file for writing; the 7 written reads back after reopening in mode 0.
    ASSERT_TRUE(file.open(path, 1));
    file.writeU32(7);
    file.close();
    ASSERT_TRUE(file.open(path, 0));
    EXPECT_EQ(file.getName(), path);
    EXPECT_EQ(file.readU32(), 7u);
}

TEST_F(FileSystemTest, BaseServiceDoesNothing) {
    // The base service also becomes the global file system, and each call does nothing: an empty
    // listing, false, or a null stream.
    zFileSystem base;
    std::vector<zString> list;
    base.listFiles(u"/", list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(base.exists(u"/"));
    EXPECT_FALSE(base.remove(u"/nothing"));
    EXPECT_EQ(base.openStream(u"/", 0), nullptr);
    EXPECT_EQ(getFileSystem(), &base);
}

TEST_F(FileSystemTest, ClassRecords) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    // zFileSystem_Win's class record names it and chains to zFileSystem, whose own base is
    // zObject.
    EXPECT_EQ(fileSystem.getClass()->getName(), zString(u"zFileSystem_Win"));
    EXPECT_EQ(fileSystem.getClass()->getBase(), zFileSystem::getStaticClass());
    EXPECT_EQ(zFileSystem::getStaticClass()->getName(), zString(u"zFileSystem"));
    EXPECT_EQ(zFileSystem::getStaticClass()->getBase(), zObject::getStaticClass());
}
