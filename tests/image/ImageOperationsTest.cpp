/*
 * Unit tests for zImage's pixel operations: blits and rectangle copies with clipping, edge
 * borders, transparent-colour bleeding, clearing, bilinear sampling, resizing, format conversion,
 * flipping, blurring, alpha changes and normal maps. Each test fills small images with one of the
 * local helpers (a colour worked out from position, a solid colour, or a hashed speckle), runs one
 * operation and compares getPixel results with values worked out by hand. Other tests check that
 * compressed or mismatched inputs return null or leave the pixels as they were.
 */
#include "image/zImage.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

using ImagePtr = std::unique_ptr<zImage>;

// Every pixel gets a colour made from its position.
void fillPattern(zImage& image) {
    // The colour encodes the position as r = x, g = y and b = x + y, always opaque, so any
    // expected value can be written from coordinates. For example, (3, 0) gives (3, 0, 3, 255).
    for (int32_t y = 0; y < image.getHeight(); ++y)
        for (int32_t x = 0; x < image.getWidth(); ++x)
            image.setPixel(x, y, zRGBA((uint8_t)x, (uint8_t)y, (uint8_t)(x + y), 255));
}

void fillSolid(zImage& image, const zRGBA& colour) {
    for (int32_t y = 0; y < image.getHeight(); ++y)
        for (int32_t x = 0; x < image.getWidth(); ++x)
            image.setPixel(x, y, colour);
}

TEST(ImageOperations, BlitClipsAgainstTheTarget) {
    zImage target(100, 100, RGBA_8888, 1);
    fillSolid(target, zRGBA(0, 0, 0, 0));
    zImage source(10, 10, RGBA_8888, 1);
    fillPattern(source);
    // The 10x10 source spans target columns -3..6 and rows 95..104. Clipping keeps columns 0..6
    // and rows 95..99, which is 7 × 5 = 35 pixels. Target (0, 95) takes source (3, 0) and target
    // (6, 99) takes source (9, 4).
    target.blit(source, -3, 95);
    int32_t changed = 0;
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x)
            if (target.getPixel(x, y).a != 0)
                ++changed;
    EXPECT_EQ(changed, 35);
    EXPECT_EQ(target.getPixel(0, 95), zRGBA(3, 0, 3, 255));
    EXPECT_EQ(target.getPixel(6, 99), zRGBA(9, 4, 13, 255));
}

TEST(ImageOperations, BlitAndCopyRefuseMismatches) {
    zImage target(4, 4, RGBA_8888, 1);
    fillSolid(target, zRGBA(1, 1, 1, 1));
    zImage rgb(2, 2, RGB_888, 1);
    fillSolid(rgb, zRGBA(9, 9, 9));
    // None of the five calls below may change the target. The first two mix RGB_888 into
    // RGBA_8888. The third pairs rectangles of different sizes. The last two place the 2x2 source
    // wholly right of column 3 or left of column 0.
    target.blit(rgb, 0, 0);
    target.copyRect(zRecti(0, 0, 2, 2), rgb, zRecti(0, 0, 2, 2));
    zImage same(2, 2, RGBA_8888, 1);
    fillSolid(same, zRGBA(9, 9, 9, 9));
    target.copyRect(zRecti(0, 0, 2, 2), same, zRecti(0, 0, 1, 2));
    target.blit(same, 4, 0);
    target.blit(same, -2, 0);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(target.getPixel(x, y), zRGBA(1, 1, 1, 1));
}

