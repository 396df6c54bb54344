/*
 * Tests for zSpriteSetBuilder, which packs pattern images into atlas pages, and for the
 * zRectPacker that places rectangles within a page. The SpriteSetGL fixture adds each image
 * through the builder and holds the returned sprite so that it outlives the build. It then builds
 * once and keeps one reference on the resulting set, which TearDown gives back. The tests check
 * page sizes, the one-pixel border around each packed picture, half resolution, and images that
 * get a texture of their own. They also cover lifetimes, non-overlap and repeatability of large
 * random packs, page pixels, named builds written to disk, and how the packer divides its area.
 * Placement and pageIndex turn sprites into values that two runs can compare.
 */
#include "gfx2d/support/SpriteTestSupport.h"

#include "gfx2d/zRectPacker.h"
#include "gfx2d/zSpriteSet.h"
#include "gfx2d/zSpriteSetBuilder.h"
#include "support/CapturedStderr.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

using spritetest::SpriteFixture;
using spritetest::SpriteHolds;
using spritetest::makePatternImage;

namespace {

class SpriteSetGL : public SpriteFixture {
protected:
    // Makes a pattern image of the given size and seed and files it with the builder, with own
    // asking for a texture of its own. The returned sprite goes into holds so that it stays
    // referenced through the build; the raw pointer is returned for later checks.
    zSprite* add(zSpriteSetBuilder& builder, int32_t width, int32_t height, bool own = false, uint32_t seed = 0) {
        return holds.hold(builder.addImage(makePatternImage(width, height, seed), own));
    }
    // Stores the built set in the fixture and adds the reference that TearDown releases; each test
    // that uses it calls it once.
    zSpriteSet* build(zSpriteSetBuilder& builder) {
        set = builder.build();
        set->addRef();
        return set;
    }
    // Drops the reference taken in build before the base fixture's own teardown runs; set stays
    // null when a test never called build, so nothing is released then.
    void TearDown() override {
        if (set)
            set->releaseRef();
        SpriteFixture::TearDown();
    }

