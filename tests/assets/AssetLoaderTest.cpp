/*
 * Checks two things about zAssetLoader through the fixture's installed host. A kind registered
 * with registerKind loads through its function, and every zAssetManager asking for that name gets
 * the same object. Destroying the loader deletes what its cache still holds. TextAsset and
 * loadText form a minimal registered kind, and s_textLoads counts only the loads that really read
 * a file.
 */
#include "assets/support/AssetTestSupport.h"

#include "files/zFile.h"
#include "gfx2d/zSpriteSet.h"

namespace {

// A kind from a layer above: plain text files.
class TextAsset : public zAsset {
    Z_DECLARE_CLASS(TextAsset)
public:
    std::string text;
};
Z_DEFINE_CLASS(TextAsset, zAsset);

int s_textLoads = 0;

// Returns none for a file that cannot be opened, and getAsset passes that on for absent.txt. Only
// a real read bumps s_textLoads.
zAsset* loadText(zAssetLoader&, const zString& name) {
    zFile file;
    if (!file.open(name, 0))
        return nullptr;
    ++s_textLoads;
    TextAsset* asset = new TextAsset();
    file.readRemainingText(asset->text);
    return asset;
}

} // namespace

using AssetLoaderKinds = assettest::AssetFixture;

TEST_F(AssetLoaderKinds, KindsFromHigherLayersLoadThroughTheirRegisteredFunction) {
    const zString name = path("note.txt");
    {
        zFile out(name, 1);
        out.writeBytes("hello");
    }
    zAssetManager set;
    EXPECT_EQ(set.getAsset(name, TextAsset::getStaticClass()), nullptr);  // nobody registered it yet
    host->loader.registerKind(TextAsset::getStaticClass(), loadText);
    s_textLoads = 0;
    TextAsset* text = assetCast<TextAsset>(set.getAsset(name, TextAsset::getStaticClass()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello");
    zAssetManager other;
    // The second manager is served from the loader's cache: one load in all, and one count per
    // manager.
    EXPECT_EQ(other.getAsset(name, TextAsset::getStaticClass()), text);
    EXPECT_EQ(s_textLoads, 1);
    EXPECT_EQ(text->getRefCount(), 2);
    EXPECT_EQ(set.getAsset(path("absent.txt"), TextAsset::getStaticClass()), nullptr);
}

TEST_F(AssetLoaderKinds, TheLoaderDeletesWhatIsStillCachedWhenItGoes) {
    zSprite* sprite = host->loader.loadSprite(writePattern("left.png", 8, 8), false);
    zTexture* texture = host->loader.loadTexture(writePattern("right.png", 8, 8));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(texture, nullptr);
    zSpriteSet* atlas = host->loader.takeSpriteAtlas();
    ASSERT_NE(atlas, nullptr);
    zWeakRef spriteAlive(sprite);
    zWeakRef textureAlive(texture);
    atlas->releaseRef();  // the sprite still counts the atlas
    host.reset();         // the loader goes with its host
    // No manager released either asset, so only the loader's destruction can have freed them.
    EXPECT_EQ(spriteAlive.get(), nullptr);
    EXPECT_EQ(textureAlive.get(), nullptr);
}
