/*
 * Tests that an asset manager loads sprites, images, textures, fonts and shaders from real files,
 * choosing variants, companions and placeholders. Each test writes files under a "res" folder,
 * asks the manager (set) for assets and checks the loader's choices, its cache and the warning
 * lines it logs. The fixture swaps in a file system that records every path opened for reading, so
 * tests can see which names were tried. Atlases built by the loader are kept in the fixture and
 * released in TearDown before the manager and the file system go away.
 */
#include "assets/support/AssetTestSupport.h"
#include "gfx2d/support/FontTestFiles.h"
#include "support/FileTestSupport.h"
#include "support/LogCapture.h"

#include "assets/zAssetPlaceholders.h"
#include "files/zDecodeAhead.h"
#include "files/zFile.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zSpriteSet.h"
#include "image/zImageAhead.h"
#include "render/zTexture_OGL.h"

#include <filesystem>
#include <cstring>
#include <fstream>
#include <mutex>

namespace {

// Remembers every path opened for reading, by any thread: decode-ahead
// workers open files too.
class RecordingFileSystem : public zFileSystem_Win {
public:
    using zFileSystem_Win::zFileSystem_Win;
    // The path is recorded before delegating, so a name is listed even when opening it fails;
    // opens in modes other than 0 are not recorded.
    zDataStream* openStream(const zString& path, int mode) override {
        if (mode == 0) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_opened.push_back(toNarrow(path));
        }
        return zFileSystem_Win::openStream(path, mode);
    }
    // Answers a copy taken under the lock, so the caller can walk it while workers may still
    // append.
    std::vector<std::string> opened() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_opened;
    }
    // Lets a test count only the opens that follow this call.
    void forgetOpened() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_opened.clear();
    }

private:
    // Mutable so that the const opened() can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
};

// Sprites, textures and fonts under a "res" folder, with a file system so
// that variants and companions are found on the disk.
class AssetLoaderFiles : public assettest::AssetFixture {
protected:
    // The res folder must exist before any helper writes into it; setHolder owns the manager and
    // set is only a raw alias to it.
    void SetUp() override {
        AssetFixture::SetUp();
        fileSystem.reset(new RecordingFileSystem(u"TestCompany", u"TestApp"));
        std::filesystem::create_directories(folder.file("res"));
        setHolder.reset(new zAssetManager());
        set = setHolder.get();
    }
    // Teardown runs in reverse of creation: atlases are released first, then the manager, then the
    // file system, then the base fixture.
    void TearDown() override {
        atlases.clear();
        setHolder.reset();
        fileSystem.reset();
        AssetFixture::TearDown();
    }

    zString res(const std::string& name) const { return path("res/" + name); }
    // Unlike writePattern, whose callers pass "res/..." themselves, this helper and writeText add
    // the res folder to the bare name.
    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        zFile out(res(name), 1);
        out.write(bytes.data(), (uint32_t)bytes.size());
    }
    void writeText(const std::string& name, const std::string& text) {
        // Binary mode writes the text byte for byte, with no newline translation.
        std::ofstream(folder.file("res/" + name), std::ios::binary) << text;
    }
    // A font whose glyph A is as wide as the marker, with its page.
    void writeFont(const std::string& stem, int32_t marker) {
        // The page is a separate picture named after the stem, so a test can leave out a variant's
        // page by writing only its .bin, as fx2 shows.
        writeBytes(stem + ".bin", fonttest::encodeFont(fonttest::rowOfGlyphs({{'A', marker}}, 8, 8)));
        writePattern("res/" + stem + ".png", 32, 16);
    }
    // The pixels of a sprite's own texture.
    static std::unique_ptr<zImage> pixelsOf(const zSprite* sprite) {
        // A null sprite or a sprite without a texture gives a null image instead of failing.
        return std::unique_ptr<zImage>(sprite && sprite->getTexture() ? sprite->getTexture()->getImage(RGBA_8888)
                                                                    : nullptr);
    }
    // Holds an atlas built by the loader until the end of the test.
    void buildAtlas() {
        // The loader answers null when no sprites are pending. A failed ASSERT here only leaves
        // this helper, so the calling test keeps running.
        zSpriteSet* atlas = host->loader.takeSpriteAtlas();
        ASSERT_NE(atlas, nullptr);
        atlases.emplace_back(atlas);
    }
    filestest::ScratchHome home;
    std::unique_ptr<RecordingFileSystem> fileSystem;
    std::unique_ptr<zAssetManager> setHolder;
    zAssetManager* set = nullptr;
    // Releases a reference instead of deleting, because the atlas is reference counted.
    struct Release {
        void operator()(zObject* object) const { object->releaseRef(); }
    };
    std::vector<std::unique_ptr<zSpriteSet, Release>> atlases;
};

} // namespace