TEST(ImageOperations, CopyRectClipsEachSideOnItsOwn) {
    zImage source(4, 4, RGBA_8888, 1);
    fillPattern(source);
    zImage target(4, 4, RGBA_8888, 1);
    fillSolid(target, zRGBA(0, 0, 0, 0));
    // The source rectangle loses its first column; the target keeps its origin.
    target.copyRect(zRecti(-1, 0, 2, 2), source, zRecti(1, 1, 2, 2));
    // Only source column 0, pixels (0, 0) and (0, 1), arrives at target column 1. The copy is one
    // column wide, so target column 2 keeps its cleared value.
    EXPECT_EQ(target.getPixel(1, 1), zRGBA(0, 0, 0, 255));
    EXPECT_EQ(target.getPixel(1, 2), zRGBA(0, 1, 1, 255));
    EXPECT_EQ(target.getPixel(2, 1).a, 0);
}

TEST(ImageOperations, BorderedCopyRepeatsTheEdges) {
    zImage image(2, 2, RGBA_8888, 1);
    fillPattern(image);
    image.setAssetName(u"tile");
    // The copy grows by one pixel on each side, to 4x4 with a border of 1. Each border pixel
    // repeats the nearest edge pixel, and the interior is the original shifted by (1, 1). So
    // bordered (2, 0) copies image (1, 0), and bordered (1, 2) copies image (0, 1).
    ImagePtr bordered(image.createBordered());
    ASSERT_TRUE(bordered);
    EXPECT_EQ(bordered->getWidth(), 4);
    EXPECT_EQ(bordered->getHeight(), 4);
    EXPECT_EQ(bordered->getBorderX(), 1);
    EXPECT_EQ(bordered->getBorderY(), 1);
    EXPECT_EQ(bordered->getAssetName(), zString(u"tile"));
    EXPECT_EQ(bordered->getPixel(0, 0), image.getPixel(0, 0));
    EXPECT_EQ(bordered->getPixel(3, 0), image.getPixel(1, 0));
    EXPECT_EQ(bordered->getPixel(0, 3), image.getPixel(0, 1));
    EXPECT_EQ(bordered->getPixel(3, 3), image.getPixel(1, 1));
    EXPECT_EQ(bordered->getPixel(2, 0), image.getPixel(1, 0));
    EXPECT_EQ(bordered->getPixel(1, 2), image.getPixel(0, 1));

    // addBorder does the same in place, so the image must now match the bordered copy.
    image.addBorder();
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getBorderX(), 1);
    EXPECT_EQ(image.getPixel(3, 3), bordered->getPixel(3, 3));
}

TEST(ImageOperations, BleedingFillsOnlyTransparentPixelsNextToColour) {
    zImage image(3, 3, RGBA_8888, 1);
    fillSolid(image, zRGBA(0, 0, 0, 0));
    image.setPixel(0, 0, zRGBA(100, 50, 10, 255));
    image.setPixel(2, 0, zRGBA(201, 0, 0, 7));
    image.bleedTransparentColours();
    // (1, 0) averages its two coloured neighbours, truncating.
    EXPECT_EQ(image.getPixel(1, 0), zRGBA(150, 25, 5, 0));
    // (0, 1) has only (0, 0) as an originally coloured neighbour, so it takes that colour
    // unchanged, with alpha still 0.
    EXPECT_EQ(image.getPixel(0, 1), zRGBA(100, 50, 10, 0));
    // Changed pixels do not count for later ones: row 2 has no coloured neighbour.
    EXPECT_EQ(image.getPixel(1, 2), zRGBA(0, 0, 0, 0));
    // Any nonzero alpha, even 7, counts as colour. The pixel keeps its value and still fed the
    // average at (1, 0).
    EXPECT_EQ(image.getPixel(2, 0).a, 7);
}

// A picture with scattered transparent pixels, some next to colour.
void fillSpeckled(zImage& image, uint32_t seed) {
    for (int32_t y = 0; y < image.getHeight(); ++y)
        for (int32_t x = 0; x < image.getWidth(); ++x) {
            const uint32_t v = (uint32_t)(x * 31 + y * 17) * 2654435761u + seed;
            const uint8_t alpha = (v >> 13) % 3 == 0 ? 0 : (uint8_t)(v >> 5);
            image.setPixel(x, y, zRGBA((uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), alpha));
        }
}

