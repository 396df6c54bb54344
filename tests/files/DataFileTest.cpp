/*
 * Tests zDataFile, which parses JSON text that may carry comments and answers typed getters from a
 * current section. openSection and openArrayElement step into an object or array, closeSection
 * steps back out, and each getter converts the value it finds or returns the caller's default. A
 * file is read one way before a file system exists and through zFile or a mounted pack once one
 * does, which changes how a 0xFF byte is treated. The writer's styled output is loaded back to
 * check the round trip.
 */
#include "files/zDataFile.h"
#include "files/zDataFileWriter.h"
#include "files/zPackFile.h"
#include "files/zPackFileWriter.h"
#include "platform/zFileSystemWin.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using filestest::wide;

class DataFileTest : public ::testing::Test {
protected:
    // Each test gets its own scratch folder; load reuses one file in it, so each load overwrites
    // the text of the one before.
    TempDir folder;

    // Loads the text as a data file read before the file system exists.
    bool load(zDataFile& data, const std::string& text) {
        std::string path = folder.file("data.zdf");
        filestest::writeText(path, text);
        return data.load(wide(path));
    }
};

// Every value kind with both comment forms; big is 2^32 + 1, beyond int32_t, and huge lies beyond
// float's range.
const char* const kMixed = R"({
    // line comment
    "a": 2.5, "b": "x", "c": 7, "d": true, "e": 3.0, "n": null,
    /* block
       comment */
    "big": 4294967297, "neg": -5, "huge": 1e300, "f": false
})";

} // namespace

TEST_F(DataFileTest, MissingFileGivesDefaults) {
    zDataFile data;
    // A missing file only fails the load: no error text is set and every getter returns its
    // default.
    EXPECT_FALSE(data.load(wide(folder.file("none.zdf"))));
    EXPECT_FALSE(data.openSection("anything"));
    EXPECT_EQ(data.getInt("key", 42), 42);
    EXPECT_EQ(data.getString("key", "def"), zString(u"def"));
    EXPECT_TRUE(data.getErrorText().empty());
    EXPECT_TRUE(data.isArray());
}

TEST_F(DataFileTest, GettersConvertByKind) {
    zDataFile data;
    ASSERT_TRUE(load(data, kMixed)) << toNarrow(data.getErrorText());
    EXPECT_TRUE(data.getErrorText().empty());

    struct IntCase {
        const char* key;
        int32_t expected;
    };
    // getInt answers only for integer values and gives the default for floats, even 3.0, and for
    // strings, bools and null; big reads as 1, its low 32 bits.
    const IntCase ints[] = {{"a", -1}, {"b", -1}, {"c", 7}, {"d", -1}, {"e", -1}, {"n", -1},
                            {"missing", -1}, {"big", 1}, {"neg", -5}};
    for (const IntCase& c : ints)
        EXPECT_EQ(data.getInt(c.key, -1), c.expected) << c.key;

    struct FloatCase {
        const char* key;
        float expected;
    };
    // getFloat converts integers and bools, true to 1, and gives 0 rather than the default for
    // strings and null; only a missing key yields -9.
    const FloatCase floats[] = {{"a", 2.5f}, {"b", 0.0f}, {"c", 7.0f}, {"d", 1.0f}, {"f", 0.0f},
                                {"n", 0.0f}, {"missing", -9.0f}};
    for (const FloatCase& c : floats)
        EXPECT_EQ(data.getFloat(c.key, -9.0f), c.expected) << c.key;

    struct StringCase {
        const char* key;
        zString expected;
    };
    // getString returns text for strings and bools, an empty string for numbers and null, and the
    // default only when the key is absent.
    const StringCase strings[] = {{"b", u"x"}, {"c", u""}, {"a", u""}, {"d", u"true"}, {"f", u"false"},
                                  {"n", u""}, {"missing", u"dflt"}};
    for (const StringCase& c : strings)
        EXPECT_EQ(data.getString(c.key, "dflt"), c.expected) << c.key;
}