    SpriteHolds holds;
    zSpriteSet* set = nullptr;
};

// One sprite's page index and rectangle, compared field by field so that whole vectors from two
// packing runs can be compared with ==.
struct Placement {
    int32_t page, x, y, width, height;
    bool operator==(const Placement& o) const {
        return page == o.page && x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Linear search of the set's pages by pointer, giving -1 when the texture is not one of them.
int32_t pageIndex(const zSpriteSet& set, const zTexture* texture) {
    for (size_t i = 0; i < set.getTextures().size(); ++i)
        if (set.getTextures()[i].get() == texture)
            return (int32_t)i;
    return -1;
}

} // namespace

// A 62 x 62 image plus a one-pixel border on each side takes 64 x 64, so four of them fill a 128 x
// 128 page exactly. Each picture starts one pixel inside its cell: 1 and 64 + 1 = 65.
TEST_F(SpriteSetGL, FourBorderedImagesShareOneSmallestPage) {
    zSpriteSetBuilder builder(renderer.get(), false);
    zSprite* sprites[4];
    for (zSprite*& sprite : sprites) {
        sprite = add(builder, 62, 62);
        EXPECT_EQ(sprite->getWidth(), 62);
        // Before the build a sprite already knows its size but has no texture.
        EXPECT_EQ(sprite->getTexture(), nullptr);
    }
    build(builder);
    ASSERT_EQ(set->getTextures().size(), 1u);
    zTexture* page = set->getTextures()[0].get();
    EXPECT_EQ(page->getWidth(), 128);
    EXPECT_EQ(page->getHeight(), 128);
    const int32_t expected[4][2] = {{1, 1}, {65, 1}, {1, 65}, {65, 65}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sprites[i]->getTexture(), page);
        EXPECT_EQ(sprites[i]->getOwner(), set);
        EXPECT_EQ(sprites[i]->getX(), expected[i][0]) << i;
        EXPECT_EQ(sprites[i]->getY(), expected[i][1]) << i;
        EXPECT_EQ(sprites[i]->getWidth(), 62);
        EXPECT_EQ(set->getSprites()[(size_t)i].get(), sprites[i]);
        // The probe's y is counted from the page's bottom. For the sprite at y = 1 it is 128 - 1 -
        // 2 = 125, and x + 1 is one column inside its left edge.
        EXPECT_EQ(page->getSpriteAt(expected[i][0] + 1, 128 - expected[i][1] - 2), sprites[i]);
    }
}

// The bordered image is 302 x 22; 512 is the first power of two not below 302, and the test
// expects a 128-high page for it.
TEST_F(SpriteSetGL, PageSizeIsTheSmallestAreaThatHoldsTheImages) {
    zSpriteSetBuilder builder(renderer.get(), false);
    add(builder, 300, 20);
    build(builder);
    ASSERT_EQ(set->getTextures().size(), 1u);
    EXPECT_EQ(set->getTextures()[0]->getWidth(), 512);
    EXPECT_EQ(set->getTextures()[0]->getHeight(), 128);
}

// With half resolution the 100 x 50 image is stored as 50 x 25 on the page, but the sprite keeps
// reporting its full size. Only du and dv, the texture-space extents, show the halving, with dv
// negative.
TEST_F(SpriteSetGL, HalfResolutionPacksHalfImagesWithFullSizedSprites) {
    zSpriteSetBuilder builder(renderer.get(), true);
    zSprite* sprite = add(builder, 100, 50);
    build(builder);
    EXPECT_EQ(sprite->getWidth(), 100);
    EXPECT_EQ(sprite->getHeight(), 50);
    ASSERT_EQ(set->getTextures().size(), 1u);
    const zTexture* page = set->getTextures()[0].get();
    // 50 x 25 plus the border on the page.
    EXPECT_FLOAT_EQ(sprite->getDu(), 50.0f / (float)page->getWidth());
    EXPECT_FLOAT_EQ(sprite->getDv(), -25.0f / (float)page->getHeight());
}

// Three images that each need a texture of their own: one filed with own, one carrying its own
// 2-pixel border, and one in RGB_565. The framed sprite sits at x 2 and is 34 - 2 * 2 = 30 wide
// inside its 34-wide texture.
TEST_F(SpriteSetGL, OwnTextureAndBorderedImagesGetTexturesOfTheirOwn) {
    zSpriteSetBuilder builder(renderer.get(), false);
    zSprite* own = add(builder, 30, 20, true);
    zImage* bordered = makePatternImage(34, 24, 3);
    bordered->setBorder(2, 2);
    zSprite* framed = holds.hold(builder.addImage(bordered, false));
    zSprite* sixteenBit = holds.hold(builder.addImage(makePatternImage(8, 8, 4, RGB_565), false));
    build(builder);
    ASSERT_EQ(set->getTextures().size(), 3u);
    EXPECT_EQ(own->getTexture()->getWidth(), 30);
    EXPECT_EQ(own->getX(), 0);
    EXPECT_EQ(own->getWidth(), 30);
    EXPECT_EQ(framed->getTexture()->getWidth(), 34);
    EXPECT_EQ(framed->getX(), 2);
    EXPECT_EQ(framed->getWidth(), 30);
    EXPECT_EQ(sixteenBit->getTexture()->getPixelFormat(), RGB_565);
    EXPECT_FALSE(own->getTexture()->hasSpriteList());
}

// An image as wide as the page limit needs limit + 2 pixels with its border, more than any page
// holds. It gets a texture of its own with the picture at x 1, a message is logged, and the small
// image still gets a 128-wide page.
TEST_F(SpriteSetGL, ImagesLargerThanAnyPageGetTheirOwnTextureAndTheBuildEnds) {
    zSpriteSetBuilder builder(renderer.get(), false);
    const int32_t limit = builder.getPageLimit();
    ASSERT_GE(limit, zSpriteSetBuilder::kMinPageSize);
    ASSERT_LE(limit, zSpriteSetBuilder::kMaxPageSize);
    zSprite* small = add(builder, 10, 10);
    // Exactly the limit, so only the border pushes it past a page.
    zSprite* wide = add(builder, limit, 2);
    std::string log = testsupport::capturedStderr([&] { build(builder); });
    EXPECT_NE(log.find("larger than an atlas page"), std::string::npos) << log;
    ASSERT_EQ(set->getTextures().size(), 2u);
    EXPECT_EQ(wide->getTexture()->getWidth(), limit + 2);
    EXPECT_EQ(wide->getX(), 1);
    EXPECT_EQ(wide->getWidth(), limit);
    EXPECT_EQ(small->getTexture()->getWidth(), 128);
}

// 40 x 20 and 20 x 40 have the same sum of sides (60), so the builder keeps them in the order they
// were filed, and the first is placed at (1, 1).
TEST_F(SpriteSetGL, EqualSizeSumsKeepTheirFilingOrder) {
    zSpriteSetBuilder builder(renderer.get(), false);
    zSprite* first = add(builder, 40, 20);
    zSprite* second = add(builder, 20, 40);
    build(builder);
    EXPECT_EQ(set->getSprites()[0].get(), first);
    EXPECT_EQ(first->getX(), 1);
    EXPECT_EQ(first->getY(), 1);
    EXPECT_EQ(set->getSprites()[1].get(), second);
}

// Nothing else holds this sprite, so the addRef/releaseRef pair takes its count to zero before the
// build and the set holds only the kept sprite.
TEST_F(SpriteSetGL, SpritesReleasedBeforeTheBuildAreLeftOut) {
    zSpriteSetBuilder builder(renderer.get(), false);
    zSprite* kept = add(builder, 10, 10);
    zSprite* dropped = builder.addImage(makePatternImage(10, 10, 2), false);
    dropped->addRef();
    dropped->releaseRef();
    build(builder);
    ASSERT_EQ(set->getSprites().size(), 1u);
    EXPECT_EQ(set->getSprites()[0].get(), kept);
}

// Here the fixture does not hold the set. The two sprites alone keep the set alive, and the set
// keeps its page; the weak references show both going once the last sprite is released.
TEST_F(SpriteSetGL, SetAndPagesLiveAsLongAsOneOfItsSpritesIsHeld) {
    zSpriteSetBuilder builder(renderer.get(), false);
    zSprite* a = builder.addImage(makePatternImage(10, 10, 1), false);
    zSprite* b = builder.addImage(makePatternImage(10, 10, 2), false);
    a->addRef();
    b->addRef();
    zSpriteSet* built = builder.build();
    zWeakRef setAlive(built);
    zWeakRef pageAlive(built->getTextures()[0].get());
    a->releaseRef();
    EXPECT_NE(setAlive.get(), nullptr);
    b->releaseRef();
    EXPECT_EQ(setAlive.get(), nullptr);
    EXPECT_EQ(pageAlive.get(), nullptr);
}

// Packs 200 images with sides from 1 to 300 twice from the same seed. It checks that every
// bordered rectangle lies inside its page and that no two bordered rectangles on one page overlap,
// then that both runs place every sprite identically.
TEST_F(SpriteSetGL, RandomImagesPackWithoutOverlapInsideTheirPagesAndDeterministically) {
    const int kImages = 200;
    auto pack = [&](std::vector<Placement>& out) {
        SpriteHolds localHolds;
        zSpriteSetBuilder builder(renderer.get(), false);
        std::mt19937 random(1234);
        std::uniform_int_distribution<int32_t> side(1, 300);
        std::vector<zSprite*> sprites;
        for (int i = 0; i < kImages; ++i) {
            const int32_t width = side(random);
            const int32_t height = side(random);
            sprites.push_back(localHolds.hold(builder.addImage(makePatternImage(width, height, (uint32_t)i), false)));
        }
        zSpriteSet* built = builder.build();
        for (zSprite* sprite : sprites) {
            // ASSERT inside the lambda only returns from the lambda; the size check at the end
            // then catches a short run.
            ASSERT_NE(sprite->getTexture(), nullptr);
            out.push_back({pageIndex(*built, sprite->getTexture()), sprite->getX(), sprite->getY(),
                           sprite->getWidth(), sprite->getHeight()});
        }
        for (const zWeakRefT<zTexture>& page : built->getTextures()) {
            SCOPED_TRACE(page->getAssetName().size());
            for (size_t i = 0; i < sprites.size(); ++i) {
                const zSprite& s = *sprites[i];
                if (s.getTexture() != page.get())
                    continue;
                // The bordered rectangle lies inside the page.
                EXPECT_GE(s.getX() - 1, 0);
                EXPECT_GE(s.getY() - 1, 0);
                EXPECT_LE(s.getX() + s.getWidth() + 1, page->getWidth());
                EXPECT_LE(s.getY() + s.getHeight() + 1, page->getHeight());
                for (size_t j = i + 1; j < sprites.size(); ++j) {
                    const zSprite& t = *sprites[j];
                    if (t.getTexture() != page.get())
                        continue;
                    // The test treats a pair as apart when one bordered box ends at or before the
                    // other begins on either axis. For example, s at x 1 with width 10 ends its
                    // border at 12, and t at x 13 begins its border at 12, so the borders may
                    // touch.
                    const bool apart = s.getX() + s.getWidth() + 1 <= t.getX() - 1 ||
                                       t.getX() + t.getWidth() + 1 <= s.getX() - 1 ||
                                       s.getY() + s.getHeight() + 1 <= t.getY() - 1 ||
                                       t.getY() + t.getHeight() + 1 <= s.getY() - 1;
                    EXPECT_TRUE(apart) << i << " and " << j;
                }
            }
        }
    };
    std::vector<Placement> first;
    std::vector<Placement> second;
    pack(first);
    pack(second);
    ASSERT_EQ(first.size(), (size_t)kImages);
    EXPECT_TRUE(first == second);
}

// Regenerates each source with the same seed it was filed with (i + 1), then compares every pixel
// of the sprite's rectangle on the page, read back as RGBA_8888, against the source.
TEST_F(SpriteSetGL, AtlasPagesShowTheSourcePixelsOfEachSprite) {
    zSpriteSetBuilder builder(renderer.get(), false);
    std::vector<std::unique_ptr<zImage>> sources;
    std::vector<zSprite*> sprites;
    const int32_t sizes[][2] = {{37, 21}, {64, 64}, {5, 90}, {120, 3}};
    for (uint32_t i = 0; i < 4; ++i) {
        sources.emplace_back(makePatternImage(sizes[i][0], sizes[i][1], i + 1));
        sprites.push_back(add(builder, sizes[i][0], sizes[i][1], false, i + 1));
    }
    build(builder);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const zSprite& sprite = *sprites[i];
        std::unique_ptr<zImage> page(sprite.getTexture()->getImage(RGBA_8888));
        ASSERT_NE(page, nullptr);
        int32_t mismatches = 0;
        for (int32_t y = 0; y < sprite.getHeight(); ++y)
            for (int32_t x = 0; x < sprite.getWidth(); ++x)
                if (!(page->getPixel(sprite.getX() + x, sprite.getY() + y) == sources[i]->getPixel(x, y)))
                    ++mismatches;
        EXPECT_EQ(mismatches, 0) << "sprite " << i;
    }
}

