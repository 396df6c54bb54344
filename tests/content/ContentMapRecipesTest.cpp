#include "content/ImageRecipe.h"
#include "content/OutputFiles.h"
#include "content/SourceText.h"
#include "content/support/ContentTestSupport.h"

#include "files/zMemoryStream.h"
#include "image/codecs/zImageLoaderPNG.h"
#include "image/zImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A picture drawn from recipes in one scratch folder, read back pixel by pixel.
class ContentMapRecipes : public ::testing::Test {
protected:
    std::unique_ptr<zImage> make(const std::string& name, const std::string& recipe) {
        const std::string source = m_folder.file(name + ".img");
        contenttest::writeFile(source, recipe);
        const std::string out = m_folder.file("res/" + name);
        content::OutputFiles files;
        content::ImageRecipe::make(content::SourceText::load(source), out, content::ToolFolders(), files);
        files.commit();
        // Read with the PNG reader itself: no loaders are registered here.
        const std::string bytes = contenttest::readFile(out);
        zMemoryStream stream(bytes.data(), (uint32_t)bytes.size());
        return std::unique_ptr<zImage>(zImageLoaderPNG().load(stream));
    }
    void writeLayout(const std::string& text) { contenttest::writeFile(m_folder.file("layout.map"), text); }

    // The value of an 8-bit picture, or the packed RGBA of a colour one, at x, y counted from the top.
    static uint32_t pixel(const zImage& image, int32_t x, int32_t y) {
        const uint8_t* row = image.getRow(image.getHeight() - 1 - y);
        if (image.getFormat() != RGBA_8888)
            return row[x];
        const uint8_t* p = row + 4 * x;
        return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    }

    TempDir m_folder;
};

constexpr uint32_t kBlue = 0xFFFF0000u;   // #0000ff packed
constexpr uint32_t kGreen = 0xFF00FF00u;  // #00ff00 packed
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// One layout, written in map units, lands on the same cells of a collision
// picture (values) and of a ground picture four times larger (colours).
TEST_F(ContentMapRecipes, LayoutDrawsOneMapInEachPicturesScaleAndColourNames) {
    writeLayout("# a pond and a road\nrect 1 1 2 1 water\npath 1 road 0 3.5 4 3.5\n");
    const std::unique_ptr<zImage> collision =
        make("collision.png", "size 4 4\nformat grey\ncolour water 2\ncolour road 1\nfill 0\nlayout \"layout.map\"\n");
    const std::unique_ptr<zImage> ground = make(
        "ground.png", "size 16 16\nscale 4\ncolour water #0000ff\ncolour road #00ff00\nfill #ffffff\nlayout \"layout.map\"\n");
    ASSERT_TRUE(collision && ground);
    const struct {
        int32_t x, y;
        uint32_t value, colour;
    } cells[] = {{1, 1, 2, kBlue}, {2, 1, 2, kBlue}, {0, 1, 0, kWhite}, {3, 1, 0, kWhite}, {0, 3, 1, kGreen},
                 {3, 3, 1, kGreen}, {1, 2, 0, kWhite}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << cell.x << "," << cell.y);
        EXPECT_EQ(pixel(*collision, cell.x, cell.y), cell.value);
        EXPECT_EQ(pixel(*ground, cell.x * 4 + 2, cell.y * 4 + 2), cell.colour);
    }
    // An offset moves the whole layout by pixels: the pond now spans 6 to 14.
    const std::unique_ptr<zImage> shifted = make(
        "shifted.png", "size 16 16\nscale 4 2 0\ncolour water #0000ff\ncolour road #00ff00\nfill #ffffff\nlayout \"layout.map\"\n");
    ASSERT_TRUE(shifted);
    EXPECT_EQ(pixel(*shifted, 5, 6), kWhite);
    EXPECT_EQ(pixel(*shifted, 13, 6), kBlue);
    EXPECT_EQ(pixel(*ground, 13, 6), kWhite);
}

// A path is left open between its last and first points; an outline is closed.
TEST_F(ContentMapRecipes, PathStaysOpenWhereOutlineCloses) {
    const char* shape = " 2 1 2 2 17 2 17 17\n";
    const std::unique_ptr<zImage> path = make("path.png", std::string("size 20 20\nformat grey\npath") + shape);
    const std::unique_ptr<zImage> outline = make("outline.png", std::string("size 20 20\nformat grey\noutline") + shape);
    ASSERT_TRUE(path && outline);
    EXPECT_EQ(pixel(*path, 9, 2), 1u);
    EXPECT_EQ(pixel(*path, 17, 9), 1u);
    // On the closing diagonal from (17, 17) back to (2, 2).
    EXPECT_EQ(pixel(*outline, 9, 9), 1u);
    EXPECT_EQ(pixel(*path, 9, 9), 0u);
}

// Trees and scattered discs fall inside their area (give or take a radius and
// the trees' shadow), cover some of it, and come out the same on every run.
TEST_F(ContentMapRecipes, ScatteredShapesStayInTheirAreaAndRepeat) {
    for (const char* kind : {"trees", "scatter"}) {
        SCOPED_TRACE(kind);
        const std::string recipe = std::string("size 64 64\nseed 5\nfill #ffffff\n") + kind + " 12 20 20 24 24 3 #206020\n";
        const std::unique_ptr<zImage> first = make(std::string(kind) + "1.png", recipe);
        const std::unique_ptr<zImage> second = make(std::string(kind) + "2.png", recipe);
        ASSERT_TRUE(first && second);
        int32_t covered = 0;
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                const uint32_t value = pixel(*first, x, y);
                ASSERT_EQ(value, pixel(*second, x, y)) << x << "," << y;
                const bool nearArea = x >= 16 && x < 49 && y >= 16 && y < 49;
                if (!nearArea)
                    ASSERT_EQ(value, kWhite) << x << "," << y;
                covered += value != kWhite;
            }
        EXPECT_GT(covered, 100);
    }
}

// Track across a picture: sleepers in the colour on the line, lighter rails
// beside it; a data picture gets one band in the value.
TEST_F(ContentMapRecipes, RailwayLaysSleepersAndLighterRails) {
    const std::unique_ptr<zImage> track = make("track.png", "size 64 32\nfill #000000\nrailway 8 #402010 0 16 64 16\n");
    const std::unique_ptr<zImage> band = make("band.png", "size 64 32\nformat grey\nrailway 8 3 0 16 64 16\n");
    ASSERT_TRUE(track && band);
    int32_t sleeperPixels = 0, railPixels = 0;
    for (int32_t x = 0; x < 64; ++x) {
        sleeperPixels += pixel(*track, x, 16) == 0xFF102040u;
        const uint32_t rail = pixel(*track, x, 12);
        railPixels += (rail & 0xFF) > 0x40;
    }
    EXPECT_GT(sleeperPixels, 5);
    EXPECT_LT(sleeperPixels, 64) << "sleepers have gaps between them";
    EXPECT_EQ(railPixels, 64) << "rails run the whole way";
    EXPECT_EQ(pixel(*band, 30, 16), 3u);
    EXPECT_EQ(pixel(*band, 30, 21), 3u);
    EXPECT_EQ(pixel(*band, 30, 2), 0u);
}

} // namespace
