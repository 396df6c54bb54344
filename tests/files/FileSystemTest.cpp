#include "files/zFile.h"
#include "files/zFileFunctions.h"
#include "files/zFileSystem.h"
#include "platform/os/osFiles.h"
#include "platform/zFileSystemWin.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using filestest::ScratchFolder;
using filestest::ScratchHome;

namespace {

zString wide(const std::string& path) {
    return zString(path.c_str());
}

bool endsWith(const zString& text, const zString& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool contains(const std::vector<zString>& list, const zString& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class FileSystemTest : public ::testing::Test {
protected:
    ScratchHome home;
    ScratchFolder folder;
};

} // namespace

TEST_F(FileSystemTest, UserFoldersComeFromHome) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    EXPECT_EQ(getFileSystem(), &fileSystem);
    EXPECT_EQ(fileSystem.getAppDataDirectory(), wide(home.home / ".local/share/Acme/Tank"));
    EXPECT_EQ(fileSystem.getDocumentsDirectory(), wide(home.home / "Documents/Tank"));
    EXPECT_TRUE(fileSystem.isDirectory(fileSystem.getAppDataDirectory()));
    EXPECT_TRUE(fileSystem.isDirectory(fileSystem.getDocumentsDirectory()));
    EXPECT_EQ(fileSystem.getCachesDirectory(), fileSystem.getAppDataDirectory() + u"/Caches");
    EXPECT_EQ(fileSystem.getTempDirectory(), fileSystem.getAppDataDirectory() + u"/tmp");
    EXPECT_FALSE(fileSystem.exists(fileSystem.getCachesDirectory()));

    zString working;
    ASSERT_TRUE(os::getCurrentDirectory(working));
    EXPECT_EQ(fileSystem.getWorkingDirectory(), working);
    EXPECT_EQ(fileSystem.getDataDirectory(), working);
    EXPECT_TRUE(endsWith(fileSystem.getProgramPath(), u"/test_files"));
    EXPECT_TRUE(fileSystem.isFile(fileSystem.getProgramPath()));
}

TEST_F(FileSystemTest, XdgVariablesNameTheUserFolders) {
    setenv("XDG_DATA_HOME", (folder / "data/").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder / "docs").c_str(), 1);
    {
        zFileSystem_Win fileSystem(u"Acme\\", u"Tank");
        EXPECT_EQ(fileSystem.getAppDataDirectory(), wide(folder / "data/Acme/Tank"));
        EXPECT_EQ(fileSystem.getDocumentsDirectory(), wide(folder / "docs/Tank"));
        EXPECT_TRUE(fileSystem.isDirectory(fileSystem.getDocumentsDirectory()));
    }
    EXPECT_EQ(getFileSystem(), nullptr);

    // Relative values are not valid for these variables.
    setenv("XDG_DOCUMENTS_DIR", "docs", 1);
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    EXPECT_EQ(fileSystem.getDocumentsDirectory(), wide(home.home / "Documents/Tank"));
}

TEST_F(FileSystemTest, CreateDirectoryMakesMissingParents) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    zString deep = wide(folder / "one/two/three");
    EXPECT_TRUE(fileSystem.createDirectory(deep));
    EXPECT_TRUE(fileSystem.isDirectory(deep));
    EXPECT_FALSE(fileSystem.createDirectory(deep));
    EXPECT_FALSE(fileSystem.createDirectory(u""));
    EXPECT_FALSE(fileSystem.createDirectory(u"lonely_relative_name"));
    EXPECT_FALSE(fileSystem.exists(u"lonely_relative_name"));
    EXPECT_TRUE(createDirectory(wide(folder / "four/five")));
}

TEST_F(FileSystemTest, ListingAppendsFilesAndFolders) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    filestest::writeText(folder / "a.txt", "a");
    filestest::writeText(folder / "b", "b");
    std::filesystem::create_directories(folder / "c");
    zString root = wide(folder.path);

    std::vector<zString> files{u"kept"};
    std::vector<zString> folders;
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
    EXPECT_EQ(both[0], root + u"/c");

    std::vector<zString> none;
    fileSystem.listFiles(wide(folder / "missing"), none);
    EXPECT_TRUE(none.empty());
}

