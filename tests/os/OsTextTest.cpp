/*
 * Tests the conversion between system bytes and engine text made of UTF-16 units. Per the cases,
 * valid UTF-8 decodes to its characters. A byte outside valid UTF-8 (stray, truncated, overlong or
 * an encoded surrogate) becomes the unit 0xFF00 plus that byte. Characters from U+FF80 up, which
 * would collide with those units, are also kept as one such unit per byte. Because of this,
 * toSystemText gives back the exact bytes, and folders with such names can be listed, opened and
 * made current.
 */
#include "files/zFile.h"
#include "files/zFileFunctions.h"
#include "os/osFiles.h"
#include "os/osText.h"
#include "platform/zFileSystemWin.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each byte becomes two lowercase hex digits and a space, so a failed comparison prints readable
// bytes.
std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0xF]);
        hex.push_back(' ');
    }
    return hex;
}

// System bytes and the engine text they stand for.
const struct {
    const char* name;
    std::string bytes;
    zString text;
} kSystemTextCases[] = {
    {"ASCII", "plain/name.txt", u"plain/name.txt"},
    {"accented", "caf\xc3\xa9", u"caf\u00e9"},
    {"halfwidth katakana KA", "\xef\xbd\xb6", u"\uff76"},
    {"halfwidth katakana TA", "\xef\xbe\x80", u"\uffef\uffbe\uff80"},
    {"halfwidth light vertical", "\xef\xbf\xa8", u"\uffef\uffbf\uffa8"},
    {"last BMP unit", "\xef\xbf\xbf", u"\uffef\uffbf\uffbf"},
    {"supplementary", "\xf0\x9f\x98\x80", u"\U0001F600"},
    {"invalid byte 0x80", "a\x80z", u"a\uff80z"},
    {"invalid byte 0xFF", "\xff", u"\uffff"},
    {"truncated sequence", "x\xe4\xb8", u"x\uffe4\uffb8"},
    {"encoded surrogate", "\xed\xa0\x80", u"\uffed\uffa0\uff80"},
    {"overlong slash", "\xc0\xaf", u"\uffc0\uffaf"},
};

TEST(OsTextTest, SystemBytesAndEngineTextConvertBothWays) {
    for (const auto& c : kSystemTextCases) {
        // Conversion goes through c_str, so it stops at the first NUL; no case holds one.
        zString text = os::fromSystemText(c.bytes.c_str());
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(hexOf(os::toSystemText(text)), hexOf(c.bytes)) << c.name;
    }
}

TEST(OsTextTest, TextWithoutWidenedBytesRoundTripsThroughSystemBytes) {
    // Every unit here is below U+FF80, or part of a full code point up to the last one, U+10FFFF;
    // the empty text must also survive.
    const zString texts[] = {
        u"", u"plain", u"caf\u00e9", u"\u4e2d\u6587", u"\uff76\uff7f", u"\U0001F600 x \U0010FFFF",
    };
    for (const zString& text : texts)
        EXPECT_EQ(os::fromSystemText(os::toSystemText(text).c_str()), text) << hexOf(os::toSystemText(text));
}

TEST(OsTextTest, WidenedBytesGoOutAsTheBytesTheyCameFrom) {
    // Narrow UTF-8 text, widened byte by byte, reaches the system unchanged
    // and is read back as the characters it spells.
    EXPECT_EQ(hexOf(os::toSystemText(zString("caf\xc3\xa9"))), hexOf("caf\xc3\xa9"));
    EXPECT_EQ(os::fromSystemText("caf\xc3\xa9"), zString(u"caf\u00e9"));
    // A widened byte that is no UTF-8 comes back as the same unit.
    EXPECT_EQ(os::fromSystemText(os::toSystemText(zString("raw\xe9")).c_str()), zString("raw\xe9"));
}

TEST(OsTextTest, FolderNamedByTheSystemOpensAgain) {
    filestest::ScratchHome home;
    TempDir folder;
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    const std::string systemName = "\xef\xbd\xb6\xef\xbe\x80\xef\xbf\xa8"; // U+FF76 U+FF80 U+FFE8
    ASSERT_TRUE(std::filesystem::create_directory(folder.file(systemName)));
    filestest::writeText(folder.file(systemName + "/settings.txt"), "kept");

    zString root = os::fromNativePath(folder.path().c_str());
    // The expected engine name is built with the same conversion, so the listing, isDirectory and
    // open must each agree with it.
    zString named = root + os::fromSystemText(("/" + systemName).c_str());
    std::vector<zString> folders;
    listDirectories(root, folders);
    EXPECT_EQ(folders, std::vector<zString>{named});
    EXPECT_TRUE(isDirectory(named));

    zFile file;
    ASSERT_TRUE(file.open(named + u"/settings.txt", 0));
    std::string text;
    file.readRemainingText(text);
    EXPECT_EQ(text, "kept");
    file.close();

    // As the working folder.
    std::filesystem::path previous = std::filesystem::current_path();
    // This changes the process's working folder, and it is put back below so later tests resolve
    // relative paths as before.
    ASSERT_TRUE(os::setCurrentDirectory(named));
    zString working;
    EXPECT_TRUE(os::getCurrentDirectory(working));
    EXPECT_EQ(working, named);
    std::filesystem::current_path(previous);

    // A folder the engine names from narrow text carries exactly those bytes.
    EXPECT_TRUE(createDirectory(root + zString("/\xef\xbf\xa8made")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("\xef\xbf\xa8made")));
}

} // namespace