TEST_F(AssetLoaderFiles, X2VariantsAreLoadedInPlaceOfTheNamedSpriteAndCachedUnderItsName) {
    writePattern("res/a.png", 8, 8);
    writePattern("res/ax2.png", 16, 16);
    writePattern("res/b.png", 8, 8);
    host->loader.setResolutionOptions(true, false);
    EXPECT_TRUE(host->loader.getUseX2Variants());
    zSprite* a = set->getSprite(res("a.png"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getWidth(), 16);
    EXPECT_EQ(a->getAssetName(), res("a.png"));
    zSprite* cached = static_cast<zSprite*>(host->loader.findCached(res("a.png"), zSprite::getStaticClass()));
    EXPECT_EQ(cached, a);
    // findCached hands back a reference, which the test gives up here.
    cached->releaseRef();
    zSprite* b = set->getSprite(res("b.png"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getWidth(), 8);

    host->loader.setResolutionOptions(false, false);
    zSprite* plain = set->getSprite(res("a.png")); // the set still holds the x2 one
    EXPECT_EQ(plain, a);
    // A fresh manager with scaling on; c.png was never written, so only the placeholder size can
    // be checked.
    zAssetManager other;
    host->loader.setResolutionOptions(false, true);
    EXPECT_TRUE(host->loader.getScaleGlaSets());
    zSprite* fresh = other.getSprite(res("c.png"));
    ASSERT_NE(fresh, nullptr); // a placeholder
    EXPECT_EQ(fresh->getWidth(), zAssetPlaceholders::kPictureSize);
}

// All three sprites are asked for with the second argument true; only tank and gun have an _nrml
// file, so only they get a normal map.
TEST_F(AssetLoaderFiles, NormalMapsTakeTheirAlphaFromTheSpecularPictureOr64) {
    writePattern("res/tank.png", 8, 8, 1);
    writePattern("res/tank_nrml.png", 8, 8, 2);
    writePattern("res/gun.png", 8, 8, 3);
    writePattern("res/gun_nrml.png", 8, 8, 4);
    writePattern("res/gun_spec.png", 8, 8, 5);
    writePattern("res/plain.png", 8, 8, 6);
    zSprite* tank = set->getSprite(res("tank.png"), true);
    zSprite* gun = set->getSprite(res("gun.png"), true);
    zSprite* plain = set->getSprite(res("plain.png"), true);
    ASSERT_TRUE(tank && gun && plain);
    EXPECT_EQ(plain->getNormalMap(), nullptr);
    ASSERT_NE(tank->getNormalMap(), nullptr);
    ASSERT_NE(gun->getNormalMap(), nullptr);
    // The textures are read only after the atlas is built.
    buildAtlas();

    std::unique_ptr<zImage> tankNormal = pixelsOf(tank->getNormalMap());
    std::unique_ptr<zImage> gunNormal = pixelsOf(gun->getNormalMap());
    std::unique_ptr<zImage> specular(zImage::load(res("gun_spec.png")));
    ASSERT_TRUE(tankNormal && gunNormal && specular);
    // Every pixel is checked: tank has no _spec picture, so its alpha is the fixed 64, while gun's
    // alpha copies the red channel of gun_spec at the same pixel.
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            EXPECT_EQ(tankNormal->getPixel(x, y).a, 64) << x << "," << y;
            EXPECT_EQ(gunNormal->getPixel(x, y).a, specular->getPixel(x, y).r) << x << "," << y;
        }
    // The normal map is not cached under a name of its own.
    EXPECT_EQ(host->loader.findCached(res("tank_nrml.png"), zSprite::getStaticClass()), nullptr);
}

TEST_F(AssetLoaderFiles, ANameWithoutAFolderLooksForItsNormalMapBesideItNeverAtTheRoot) {
    // Relative names are read from the working folder.
    char* previous = getcwd(nullptr, 0);
    // Moves into the res folder so that the bare names below are read relative to it.
    ASSERT_EQ(chdir(folder.file("res").c_str()), 0);
    writePattern("res/solo.png", 8, 8, 1);
    writePattern("res/solo_nrml.png", 8, 8, 2);
    // Drops the opens made so far, so the checks below see only the lookups for solo and lone.
    fileSystem->forgetOpened();
    zSprite* solo = set->getSprite(u"solo.png");
    zSprite* lone = set->getSprite(u"lone.png");
    EXPECT_TRUE(solo && solo->getNormalMap());
    EXPECT_TRUE(lone && !lone->getNormalMap()); // a placeholder
    const std::vector<std::string> opened = fileSystem->opened();
    // No path may start with '/', so a bare name's companion is never looked for at the root.
    for (const std::string& name : opened)
        EXPECT_NE(name.front(), '/') << name;
    // lone.png is missing, yet its normal map was still looked for under the bare name
    // lone_nrml.png.
    EXPECT_NE(std::find(opened.begin(), opened.end(), "lone_nrml.png"), opened.end());
    EXPECT_EQ(chdir(previous), 0);
    free(previous);
}

// An RGB_888 picture ends up in an RGBA_8888 texture once the atlas is built.
TEST_F(AssetLoaderFiles, SpritesOfWholeByteFormatsArePackedAsRGBA) {
    writeImage("res/rgb.png", spritetest::makePatternImage(8, 8, 1, RGB_888));
    zSprite* sprite = set->getSprite(res("rgb.png"));
    ASSERT_NE(sprite, nullptr);
    buildAtlas();
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelFormat(), RGBA_8888);
}

