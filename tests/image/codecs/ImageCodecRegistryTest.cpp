/*
 * Tests how registerEngineImageCodecs fills a loader registry and a writer registry, and how both
 * then choose a codec from a file name or an extension. Each test gets fresh registries and a
 * temporary folder from the fixture. Lookups match extensions exactly and are case-sensitive.
 * Loading and saving go through the registries, and zImage::load and save reach them through
 * getCurrent. CountingLoader records how often a decoder is reached and destroyed, which shows
 * which decoder a name selects and that the registry deletes every loader it holds.
 */
#include "files/zFile.h"
#include "files/zMemoryStream.h"
#include "image/zImage.h"
#include "image/codecs/cImageWriterManager.h"
#include "image/codecs/zImageCodecs.h"
#include "image/codecs/zImageLoaderJPEG.h"
#include "image/codecs/zImageLoaderManager.h"
#include "image/codecs/zImageLoaderPNG.h"
#include "image/codecs/zImageLoaderPVR.h"
#include "image/codecs/zImageWriterPNG.h"
#include "image/codecs/zImageWriterTGA.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using ImagePtr = std::unique_ptr<zImage>;

// A decoder that only counts how often it is asked and destroyed.
class CountingLoader : public zImageLoader {
public:
    // The counters belong to the test and must outlive the loader, because the destructor still
    // writes through m_deaths. load always returns nullptr, so a call fails even though m_loads
    // records that this decoder was chosen.
    CountingLoader(const char16_t* extension, int* loads, int* deaths)
        : m_extension(extension), m_loads(loads), m_deaths(deaths) {}
    ~CountingLoader() override { ++*m_deaths; }
    zImage* load(zDataStream&) override {
        ++*m_loads;
        return nullptr;
    }
    void getExtensions(std::vector<zString>& extensions) const override { extensions.push_back(m_extension); }

private:
    // The only extension the loader reports, matched against whatever text the registry takes from
    // a name.
    zString m_extension;
    int* m_loads;
    int* m_deaths;
};

// A folder of its own under the system's temporary folder, removed afterwards.
struct ScratchFolder {
    std::filesystem::path path;
    // mkdtemp replaces the trailing XXXXXX of the buffer in place and creates the folder, so each
    // fixture gets its own folder.
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "imagecodecsXXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    // Removes the folder together with every file and subfolder that a test wrote into it.
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    zString file(const char* name) const { return zString((path / name).string().c_str()); }
    bool exists(const char* name) const { return std::filesystem::exists(path / name); }
};

class ImageCodecRegistry : public ::testing::Test {
protected:
    // Passing false keeps PVRTC decoding in software: the test at 71 expects hasHardwarePvrtc to
    // be false, and the test at 129 expects RGBA_8888 output.
    void SetUp() override { registerEngineImageCodecs(loaders, writers, false); }

    // The red pixel has alpha 128, so a round trip that dropped or premultiplied alpha would show
    // at pixel 0.
    ImagePtr smallRgba() {
        ImagePtr image(new zImage(2, 1, RGBA_8888, 1));
        image->setPixel(0, 0, zRGBA(255, 0, 0, 128));
        image->setPixel(1, 0, zRGBA(0, 255, 0, 255));
        return image;
    }

    // Constructing these managers makes them the current registries, which the test at 202 relies
    // on.
    zImageLoaderManager loaders;
    cImageWriterManager writers;
    ScratchFolder folder;
};

// Registration order is PNG, PVR, JPEG, and JPEG answers to both "jpg" and "jpeg". Upper or mixed
// case, an empty extension and an unregistered extension all give nullptr.
TEST_F(ImageCodecRegistry, EngineCodecsByExactExtension) {
    ASSERT_EQ(loaders.getLoaders().size(), 3u);
    EXPECT_TRUE(dynamic_cast<zImageLoaderPNG*>(loaders.getLoaders()[0]));
    ASSERT_TRUE(dynamic_cast<zImageLoaderPVR*>(loaders.getLoaders()[1]));
    EXPECT_FALSE(static_cast<zImageLoaderPVR*>(loaders.getLoaders()[1])->hasHardwarePvrtc());
    EXPECT_TRUE(dynamic_cast<zImageLoaderJPEG*>(loaders.getLoaders()[2]));
    EXPECT_TRUE(dynamic_cast<zImageLoaderPNG*>(loaders.findLoader(u"png")));
    EXPECT_TRUE(dynamic_cast<zImageLoaderPVR*>(loaders.findLoader(u"pvr")));
    EXPECT_TRUE(dynamic_cast<zImageLoaderJPEG*>(loaders.findLoader(u"jpg")));
    EXPECT_TRUE(dynamic_cast<zImageLoaderJPEG*>(loaders.findLoader(u"jpeg")));
    EXPECT_EQ(loaders.findLoader(u"PNG"), nullptr);
    EXPECT_EQ(loaders.findLoader(u""), nullptr);
    ASSERT_EQ(writers.getWriters().size(), 2u);
    EXPECT_TRUE(dynamic_cast<zImageWriterPNG*>(writers.findWriter(u"png")));
    EXPECT_TRUE(dynamic_cast<zImageWriterTGA*>(writers.findWriter(u"tga")));
    EXPECT_EQ(writers.findWriter(u"Tga"), nullptr);
    EXPECT_EQ(writers.findWriter(u"bmp"), nullptr);
}

