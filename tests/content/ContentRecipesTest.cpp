#include "content/support/ContentTestSupport.h"

#include "content/FontFace.h"
#include "content/ImageRecipe.h"
#include "content/SoundRecipe.h"
#include "content/TileCutter.h"

#include "audio/zAudioData.h"
#include "audio/zAudioLoaderOGG.h"
#include "files/zFile.h"
#include "gfx2d/zMultiSprite.h"
#include "gfx2d/zSpriteGrid.h"
#include "image/zImage.h"
#include "render/zSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

class ContentImageRecipes : public glatest::GlaAssetFixture {
protected:
    // Draws the recipe into the scratch folder; the path of the output.
    std::string make(const std::string& outName, const std::string& recipe) {
        const std::string out = toNarrow(path("res/" + outName));
        content::OutputFiles files;
        content::ImageRecipe::make(content::SourceText(outName + ".img", recipe), out, content::ToolFolders(), files);
        files.commit();
        return out;
    }
};

struct ByteCase {
    const char* name;
    const char* recipe;
    int32_t format;
    std::vector<std::vector<uint8_t>> rows; // top row first
    std::vector<uint32_t> palette;
};

// 8-bit pictures decode to L_8 or P_8 with exactly the recipe's values.
TEST_F(ContentImageRecipes, EightBitPicturesKeepExactValues) {
    const ByteCase cases[] = {
        {"grey.png", "size 6 4\nformat grey\nfill 1\nrect 2 1 3 2 9\nframe 0 0 6 4 1 0\n", L_8,
         {{0, 0, 0, 0, 0, 0}, {0, 1, 9, 9, 9, 0}, {0, 1, 9, 9, 9, 0}, {0, 0, 0, 0, 0, 0}}, {}},
        {"palette.png", "size 4 2\nformat palette\npalette #000000 #ff0000 #00ff00\nfill 2\nrect 0 0 2 1 1\n", P_8,
         {{1, 1, 2, 2}, {2, 2, 2, 2}}, {0xFF000000u, 0xFF0000FFu, 0xFF00FF00u}},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<zImage> image(zImage::load(toWide(make(c.name, c.recipe))));
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->getFormat(), c.format);
        const int32_t height = (int32_t)c.rows.size();
        ASSERT_EQ(image->getHeight(), height);
        ASSERT_EQ(image->getWidth(), (int32_t)c.rows[0].size());
        for (int32_t y = 0; y < height; ++y)
            EXPECT_EQ(std::vector<uint8_t>(image->getRow(height - 1 - y), image->getRow(height - 1 - y) + image->getWidth()),
                      c.rows[(size_t)y])
                << "row " << y;
        EXPECT_EQ(image->getPalette(), c.palette);
    }
}

// A 1728 x 1728 sheet of fireball frames is an uncompressed PVR that loads
// with its size and cuts into 144 cells of 144 x 144, the ball growing.
TEST_F(ContentImageRecipes, PvrSheetLoadsWithItsSizeAndCutsIntoCells) {
    const std::string sheet =
        make("fireball.pvr", "size 1728 1728\ncells 144 144\nseed 4\nfireball #ffffa0ff #ff400000\n");
    std::unique_ptr<zImage> image(zImage::load(toWide(sheet)));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getFormat(), RGBA_8888);
    EXPECT_EQ(image->getWidth(), 1728);
    EXPECT_EQ(image->getHeight(), 1728);
    zSpriteGrid* grid = assets->getSpriteGrid(toWide(sheet), 144, 144);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getCellCount(), 144);
    EXPECT_EQ(grid->getCell(143)->getWidth(), 144);

    // Cells run left to right from the top; row 0 of the image is the bottom.
    auto coveredPixels = [&](int32_t cell) {
        const int32_t left = (cell % 12) * 144, top = (cell / 12) * 144;
        int32_t covered = 0;
        for (int32_t y = top; y < top + 144; ++y)
            for (int32_t x = left; x < left + 144; ++x)
                covered += image->getRow(1727 - y)[4 * x + 3] > 0 ? 1 : 0;
        return covered;
    };
    EXPECT_LT(coveredPixels(0), coveredPixels(40));
    EXPECT_LT(coveredPixels(40), coveredPixels(80));
}

