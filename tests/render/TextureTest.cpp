/*
 * Tests OpenGL textures made by the renderer. The tests cover the numbering of live textures,
 * fields copied from the image and options, the GL parameters and upload calls for each pixel
 * format, reading pixels back, and the renderer's per-unit binding cache. makeImage fills each
 * image with counting-up bytes so that uploads and read-backs can be compared byte by byte. Most
 * tests wrap createTexture or bindTexture in traceCalls and inspect the GL calls it records.
 */
#include "render/support/RendererFixture.h"

#include "image/zImage.h"
#include "render/zTextureCreation.h"
#include "render/zTexture_OGL.h"

#include <cstring>

namespace {

using rendertest::call;
using rendertest::countCalls;
using rendertest::traceCalls;
using Calls = std::vector<std::string>;

using TextureGL = rendertest::RendererFixture;

// An image whose bytes count up from a seed.
std::unique_ptr<zImage> makeImage(int width, int height, int format, int levels = 1, uint8_t seed = 1) {
    // Byte i is seed + 7i, cut to 8 bits, so the values wrap past 255.
    std::unique_ptr<zImage> image(new zImage(width, height, format, levels));
    for (uint32_t i = 0; i < image->getDataSize(); ++i)
        image->getData()[i] = (uint8_t)(seed + i * 7);
    return image;
}

// Makes a texture of a width×height RGBA image with default options and returns it as the owner.
std::unique_ptr<zTexture> makeTexture(zRenderer& renderer, int width = 4, int height = 4) {
    std::unique_ptr<zImage> image = makeImage(width, height, RGBA_8888);
    return std::unique_ptr<zTexture>(renderer.createTexture(image.get(), zTextureCreation()));
}

// Numbers take the lowest free slot: once numbers 3 and 1 are freed, the next texture gets 1. The
// test needs an empty live list at the start.
TEST_F(TextureGL, NumbersAreReusedAfterATextureDies) {
    ASSERT_TRUE(zTexture::getLiveTextures().empty());
    std::unique_ptr<zTexture> a = makeTexture(*renderer), b = makeTexture(*renderer), c = makeTexture(*renderer);
    EXPECT_EQ(a->getNumber(), 0);
    EXPECT_EQ(b->getNumber(), 1);
    EXPECT_EQ(c->getNumber(), 2);
    std::unique_ptr<zTexture> d = makeTexture(*renderer);
    EXPECT_EQ(d->getNumber(), 3);
    d.reset();
    b.reset();
    std::unique_ptr<zTexture> e = makeTexture(*renderer);
    EXPECT_EQ(e->getNumber(), 1);
    EXPECT_EQ(zTexture::getLiveTextures().size(), 3u);
}

// Address V is left at its default, which is repeat. Destroying the texture deletes its GL name.
TEST_F(TextureGL, FieldsComeFromTheImageAndOptions) {
    std::unique_ptr<zImage> image = makeImage(8, 4, RGB_888, 2);
    image->setBorder(1, 2);
    image->setAssetName(u"tiles.png");
    zTextureCreation options;
    options.filter = TEXTURE_FILTER_NEAREST;
    options.addressU = TEXTURE_ADDRESS_CLAMP;
    std::unique_ptr<zTexture> texture(renderer->createTexture(image.get(), options));
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->isKindOf(zTexture_OGL::getStaticClass()));
    const zTexture_OGL& gl = static_cast<const zTexture_OGL&>(*texture);
    EXPECT_EQ(texture->getWidth(), 8);
    EXPECT_EQ(texture->getHeight(), 4);
    EXPECT_EQ(texture->getLevelCount(), 2);
    EXPECT_EQ(texture->getPixelFormat(), RGB_888);
    EXPECT_EQ(texture->getBorderX(), 1);
    EXPECT_EQ(texture->getBorderY(), 2);
    EXPECT_EQ(texture->getRenderer(), renderer.get());
    EXPECT_EQ(texture->getAssetName(), zString(u"tiles.png"));
    EXPECT_NE(gl.getGLName(), 0u);
    EXPECT_EQ(gl.getFilter(), TEXTURE_FILTER_NEAREST);
    EXPECT_EQ(gl.getWrapU(), TEXTURE_ADDRESS_CLAMP);
    EXPECT_EQ(gl.getWrapV(), TEXTURE_ADDRESS_REPEAT);

    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, gl.getGLName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_REPEAT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_NEAREST);
    const GLuint name = gl.getGLName();
    texture.reset();
    EXPECT_FALSE(glIsTexture(name));
}