TEST_F(ImageCodecRegistry, SavingAndLoadingByName) {
    ImagePtr image = smallRgba();
    const zString png = folder.file("out.png");
    ASSERT_TRUE(writers.save(*image, png));
    ImagePtr back(loaders.loadFile(png));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel(0, 0), zRGBA(255, 0, 0, 128));
    EXPECT_EQ(back->getAssetName(), png);

    EXPECT_TRUE(writers.save(*image, folder.file("out.tga")));
    // The file is an 18-byte TGA header plus 2 pixels of 4 bytes each, 26 bytes in all, so the
    // writer adds no padding or footer.
    EXPECT_EQ(std::filesystem::file_size(folder.path / "out.tga"), 18u + 8u);

    // An unmatched extension, including "PNG" in capitals, fails before any file is created. A
    // missing parent folder also fails.
    EXPECT_FALSE(writers.save(*image, folder.file("out.bmp")));
    EXPECT_FALSE(folder.exists("out.bmp"));
    EXPECT_FALSE(writers.save(*image, folder.file("out.PNG")));
    EXPECT_FALSE(folder.exists("out.PNG"));
    EXPECT_FALSE(writers.save(*image, folder.file("missing/out.png")));

    // A valid PNG under an upper-case name shows that loading fails only because the extension
    // does not match.
    std::filesystem::copy_file(folder.path / "out.png", folder.path / "x.PNG");
    EXPECT_FALSE(loaders.loadFile(folder.file("x.PNG")));
}

// Writing goes straight through the PNG writer, because no writer matches these names.
TEST_F(ImageCodecRegistry, NamesWithoutAnExtensionMatchNothing) {
    std::filesystem::create_directory(folder.path / "folder.d");
    const char* names[2] = {"plain", "folder.d/plain"};
    for (const char* name : names) {
        ImagePtr image = smallRgba();
        ASSERT_TRUE(writers.findWriter(u"png")->writeFile(*image, folder.file(name)));
        EXPECT_FALSE(loaders.loadFile(folder.file(name))) << name;
    }
    // The extensions are "" and "d/plain": decoders registered under those texts are reached.
    int loads = 0, deaths = 0;
    // Reaching these decoders shows the extension is the text after the last dot of the whole
    // path, even when that dot belongs to a folder name.
    loaders.registerLoader(new CountingLoader(u"", &loads, &deaths));
    loaders.registerLoader(new CountingLoader(u"d/plain", &loads, &deaths));
    for (const char* name : names)
        EXPECT_FALSE(loaders.loadFile(folder.file(name)));
    // One load for each name: each name reached exactly one decoder, and the engine PNG loader was
    // not tried as a fallback.
    EXPECT_EQ(loads, 2);
}

TEST_F(ImageCodecRegistry, PvrFilesFollowTheHardwareFlag) {
    // An 8 x 8 PVRTC 4 bpp file: the header, then four opaque white blocks.
    std::vector<uint8_t> bytes;
    // Writes each field as four bytes, low byte first.
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back((uint8_t)(v >> (8 * i)));
    };
    // The sixth word, 32, equals the block data that follows: four blocks of two words each.
    for (uint32_t field : {52u, 8u, 8u, 0u, 0x19u, 32u, 4u, 0u, 0u, 0u, 0u, 0x21525650u, 1u})
        put(field);
    for (int block = 0; block < 4; ++block) {
        put(0);
        put(0xFFFFFFFEu);
    }
    std::filesystem::create_directories(folder.path / "res/textures");
    const zString path = folder.file("res/textures/levelEnd.pvr");
    {
        // The inner scope ends the file object's life before loadFile reads the same path.
        zFile file(path, 1);
        ASSERT_TRUE(file.isOpen());
        file.write(bytes.data(), (uint32_t)bytes.size());
    }
    ImagePtr decoded(loaders.loadFile(path));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getFormat(), RGBA_8888);
    EXPECT_EQ(decoded->getPixel(4, 4), zRGBA(255, 255, 255, 255));
    EXPECT_EQ(decoded->getAssetName(), path);

    zImageLoaderManager hardwareLoaders;
    cImageWriterManager hardwareWriters;
    // A second pair of registries with the hardware flag set decodes the same file but keeps it
    // PVRTC-compressed.
    registerEngineImageCodecs(hardwareLoaders, hardwareWriters, true);
    ImagePtr compressed(hardwareLoaders.loadFile(path));
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->getFormat(), PVRTC_4BPP_RGBA);
}

