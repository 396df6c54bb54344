/*
 * Exercises zAssetManager over the loader that the fixture's host installs. The loader's cache
 * hands one loaded object to every manager that asks for it. releaseAll gives back a manager's
 * counts, and the last count frees the asset and its cache entry. Further cases cover a second
 * kind under one name, loading-frame pumps, failed loads without placeholders, held sprite grids,
 * sprites gathered into an atlas by buildSpriteAtlas, and multi-sprite definitions.
 */
#include "assets/support/AssetTestSupport.h"

#include "gfx2d/zMultiSprite.h"
#include "gfx2d/zSpriteGrid.h"
#include "gfx2d/zSpriteSet.h"
#include "support/CapturedStderr.h"

#include <filesystem>
#include <fstream>

using assettest::AssetFixture;

using AssetSets = AssetFixture;

TEST_F(AssetSets, TheSameTextureTwiceIsOneObjectWithTwoCounts) {
    const zString name = writePattern("t.png", 16, 8);
    zWeakRef alive;
    {
        zAssetManager set;
        zTexture* first = set.getTexture(name);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(set.getTexture(name), first);
        // Every get counts once on the asset and once in the manager's held count, even a repeat
        // hit within the same manager.
        EXPECT_EQ(first->getRefCount(), 2);
        EXPECT_EQ(set.getHeldCount(), 2u);
        EXPECT_EQ(first->getAssetName(), name);
        alive = first;
        set.releaseAll();
        EXPECT_EQ(alive.get(), nullptr);
        EXPECT_EQ(set.getHeldCount(), 0u);
        // The last release frees the asset and also removes it from the loader's cache.
        EXPECT_EQ(host->loader.findCached(name, zTexture::getStaticClass()), nullptr);
    }
}

TEST_F(AssetSets, TwoSetsShareAnImageThroughTheCache) {
    const zString name = writePattern("i.png", 4, 4);
    zAssetManager first;
    zAssetManager second;
    zImage* image = first.getImage(name);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(second.getImage(name), image);
    zWeakRef alive(image);
    first.releaseAll();
    // The image survives while the second manager still holds its count.
    EXPECT_EQ(alive.get(), image);
    second.releaseAll();
    EXPECT_EQ(alive.get(), nullptr);
    zImage* again = second.getImage(name);
    ASSERT_NE(again, nullptr);
    // A load after the object was freed makes a new one, starting at a single count.
    EXPECT_EQ(again->getRefCount(), 1);
}

TEST_F(AssetSets, AnotherKindUnderTheSameNameReplacesTheEntryButBothLive) {
    const zString name = writePattern("both.png", 4, 4);
    zAssetManager set;
    zImage* image = set.getImage(name);
    zTexture* texture = set.getTexture(name);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(texture, nullptr);
    zWeakRef imageAlive(image);
    // A manager keeps one entry per name, so the texture replaced the image's entry. The image is
    // no longer found by name, yet it keeps its count until releaseAll.
    EXPECT_EQ(set.findAsset(name, zTexture::getStaticClass()), texture);
    EXPECT_EQ(set.findAsset(name, zImage::getStaticClass()), nullptr);
    EXPECT_EQ(imageAlive.get(), image);
    set.releaseAll();
    EXPECT_EQ(imageAlive.get(), nullptr);
}

TEST_F(AssetSets, LoadingFramesPumpEveryFifthAdd) {
    zAssetManager set;
    std::vector<zString> names;
    for (int i = 0; i < 12; ++i)
        names.push_back(writePattern("f" + std::to_string(i) + ".png", 2, 2));
    set.getImage(names[0]);
    EXPECT_EQ(host->pumpedFrames, 0);  // off by default
    set.setLoadingFrames(true);
    set.pushCurrent();
    for (const zString& name : names)
        set.getImage(name);  // the first is a held hit: no add
    // Twelve names give eleven adds, since the first was already held. A pump falls on the fifth
    // and tenth add, giving 2.
    EXPECT_EQ(host->pumpedFrames, 2);
    set.pushCurrent();  // starts the count again
    for (int i = 0; i < 4; ++i)
        set.addAsset(names[(size_t)i], set.getLoader()->loadImage(names[(size_t)i]));
    // Four adds after the fresh pushCurrent stay short of five, so there is no further pump.
    EXPECT_EQ(host->pumpedFrames, 2);
    set.popCurrent();
    set.popCurrent();
}