// A label's ink lies in the place placeLabel gives its line: centred on its
// point, across the text's advance, between the face's ascender and
// descender; only the side bearings of the end glyphs are left bare.
TEST_F(ContentImageRecipes, ALabelsInkLiesInThePlaceItIsGiven) {
    constexpr int32_t kSide = 200;
    constexpr int32_t kX = 90, kY = 110;
    constexpr int32_t kSize = 40;
    // At most this much of a glyph's advance is bearing beside its ink.
    constexpr int32_t kMostBearing = kSize / 4;
    const std::string text = "HELP";
    const std::string recipe = "size " + std::to_string(kSide) + " " + std::to_string(kSide) + "\nlabel " +
                               std::to_string(kX) + " " + std::to_string(kY) + " " + std::to_string(kSize) +
                               " #ffffff \"" + text + "\"\n";
    std::unique_ptr<zImage> image(zImage::load(toWide(make("label.png", recipe))));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getHeight(), kSide);
    int32_t left = kSide, right = -1, top = kSide, bottom = -1;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
            if (image->getRow(kSide - 1 - y)[4 * x + 3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    ASSERT_GE(right, 0) << "nothing drawn";
    const content::FontFace font(content::ToolFolders().fonts + "/" + content::kDefaultLabelFace, kSize);
    const content::LabelPlace place = content::placeLabel(font, (float)kX, (float)kY, text);
    EXPECT_EQ(place.right - place.left, font.textWidth(text));
    EXPECT_NEAR((float)(place.left + place.right) / 2.0f, (float)kX, 1.0f);
    EXPECT_GE(left, place.left);
    EXPECT_LE(right, place.right);
    EXPECT_LE(left - place.left, kMostBearing);
    EXPECT_LE(place.right - right, kMostBearing);
    EXPECT_GE(top, place.top);
    EXPECT_LE(bottom, place.bottom);
    EXPECT_EQ(place.top, place.baseline - font.ascender());
}

// The tile cutter's tiles and definition load as the engine's multi-sprite,
// the last column and row taking what is left.
TEST_F(ContentImageRecipes, TilesLoadAsAMultiSpriteCentredOnTheOrigin) {
    const std::string definition = make("ground.txt", "size 300 200\ntiles 128 128\nfill #336699ff\n");
    EXPECT_EQ(contenttest::readFile(definition),
              "300\n200\n3\n2\nground_0.png\nground_1.png\nground_2.png\nground_3.png\nground_4.png\nground_5.png\n");
    zMultiSprite* multi = assets->getMultiSprite(toWide(definition));
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(multi->getTiles().size(), 6u);
    EXPECT_EQ(multi->getTiles()[2]->getWidth(), 44);
    EXPECT_EQ(multi->getTiles()[5]->getHeight(), 72);
    const std::vector<zVec2f> offsets = {{-86, -36}, {42, -36}, {128, -36}, {-86, 64}, {42, 64}, {128, 64}};
    EXPECT_EQ(multi->getOffsets(), offsets);
}

// The tool's tile limit is the engine's, and a recipe's largest picture
// side stays within a multi-sprite's total.
TEST(ContentTileCutter, TheTileLimitIsTheMultiSpritesLimit) {
    EXPECT_EQ(content::TileCutter::kMaxTiles, zMultiSprite::kMaxTiles);
    EXPECT_LE(zImage::kMaxSide, zMultiSprite::kMaxTotalSide);
    EXPECT_EQ(content::TileCutter::tileCount(300, 200, 128, 128), 6);
    EXPECT_EQ(content::TileCutter::tileCount(16384, 16384, 1, 1), 268435456);
}

// Shapes whose edges lie far past the int range (or are not numbers) clip to
// the canvas: whole cover where they span it, nothing where they miss it.
TEST(ContentCanvas, ShapesFarPastTheIntRangeClipToTheCanvas) {
    const float far = 1e30f;
    const float nan = std::nanf("");
    const content::Colour white{255, 255, 255, 255};
    const struct {
        const char* name;
        bool exact;
        std::function<void(content::Canvas&)> draw;
        int32_t covered;
    } cases[] = {
        {"rect over everything", false, [&](content::Canvas& c) { c.rect(-far, -far, 3e38f, 3e38f, white); }, 16},
        {"rect past the right", false, [&](content::Canvas& c) { c.rect(far, 0, 1, 1, white); }, 0},
        {"rect of NaN", false, [&](content::Canvas& c) { c.rect(nan, nan, 2, 2, white); }, 0},
        {"exact rect over everything", true, [&](content::Canvas& c) { c.rect(-far, -far, 3e38f, 3e38f, white); }, 16},
        {"disc around everything", false, [&](content::Canvas& c) { c.disc(0, 0, far, white); }, 16},
        {"polygon around everything", false,
         [&](content::Canvas& c) { c.polygon({{-far, -far}, {far, -far}, {far, far}, {-far, far}}, white); }, 16},
        {"outline far away", false,
         [&](content::Canvas& c) { c.outline({{far, far}, {far, -far}}, 1.0f, white, false); }, 0},
    };
    for (const auto& c : cases) {
        content::Canvas canvas(4, 4, c.exact);
        c.draw(canvas);
        int32_t covered = 0;
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                covered += canvas.at(x, y) == white ? 1 : 0;
        EXPECT_EQ(covered, c.covered) << c.name;
    }
}

struct SoundCase {
    const char* name;
    const char* recipe;
    int channels;
    double seconds;
};

// Synthesized sounds decode with the engine's Ogg loader at 44,100 Hz, to the
// asked length within one decoder block, and are not silent.
TEST(ContentSoundRecipes, SynthesizedOggDecodesAtTheAskedLength) {
    constexpr uint32_t kBlockFrames = 2048;
    const SoundCase cases[] = {
        {"tone.ogg", "length 0.5\ntone 440 volume 0.6 envelope 0.01 0.1 0.5 0.1\n", 1, 0.5},
        {"shot.ogg", "length 0.3\nseed 3\nnoise volume 0.8 lowpass 3000\nsweep 900 120 wave square to 0.2\n", 1, 0.3},
        {"hum.ogg", "length 1\nchannels 2\nloop\nhum 55 volume 0.5 pan -0.5\n", 2, 1.0},
        {"music.ogg", "length 2\nchannels 2\nloop\nnotes 240 \"C4 E4 G4 - C5 G4 E4 -\" wave triangle\n", 2, 2.0},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const std::string source = folder.file(std::string(c.name) + ".snd");
        contenttest::writeFile(source, c.recipe);
        const std::string out = folder.file(c.name);
        const contenttest::ToolRun run = contenttest::runTool("sound", source, {out}, folder.file("errors.txt"));
        ASSERT_EQ(run.status, 0) << run.errors;
        zFile file;
        ASSERT_TRUE(file.open(toWide(out), 0));
        std::unique_ptr<zAudioData> data(zAudioLoaderOGG().load(file));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getSampleRate(), 44100u);
        EXPECT_EQ(data->getChannels(), c.channels);
        const uint32_t frames = data->getByteSize() / (2u * (uint32_t)c.channels);
        const uint32_t asked = (uint32_t)std::lround(c.seconds * 44100.0);
        EXPECT_LE((uint32_t)std::abs((int64_t)frames - (int64_t)asked), kBlockFrames) << frames << " of " << asked;
        const int16_t* samples = reinterpret_cast<const int16_t*>(data->getBytes());
        int32_t loudest = 0;
        for (uint32_t i = 0; i < frames * (uint32_t)c.channels; ++i)
            loudest = std::max(loudest, std::abs((int32_t)samples[i]));
        EXPECT_GT(loudest, 1000);
    }
}