TEST_F(ImageCodecRegistry, MissingFilesNeverReachADecoder) {
    int loads = 0, deaths = 0;
    loaders.registerLoader(new CountingLoader(u"png", &loads, &deaths));
    // A file that cannot be opened fails before decoding, so the counting loader is never called.
    EXPECT_FALSE(loaders.loadFile(folder.file("absent.png")));
    EXPECT_EQ(loads, 0);
    // Index 0 is the engine PNG loader. Its own loadFile fails on the missing file too.
    EXPECT_FALSE(loaders.getLoaders()[0]->loadFile(folder.file("absent.png")));
}

// The second registration wins the lookup, but the registry keeps both loaders and deletes both
// when it is destroyed.
TEST_F(ImageCodecRegistry, LaterCodecTakesTheExtensionAndAllAreOwned) {
    int loads = 0, deaths = 0;
    {
        zImageLoaderManager registry;
        registry.registerLoader(new CountingLoader(u"png", &loads, &deaths));
        registry.registerLoader(new CountingLoader(u"png", &loads, &deaths));
        EXPECT_EQ(registry.findLoader(u"png"), registry.getLoaders()[1]);
        const uint8_t nothing = 0;
        // A zero-length stream over a real byte, so the stream holds a valid pointer and no data.
        zMemoryStream empty(&nothing, 0u);
        EXPECT_FALSE(registry.load(empty, u"png"));
        // Only the winning loader was asked, and it failed on the empty stream.
        EXPECT_EQ(loads, 1);
    }
    EXPECT_EQ(deaths, 2);
}

TEST_F(ImageCodecRegistry, StreamsDecodeFromTheirCurrentPosition) {
    ImagePtr image = smallRgba();
    std::vector<uint8_t> buffer(4096);
    const uint32_t prefix = 5;
    zMemoryStream out(buffer.data(), (uint32_t)buffer.size());
    out.seek(prefix);
    ASSERT_TRUE(writers.findWriter(u"png")->write(*image, out));
    // The read stream ends where writing stopped, and seeking past the 5-byte prefix puts the PNG
    // signature at the current position.
    zMemoryStream in(buffer.data(), out.tell());
    in.seek(prefix);
    ImagePtr back(loaders.load(in, u"png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel(1, 0), zRGBA(0, 255, 0, 255));
    in.seek(prefix);
    // Valid data under an unregistered extension still gives nothing.
    EXPECT_FALSE(loaders.load(in, u"gif"));
}

TEST_F(ImageCodecRegistry, ImagesLoadAndSaveThroughTheCurrentRegistries) {
    EXPECT_EQ(zImageLoaderManager::getCurrent(), &loaders);
    EXPECT_EQ(cImageWriterManager::getCurrent(), &writers);
    ImagePtr image = smallRgba();
    const zString path = folder.file("through.png");
    // zImage::save and zImage::load find codecs through the fixture's registries.
    EXPECT_TRUE(image->save(path));
    ImagePtr back(zImage::load(path));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel(0, 0), zRGBA(255, 0, 0, 128));
    EXPECT_FALSE(image->save(folder.file("through.bmp")));
}

// Without the fixture, registries built in a scope stop being current once they are destroyed.
TEST(ImageCodecRegistryLifetime, DestroyedRegistriesAreForgotten) {
    {
        zImageLoaderManager loaders;
        cImageWriterManager writers;
        EXPECT_EQ(zImageLoaderManager::getCurrent(), &loaders);
    }
    EXPECT_EQ(zImageLoaderManager::getCurrent(), nullptr);
    EXPECT_EQ(cImageWriterManager::getCurrent(), nullptr);
    zImage image(1, 1, RGBA_8888, 1);
    // With no current registries, both saving and loading fail.
    EXPECT_FALSE(image.save(u"/nonexistent/never.png"));
    EXPECT_FALSE(zImage::load(u"/nonexistent/never.png"));
}

} // namespace
