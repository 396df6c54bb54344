/*
 * Tests the batcher's text drawing in two ways: by the corners of the quads it adds for a small
 * font encoded in memory, and by the pixels the built-in font leaves on screen. Gfx2DText builds
 * the font in SetUp from a recipe of four glyphs plus kerning, gives it a texture page and makes
 * it the batcher's font. Each test then draws, reads the quads back through quad() and compares
 * them with glyphBox() boxes. Gfx2DBuiltinText clears the screen to black and compares what
 * drawing produced with the font's own rasterisation, pixel by pixel.
 */
#include "gfx2d/support/FontTestFiles.h"
#include "gfx2d/support/Gfx2DTestSupport.h"

#include "files/zMemoryStream.h"
#include "gfx2d/zBuiltinFont.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zTextLayout.h"

#include <memory>
#include <string>

namespace {

using gfx2dtest::Gfx2DFixture;

// A page with glyphs space (advance 4), A (7), B (5) and C (3), each as wide
// as its advance and 10 high with its top 9 above the baseline (an odd top
// height, so that halving it shows the rounding). A kerns -1 before B (stored
// as 0x00FF) and +2 before glyph index 0.
class Gfx2DText : public Gfx2DFixture {
protected:
    static constexpr int32_t kTop = 9;
    static constexpr int32_t kGfx2DTextHeight = 10;

    void SetUp() override {
        Gfx2DFixture::SetUp();
        fonttest::FontRecipe recipe = fonttest::rowOfGlyphs({{' ', 4}, {'A', 7}, {'B', 5}, {'C', 3}}, kGfx2DTextHeight, kTop);
        // Kerning keys are glyph indices in the order passed to rowOfGlyphs: space 0, A 1, B 2, C
        // 3.
        recipe.kerning[{1, 2}] = 0x00FF;
        recipe.kerning[{1, 0}] = 2;
        const std::vector<uint8_t> bytes = fonttest::encodeFont(recipe);
        zMemoryStream stream(static_cast<const void*>(bytes.data()), (uint32_t)bytes.size());
        font.reset(zFont::loadBin(stream));
        ASSERT_TRUE(font);
        page = makeTexture(32, 16);
        // The font draws from this page, so it is set before the batcher is given the font.
        font->setTexture(page);
        batcher->setFont(font.get());
    }
    void TearDown() override {
        // The font is released before the base fixture tears down the batcher that points at it.
        font.reset();
        Gfx2DFixture::TearDown();
    }

    // The corners of quad k of the batch.
    std::vector<zVec2f> quad(int32_t k) const {
        const std::vector<zVec2f> all = positions();
        // Quad k is vertices 4k to 4k + 3, so the batch must hold at least 4(k + 1) vertices.
        return std::vector<zVec2f>(all.begin() + 4 * k, all.begin() + 4 * k + 4);
    }
    static std::vector<zVec2f> box(float x0, float y0, float x1, float y1) {
        // Corners run top-left, top-right, bottom-right, bottom-left, which is the order quad() is
        // compared in.
        return {zVec2f(x0, y0), zVec2f(x1, y0), zVec2f(x1, y1), zVec2f(x0, y1)};
    }
    // The quad of a glyph of that width whose pen is at (x, baseline).
    static std::vector<zVec2f> glyphBox(float x, float baseline, float width) {
        // For example, a pen at (0, 9) with width 7 gives box(0, 0, 7, 10): the glyph's top sits 9
        // above the baseline and it is 10 high.
        return box(x, baseline - kTop, x + width, baseline - kTop + kGfx2DTextHeight);
    }
    static void expectNear(const std::vector<zVec2f>& actual, const std::vector<zVec2f>& expected,
                           const std::string& what) {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << what << " corner " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << what << " corner " << i;
        }
    }

    std::unique_ptr<zFont> font;
    zTexture* page = nullptr;
};

