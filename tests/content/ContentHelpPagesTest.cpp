// The help pages' texts are drawn into their pictures by the content tool:
// every label of a help page lies inside the page's frame, measured in the
// face and size the page is drawn with.

#include "content/FontFace.h"
#include "content/ImageRecipe.h"
#include "content/SourceText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Help page recipes are the .img files directly in this folder of the content source whose names
// start with "help"; subfolders are not searched.
const char* const kHelpPageFolder = "/menus/frontend";
const char* const kHelpPagePrefix = "help";
const char* const kImageRecipeExtension = ".img";

struct PageBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

std::vector<std::string> helpPageRecipes() {
    std::vector<std::string> recipes;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUARNEL_CONTENT_SOURCE) + kHelpPageFolder)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, so this is a starts-with test.
        if (name.rfind(kHelpPagePrefix, 0) == 0 && entry.path().extension() == kImageRecipeExtension)
            recipes.push_back(entry.path().string());
    }
    return recipes;
}

// The page's box: the picture, within its first frame when it has one.
PageBox pageBox(const content::SourceText& recipe) {
    // The box starts empty, and size sets only right and bottom. The first frame replaces the
    // whole box with its inside, inset by the line width: frame 10 20 100 50 2 gives 12, 22, 108,
    // 68. Lines apply in order, so a size line after the frame overrides its right and bottom.
    PageBox box;
    bool framed = false;
    for (const content::SourceLine& line : recipe.lines()) {
        content::LineReader in(recipe, line);
        if (in.keyword() == "size") {
            box.right = in.f32("a width");
            box.bottom = in.f32("a height");
        } else if (in.keyword() == "frame" && !framed) {
            framed = true;
            const float x = in.f32("x"), y = in.f32("y"), w = in.f32("a width"), h = in.f32("a height");
            const float edge = in.f32("a line width");
            box = {x + edge, y + edge, x + w - edge, y + h - edge};
        }
    }
    return box;
}

TEST(ContentHelpPages, EveryLabelLiesInsideItsPagesFrame) {
    const std::vector<std::string> recipes = helpPageRecipes();
    // Without recipes the loop would check nothing and pass.
    ASSERT_FALSE(recipes.empty());
    for (const std::string& path : recipes) {
        const content::SourceText recipe = content::SourceText::load(path);
        const PageBox box = pageBox(recipe);
        // A recipe with neither size nor frame leaves the box at zero width.
        ASSERT_GT(box.right, box.left) << path;
        for (const content::SourceLine& line : recipe.lines()) {
            content::LineReader in(recipe, line);
            if (in.keyword() != "label")
                continue;
            // Fields are read in the recipe's order: position, a pixel size of at least 1, a
            // colour skipped here, the text, then an optional face, or else the default label
            // face.
            const float x = in.f32("x"), y = in.f32("y");
            const int32_t size = (int32_t)in.integer("a pixel size", 1, INT32_MAX);
            in.word("a colour");
            const std::string text = in.string("the label's text", std::string::npos);
            const std::string face = in.accept("face") ? in.string("a font file name") : content::kDefaultLabelFace;
            const content::FontFace font(std::string(QUARNEL_FONT_DIR) + "/" + face, size);
            // The placed label's pixel rectangle, compared edge by edge with the box.
            const content::LabelPlace place = content::placeLabel(font, x, y, text);
            const std::string where = path + ":" + std::to_string(line.number) + " \"" + text + "\"";
            EXPECT_GE((float)place.left, box.left) << where;
            EXPECT_LE((float)place.right, box.right) << where;
            EXPECT_GE((float)place.top, box.top) << where;
            EXPECT_LE((float)place.bottom, box.bottom) << where;
        }
    }
}

} // namespace
