/*
 * Tests the path helpers: slash and '..' normalisation, joining, and splitting a path into folder,
 * name, title and extension. The extension always comes from the file name alone, so dots in
 * folder names are ignored. Most tests run a table of inputs and expected results through one
 * function each.
 */
#include "files/zPath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    zString input;
    zString expected;
};

} // namespace

TEST(PathTest, NormalizeSlashes) {
    // Backslashes become slashes and one trailing slash is dropped, so "a//" keeps one slash and
    // "/" becomes empty.
    const PathCase cases[] = {
        {u"a\\b\\", u"a/b"}, {u"/", u""}, {u"", u""}, {u"a//", u"a/"}, {u"x/y", u"x/y"},
    };
    for (const PathCase& c : cases) {
        zString path = c.input;
        normalizeSlashes(path);
        EXPECT_EQ(path, c.expected);
    }
    zString partly = u"a\\b\\c";
    // Conversion starts at index 2, so the backslash at index 1 is kept: "a\b\c" becomes "a\b/c".
    normalizeSlashes(partly, 2);
    EXPECT_EQ(partly, zString(u"a\\b/c"));
}

TEST(PathTest, NormalizePath) {
    // Each ".." removes the component before it. One with nothing left to remove stays, as in
    // "x/../../y" giving "../y", and dots inside a name such as "b..c" are left alone.
    const PathCase cases[] = {
        {u"a/b/../c", u"a/c"},
        {u"a/b/c/../../d", u"a/d"},
        {u"/a/../b", u"/b"},
        {u"a/b/..", u"a"},
        {u"../a", u"../a"},
        {u"a/b/", u"a/b"},
        {u"res\\gfx\\..\\gfx\\a.png", u"res/gfx/a.png"},
        {u"a/../b/../c", u"c"},
        {u"x/../../y", u"../y"},
        {u"a/b..c/d", u"a/b..c/d"},
        {u"a/..b/c", u"a/..b/c"},
        {u"a", u"a"},
        {u"", u""},
    };
    for (const PathCase& c : cases) {
        zString path = c.input;
        normalizePath(path);
        EXPECT_EQ(path, c.expected);
    }
}

TEST(PathTest, JoiningPaths) {
    // joinPath tidies only its first part, combinePath only its second, and appendPath neither, as
    // the slashes kept in each result show.
    EXPECT_EQ(joinPath(u"a\\b\\", u"c.png"), zString(u"a/b/c.png"));
    EXPECT_EQ(joinPath(u"a", u"c\\d"), zString(u"a/c\\d"));
    EXPECT_EQ(combinePath(u"a/", u"c"), zString(u"a//c"));
    EXPECT_EQ(combinePath(u"a\\b", u"c\\d\\"), zString(u"a\\b/c/d"));
    EXPECT_EQ(appendPath(u"a\\", u"b\\"), zString(u"a\\/b\\"));
    EXPECT_EQ(pathFromNarrow("x\\y\\"), zString(u"x/y"));
    EXPECT_EQ(pathFromWide(u"x\\y"), zString(u"x/y"));
    // The narrow byte 0xE9 is sign-extended to -23, which as a 16-bit unit is 0xFFE9.
    EXPECT_EQ(pathFromNarrow("\xe9"), zString(u"\uffe9"));
}

TEST(PathTest, TakingPathsApart) {
    EXPECT_EQ(parentFolder(u"res/menus/hud.cgla"), zString(u"res/menus"));
    EXPECT_EQ(parentFolder(u"hud.cgla"), zString());
    EXPECT_EQ(getExtension(u"a.b/c"), zString());
    EXPECT_EQ(getExtension(u"res/x.png"), zString(u"png"));
    EXPECT_EQ(getExtension(u"res/x"), zString());
    EXPECT_EQ(getFileName(u"res/menus/hud.cgla"), zString(u"hud.cgla"));
    EXPECT_EQ(getFileName(u"hud"), zString(u"hud"));
    EXPECT_EQ(getFileTitle(u"res/menus/hud.cgla"), zString(u"hud"));
    EXPECT_EQ(getFileTitle(u"res.d/hud"), zString(u"hud"));
}

