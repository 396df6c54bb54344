#include "content/support/ContentTestSupport.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using contenttest::runTool;

struct BadSource {
    const char* kind;
    const char* fileName;
    std::string text;
    int line;
    const char* expected;
};

// Eleven good lines, then the faulty line 12.
std::string sceneWithLine12(const std::string& line12) {
    return "# a scene source\n"
           "template \"Unit\"\n"
           "    int \"Armour\"\n"
           "end\n"
           "scene \"Other\"\n"
           "end\n"
           "scene \"Level\"\n"
           "    state \"Main\"\n"
           "        frames 2\n"
           "        # line 10\n"
           "        \n"
           + line12 + "\n"
           "    end\n"
           "end\n";
}

std::vector<BadSource> badSources() {
    return {
        {"scene", "kind.gla", sceneWithLine12("        spritz \"Hero\""), 12, "unknown element kind 'spritz'"},
        {"scene", "prop.gla", sceneWithLine12("        prop integer \"Armour\" 3"), 12, "unknown property type 'integer'"},
        {"scene", "track.gla", sceneWithLine12("        sprite \"Hero\"\n            wobble 0 1\n        end"), 13,
         "has no field or track 'wobble'"},
        {"scene", "number.gla", sceneWithLine12("        rate 2x5"), 12, "found '2x5'"},
        {"scene", "range.gla", sceneWithLine12("        size 1e39 1"), 12, "range of a 32-bit float"},
        {"scene", "undefined.gla",
         sceneWithLine12("        scene \"Inner\"\n            scene @0 \"Other\" @5 \"Missing\"\n        end"), 13,
         "undefined scene 'Missing'"},
        {"scene", "unclosed.gla", "scene \"Level\"\n    state \"Main\"\n    end\n", 1, "expected 'end'"},
        {"image", "generator.png.img", "size 8 8\nfill #ffffff\nsparkle 3\n", 3, "unknown generator 'sparkle'"},
        {"image", "picture.png.img", "size 8 8\npicture \"absent.png\" 0 0\n", 2, "cannot be read"},
        {"image", "value.png.img", "size 8 8\nformat grey\nfill 256\n", 3, "found '256'"},
        {"image", "name.png.img", "size 8 8\ncolour road #808080\nrect 0 0 4 4 raod\n", 3, "unknown colour name 'raod'"},
        {"image", "layout.png.img", "size 8 8\nscale 2\nlayout \"absent.map\"\n", 3, "cannot be read"},
        {"image", "scale.png.img", "size 8 8\nscale 0\n", 2, "a scale above 0"},
        {"font", "missing.font", "face \"NoSuchFace.ttf\"\nsize 12\n", 1, "does not exist"},
        {"sound", "sound.ogg.snd", "length 0.1\ntone 440\nwhistle 3\n", 3, "unknown generator 'whistle'"},
        {"data", "data.zdf", "{\n  \"levels\": [\n    {\"a\": 1,,}\n  ]\n}\n", 3, "expected JSON"},
    };
}

// Bad input stops the tool at the first error with the file, the line and
// what was expected; the status is not 0 and no output is left.
TEST(ContentToolErrors, BadSourcesNameFileAndLineAndWriteNothing) {
    for (const BadSource& bad : badSources()) {
        SCOPED_TRACE(bad.fileName);
        TempDir folder;
        const std::string source = folder.file(bad.fileName);
        contenttest::writeFile(source, bad.text);
        const std::string out = folder.file("out/result");
        const contenttest::ToolRun run = runTool(bad.kind, source, {out}, folder.file("errors.txt"));
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find(source + ":" + std::to_string(bad.line) + ":"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(bad.expected), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(folder.file("out"))) << "output left behind";
    }
}

TEST(ContentToolErrors, WrongCommandLineIsRefused) {
    TempDir folder;
    const std::string source = folder.file("a.zdf");
    contenttest::writeFile(source, "{}");
    EXPECT_EQ(runTool("paint", source, {folder.file("b.zdf")}, folder.file("errors.txt")).status, 2);
    EXPECT_EQ(runTool("data", source, {}, folder.file("errors.txt")).status, 2);
    EXPECT_FALSE(std::filesystem::exists(folder.file("b.zdf")));
}

} // namespace
