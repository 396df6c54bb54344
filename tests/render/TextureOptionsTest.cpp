/*
 * Tests how zTextureCreation reads its filter and address options, both from a JSON side file and
 * from texts passed to applyTexts. loadOptions writes the given text to tiles.ztex in a temporary
 * folder, or writes nothing when the text is null. It then loads that path and returns the
 * resulting record, with load's result passed back when asked for.
 */
#include "render/zTextureCreation.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// filter, addressU and addressV hold the values expected after loading.
struct OptionsCase {
    const char* text;  // the side file, or null for none
    int32_t filter, addressU, addressV;
};

zTextureCreation loadOptions(const TempDir& folder, const char* text, bool* loaded = nullptr) {
    const std::string path = folder.file("tiles.ztex");
    // The stream is closed at the end of this block, so the file is complete before load reads it.
    if (text) {
        std::ofstream out(path);
        out << text;
    }
    zTextureCreation options;
    const bool ok = options.load(toWide(path));
    if (loaded)
        *loaded = ok;
    return options;
}

// A missing file, unparsable text, an empty object or a different top-level key all leave the
// default 2 in every field. The expected values show that "CLAMP", "wrap" and the number 3 give an
// address of 1, while "WRAP" gives 2. A leading comment line is accepted.
TEST(TextureOptions, SideFileKeys) {
    const OptionsCase cases[] = {
        {nullptr, 2, 2, 2},
        {"{}", 2, 2, 2},
        {"{\"other\": {\"filter\": \"NEAREST\"}}", 2, 2, 2},
        {"not json", 2, 2, 2},
        {"{\"zTextureCreation\": {}}", 2, 2, 2},
        {"{\"zTextureCreation\": {\"address_u\": \"CLAMP\"}}", 2, 1, 2},
        {"{\"zTextureCreation\": {\"address_v\": \"wrap\"}}", 2, 2, 1},
        {"{\"zTextureCreation\": {\"filter\": \"NEAREST\"}}", 1, 2, 2},
        {"{\"zTextureCreation\": {\"filter\": \"TRILINEAR\", \"address_u\": \"WRAP\"}}", 3, 2, 2},
        {"{\"zTextureCreation\": {\"filter\": \"BILINEAR\"}}", 2, 2, 2},
        {"// comments allowed\n{\"zTextureCreation\": {\"filter\": \"LINEAR\", \"address_u\": 3}}", 2, 1, 2},
    };
    for (const OptionsCase& c : cases) {
        TempDir folder;
        const zTextureCreation options = loadOptions(folder, c.text);
        EXPECT_EQ(options.filter, c.filter) << (c.text ? c.text : "(no file)");
        EXPECT_EQ(options.addressU, c.addressU) << (c.text ? c.text : "(no file)");
        EXPECT_EQ(options.addressV, c.addressV) << (c.text ? c.text : "(no file)");
    }
}

// An unrecognised filter text such as "BILINEAR" keeps the previous filter. The address texts are
// still applied: "clamp" gives clamp and "WRAP" gives repeat.
TEST(TextureOptions, UnknownFilterKeepsThePreviousValue) {
    zTextureCreation options;
    options.filter = TEXTURE_FILTER_NEAREST;
    options.applyTexts(u"BILINEAR", u"WRAP", u"WRAP");
    EXPECT_EQ(options.filter, TEXTURE_FILTER_NEAREST);
    options.applyTexts(u"TRILINEAR", u"clamp", u"WRAP");
    EXPECT_EQ(options.filter, TEXTURE_FILTER_TRILINEAR);
    EXPECT_EQ(options.addressU, TEXTURE_ADDRESS_CLAMP);
    EXPECT_EQ(options.addressV, TEXTURE_ADDRESS_REPEAT);
}

// `loaded` starts true, so the false result must come from the load of the missing file. An
// existing file with an empty section loads successfully.
TEST(TextureOptions, MissingFileLeavesTheRecordAndReportsFalse) {
    TempDir folder;
    bool loaded = true;
    loadOptions(folder, nullptr, &loaded);
    EXPECT_FALSE(loaded);
    loadOptions(folder, "{\"zTextureCreation\": {}}", &loaded);
    EXPECT_TRUE(loaded);
}

}  // namespace