TEST_F(Gfx2DText, NothingToDrawLeavesTheBatchAndTheTransformAsTheyWere) {
    zString stopsAtZero(u"A");
    // The zero is appended separately because building from u"A\0BC" would stop at the zero. The
    // string therefore keeps B and C after it, and drawing must stop at the zero, leaving one
    // quad.
    stopsAtZero.push_back(u'\0');
    stopsAtZero += u"BC";
    const struct {
        const char* what;
        bool withFont;
        zString text;
        int32_t quads;
    } cases[] = {
        {"empty", true, zString(u""), 0},
        {"no font", false, zString(u"AB"), 0},
        {"no glyphs", true, zString(u"??"), 0},
        {"up to the first zero", true, stopsAtZero, 1},
    };
    batcher->translate(12, 34);
    batcher->rotate(0.5f);
    const zTransform2f before = batcher->getTransform();
    for (const auto& c : cases) {
        // Switching the font per case means the "no font" case draws with a null font.
        batcher->setFont(c.withFont ? font.get() : nullptr);
        batcher->drawText(0, c.text);
        EXPECT_EQ(vertexCount(), 4 * c.quads) << c.what;
        EXPECT_EQ(batcher->getTransform().position, before.position) << c.what;
        EXPECT_TRUE(batcher->getTransform().matrix == before.matrix) << c.what;
        // Flushing empties the batch, so each case counts its quads from zero.
        batcher->flush();
    }
}

TEST_F(Gfx2DText, FlagsPlaceTheTextWithIntegerHalving) {
    // "AB" measures 7 - 1 + 5 = 11: centred it starts at -(11 / 2) = -5, not
    // -5.5; the baseline lies at the top height 9, at 0, or at 9 / 2 = 4.
    const struct {
        uint32_t flags;
        float penX, baseline;
    } cases[] = {
        {0, -5, 4}, {1, 0, 4}, {2, -11, 4}, {3, -11, 4},  // right wins over left
        {4, -5, 9}, {8, -5, 0}, {12, -5, 9}, {5, 0, 9}, {10, -11, 0},
    };
    // Every expected corner is shifted by this (100, 50).
    batcher->translate(100, 50);
    for (const auto& c : cases) {
        batcher->drawText(c.flags, zString(u"AB"));
        ASSERT_EQ(vertexCount(), 8) << c.flags;
        const float x = 100 + c.penX, baseline = 50 + c.baseline;
        expectNear(quad(0), glyphBox(x, baseline, 7), "A, flags " + std::to_string(c.flags));
        // B's pen is 7 - 1 = 6 past A's: A's advance plus the -1 kerning before B.
        expectNear(quad(1), glyphBox(x + 7 - 1, baseline, 5), "B, flags " + std::to_string(c.flags));
        batcher->flush();
    }
}

TEST_F(Gfx2DText, ACharacterWithoutGlyphIsSkippedAndTheTextEndsWhereMeasured) {
    // A kerns before the missing glyph as before glyph index 0: +2.
    ASSERT_EQ(font->getTextWidth(zString(u"A?B")), 14);
    batcher->drawText(ALIGN_RIGHT | ALIGN_TOP, zString(u"A?B"));
    ASSERT_EQ(vertexCount(), 8);
    expectNear(quad(0), glyphBox(-14, kTop, 7), "A");
    expectNear(quad(1), glyphBox(-5, kTop, 5), "B"); // its right edge on the origin
}

TEST_F(Gfx2DText, IconGlyphsAreDrawnWhiteWithTheCurrentAlpha) {
    zSprite* icon = makeSprite(page, 0, 0, 12, 6);
    font->setGlyphSprite(icon, '#', 'A');
    const zRGBA tint(10, 20, 30, 128);
    batcher->colour = tint;
    batcher->drawText(ALIGN_LEFT_TOP, zString(u"A#B"));
    ASSERT_EQ(vertexCount(), 12);
    // The icon's quad starts at A's advance 7, is 12 x 6 like its sprite and has its top at 0. B's
    // pen then follows at 7 + 12 = 19.
    expectNear(quad(1), box(7, 0, 19, 6), "icon placed like A, as wide as its sprite");
    expectNear(quad(2), glyphBox(19, kTop, 5), "B after the icon");
    const zRGBA expected[3] = {tint, zRGBA(255, 255, 255, 128), tint};
    for (int32_t k = 0; k < 12; ++k)
        EXPECT_EQ(vertices()[k].colour, expected[k / 4]) << "vertex " << k;
    // The batcher's colour is expected back at the tint after the white icon.
    EXPECT_EQ(batcher->colour, tint);
}