// Bleeding an area changes what the whole-image bleed changes inside it and
// nothing outside, whatever the order of the areas and their overlap.
TEST(ImageOperations, AreaBleedingMatchesTheWholeBleedInsideTheArea) {
    const struct {
        const char* what;
        std::vector<zRecti> areas;
    } cases[] = {
        {"one inner area", {zRecti(3, 4, 10, 7)}},
        {"overlapping areas in reverse order", {zRecti(8, 8, 12, 12), zRecti(2, 2, 9, 9)}},
        {"areas over the edges", {zRecti(-5, -5, 9, 40), zRecti(15, 18, 40, 40)}},
        {"an empty area", {zRecti(5, 5, 0, 4)}},
        {"the whole picture in pieces", {zRecti(0, 0, 24, 10), zRecti(0, 10, 24, 14)}},
    };
    zImage original(24, 24, RGBA_8888, 1);
    fillSpeckled(original, 7);
    zImage whole(original);
    whole.bleedTransparentColours();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zImage bled(original);
        for (const zRecti& area : c.areas)
            bled.bleedTransparentColours(area);
        int32_t wrong = 0;
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 24; ++x) {
                // A pixel is inside if any area contains it. Inside pixels must equal the
                // whole-image bleed and all others the original. This also proves that areas past
                // the edges are clipped and that overlapping areas do not compound.
                bool inside = false;
                for (const zRecti& area : c.areas)
                    inside = inside || area.contains(x, y);
                const zRGBA expected = inside ? whole.getPixel(x, y) : original.getPixel(x, y);
                if (!(bled.getPixel(x, y) == expected))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ImageOperations, ClearRectZeroesOnlyTheClippedArea) {
    zImage image(6, 4, RGBA_8888, 1);
    fillPattern(image);
    // The rectangle spans x 4..8 and y -2..1. Clipping to the 6x4 image leaves x 4..5 and y 0..1.
    image.clearRect(zRecti(4, -2, 5, 4));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            const bool cleared = x >= 4 && y < 2;
            EXPECT_EQ(image.getPixel(x, y), cleared ? zRGBA(0, 0, 0, 0) : zRGBA((uint8_t)x, (uint8_t)y, (uint8_t)(x + y), 255))
                << x << "," << y;
        }
    zImage rgb(3, 3, RGB_888, 1);
    fillSolid(rgb, zRGBA(9, 9, 9, 255));
    // RGB_888 has no alpha, so the cleared pixel reads back as black with alpha 255.
    rgb.clearRect(zRecti(1, 1, 1, 1));
    EXPECT_EQ(rgb.getPixel(1, 1), zRGBA(0, 0, 0, 255));
    EXPECT_EQ(rgb.getPixel(0, 1), zRGBA(9, 9, 9, 255));
}

TEST(ImageOperations, BilinearSampleOfTheLastColumn) {
    zImage row(3, 1, RGBA_8888, 1);
    row.setPixel(0, 0, zRGBA(0, 0, 0, 255));
    row.setPixel(1, 0, zRGBA(100, 100, 100, 255));
    row.setPixel(2, 0, zRGBA(200, 10, 20, 30));
    // Coordinates past the last column clamp onto it, so 2.5 returns pixel 2 exactly.
    EXPECT_EQ(row.sampleBilinear(2.5f, 0.0f), zRGBA(200, 10, 20, 30));
    // At 0.5 the sample is halfway between pixels 0 and 1, so 0 and 100 average to 50.
    EXPECT_EQ(row.sampleBilinear(0.5f, 0.0f), zRGBA(50, 50, 50, 255));
    // Both coordinates clamp, x to column 0 and y to the only row.
    EXPECT_EQ(row.sampleBilinear(-4.0f, 9.0f), zRGBA(0, 0, 0, 255));
    EXPECT_EQ(row.sampleBilinear(1e30f, -1e30f), zRGBA(200, 10, 20, 30));
    // A NaN coordinate must still read inside the row. The test pins only red, to 0, the value of
    // column 0.
    EXPECT_EQ(row.sampleBilinear(std::numeric_limits<float>::quiet_NaN(), 0.0f).r, 0);
    zImage empty;
    // An image with no pixels returns transparent black, both when sampling and when reading
    // clamped.
    EXPECT_EQ(empty.sampleBilinear(0.0f, 0.0f), zRGBA(0, 0, 0, 0));
    EXPECT_EQ(empty.getPixelClamped(3, 3), zRGBA(0, 0, 0, 0));
}