TEST_F(DataFileTest, ArraysOfIntegers) {
    zDataFile data;
    ASSERT_TRUE(load(data, R"({"two": [1, 2], "three": [5, 6, 7], "num": 3, "empty": [],
                             "mixed": [1.9, -1.9, true, "s", 1e300]})"));
    int32_t out[5] = {9, 9, 9, 9, 9};
    // With count 4, the two elements fill out[0] and out[1] and the two slots past the array's end
    // are zeroed; out[4] lies beyond the count and keeps 9.
    data.getIntArray("two", out, 4);
    EXPECT_EQ(std::vector<int32_t>(out, out + 5), (std::vector<int32_t>{1, 2, 0, 0, 9}));

    int32_t untouched[2] = {9, 9};
    // A key holding a non-array leaves the output alone, while a missing key zeroes it.
    data.getIntArray("num", untouched, 2);
    EXPECT_EQ(untouched[0], 9);
    data.getIntArray("missing", untouched, 2);
    EXPECT_EQ(untouched[0], 0);

    int32_t mixed[5] = {};
    // Elements convert one by one: 1.9 to 1 and -1.9 to -1, toward zero, true to 1, a string to 0,
    // and 1e300 clamps to INT32_MAX.
    data.getIntArray("mixed", mixed, 5);
    EXPECT_EQ(std::vector<int32_t>(mixed, mixed + 5), (std::vector<int32_t>{1, -1, 1, 0, INT32_MAX}));

    float floats[3] = {};
    data.getFloatArray("two", floats, 3);
    EXPECT_EQ(floats[1], 2.0f);
    EXPECT_EQ(floats[2], 0.0f);

    // Inside an array section getArraySize gives its length, and readIntArray reads at most the
    // given count, 2 of 3, returning how many it read.
    ASSERT_TRUE(data.openSection("three"));
    EXPECT_EQ(data.getArraySize(), 3);
    int32_t two[2] = {};
    EXPECT_EQ(data.readIntArray(two, 2), 2);
    EXPECT_EQ(two[0], 5);
    EXPECT_EQ(two[1], 6);
    data.closeSection();
    EXPECT_TRUE(data.openSection("empty"));
    EXPECT_EQ(data.readIntArray(two, 2), 0);
    EXPECT_TRUE(data.isArray());
    data.closeSection();
    // Back at the root object isArray is false, and readIntArray reads nothing.
    EXPECT_FALSE(data.isArray());
    EXPECT_EQ(data.readIntArray(two, 2), 0);
}

TEST_F(DataFileTest, SectionsAndArrayElements) {
    zDataFile data;
    ASSERT_TRUE(load(data, R"({"outer": {"inner": {"v": 3}, "v": 2, "none": null},
                             "list": [{"name": "a"}, null, {"name": "c"}, 4],
                             "names": ["x", null, "z"], "v": 1})"));
    // At the root, which is an object, getArraySize counts its four members.
    EXPECT_EQ(data.getArraySize(), 4);
    ASSERT_TRUE(data.openSection("outer"));
    EXPECT_FALSE(data.openSection("missing"));
    // A null member does not open, and a failed open leaves the current section in place, so v
    // still reads 2.
    EXPECT_FALSE(data.openSection("none"));
    EXPECT_EQ(data.getInt("v", 0), 2);
    ASSERT_TRUE(data.openSection("inner"));
    EXPECT_EQ(data.getInt("v", 0), 3);
    data.closeSection();
    data.closeSection();
    EXPECT_EQ(data.getInt("v", 0), 1);
    // Closing at the root changes nothing.
    data.closeSection();
    EXPECT_EQ(data.getInt("v", 0), 1);

    ASSERT_TRUE(data.openSection("list"));
    // getStringAt reads a key from element i of the open array; element 3 is a number and 9 is out
    // of range, so both give the default.
    EXPECT_EQ(data.getStringAt(0, "name", "?"), zString(u"a"));
    EXPECT_EQ(data.getStringAt(2, "name", "?"), zString(u"c"));
    EXPECT_EQ(data.getStringAt(3, "name", "?"), zString(u"?"));
    EXPECT_EQ(data.getStringAt(9, "name", "?"), zString(u"?"));
    // A keyed getter on an array section gives the default.
    EXPECT_EQ(data.getInt("v", -1), -1);
    // openArrayElement fails on the null element and on indexes outside 0 to 3; inside element 2,
    // an object, index 0 cannot open because it is not an array.
    EXPECT_FALSE(data.openArrayElement(1));
    EXPECT_FALSE(data.openArrayElement(4));
    EXPECT_FALSE(data.openArrayElement(-1));
    ASSERT_TRUE(data.openArrayElement(2));
    EXPECT_EQ(data.getString("name", ""), zString(u"c"));
    EXPECT_FALSE(data.openArrayElement(0));
    // Two closes: out of element 2, then out of list.
    data.closeSection();
    data.closeSection();

    std::vector<zString> names{u"kept"};
    // getStringArray appends, keeping "kept", and turns null into an empty string; on the
    // non-array v it appends nothing.
    data.getStringArray("names", names);
    EXPECT_EQ(names, (std::vector<zString>{u"kept", u"x", u"", u"z"}));
    data.getStringArray("v", names);
    EXPECT_EQ(names.size(), 4u);
    zString fixed[4] = {u"q", u"q", u"q", u"q"};
    // getFixedStringArray writes all four slots and clears the fourth, though the array has only
    // three elements.
    data.getFixedStringArray("names", fixed, 4);
    EXPECT_EQ(fixed[0], zString(u"x"));
    EXPECT_EQ(fixed[3], zString());
}