// Every function that takes a path apart looks for the extension in the file
// name alone: a clone in "tmp.k3Jx/" must find its fonts' ".bin" files.
TEST(PathTest, PartsComeFromTheFileNameAlone) {
    struct Case {
        const char16_t* path;
        const char16_t* parent;
        const char16_t* name;
        const char16_t* title;
        const char16_t* extension;
        const char16_t* withBin;
        const char16_t* withSuffix;
    };
    // A trailing dot is no extension, yet the suffix goes before it, so "a." gives "ax2."; a
    // leading dot, as in ".config", starts the name rather than an extension.
    const Case cases[] = {
        {u"res/menus/hud.cgla", u"res/menus", u"hud.cgla", u"hud", u"cgla", u"res/menus/hud.bin",
         u"res/menus/hudx2.cgla"},
        {u"tmp.k3Jx/p/res/fonts/Slab48", u"tmp.k3Jx/p/res/fonts", u"Slab48", u"Slab48", u"",
         u"tmp.k3Jx/p/res/fonts/Slab48.bin", u"tmp.k3Jx/p/res/fonts/Slab48x2"},
        {u"build.test/a.b.png", u"build.test", u"a.b.png", u"a.b", u"png", u"build.test/a.b.bin",
         u"build.test/a.bx2.png"},
        {u"a.b/c", u"a.b", u"c", u"c", u"", u"a.b/c.bin", u"a.b/cx2"},
        {u"hud", u"", u"hud", u"hud", u"", u"hud.bin", u"hudx2"},
        {u"a.", u"", u"a.", u"a", u"", u"a.bin", u"ax2."},
        {u".config", u"", u".config", u".config", u"", u".config.bin", u".configx2"},
        {u"res.d/..x", u"res.d", u"..x", u"..x", u"", u"res.d/..x.bin", u"res.d/..xx2"},
        {u"res.d/.x.png", u"res.d", u".x.png", u".x", u"png", u"res.d/.x.bin", u"res.d/.xx2.png"},
        {u"res.d/fonts/", u"res.d/fonts", u"", u"", u"", u"res.d/fonts/.bin", u"res.d/fonts/x2"},
        {u"res.d\\fonts\\a", u"res.d/fonts", u"a", u"a", u"", u"res.d\\fonts\\a.bin", u"res.d\\fonts\\ax2"},
        {u"res.d\\x/a.png", u"res.d/x", u"a.png", u"a", u"png", u"res.d\\x/a.bin", u"res.d\\x/ax2.png"},
        {u"a.d/b\\c", u"a.d/b", u"c", u"c", u"", u"a.d/b\\c.bin", u"a.d/b\\cx2"},
        {u"", u"", u"", u"", u"", u".bin", u"x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toNarrow(c.path));
        // parentFolder converts backslashes in its result, while replaceExtension and
        // insertNameSuffix keep the separators they were given.
        EXPECT_EQ(parentFolder(c.path), zString(c.parent));
        EXPECT_EQ(getFileName(c.path), zString(c.name));
        EXPECT_EQ(getFileTitle(c.path), zString(c.title));
        EXPECT_EQ(getExtension(c.path), zString(c.extension));
        zString replaced = c.path;
        replaceExtension(replaced, u"bin");
        EXPECT_EQ(replaced, zString(c.withBin));
        EXPECT_EQ(insertNameSuffix(c.path, u"x2"), zString(c.withSuffix));
    }
}

TEST(PathTest, ReplaceExtension) {
    struct Case {
        zString path, extension, expected;
    };
    // A leading dot on the new extension is optional, and an empty extension strips the old one.
    const Case cases[] = {
        {u"x.png", u"tga", u"x.tga"},
        {u"x.png", u".tga", u"x.tga"},
        {u"x.png", u"", u"x"},
        {u"x", u"png", u"x.png"},
        {u"a.d/x.png", u".tga", u"a.d/x.tga"},
        {u"a.d/x", u"", u"a.d/x"},
    };
    for (const Case& c : cases) {
        zString path = c.path;
        replaceExtension(path, c.extension);
        EXPECT_EQ(path, c.expected);
    }
}

TEST(PathTest, MakeRelativePath) {
    // Base prefixes compare case-insensitively and a trailing slash on the base is ignored. Each
    // extra base folder adds one "../", and a path sharing no leading folder with the base comes
    // back unchanged.
    EXPECT_EQ(makeRelativePath(u"C:/Data/res/a.png", u"c:/data"), zString(u"res/a.png"));
    EXPECT_EQ(makeRelativePath(u"C:/Data/res/a.png", u"c:/data/x"), zString(u"../res/a.png"));
    EXPECT_EQ(makeRelativePath(u"C:/Data/res/a.png", u"c:/data/x/y/"), zString(u"../../res/a.png"));
    EXPECT_EQ(makeRelativePath(u"res/a.png", u"other"), zString(u"res/a.png"));
    // An empty base leaves the path only normalised, with slashes turned and the trailing one
    // dropped.
    EXPECT_EQ(makeRelativePath(u"res\\a\\", u""), zString(u"res/a"));
}

TEST(PathTest, InsertNameSuffixGoesBeforeTheFileNamesExtension) {
    const PathCase cases[] = {
        {u"a.png", u"ax2.png"},
        {u"res/menus/hud.bin", u"res/menus/hudx2.bin"},
        {u"res/a.b.png", u"res/a.bx2.png"},
        {u"res.d/a", u"res.d/ax2"}, // a dot in a folder name is no extension
        {u"res\\a", u"res\\ax2"},
        {u"a", u"ax2"},
        {u"", u"x2"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(insertNameSuffix(c.input, u"x2"), c.expected) << toNarrow(c.input);
}