TEST(ImageOperations, ResizesKeepFormatAndName) {
    zImage image(4, 2, RGBA_8888, 1);
    fillPattern(image);
    image.setAssetName(u"n");
    ImagePtr nearest(image.createResizedNearest(8, 4));
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->getAssetName(), zString(u"n"));
    // Nearest scaling from 4x2 to 8x4 maps each target pixel to half its coordinates: (7, 3)
    // becomes (3, 1) and (2, 1) becomes (1, 0).
    EXPECT_EQ(nearest->getPixel(7, 3), image.getPixel(3, 1));
    EXPECT_EQ(nearest->getPixel(2, 1), image.getPixel(1, 0));
    ImagePtr sameSize(image.createResizedNearest(4, 2));
    // At the same size, nearest scaling maps each pixel onto itself.
    EXPECT_EQ(sameSize->getPixel(3, 1), image.getPixel(3, 1));

    ImagePtr bilinear(image.createResizedBilinear(2, 2));
    ASSERT_TRUE(bilinear);
    EXPECT_EQ(bilinear->getFormat(), RGBA_8888);
    EXPECT_EQ(bilinear->getAssetName(), zString(u"n"));
    EXPECT_EQ(bilinear->getPixel(0, 0), image.getPixel(0, 0));
    // The last column samples at the source width, clamped onto the last column.
    EXPECT_EQ(bilinear->getPixel(1, 1), image.getPixel(3, 1));
    ImagePtr single(image.createResizedBilinear(1, 1));
    // A 1x1 result samples the source origin.
    EXPECT_EQ(single->getPixel(0, 0), image.getPixel(0, 0));

    // The in-place resize keeps the asset name just as the copies do.
    image.resizeNearest(2, 1);
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getAssetName(), zString(u"n"));
}

TEST(ImageOperations, CompressedFormatsAreRefusedByPixelCopies) {
    zImage compressed(8, 8, PVRTC_4BPP_RGBA, 1);
    // For the compressed PVRTC format, flipping, resizing and converting each return null.
    EXPECT_EQ(compressed.createFlipped(), nullptr);
    EXPECT_EQ(compressed.createResizedNearest(4, 4), nullptr);
    EXPECT_EQ(compressed.createConverted(RGBA_8888), nullptr);
    zImage plain(8, 8, RGBA_8888, 1);
    // decompressPvrtc returns null for an image that is not PVRTC.
    EXPECT_EQ(plain.decompressPvrtc(), nullptr);
    const uint8_t* before = compressed.getData();
    compressed.flipVertical();
    // Flipping compressed data leaves the image on the same buffer.
    EXPECT_EQ(compressed.getData(), before);
}