TEST_F(DataFileTest, SyntaxErrorsNameLineAndColumn) {
    zDataFile data;
    EXPECT_FALSE(load(data, "{\n  \"a\": 1,\n  \"b\" 2\n}"));
    std::string errors = toNarrow(data.getErrorText());
    EXPECT_NE(errors.find("Line 3"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Column"), std::string::npos) << errors;
    EXPECT_FALSE(data.openSection("a"));
    EXPECT_EQ(data.getInt("a", 5), 5);

    // Absurd nesting fails cleanly.
    EXPECT_FALSE(load(data, std::string(100000, '[')));
    EXPECT_FALSE(data.getErrorText().empty());

    // Empty text fails to load too.
    EXPECT_FALSE(load(data, ""));
    EXPECT_FALSE(load(data, "\x01\x02\xff\xfe garbage"));
}

// A UTF-8 byte-order mark at the start is skipped, before and after the
// file system exists; anywhere else it is text the parser judges.
TEST_F(DataFileTest, ALeadingByteOrderMarkIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    for (bool withFileSystem : {false, true}) {
        SCOPED_TRACE(withFileSystem);
        filestest::ScratchHome home;
        // The first pass has no file system, so load reads the file on its own; the second reads
        // through the zFileSystem_Win built here on the scratch home.
        std::unique_ptr<zFileSystem_Win> fileSystem(withFileSystem ? new zFileSystem_Win(u"Acme", u"Tank") : nullptr);
        zDataFile data;
        EXPECT_TRUE(load(data, mark + "{\"a\": 3}"));
        EXPECT_EQ(data.getInt("a", 0), 3);
        EXPECT_FALSE(load(data, "{" + mark + "\"a\": 3}"));
    }
}

TEST_F(DataFileTest, ByteFFEndsTheTextBeforeTheFileSystemExists) {
    zDataFile data;
    // Here 0xFF ends the text: inside the object it leaves the object unclosed and the load fails;
    // after the closing brace it hides the trailing bytes and the load succeeds.
    EXPECT_FALSE(load(data, "{\"a\": 1\xff, \"b\": 2}"));
    EXPECT_TRUE(load(data, "{\"a\": 1}\xff garbage"));
    EXPECT_EQ(data.getInt("a", 0), 1);
}

TEST_F(DataFileTest, WithFileSystemReadsThroughFileAndPack) {
    filestest::ScratchHome home;
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    zDataFile data;
    // Read as bytes through zFile: 0xFF inside a string does not cut the text.
    ASSERT_TRUE(load(data, "{\"s\": \"a\xff\"}"));
    EXPECT_EQ(data.getString("s", ""), zString("a\xff"));

    zPackFileWriter writer;
    const char packed[] = "{\"from\": \"pack\"}";
    // sizeof counts the array's terminating NUL, so subtracting one stores only the text.
    writer.addEntry(u"res/table.zdf", packed, sizeof(packed) - 1);
    ASSERT_TRUE(writer.save(wide(folder.file("p.zpak"))));
    zPackFile pack(wide(folder.file("p.zpak")));
    // The relative name resolves inside the mounted pack, and the loaded values stay readable
    // after unmounting.
    setMountedPackFile(&pack);
    zDataFile fromPack;
    EXPECT_TRUE(fromPack.load(u"res/table.zdf"));
    setMountedPackFile(nullptr);
    EXPECT_EQ(fromPack.getString("from", ""), zString(u"pack"));
}

TEST_F(DataFileTest, StyledWriterOutput) {
    Json::Value root;
    root["user_settings"]["full_screen"] = 1;
    // The styled text indents three spaces per level, puts " : " between key and value and ends
    // with a newline.
    EXPECT_EQ(formatDataFileText(root), "{\n   \"user_settings\" : {\n      \"full_screen\" : 1\n   }\n}\n");
    std::string path = folder.file("out.zdf");
    ASSERT_TRUE(writeDataFile(wide(path), root));
    zDataFile data;
    ASSERT_TRUE(data.load(wide(path)));
    ASSERT_TRUE(data.openSection("user_settings"));
    EXPECT_EQ(data.getInt("full_screen", 0), 1);
    // Writing fails when the parent folder is missing, and that folder is not created.
    EXPECT_FALSE(writeDataFile(wide(folder.file("no/such/folder.zdf")), root));
}