// buildNamed writes each page as a PNG beside the named file, numbered from 0. The test expects
// the RGB_888 image on its own 128-wide page as atlas0.png and the two RGBA images together as
// atlas1.png. The builder keeps its page images after the build.
TEST_F(SpriteSetGL, NamedBuildsWriteEveryPage) {
    zSpriteSetBuilder builder(renderer.get(), false);
    add(builder, 10, 10);
    add(builder, 10, 10, false, 1);
    zImage* rgb = makePatternImage(12, 12, 2, RGB_888);
    holds.hold(builder.addImage(rgb, false));
    set = builder.buildNamed(zString(folder.file("atlas.zss").c_str()));
    set->addRef();
    ASSERT_EQ(set->getTextures().size(), 2u);
    std::unique_ptr<zImage> rgbPage(zImage::load(zString(folder.file("atlas0.png").c_str())));
    std::unique_ptr<zImage> rgbaPage(zImage::load(zString(folder.file("atlas1.png").c_str())));
    ASSERT_NE(rgbPage, nullptr);
    ASSERT_NE(rgbaPage, nullptr);
    EXPECT_EQ(rgbPage->getWidth(), 128);
    EXPECT_EQ(builder.getPages().size(), 2u);
}

// The page as a whole-page clear, the bordered pictures and a whole-page
// bleed make it: filling only what the entries use gives the same bytes.
TEST_F(SpriteSetGL, PagesEqualAClearedPageWithTheBorderedPicturesBledWhole) {
    // Forty random images, each copied before the builder takes it. For every page the test
    // rebuilds the expected bytes from a cleared image, the bordered copies blitted one pixel up
    // and left of each sprite, and a bleed over the whole page.
    zSpriteSetBuilder builder(renderer.get(), false);
    std::mt19937 random(99);
    std::uniform_int_distribution<int32_t> side(1, 70);
    std::vector<std::unique_ptr<zImage>> sources;
    std::vector<zSprite*> sprites;
    for (uint32_t i = 0; i < 40; ++i) {
        // Every third column is made fully transparent, so the bleed has transparent pixels to
        // fill next to opaque ones.
        zImage* image = makePatternImage(side(random), side(random), i);
        // Transparent stripes, so that the bleed has work at the edges.
        for (int32_t y = 0; y < image->getHeight(); ++y)
            for (int32_t x = 0; x < image->getWidth(); x += 3)
                image->setPixel(x, y, zRGBA(0, 0, 0, 0));
        // The copy is taken before addImage, since the builder is handed the image itself.
        sources.emplace_back(new zImage(*image));
        sprites.push_back(holds.hold(builder.addImage(image, false)));
    }
    build(builder);
    ASSERT_EQ(builder.getPages().size(), set->getTextures().size());
    for (size_t page = 0; page < builder.getPages().size(); ++page) {
        SCOPED_TRACE(page);
        const zImage& built = *builder.getPages()[page];
        zImage expected(built.getWidth(), built.getHeight(), built.getFormat(), 1);
        expected.clear();
        for (size_t i = 0; i < sprites.size(); ++i) {
            if (pageIndex(*set, sprites[i]->getTexture()) != (int32_t)page)
                continue;
            std::unique_ptr<zImage> bordered(sources[i]->createBordered());
            expected.blit(*bordered, sprites[i]->getX() - 1, sprites[i]->getY() - 1);
        }
        expected.bleedTransparentColours();
        ASSERT_EQ(built.getDataSize(), expected.getDataSize());
        EXPECT_EQ(memcmp(built.getData(), expected.getData(), built.getDataSize()), 0);
    }
}