TEST_F(FileSystemTest, TestsOfFilesAndFolders) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    filestest::writeText(folder / "f", "x");
    const struct {
        std::string path;
        bool exists, file, directory;
    } cases[] = {
        {folder / "f", true, true, false},
        {folder.path, true, false, true},
        {folder / "missing", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileSystem.exists(wide(c.path)), c.exists) << c.path;
        EXPECT_EQ(isFile(wide(c.path)), c.file) << c.path;
        EXPECT_EQ(isDirectory(wide(c.path)), c.directory) << c.path;
        EXPECT_EQ(fileExists(wide(c.path)), c.exists) << c.path;
    }
}

TEST_F(FileSystemTest, RemoveDeletesWholeTrees) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    std::filesystem::create_directories(folder / "tree/sub");
    filestest::writeText(folder / "tree/file", "1");
    filestest::writeText(folder / "tree/sub/file", "2");
    EXPECT_TRUE(fileSystem.remove(wide(folder / "tree")));
    EXPECT_FALSE(fileSystem.exists(wide(folder / "tree")));
    EXPECT_TRUE(removePath(wide(folder / "never")));

    filestest::writeText(folder / "single", "1");
    EXPECT_TRUE(fileSystem.remove(wide(folder / "single")));
    EXPECT_FALSE(fileSystem.exists(wide(folder / "single")));

    // A link to a folder goes; the folder it points to keeps its files.
    std::filesystem::create_directories(folder / "target");
    filestest::writeText(folder / "target/keep", "k");
    std::filesystem::create_directories(folder / "holder");
    std::filesystem::create_directory_symlink(folder / "target", folder / "holder/link");
    EXPECT_TRUE(fileSystem.remove(wide(folder / "holder")));
    EXPECT_TRUE(fileSystem.isFile(wide(folder / "target/keep")));
}

TEST_F(FileSystemTest, SetWorkingDirectoryKeepsTheDataFolder) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    zString before = fileSystem.getWorkingDirectory();
    zString target = wide(folder.path);
    fileSystem.setWorkingDirectory(target);
    EXPECT_EQ(fileSystem.getWorkingDirectory(), target);
    EXPECT_EQ(fileSystem.getDataDirectory(), before);
    fileSystem.setWorkingDirectory(wide(folder / "missing"));
    EXPECT_EQ(fileSystem.getWorkingDirectory(), target);
    fileSystem.setWorkingDirectory(before);
}

TEST_F(FileSystemTest, FileOpenAndClose) {
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    zString missing = wide(folder / "missing.txt");
    zFile file;
    EXPECT_FALSE(file.open(missing, 0));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.getName(), missing);
    file.close();
    EXPECT_TRUE(file.getName().empty());

    zString path = wide(folder / "new.txt");
    ASSERT_TRUE(file.open(path, 1));
    file.writeU32(7);
    file.close();
    ASSERT_TRUE(file.open(path, 0));
    EXPECT_EQ(file.getName(), path);
    EXPECT_EQ(file.readU32(), 7u);
}

TEST_F(FileSystemTest, BaseServiceDoesNothing) {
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
    EXPECT_EQ(fileSystem.getClass()->getName(), zString(u"zFileSystem_Win"));
    EXPECT_EQ(fileSystem.getClass()->getBase(), zFileSystem::getStaticClass());
    EXPECT_EQ(zFileSystem::getStaticClass()->getName(), zString(u"zFileSystem"));
    EXPECT_EQ(zFileSystem::getStaticClass()->getBase(), zObject::getStaticClass());
}

TEST(NativePathTest, RoundTripsUtf8AndWidenedBytes) {
    const zString names[] = {u"plain", u"caf\u00e9", u"\u4e2d\u6587", zString("raw\xe9"), u"\U0001F600"};
    for (const zString& name : names)
        EXPECT_EQ(os::fromNativePath(os::toNativePath(name).c_str()), name);
    EXPECT_EQ(os::toNativePath(zString("raw\xe9")), std::string("raw\xe9"));
    EXPECT_EQ(os::toNativePath(u"caf\u00e9"), std::string("caf\xc3\xa9"));
    EXPECT_EQ(os::fromNativePath("\xc3"), zString(u"\uffc3"));
}
