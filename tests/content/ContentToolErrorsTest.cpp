/*
 * Runs the content tool on faulty sources and checks that it fails cleanly. Each case is written
 * under its file name in a fresh temporary folder and run with its kind. The run must end with a
 * nonzero status and the errors must hold a "source:line:" prefix and the expected fragment. No
 * out folder may be left behind. A second test gives an unknown kind or a missing output and
 * expects status 2.
 */
#include "content/support/ContentTestSupport.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using contenttest::runTool;

// One case: kind is passed to the tool as its mode, fileName names the source file in the folder,
// line is the line the error must cite, and expected is a fragment the error text must contain.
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
        {"scene", "frame.gla",
         sceneWithLine12("        sprite \"Hero\"\n            pos @0 1 2 @1e30 3 4\n        end"), 13,
         "expected a whole frame number after '@', found '@1e30'"},
        {"image", "generator.png.img", "size 8 8\nfill #ffffff\nsparkle 3\n", 3, "unknown generator 'sparkle'"},
        {"image", "picture.png.img", "size 8 8\npicture \"absent.png\" 0 0\n", 2, "cannot be read"},
        {"image", "value.png.img", "size 8 8\nformat grey\nfill 256\n", 3, "found '256'"},
        {"image", "name.png.img", "size 8 8\ncolour road #808080\nrect 0 0 4 4 raod\n", 3, "unknown colour name 'raod'"},
        {"image", "layout.png.img", "size 8 8\nscale 2\nlayout \"absent.map\"\n", 3, "cannot be read"},
        {"image", "scale.png.img", "size 8 8\nscale 0\n", 2, "a scale above 0"},
        // Numbers that would leave the int range as pixels, and a seed past int64.
        {"image", "disc.png.img", "size 8 8\ndisc 1e10 4 2 #ffffff\n", 2,
         "expected x (a number from -16777216 to 16777216), found '1e10'"},
        {"image", "rect.png.img", "size 8 8\nrect 0 0 3e38 1 #ffffff\n", 2, "expected a width (a number from"},
        {"image", "place.png.img", "size 8 8\npicture \"p.png\" -3e9 0\n", 2, "found '-3e9'"},
        {"image", "seed.png.img", "size 8 8\nseed 9223372036854775808\n", 2,
         "expected a seed (a whole number from 0 to 9223372036854775807), found '9223372036854775808'"},
        // Pictures the engine would refuse, refused before they are drawn.
        {"image", "huge.png.img", "size 16384 16384\nfill #000000\n", 1,
         "the picture of 16384 x 16384 pixels takes 1024 MiB, more than the engine loads "
         "(at most 16384 pixels a side and 256 MiB)"},
        {"image", "tiles.txt.img", "size 1024 1024\ntiles 8 8\nfill #000000\n", 2,
         "1024 x 1024 pixels in tiles of 8 x 8 make 16384 tiles, more than a multi-sprite holds (at most 4096)"},
        {"image", "tile.txt.img", "size 16384 16384\ntiles 16384 8192\n", 2,
         "a tile of 16384 x 8192 pixels takes 512 MiB"},
        {"image", "late.txt.img", "size 8 8\nfill #000000\ntiles 4 4\n", 3, "'tiles' must come before drawing"},
        {"font", "missing.font", "face \"NoSuchFace.ttf\"\nsize 12\n", 1, "does not exist"},
        {"sound", "sound.ogg.snd", "length 0.1\ntone 440\nwhistle 3\n", 3, "unknown generator 'whistle'"},
        {"sound", "tempo.ogg.snd", "length 0.1\nnotes 1e300 \"C4\"\n", 2,
         "expected a tempo above 0 and at most 2646000 beats a minute"},
        {"sound", "from.ogg.snd", "length 0.1\ntone 440 from 1e300\n", 2, "expected a start time from 0 to 600 seconds"},
        {"sound", "peak.ogg.snd", "length 0.1\npeak 1.5\ntone 440\n", 2,
         "expected a peak level above 0 and at most 1"},
        {"data", "data.zdf", "{\n  \"levels\": [\n    {\"a\": 1,,}\n  ]\n}\n", 3, "expected JSON"},
    };
}

// Bad input stops the tool at the first error with the file, the line and
// what was expected; the status is not 0 and no output is left.
TEST(ContentToolErrors, BadSourcesNameFileAndLineAndWriteNothing) {
    // Each case gets its own TempDir, so output left by one case cannot pass or spoil the check of
    // another.
    for (const BadSource& bad : badSources()) {
        SCOPED_TRACE(bad.fileName);
        TempDir folder;
        const std::string source = folder.file(bad.fileName);
        contenttest::writeFile(source, bad.text);
        const std::string out = folder.file("out/result");
        const contenttest::ToolRun run = runTool(bad.kind, source, {out}, folder.file("errors.txt"));
        EXPECT_NE(run.status, 0);
        // The prefix is built from the full source path, so the tool must name the file as it was
        // given.
        EXPECT_NE(run.errors.find(source + ":" + std::to_string(bad.line) + ":"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(bad.expected), std::string::npos) << run.errors;
        // The output is asked for under out/, so the folder's absence shows that nothing at all
        // was left, not even the folder.
        EXPECT_FALSE(std::filesystem::exists(folder.file("out"))) << "output left behind";
    }
}

TEST(ContentToolErrors, WrongCommandLineIsRefused) {
    TempDir folder;
    const std::string source = folder.file("a.zdf");
    contenttest::writeFile(source, "{}");
    // paint is not a kind the tool takes, and data without an output path lacks an argument; both
    // must end with status 2.
    EXPECT_EQ(runTool("paint", source, {folder.file("b.zdf")}, folder.file("errors.txt")).status, 2);
    EXPECT_EQ(runTool("data", source, {}, folder.file("errors.txt")).status, 2);
    // The refused run must not create the output it was given.
    EXPECT_FALSE(std::filesystem::exists(folder.file("b.zdf")));
}

} // namespace