// Inserts four rectangles into a 64 x 48 root, then counts how often each pixel is covered by the
// free areas and the placed rectangles together. Every one of the 3072 cells must be hit exactly
// once, so there are neither gaps nor overlaps.
TEST(RectPacker, FreeAreasAndPlacedEntriesCoverTheRootExactlyOnce) {
    zRectPacker root(0, 0, 64, 48);
    std::vector<std::unique_ptr<zSpriteSetEntry>> entries;
    std::vector<zRecti> used;
    for (const auto& size : {std::make_pair(64, 5), std::make_pair(20, 30), std::make_pair(30, 2), std::make_pair(7, 7)}) {
        entries.emplace_back(new zSpriteSetEntry());
        entries.back()->width = size.first;
        entries.back()->height = size.second;
        if (const zRectPacker* placed = root.insert(entries.back().get()))
            used.emplace_back(placed->getX(), placed->getY(), size.first, size.second);
    }
    ASSERT_EQ(used.size(), 4u);
    std::vector<zRecti> areas;
    root.collectFreeAreas(areas);
    areas.insert(areas.end(), used.begin(), used.end());
    std::vector<int32_t> cover(64 * 48, 0);
    for (const zRecti& area : areas)
        for (int32_t y = area.y; y < area.y + area.height; ++y)
            for (int32_t x = area.x; x < area.x + area.width; ++x)
                ++cover[(size_t)(y * 64 + x)];
    // The cells equal to 1 must account for the whole 64 * 48 area, so no cell can be 0 or 2.
    EXPECT_EQ(std::count(cover.begin(), cover.end(), 1), 64 * 48);
}

// A 30 x 50 entry fills the root's full height, so it claims a left strip at x 0 and the returned
// node carries it. The 70 x 20 entry then goes at (30, 0) in the 70 x 50 remainder. A 71-wide
// entry fits nowhere, because no free area is wider than 70.
TEST(RectPacker, ExactFitsClaimLeavesAndSplitsFollowTheLargerLeftover) {
    zRectPacker root(0, 0, 100, 50);
    zSpriteSetEntry wide;
    wide.width = 30;
    wide.height = 50;
    zRectPacker* placed = root.insert(&wide);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getX(), 0);
    EXPECT_EQ(placed->getEntry(), &wide);
    zSpriteSetEntry next;
    next.width = 70;
    next.height = 20;
    placed = root.insert(&next);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getX(), 30);
    EXPECT_EQ(placed->getY(), 0);
    zSpriteSetEntry tooBig;
    tooBig.width = 71;
    tooBig.height = 1;
    EXPECT_EQ(root.insert(&tooBig), nullptr);
}