TEST_F(Gfx2DText, ALayoutDrawsEveryGlyphTwiceAndHalvesWithoutRounding) {
    // A width limit of 12 breaks "AB C" after "AB" (7 - 1 + 5 = 11); "C" (3) goes on a second
    // line.
    zTextLayout layout(font.get(), 12, zString(u"AB C"), 1.0f);
    ASSERT_EQ(layout.getLines().size(), 2u);
    ASSERT_EQ(layout.getLines()[0].width, 11);
    ASSERT_EQ(layout.getLines()[1].width, 3);
    const int32_t secondLineY = layout.getLines()[1].y;
    ASSERT_GT(secondLineY, 0);

    batcher->drawTextLayout(0, &layout, 0.0f);
    ASSERT_EQ(vertexCount(), 6 * 4);
    // This is integer division. Horizontal centring uses half widths without rounding: -11 / 2 =
    // -5.5 for the first line and -3 / 2 = -1.5 for the second.
    const float baseline = kTop / 2; // 4
    expectNear(quad(0), glyphBox(-5.5f, baseline, 7), "A");
    expectNear(quad(1), quad(0), "A again");
    // B's pen is A's pen plus 6: the 7 advance minus 1 for kerning.
    expectNear(quad(2), glyphBox(-5.5f + 6, baseline, 5), "B");
    expectNear(quad(3), quad(2), "B again");
    expectNear(quad(4), glyphBox(-1.5f, secondLineY + baseline, 3), "C");
    expectNear(quad(5), quad(4), "C again");
    // The layout is drawn through a moved transform and a set font, and the test expects both to
    // be back as they were.
    EXPECT_EQ(batcher->getTransform().position, zVec2f(0, 0));
    EXPECT_EQ(batcher->getFont(), font.get());

    batcher->flush();
    // A null layout adds nothing to the batch.
    batcher->drawTextLayout(0, nullptr, 0.0f);
    EXPECT_EQ(vertexCount(), 0);
}

TEST_F(Gfx2DText, GrowEnlargesTheSecondCopyOfEachGlyph) {
    zTextLayout layout(font.get(), zTextLayout::kNoWidthLimit, zString(u"A"), 1.0f);
    batcher->drawTextLayout(ALIGN_LEFT_TOP, &layout, 2.0f);
    ASSERT_EQ(vertexCount(), 8);
    expectNear(quad(0), box(0, 0, 7, 10), "first copy");
    // Moved by (-1, +1), scaled by 9/7 and 12/10 about that point, the glyph's
    // top 9 above the pen scaled with it.
    expectNear(quad(1), box(-1, 9 + 1 - 9 * 1.2f, 8, 9 + 1 + 1.2f), "grown copy");
}

TEST_F(Gfx2DText, PositionedTextHelpersDrawAtThePointAndRestoreTheTransform) {
    batcher->drawTextAt(zVec2f(30, 40), ALIGN_LEFT_TOP, zString(u"A"));
    zTextLayout layout(font.get(), zTextLayout::kNoWidthLimit, zString(u"A"), 1.0f);
    batcher->drawTextLayoutAt(30, 40, ALIGN_LEFT_TOP, &layout);
    // drawTextAt adds one quad and the layout adds two copies of its glyph, so there are three
    // quads, each at (30, 40).
    ASSERT_EQ(vertexCount(), 12);
    for (int32_t k = 0; k < 3; ++k)
        expectNear(quad(k), box(30, 40, 37, 50), "quad " + std::to_string(k));
    EXPECT_EQ(batcher->getTransform().position, zVec2f(0, 0));
}

TEST_F(Gfx2DFixture, AFontThatGoesAwayReadsAsNone) {
    // The font is created with no renderer.
    std::unique_ptr<zFont> font(zBuiltinFont::create(nullptr, zString(u"gone.png")));
    batcher->setFont(font.get());
    EXPECT_EQ(batcher->getFont(), font.get());
    font.reset();
    // Once the font is destroyed, the batcher reports no font and drawing text adds nothing.
    EXPECT_EQ(batcher->getFont(), nullptr);
    batcher->drawText(0, zString(u"A"));
    EXPECT_EQ(vertexCount(), 0);
}

