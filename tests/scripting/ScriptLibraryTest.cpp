// Script libraries required by name: read through the engine's files from
// the mounted pack before the disk, loaded once, and reported (never a
// crash) when missing, broken or named outside the library folder.

#include "files/zPackFile.h"
#include "files/zPackFileWriter.h"
#include "scripting/zScriptLibrary.h"
#include "scripting/zScriptVM.h"

#include "scripting/ScriptTestSupport.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

class ScriptLibraryTest : public scripttest::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        m_previousFolder = std::filesystem::current_path().string();
        ASSERT_EQ(chdir(m_folder.path().c_str()), 0);
    }
    void TearDown() override {
        setMountedPackFile(nullptr);
        m_pack.reset();
        EXPECT_EQ(chdir(m_previousFolder.c_str()), 0);
        ScriptFixture::TearDown();
    }

    // A library file on the disk below the working folder.
    void writeLoose(const std::string& relativePath, const std::string& text) {
        const std::filesystem::path path = m_folder.file(std::string(kScriptLibraryFolder) + relativePath);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Mounts a pack holding one library file.
    void mountPackWith(const std::string& relativePath, const std::string& text) {
        zPackFileWriter writer;
        const std::string name = std::string(kScriptLibraryFolder) + relativePath;
        ASSERT_TRUE(writer.addEntry(zString(name.c_str()), text.data(), (uint32_t)text.size()));
        const std::string packPath = m_folder.file("libraries.zpak");
        ASSERT_TRUE(writer.save(zString(packPath.c_str())));
        m_pack = std::make_unique<zPackFile>(zString(packPath.c_str()));
        ASSERT_TRUE(m_pack->isOpen());
        setMountedPackFile(m_pack.get());
    }

    TempDir m_folder;
    std::string m_previousFolder;
    std::unique_ptr<zPackFile> m_pack;
};

TEST_F(ScriptLibraryTest, ALooseLibraryIsRequiredOnceAndSharedByItsTakers) {
    writeLoose("loose_counter.lua", "loads = (loads or 0) + 1\nreturn {name = 'loose'}\n");
    ASSERT_TRUE(run("local a = require 'loose_counter'\n"
                    "local b = require 'loose_counter'\n"
                    "same = tostring(rawequal(a, b))\n"
                    "loaded = a.name .. ' ' .. loads"));
    EXPECT_EQ(globalString("same"), "true");
    EXPECT_EQ(globalString("loaded"), "loose 1");
}

TEST_F(ScriptLibraryTest, APackedLibraryIsReadBeforeTheDiskAndDotsNameFolders) {
    writeLoose("kit/packed_first.lua", "return {from = 'disk'}\n");
    mountPackWith("kit/packed_first.lua", "return {from = 'pack'}\n");
    ASSERT_TRUE(run("from = require('kit.packed_first').from"));
    EXPECT_EQ(globalString("from"), "pack");
}

TEST_F(ScriptLibraryTest, ALibraryErrorCarriesItsFileName) {
    writeLoose("raising.lua", "local kit = {}\nfunction kit.fail() error('no luck') end\nreturn kit\n");
    ASSERT_TRUE(run("kit = require 'raising'"));
    const std::string line = runFailing("kit.fail()");
    EXPECT_NE(line.find("res/scripts/library/raising.lua:2: no luck"), std::string::npos) << line;
}

// Each fails only the requiring script, with one log line naming the
// library; the machine goes on.
TEST_F(ScriptLibraryTest, MissingBrokenAndClimbingLibrariesAreReportedNotRun) {
    writeLoose("broken_syntax.lua", "return {\n");
    std::filesystem::create_directories(m_folder.file("res/scripts"));
    std::ofstream(m_folder.file("res/scripts/outside.lua")) << "escaped = true\nreturn {}\n";
    const struct {
        const char* script;
        const char* expected;
    } cases[] = {
        {"require 'absent_library'", "no file 'res/scripts/library/absent_library.lua' in the pack or on the disk"},
        {"require 'broken_syntax'", "error loading script library 'broken_syntax'"},
        {"require '..outside'", "'..outside' names no library file"},
        {"require 'a/../../outside'", "'a/../../outside' names no library file"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.script);
        const std::string line = runFailing(test.script);
        EXPECT_EQ(line.rfind("LUA: ", 0), 0u) << line;
        EXPECT_NE(line.find(test.expected), std::string::npos) << line;
    }
    EXPECT_TRUE(run("escaped_seen = tostring(escaped)"));
    EXPECT_EQ(globalString("escaped_seen"), "nil");
    writeLoose("absent_library.lua", "return {late = 'found'}\n");
    ASSERT_TRUE(run("late = require('absent_library').late"));
    EXPECT_EQ(globalString("late"), "found") << "a failed search leaves nothing behind";
}

// Only the engine's files: a Lua file or a C module where Lua's own
// searchers look (the working folder, package.path, package.cpath) is never
// read; require names the missing module. A library of the same name in the
// resource tree or the pack is still found.
TEST_F(ScriptLibraryTest, RequireReadsNothingFromTheWorkingFolderOrLuasPaths) {
    std::ofstream(m_folder.file("stray.lua")) << "strayRan = true\nreturn {from = 'working folder'}\n";
    std::ofstream(m_folder.file("stray_c.so")) << "no shared object";
    std::filesystem::create_directories(m_folder.file("lua_path"));
    std::ofstream(m_folder.file("lua_path/pathed.lua")) << "strayRan = true\nreturn {}\n";
    ASSERT_TRUE(run("savedPath, savedCPath = package.path, package.cpath"));
    // The working folder as Lua's default paths name it, and a folder elsewhere.
    const std::string paths = "package.path = './?.lua;" + m_folder.file("lua_path/?.lua") + "'\n" +
                              "package.cpath = './?.so'";
    ASSERT_TRUE(run(paths.c_str()));

    const struct {
        const char* name;
        const char* stray; // what Lua's own searchers would have read
    } cases[] = {{"stray", "./stray.lua"}, {"stray_c", "stray_c.so"}, {"pathed", "lua_path/"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string script = std::string("require '") + test.name + "'";
        const std::string line = runFailing(script.c_str());
        EXPECT_NE(line.find(std::string("module '") + test.name + "' not found"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("no file 'res/scripts/library/") + test.name + ".lua'"), std::string::npos)
            << line;
        EXPECT_EQ(line.find(test.stray), std::string::npos) << line;
    }
    EXPECT_TRUE(run("strayState = tostring(strayRan)"));
    EXPECT_EQ(globalString("strayState"), "nil");

    writeLoose("stray.lua", "return {from = 'resource tree'}\n");
    mountPackWith("stray_c.lua", "return {from = 'pack'}\n");
    ASSERT_TRUE(run("from = require('stray').from .. ' ' .. require('stray_c').from"));
    EXPECT_EQ(globalString("from"), "resource tree pack");
    EXPECT_TRUE(run("package.path, package.cpath = savedPath, savedCPath"));
}

} // namespace