struct PeakCase {
    const char* name;
    const char* recipe; // its layers; the case adds the peak line
    double peak;
};

// A peak level scales the whole sound, loud or quiet, so that its loudest
// sample is at that level and every sample keeps its share of it.
TEST(ContentSoundRecipes, PeakLevelScalesTheWholeSoundToIt) {
    const PeakCase cases[] = {
        {"past full scale", "length 0.3\nseed 5\nnoise volume 1 lowpass 900\nsweep 130 32 volume 0.9\n", 0.4},
        {"quiet", "length 0.3\ntone 440 volume 0.05\n", 0.8},
        {"stereo, panned", "length 0.3\nchannels 2\ntone 220 volume 0.3 pan -0.7\ntone 330 volume 0.2 pan 0.5\n", 0.25},
    };
    for (const PeakCase& c : cases) {
        SCOPED_TRACE(c.name);
        const content::SoundPcm plain = content::SoundRecipe::synthesize(content::SourceText("plain.snd", c.recipe));
        const content::SoundPcm peaked = content::SoundRecipe::synthesize(
            content::SourceText("peaked.snd", "peak " + std::to_string(c.peak) + "\n" + c.recipe));
        ASSERT_EQ(peaked.samples.size(), plain.samples.size());
        float loudest = 0.0f;
        for (float sample : peaked.samples)
            loudest = std::max(loudest, std::fabs(sample));
        EXPECT_NEAR(loudest, c.peak, 1e-6);
        // The quiet sounds were not held at full scale: the peaked one is the
        // plain one times a constant.
        float plainLoudest = 0.0f;
        for (float sample : plain.samples)
            plainLoudest = std::max(plainLoudest, std::fabs(sample));
        if (plainLoudest < 1.0f) {
            const double scale = c.peak / plainLoudest;
            for (size_t i = 0; i < plain.samples.size(); i += 97)
                EXPECT_NEAR(peaked.samples[i], plain.samples[i] * scale, 1e-5) << "sample " << i;
        }
    }
}

} // namespace
