#include "files/zPath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    zString input;
    zString expected;
};

} // namespace

TEST(PathTest, NormalizeSlashes) {
    const PathCase cases[] = {
        {u"a\\b\\", u"a/b"}, {u"/", u""}, {u"", u""}, {u"a//", u"a/"}, {u"x/y", u"x/y"},
    };
    for (const PathCase& c : cases) {
        zString path = c.input;
        normalizeSlashes(path);
        EXPECT_EQ(path, c.expected);
    }
    zString partly = u"a\\b\\c";
    normalizeSlashes(partly, 2);
    EXPECT_EQ(partly, zString(u"a\\b/c"));
}

TEST(PathTest, NormalizePath) {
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
    EXPECT_EQ(joinPath(u"a\\b\\", u"c.png"), zString(u"a/b/c.png"));
    EXPECT_EQ(joinPath(u"a", u"c\\d"), zString(u"a/c\\d"));
    EXPECT_EQ(combinePath(u"a/", u"c"), zString(u"a//c"));
    EXPECT_EQ(combinePath(u"a\\b", u"c\\d\\"), zString(u"a\\b/c/d"));
    EXPECT_EQ(appendPath(u"a\\", u"b\\"), zString(u"a\\/b\\"));
    EXPECT_EQ(pathFromNarrow("x\\y\\"), zString(u"x/y"));
    EXPECT_EQ(pathFromWide(u"x\\y"), zString(u"x/y"));
    EXPECT_EQ(pathFromNarrow("\xe9"), zString(u"\uffe9"));
}

TEST(PathTest, TakingPathsApart) {
    EXPECT_EQ(parentFolder(u"res/menus/hud.cgla"), zString(u"res/menus"));
    EXPECT_EQ(parentFolder(u"hud.cgla"), zString());
    EXPECT_EQ(getExtension(u"a.b/c"), zString(u"b/c"));
    EXPECT_EQ(getExtension(u"res/x.png"), zString(u"png"));
    EXPECT_EQ(getExtension(u"res/x"), zString());
    EXPECT_EQ(getFileName(u"res/menus/hud.cgla"), zString(u"hud.cgla"));
    EXPECT_EQ(getFileName(u"hud"), zString(u"hud"));
    EXPECT_EQ(getFileTitle(u"res/menus/hud.cgla"), zString(u"hud"));
    EXPECT_EQ(getFileTitle(u"res.d/hud"), zString(u"hud"));
}

TEST(PathTest, ReplaceExtension) {
    struct Case {
        zString path, extension, expected;
    };
    const Case cases[] = {
        {u"x.png", u"tga", u"x.tga"},
        {u"x.png", u".tga", u"x.tga"},
        {u"x.png", u"", u"x"},
        {u"x", u"png", u"x.png"},
    };
    for (const Case& c : cases) {
        zString path = c.path;
        replaceExtension(path, c.extension);
        EXPECT_EQ(path, c.expected);
    }
}

TEST(PathTest, MakeRelativePath) {
    EXPECT_EQ(makeRelativePath(u"C:/Data/res/a.png", u"c:/data"), zString(u"res/a.png"));
    EXPECT_EQ(makeRelativePath(u"C:/Data/res/a.png", u"c:/data/x"), zString(u"../res/a.png"));
    EXPECT_EQ(makeRelativePath(u"C:/Data/res/a.png", u"c:/data/x/y/"), zString(u"../../res/a.png"));
    EXPECT_EQ(makeRelativePath(u"res/a.png", u"other"), zString(u"res/a.png"));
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