TEST(ImageOperations, ConversionGoesThroughBothAccessors) {
    zImage image(2, 1, RGBA_8888, 1);
    image.setPixel(0, 0, zRGBA(10, 20, 30, 40));
    image.setPixel(1, 0, zRGBA(50, 60, 70, 80));
    ImagePtr rgb(image.createConverted(RGB_888));
    // RGB_888 drops alpha, so the pixel reads back at 255.
    EXPECT_EQ(rgb->getPixel(1, 0), zRGBA(50, 60, 70, 255));
    ImagePtr grey(image.createConverted(L_8));
    // L_8 stores a single value, which reads back as an opaque grey of 10.
    EXPECT_EQ(grey->getPixel(0, 0), zRGBA(10, 10, 10, 255));
    // LA_88 and P_8 cannot be written: the result keeps its cleared bytes.
    for (int32_t format : {LA_88, P_8}) {
        ImagePtr unwritten(image.createConverted(format));
        ASSERT_TRUE(unwritten);
        for (uint32_t i = 0; i < unwritten->getDataSize(); ++i)
            EXPECT_EQ(unwritten->getData()[i], 0);
    }
    // convert in place reaches the same result as createConverted, changing the format the image
    // reports.
    image.convert(RGB_888);
    EXPECT_EQ(image.getFormat(), RGB_888);
    EXPECT_EQ(image.getPixel(0, 0), zRGBA(10, 20, 30, 255));
}

TEST(ImageOperations, FlipReversesRows) {
    zImage image(2, 3, RGB_888, 1);
    fillPattern(image);
    ImagePtr flipped(image.createFlipped());
    for (int32_t y = 0; y < 3; ++y)
        EXPECT_EQ(flipped->getPixel(1, y), image.getPixel(1, 2 - y));
}

TEST(ImageOperations, BlurAveragesNineClampedNeighbours) {
    zImage image(3, 3, RGBA_8888, 1);
    fillSolid(image, zRGBA(0, 0, 0, 0));
    image.setPixel(1, 1, zRGBA(90, 18, 9, 255));
    ImagePtr blurred(image.createBlurred());
    // Clamping at the corner gives a 3x3 window of x and y in {0, 0, 1}, so the lit centre is
    // counted once in nine. The sums divide as 90/9 = 10, 18/9 = 2, 9/9 = 1, and 255/9 = 28 after
    // truncation.
    EXPECT_EQ(blurred->getPixel(0, 0), zRGBA(10, 2, 1, 28));
    // A corner counts its own pixel four times.
    image.setPixel(0, 0, zRGBA(9, 0, 0, 0));
    blurred.reset(image.createBlurred());
    EXPECT_EQ(blurred->getPixel(0, 0).r, (9 * 4 + 90) / 9);
}

TEST(ImageOperations, AlphaOperationsActOnRgbaOnly) {
    zImage image(2, 1, RGBA_8888, 1);
    image.setPixel(0, 0, zRGBA(200, 100, 50, 128));
    image.setPixel(1, 0, zRGBA(255, 255, 255, 255));
    image.premultiplyAlpha();
    // Alpha 128 halves each colour channel: 200, 100, 50 become 100, 50, 25. The opaque pixel
    // stays as it was.
    EXPECT_EQ(image.getPixel(0, 0), zRGBA(100, 50, 25, 128));
    image.setAlpha(64);
    EXPECT_EQ(image.getPixel(1, 0).a, 64);
    zImage mask(2, 1, RGB_888, 1);
    mask.setPixel(0, 0, zRGBA(7, 0, 0));
    mask.setPixel(1, 0, zRGBA(9, 0, 0));
    // Each alpha is taken from the mask's matching pixel, here its red value, 7 and 9.
    image.copyAlphaFrom(mask);
    EXPECT_EQ(image.getPixel(0, 0).a, 7);
    EXPECT_EQ(image.getPixel(1, 0).a, 9);
    zImage wrongSize(3, 1, RGB_888, 1);
    fillSolid(wrongSize, zRGBA(1, 1, 1));
    // A mask of a different size is ignored, so the alphas stay as they were.
    image.copyAlphaFrom(wrongSize);
    EXPECT_EQ(image.getPixel(0, 0).a, 7);

    zImage rgb(1, 1, RGB_888, 1);
    rgb.setPixel(0, 0, zRGBA(200, 100, 50));
    // premultiplyAlpha and setAlpha do nothing to an image without alpha.
    rgb.premultiplyAlpha();
    rgb.setAlpha(0);
    EXPECT_EQ(rgb.getPixel(0, 0), zRGBA(200, 100, 50));
}