// The screen as a mask of pixels brighter than half, top row first.
std::vector<bool> litPixels(zRenderer& renderer) {
    std::unique_ptr<zImage> image(renderer.grabScreen());
    const int32_t width = image->getWidth(), height = image->getHeight();
    std::vector<bool> lit((size_t)(width * height));
    for (int32_t y = 0; y < height; ++y) {
        // Screen rows come bottom row first, so row y is read from the flipped index. The 3 * x
        // step reads the red byte of three-byte pixels.
        const uint8_t* rgb = image->getRow(height - 1 - y);
        for (int32_t x = 0; x < width; ++x)
            lit[(size_t)(y * width + x)] = rgb[3 * x] > 127;
    }
    return lit;
}

// The red channel of a screen pixel, top-left origin.
int redAt(zRenderer& renderer, int32_t x, int32_t y) {
    std::unique_ptr<zImage> image(renderer.grabScreen());
    // The row is flipped the same way as in litPixels, so y counts from the top.
    return image->getRow(image->getHeight() - 1 - y)[3 * x];
}

class Gfx2DBuiltinText : public Gfx2DFixture {
protected:
    void SetUp() override {
        Gfx2DFixture::SetUp();
        font.reset(zBuiltinFont::create(renderer.get(), zString(u"debugfont.png")));
        // The font must have a texture here, since the screen comparison needs it drawn by the
        // renderer.
        ASSERT_TRUE(font && font->getTexture());
        // The screen is cleared to opaque black so that only text can light a pixel.
        renderer->setClearColour(zRGBA(0, 0, 0, 255).toPacked());
        renderer->clear(CLEAR_COLOUR);
        batcher->setScreenProjection();
        batcher->setFont(font.get());
    }
    void TearDown() override {
        font.reset();
        Gfx2DFixture::TearDown();
    }
    std::unique_ptr<zFont> font;
};

TEST_F(Gfx2DBuiltinText, TextOnScreenMatchesTheFontsOwnPicture) {
    batcher->drawTextAt(zVec2f(5, 20), ALIGN_LEFT_TOP, zString(u"Hi!"));
    batcher->drawTextAt(zVec2f(32, 48), ALIGN_CENTRE, zString(u"0x7"));
    batcher->flush();

    zImage expected(kScreenSize, kScreenSize, RGBA_8888, 1);
    expected.clear();
    // Left and top at the point; centred: half the width and half the top height back.
    zBuiltinFont::drawText(expected, 5, 20, "Hi!", zRGBA());
    const int32_t width = zBuiltinFont::measure("0x7");
    zBuiltinFont::drawText(expected, 32 - width / 2, 48 + zBuiltinFont::kAboveBaseline / 2 -
                                                         zBuiltinFont::kAboveBaseline, "0x7", zRGBA());
    const std::vector<bool> lit = litPixels(*renderer);
    int32_t litCount = 0, mismatches = 0;
    for (int32_t y = 0; y < kScreenSize; ++y)
        for (int32_t x = 0; x < kScreenSize; ++x) {
            // The expected image is read with the same row flip as the screen, so both are
            // compared top row first.
            const bool want = expected.getPixel(x, kScreenSize - 1 - y).r > 127;
            litCount += want ? 1 : 0;
            // Every mismatch is counted, but only the first five are reported.
            if (lit[(size_t)(y * kScreenSize + x)] != want && ++mismatches <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") should be " << (want ? "lit" : "dark");
        }
    // More than 20 lit pixels are required, so a blank screen cannot pass as an empty match.
    EXPECT_GT(litCount, 20);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(Gfx2DBuiltinText, ALayoutLooksHeavierThanTheSameTextUnderAlphaBlending) {
    // 'I' has a lit pixel in the middle of its top row of capitals.
    batcher->colour = zRGBA(255, 255, 255, 128);
    batcher->drawTextAt(zVec2f(8, 8), ALIGN_LEFT_TOP, zString(u"I"));
    zTextLayout layout(font.get(), zTextLayout::kNoWidthLimit, zString(u"I"), 1.0f);
    batcher->drawTextLayoutAt(8, 32, ALIGN_LEFT_TOP, &layout);
    batcher->flush();
    const int once = redAt(*renderer, 10, 9), twice = redAt(*renderer, 10, 33);
    EXPECT_NEAR(once, 128, 3);
    // One pass at alpha 128 over black gives about 128. The layout's second pass adds about half
    // of the remaining 127, giving about 192.
    EXPECT_NEAR(twice, 192, 3); // 128 + 127 / 2
}

} // namespace