// writeText puts b.ztex beside b.png. Its settings give NEAREST and CLAMP on U, V keeps the
// default REPEAT, and c.png, which has no side file, keeps LINEAR and REPEAT.
TEST_F(AssetLoaderFiles, TexturesReadTheirSideFile) {
    writePattern("res/b.png", 8, 8);
    writeText("b.ztex", R"({"zTextureCreation": {"filter": "NEAREST", "address_u": "CLAMP"}})");
    writePattern("res/c.png", 8, 8);
    auto* b = dynamic_cast<zTexture_OGL*>(set->getTexture(res("b.png")));
    auto* c = dynamic_cast<zTexture_OGL*>(set->getTexture(res("c.png")));
    ASSERT_TRUE(b && c);
    EXPECT_EQ(b->getFilter(), TEXTURE_FILTER_NEAREST);
    EXPECT_EQ(b->getWrapU(), TEXTURE_ADDRESS_CLAMP);
    EXPECT_EQ(b->getWrapV(), TEXTURE_ADDRESS_REPEAT);
    EXPECT_EQ(c->getFilter(), TEXTURE_FILTER_LINEAR);
    EXPECT_EQ(c->getWrapU(), TEXTURE_ADDRESS_REPEAT);
}

// fx2.bin exists without fx2.png, so f falls back to f.bin (width 5). gx2 has both files, so g
// uses it (width 10) but keeps the name g.bin.
TEST_F(AssetLoaderFiles, FontsTakeTheirPageFromTheCurrentSetAndUseX2OnlyWithItsPage) {
    writeFont("f", 5);
    writeBytes("fx2.bin", fonttest::encodeFont(fonttest::rowOfGlyphs({{'A', 10}}, 8, 8)));
    writeFont("g", 5);
    writeFont("gx2", 10);
    // The fonts take their page from the current set, so the set is pushed for the loads and
    // popped at the end.
    set->pushCurrent();
    host->loader.setResolutionOptions(true, false);
    zFont* f = set->getFont(res("f.bin"));
    zFont* g = set->getFont(res("g.bin"));
    ASSERT_TRUE(f && g);
    EXPECT_EQ(f->getTextWidth(u"A"), 5); // no fx2.png: the named file
    EXPECT_EQ(g->getTextWidth(u"A"), 10);
    EXPECT_EQ(g->getAssetName(), res("g.bin"));
    ASSERT_NE(f->getTexture(), nullptr);
    EXPECT_EQ(f->getTexture()->getAssetName(), res("f.png"));
    EXPECT_EQ(set->getFont(res("f.bin")), f);
    set->popCurrent();
}