TEST(ImageOperations, NormalMapFromHeight) {
    zImage height(3, 2, L_8, 1);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            height.setPixel(x, y, zRGBA(0, 0, 0));
    height.setPixel(1, 0, zRGBA(255, 0, 0));
    ImagePtr normals(height.createNormalMapFromHeight());
    ASSERT_TRUE(normals);
    EXPECT_EQ(normals->getFormat(), RGBA_8888);
    // Flat: (0, 0, 1).
    EXPECT_EQ(normals->getPixel(1, 0).a, 0);
    // Rising by one toward +x: n = (-1, 0, 1) / sqrt 2.
    const zRGBA slope = normals->getPixel(0, 0);
    // Each normal component maps [-1, 1] onto 0..255. So -0.707, 0 and 0.707 give 37, 127 and 217.
    EXPECT_EQ(slope.r, 37);
    EXPECT_EQ(slope.g, 127);
    EXPECT_EQ(slope.b, 217);

    // Elevation 90 points straight out of the surface, giving blue 255.
    EXPECT_EQ(normalToColour(0.0f, 90.0f).b, 255);
    const zRGBA up = normalToColour(0.0f, 0.0f);
    // At zero elevation, azimuth 0 points toward -y (green 0) and azimuth 90 toward +x (red 255).
    EXPECT_EQ(up.g, 0);
    EXPECT_EQ(up.r, 127);
    EXPECT_EQ(normalToColour(90.0f, 0.0f).r, 255);
}

// RGB pixels read back with alpha 255; normal colours carry alpha 0.
zRGBA opaque(zRGBA c) {
    c.a = 255;
    return c;
}

TEST(ImageOperations, BevelNormalMapPattern) {
    ImagePtr bevel(createBevelNormalMap());
    ASSERT_TRUE(bevel);
    EXPECT_EQ(bevel->getWidth(), 180);
    EXPECT_EQ(bevel->getHeight(), 180);
    EXPECT_EQ(bevel->getFormat(), RGB_888);
    // Cells are 20 pixels wide; sample their centres.
    auto cell = [&](int32_t x, int32_t y) { return bevel->getPixel(x * 20 + 10, y * 20 + 10); };
    const struct {
        int32_t x, y;
        float azimuth, elevation;
    } cases[] = {
        {4, 4, 0.0f, 90.0f},     {3, 5, 0.0f, 90.0f},     {4, 0, 0.0f, 22.5f},     {0, 0, -45.0f, 22.5f},
        {8, 0, 45.0f, 22.5f},    {8, 8, 135.0f, 22.5f},   {0, 8, -135.0f, 22.5f},  {1, 0, -22.5f, 22.5f},
        {7, 0, 22.5f, 22.5f},    {8, 1, 67.5f, 22.5f},    {8, 7, 112.5f, 22.5f},   {7, 8, 157.5f, 22.5f},
        {1, 8, -157.5f, 22.5f},  {0, 7, -112.5f, 22.5f},  {0, 1, -67.5f, 22.5f},   {1, 4, -90.0f, 45.0f},
        {7, 4, 90.0f, 45.0f},    {4, 7, 180.0f, 45.0f},   {2, 2, -45.0f, 67.5f},   {3, 2, -22.5f, 67.5f},
    };
    // The outer ring of cells leans 22.5° with azimuth by position: 0 at top middle, rising
    // clockwise in 22.5° steps, ±180 at bottom middle. The next ring leans 45°, the next 67.5°,
    // and from ring 3 inward the cells are flat (90°).
    for (const auto& c : cases)
        EXPECT_EQ(cell(c.x, c.y), opaque(normalToColour(c.azimuth, c.elevation))) << c.x << "," << c.y;
}

} // namespace