// Trilinear filtering uses a mipmap minifying filter only when at least two levels exist, and
// plain GL_LINEAR otherwise. Magnification is always GL_LINEAR, and each level is uploaded with
// its own glTexImage2D.
TEST_F(TextureGL, TrilinearNeedsTwoLevelsForMipmapFiltering) {
    zTextureCreation options;
    options.filter = TEXTURE_FILTER_TRILINEAR;
    for (int levels : {1, 2, 3}) {
        std::unique_ptr<zImage> image = makeImage(4, 4, RGBA_8888, levels);
        std::unique_ptr<zTexture> texture;
        const Calls calls = traceCalls([&] { texture.reset(renderer->createTexture(image.get(), options)); });
        const GLint minFilter = levels >= 2 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        EXPECT_EQ(countCalls(calls, "glTexImage2D"), levels);
        EXPECT_NE(std::find(calls.begin(), calls.end(),
                            call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter)),
                  calls.end())
            << levels;
        EXPECT_NE(std::find(calls.begin(), calls.end(),
                            call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR)),
                  calls.end());
    }
}

// When the filter and both address values are unrecognised, no texture parameter is set at all,
// yet the texture is still created.
TEST_F(TextureGL, UnknownOptionValuesSetNothing) {
    zTextureCreation options;
    options.filter = 9;
    options.addressU = 0;
    options.addressV = 5;
    std::unique_ptr<zImage> image = makeImage(2, 2, RGBA_8888);
    std::unique_ptr<zTexture> texture;
    const Calls calls = traceCalls([&] { texture.reset(renderer->createTexture(image.get(), options)); });
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(countCalls(calls, "glTexParameteri"), 0);
}