// With placeholders off, every kind answers null, logs nothing and leaves nothing held.
TEST_F(AssetLoaderFiles, WithoutPlaceholdersMissingFilesGiveNoneAndNoLine) {
    host->loader.setAllowPlaceholders(false);
    testsupport::LogCapture log;
    EXPECT_EQ(set->getSprite(res("none.png")), nullptr);
    EXPECT_EQ(set->getImage(res("none.png")), nullptr);
    EXPECT_EQ(set->getTexture(res("none.png")), nullptr);
    EXPECT_EQ(set->getFont(res("none.bin")), nullptr);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(set->getHeldCount(), 0u);
}

// Three cases per kind: a missing file, a file with content that cannot be read, and a cut-short
// font header.
TEST_F(AssetLoaderFiles, MissingOrBrokenFilesGetTheirPlaceholderAndOneLine) {
    writeText("junk.png", "not a picture at all");
    std::vector<uint8_t> hostileFont = {'Q', 'F', 'N', 'T', 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    writeBytes("junk.bin", hostileFont);
    writeText("cut.bin", "QFN");
    for (const char* stem : {"none", "junk", "cut"}) {
        SCOPED_TRACE(stem);
        const zString picture = res(std::string(stem) + ".png");
        const zString glyphs = res(std::string(stem) + ".bin");
        // A new capture on each pass, so the counts below cover only the current stem.
        testsupport::LogCapture log;
        zSprite* sprite = set->getSprite(picture);
        zImage* image = set->getImage(picture);
        zTexture* texture = set->getTexture(picture);
        zFont* font = set->getFont(glyphs);
        // Each placeholder is 64 by 64, the image starts with an opaque red pixel, and the font
        // still has a texture and measures text.
        ASSERT_TRUE(sprite && image && texture && font);
        EXPECT_EQ(sprite->getWidth(), 64);
        EXPECT_EQ(sprite->getHeight(), 64);
        EXPECT_EQ(image->getWidth(), 64);
        EXPECT_EQ(image->getPixel(0, 0), zRGBA(255, 0, 0, 255));
        EXPECT_EQ(texture->getWidth(), 64);
        EXPECT_EQ(font->getTextWidth(u"Hello"), 30);
        EXPECT_NE(font->getTexture(), nullptr);
        const std::string shown = toNarrow(picture);
        EXPECT_EQ(log.countStartingWith("WARNING: Missing Sprite [" + shown + "]"), 1);
        EXPECT_EQ(log.countStartingWith("WARNING: Missing Image [" + shown + "]"), 1);
        EXPECT_EQ(log.countStartingWith("WARNING: Missing Texture [" + shown + "s]"), 1);
        EXPECT_EQ(log.countStartingWith("WARNING: Missing Font [" + toNarrow(glyphs) + "]"), 1);
        // Exactly one line for each of the four kinds, and no others.
        EXPECT_EQ(log.countStartingWith("WARNING: Missing "), 4);

        // Asked again: the cached placeholders, without another line (the
        // cache holds the last kind loaded under a name).
        zAssetManager other;
        EXPECT_EQ(other.getTexture(picture), texture);
        EXPECT_EQ(other.getFont(glyphs), font);
        EXPECT_EQ(log.countStartingWith("WARNING: Missing "), 4);
    }
}

// A shader that is not found gives null with no warning line, so shaders have no placeholder.
TEST_F(AssetLoaderFiles, ShadersLoadThroughTheRendererWithoutAPlaceholder) {
    testsupport::LogCapture log;
    EXPECT_EQ(set->getShader(u"no_such_effect.pfx"), nullptr);
    EXPECT_EQ(log.countStartingWith("WARNING: Missing "), 0);
}

// Nothing is pending before any sprite is loaded. After one atlas is taken, nothing is pending
// again.
TEST_F(AssetLoaderFiles, AnAtlasIsTakenOnlyWhenSpritesArePending) {
    EXPECT_EQ(host->loader.takeSpriteAtlas(), nullptr);
    writePattern("res/a.png", 8, 8);
    ASSERT_NE(set->getSprite(res("a.png")), nullptr);
    buildAtlas();
    EXPECT_EQ(host->loader.takeSpriteAtlas(), nullptr);
}

// Pictures decoded ahead on the workers load exactly as those decoded on
// the loader's thread; a missing or broken one asked for ahead is reported
// once, on the loader's thread, and gets its placeholder.
TEST_F(AssetLoaderFiles, PicturesDecodedAheadLoadAsThoseDecodedHere) {
    // The odd 37 by 21 size is decoded first on the loader's thread to give a byte reference, then
    // released so the set loads it again.
    writePattern("res/a.png", 37, 21, 3);
    writePattern("res/b.png", 16, 40, 4);
    writeText("junk.png", "not a picture at all");
    zImage* direct = set->getImage(res("a.png"));
    ASSERT_NE(direct, nullptr);
    std::unique_ptr<zImage> reference(new zImage(*direct));
    set->releaseAll();

    // Two workers are installed for the whole process and removed after the atlas is built, before
    // the checks.
    zDecodeAhead ahead(2);
    zDecodeAhead::install(&ahead);
    // Capturing starts before the requests, so any line for a failed early decode would be counted
    // below.
    testsupport::LogCapture log;
    for (const char* name : {"a.png", "b.png", "none.png", "junk.png"})
        zImageAhead::request(res(name));
    zImage* image = set->getImage(res("a.png"));
    zSprite* sprite = set->getSprite(res("b.png"));
    zSprite* missing = set->getSprite(res("none.png"));
    zImage* junk = set->getImage(res("junk.png"));
    buildAtlas();
    zDecodeAhead::install(nullptr);

    ASSERT_TRUE(image && sprite && missing && junk);
    ASSERT_EQ(image->getDataSize(), reference->getDataSize());
    // Every byte of the picture decoded early must match the reference decoded on the loader's
    // thread.
    EXPECT_EQ(memcmp(image->getData(), reference->getData(), image->getDataSize()), 0);
    EXPECT_EQ(sprite->getWidth(), 16);
    EXPECT_EQ(sprite->getHeight(), 40);
    EXPECT_EQ(missing->getWidth(), 64);
    EXPECT_EQ(log.countStartingWith("WARNING: Missing Sprite [" + toNarrow(res("none.png")) + "]"), 1);
    EXPECT_EQ(log.countStartingWith("WARNING: Missing Image [" + toNarrow(res("junk.png")) + "]"), 1);
    EXPECT_EQ(log.countStartingWith("WARNING: Missing "), 2);
    // Each request was taken by a load, so no decoded result is left over.
    EXPECT_EQ(ahead.getOutstandingCount(), 0u) << "every request was taken";
}