TEST_F(AssetSets, WithoutPlaceholdersMissingAndBrokenFilesGiveNoneSilentlyAndNoCount) {
    host->loader.setAllowPlaceholders(false);
    zAssetManager set;
    const std::string truncated = folder.file("cut.png");
    {
        std::ifstream whole(toNarrow(writePattern("whole.png", 20, 20)), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        std::ofstream(folder.file("junk.png"), std::ios::binary) << "not a picture at all";
    }
    // A missing file, a PNG cut in half and text under a .png name must each give none from every
    // getter, with no missing-asset warning on stderr.
    for (const std::string& file : {folder.file("absent.png"), truncated, folder.file("junk.png")}) {
        SCOPED_TRACE(file);
        const zString name(file.c_str());
        std::string log = testsupport::capturedStderr([&] {
            EXPECT_EQ(set.getImage(name), nullptr);
            EXPECT_EQ(set.getTexture(name), nullptr);
            EXPECT_EQ(set.getSprite(name), nullptr);
            EXPECT_EQ(set.getSpriteGrid(name, 4, 4), nullptr);
        });
        EXPECT_EQ(testsupport::occurrences(log, "WARNING: Missing "), 0) << log;
    }
    EXPECT_EQ(set.getHeldCount(), 0u);
    set.buildSpriteAtlas();
    EXPECT_EQ(set.getAtlasCount(), 1u);  // an empty atlas: the loads began a builder
}

TEST_F(AssetSets, AHeldGridIgnoresANewCellSize) {
    const zString name = writePattern("grid.png", 64, 32);
    zAssetManager set;
    set.pushCurrent();
    zSpriteGrid* grid = set.getSpriteGrid(name, 16, 16);
    ASSERT_NE(grid, nullptr);
    // A 64 by 32 image in 16 by 16 cells gives 4 columns by 2 rows.
    EXPECT_EQ(grid->getCellCount(), 8);
    // Cells of 32 by 32 would give only 2, so a count of 8 shows the held grid came back
    // unchanged.
    EXPECT_EQ(set.getSpriteGrid(name, 32, 32), grid);
    EXPECT_EQ(grid->getRefCount(), 2);
    set.popCurrent();
}

TEST_F(AssetSets, SpritesGatherUntilTheAtlasIsBuiltAndPagesOutliveTheFirstSet) {
    const zString a = writePattern("a.png", 30, 30, 1);
    const zString b = writePattern("b.png", 20, 10, 2);
    zAssetManager first;
    zSprite* spriteA = first.getSprite(a);
    zSprite* spriteB = first.getSprite(b);
    ASSERT_NE(spriteA, nullptr);
    ASSERT_NE(spriteB, nullptr);
    // A sprite waits in the loader's builder with no texture until buildSpriteAtlas, though its
    // size is already known.
    EXPECT_EQ(spriteA->getTexture(), nullptr);
    EXPECT_EQ(spriteA->getWidth(), 30);
    first.buildSpriteAtlas();
    ASSERT_EQ(first.getAtlasCount(), 1u);
    ASSERT_NE(spriteA->getTexture(), nullptr);
    // Both sprites landed on one page, the atlas's texture, and the atlas owns them.
    EXPECT_EQ(spriteA->getTexture(), spriteB->getTexture());
    zSpriteSet* atlas = assetCast<zSpriteSet>(spriteA->getOwner());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->findSprite(b), spriteB);

    zAssetManager second;
    EXPECT_EQ(second.getSprite(a), spriteA);
    // Getting a sprite also holds its atlas in this manager.
    EXPECT_EQ(second.getAtlasCount(), 1u);
    zWeakRef page(spriteA->getTexture());
    first.releaseAll();
    EXPECT_NE(page.get(), nullptr);
    second.releaseAll();
    // The page lives while either manager holds the atlas and goes with the last release.
    EXPECT_EQ(page.get(), nullptr);
    // The build took the loader's pending builder, so none is left to take.
    EXPECT_EQ(host->loader.takeSpriteAtlas(), nullptr);
}

TEST_F(AssetSets, MultiSpritesTakeTheirTilesFromTheDefinitionFolder) {
    std::filesystem::create_directories(folder.file("tiles"));
    for (const char* tile : {"t0.png", "t1.png", "t2.png"})
        writePattern(std::string("tiles/") + tile, 100, 100);
    std::ofstream(folder.file("tiles/big.txt")) << "300\n100\n3\n1\nt0.png\nt1.png\nt2.png\n";
    zAssetManager set;
    set.pushCurrent();
    zMultiSprite* multi = set.getMultiSprite(path("tiles/big.txt"));
    ASSERT_NE(multi, nullptr);
    // The outer tiles sit 100 to the left and right, which places three 100-wide tiles side by
    // side. The bare tile names were found under tiles/, the definition's own folder.
    EXPECT_EQ(multi->getOffsets()[0].x, -100.0f);
    EXPECT_EQ(multi->getOffsets()[2].x, 100.0f);
    // Own-texture tiles get their textures with the atlas.
    set.buildSpriteAtlas();
    ASSERT_NE(multi->getTiles()[1]->getTexture(), nullptr);
    EXPECT_EQ(multi->getTiles()[1]->getTexture()->getWidth(), 100);
    // A second get returns the held multi-sprite rather than reading the definition again.
    EXPECT_EQ(set.getMultiSprite(path("tiles/big.txt")), multi);
    set.popCurrent();
}