// Each plain format ends with a level-0 upload whose internal format equals its external format,
// at the odd width 3.
TEST_F(TextureGL, UploadFormatsAndRefusedFormats) {
    const struct {
        int format;
        GLenum glFormat, glType;
    } plain[] = {
        {RGBA_8888, GL_RGBA, GL_UNSIGNED_BYTE},        {RGB_888, GL_RGB, GL_UNSIGNED_BYTE},
        {RGB_565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},    {RGBA_5551, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
        {L_8, GL_LUMINANCE, GL_UNSIGNED_BYTE},         {LA_88, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    };
    for (const auto& c : plain) {
        std::unique_ptr<zImage> image = makeImage(3, 2, c.format);
        std::unique_ptr<zTexture> texture;
        const Calls calls =
            traceCalls([&] { texture.reset(renderer->createTexture(image.get(), zTextureCreation())); });
        ASSERT_NE(texture, nullptr) << c.format;
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        EXPECT_EQ(calls.back(), call("glTexImage2D", GL_TEXTURE_2D, 0, (int)c.glFormat, 3, 2, 0, c.glFormat, c.glType))
            << c.format;
    }
    // Raw and palette images, and an image without levels.
    for (int refused : {(int)RAW_32, (int)P_8, 0}) {
        std::unique_ptr<zImage> image(refused ? new zImage(2, 2, refused, 1) : new zImage());
        std::unique_ptr<zTexture> texture;
        const Calls calls =
            traceCalls([&] { texture.reset(renderer->createTexture(image.get(), zTextureCreation())); });
        EXPECT_EQ(texture, nullptr) << refused;
        EXPECT_EQ(countCalls(calls, "glGenTextures"), 0) << refused;
    }
}

// Each of the five PVRTC levels is uploaded compressed with that level's own width, height and
// byte size, and no uncompressed upload is made.
TEST_F(TextureGL, PvrtcLevelsAreUploadedCompressed) {
    std::unique_ptr<zImage> image(new zImage(32, 32, PVRTC_4BPP_RGBA, 5));
    ASSERT_EQ(image->getLevelCount(), 5);
    std::unique_ptr<zTexture> texture;
    const Calls calls = traceCalls([&] { texture.reset(renderer->createTexture(image.get(), zTextureCreation())); });
    ASSERT_NE(texture, nullptr);
    std::vector<std::string> uploads;
    for (const std::string& c : calls)
        if (c.rfind("glCompressedTexImage2D(", 0) == 0)
            uploads.push_back(c);
    ASSERT_EQ(uploads.size(), 5u);
    for (int level = 0; level < 5; ++level) {
        const zImageLevel& l = image->getLevel(level);
        EXPECT_EQ(uploads[(size_t)level],
                  call("glCompressedTexImage2D", GL_TEXTURE_2D, level, (unsigned)GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG,
                       l.width, l.height, 0, (int)l.size));
    }
    EXPECT_EQ(countCalls(calls, "glTexImage2D"), 0);
    // Drains the GL error queue so errors raised here are not seen by later checks.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// With width 3, rows hold 9 or 12 bytes. Reading back in the upload format must return the seeded
// bytes unchanged.
TEST_F(TextureGL, OddWidthTexturesReadBackTheirPixels) {
    for (int format : {(int)RGB_888, (int)RGBA_8888}) {
        std::unique_ptr<zImage> image = makeImage(3, 5, format, 1, 11);
        std::unique_ptr<zTexture> texture(renderer->createTexture(image.get(), zTextureCreation()));
        ASSERT_NE(texture, nullptr);
        std::unique_ptr<zImage> back(texture->getImage(format));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getWidth(), 3);
        EXPECT_EQ(back->getHeight(), 5);
        EXPECT_EQ(back->getFormat(), format);
        ASSERT_EQ(back->getDataSize(), image->getDataSize());
        EXPECT_EQ(std::memcmp(back->getData(), image->getData(), image->getDataSize()), 0) << format;
    }
}

// Read-back refuses format 0, RGB_565, L_8 and P_8, but converts an RGBA texture to RGB_888.
TEST_F(TextureGL, ReadBackRefusesOtherFormats) {
    std::unique_ptr<zTexture> texture = makeTexture(*renderer);
    for (int format : {0, (int)RGB_565, (int)L_8, (int)P_8})
        EXPECT_EQ(texture->getImage(format), nullptr) << format;
    std::unique_ptr<zImage> converted(texture->getImage(RGB_888));
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->getFormat(), RGB_888);
}

// A repeated bind is skipped and not counted. Unit 2 is made active before its bind. Binding null
// on the already-active unit 2 only disables texturing, yet it counts as the third change. Unit 99
// is ignored. Destroying `a` empties unit 0 in the cache.
TEST_F(TextureGL, UnitCacheSkipsRepeatsAndForgetsDeadTextures) {
    std::unique_ptr<zTexture> a = makeTexture(*renderer), b = makeTexture(*renderer);
    const GLuint nameA = static_cast<zTexture_OGL&>(*a).getGLName();
    const GLuint nameB = static_cast<zTexture_OGL&>(*b).getGLName();
    EXPECT_EQ(traceCalls([&] { renderer->bindTexture(0, a.get()); }), Calls{call("glBindTexture", GL_TEXTURE_2D, nameA)});
    EXPECT_EQ(renderer->getTextureChangeCount(), 1);
    EXPECT_EQ(traceCalls([&] { renderer->bindTexture(0, a.get()); }), Calls{});
    EXPECT_EQ(renderer->getTextureChangeCount(), 1);
    EXPECT_EQ(traceCalls([&] { renderer->bindTexture(2, b.get()); }),
              (Calls{call("glActiveTexture", GL_TEXTURE2), call("glBindTexture", GL_TEXTURE_2D, nameB)}));
    EXPECT_EQ(renderer->getActiveTextureUnit(), 2);
    EXPECT_EQ(traceCalls([&] { renderer->bindTexture(2, nullptr); }), Calls{call("glDisable", GL_TEXTURE_2D)});
    EXPECT_EQ(renderer->getUnitTexture(2), nullptr);
    EXPECT_EQ(renderer->getTextureChangeCount(), 3);
    EXPECT_EQ(traceCalls([&] { renderer->bindTexture(99, b.get()); }), Calls{});

    a.reset();
    EXPECT_EQ(renderer->getUnitTexture(0), nullptr);
    renderer->resetChangeCounters();
    EXPECT_EQ(renderer->getTextureChangeCount(), 0);
}

// Creating a texture first activates unit 0 and forgets unit 0's cached texture, while unit 3
// keeps `a`. A later bind of `a` to unit 0 therefore reaches GL again.
TEST_F(TextureGL, CreatingATextureMakesUnitZeroActiveAndEmptiesIt) {
    std::unique_ptr<zTexture> a = makeTexture(*renderer);
    renderer->bindTexture(0, a.get());
    renderer->bindTexture(3, a.get());
    std::unique_ptr<zTexture> b;
    const Calls calls = traceCalls([&] { b = makeTexture(*renderer); });
    EXPECT_EQ(calls.front(), call("glActiveTexture", GL_TEXTURE0));
    EXPECT_EQ(renderer->getActiveTextureUnit(), 0);
    EXPECT_EQ(renderer->getUnitTexture(0), nullptr);
    EXPECT_EQ(renderer->getUnitTexture(3), a.get());
    EXPECT_EQ(countCalls(traceCalls([&] { renderer->bindTexture(0, a.get()); }), "glBindTexture"), 1);
}

// Builds an OpenGL texture with no renderer behind it. The sprite list exists only after
// getSpriteList is first called, and zTexture itself is abstract.
TEST(TextureBase, SpriteListIsMadeOnFirstUse) {
    std::unique_ptr<zTexture_OGL> texture(new zTexture_OGL(nullptr, 0, 4, 4, 1, RGBA_8888, 0, 0, 2, 2, 2));
    EXPECT_FALSE(texture->hasSpriteList());
    zObject sprite;
    texture->getSpriteList().push_back(zWeakRef(&sprite));
    EXPECT_TRUE(texture->hasSpriteList());
    EXPECT_EQ(texture->getSpriteList().size(), 1u);
    EXPECT_EQ(texture->getImage(RGBA_8888), nullptr);  // no OpenGL renderer behind it
    EXPECT_TRUE(zTexture::getStaticClass()->isAbstract());
}

}  // namespace
