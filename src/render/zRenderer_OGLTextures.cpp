/*
 * Creates, binds and reads back GL textures, and caches which texture each unit holds and which
 * unit is active, so repeated binds issue no GL call. createTexture maps the image's pixel format
 * to a GL upload, sets wrap and filter, and uploads every level. Because it binds directly on unit
 * 0, it first clears unit 0's cache entry. applySampling overrides unit 0's filtering with a
 * nearest-texel sampler that is made on first use. grabScreen reads the framebuffer into a new RGB
 * image.
 */
#include "render/zRenderer_OGL.h"

#include "image/zImage.h"
#include "render/zScreen.h"
#include "render/zGLCalls.h"
#include "render/zTextureCreation.h"
#include "render/zTexture_OGL.h"

namespace {

// Compressed formats go through compressedTexImage2D and carry no type; the others use the format
// as both internal and pixel format, with the given type.
struct TextureUpload {
    bool compressed;
    GLenum format;
    GLenum type;
};

// GL upload of an engine pixel format; false for refused formats.
bool findTextureUpload(int32_t pixelFormat, TextureUpload& out) {
    switch (pixelFormat) {
    case RGBA_8888: out = {false, GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    case RGB_888: out = {false, GL_RGB, GL_UNSIGNED_BYTE}; return true;
    case RGB_565: out = {false, GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; return true;
    case RGBA_5551: out = {false, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}; return true;
    case PVRTC_2BPP_RGB: out = {true, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0}; return true;
    case PVRTC_2BPP_RGBA: out = {true, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0}; return true;
    case PVRTC_4BPP_RGB: out = {true, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0}; return true;
    case PVRTC_4BPP_RGBA: out = {true, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0}; return true;
    case L_8: out = {false, GL_LUMINANCE, GL_UNSIGNED_BYTE}; return true;
    case LA_88: out = {false, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE}; return true;
    default: return false;
    }
}

void setWrap(GLenum pname, int32_t address) {
    // Address modes other than clamp and repeat leave the GL default for that axis.
    if (address == TEXTURE_ADDRESS_CLAMP)
        zGL::texParameter(pname, GL_CLAMP_TO_EDGE);
    else if (address == TEXTURE_ADDRESS_REPEAT)
        zGL::texParameter(pname, GL_REPEAT);
}

void setFilter(int32_t filter, int32_t levelCount) {
    switch (filter) {
    case TEXTURE_FILTER_NEAREST:
        zGL::texParameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        zGL::texParameter(GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        break;
    case TEXTURE_FILTER_LINEAR:
        zGL::texParameter(GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        zGL::texParameter(GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    case TEXTURE_FILTER_TRILINEAR:
        // A mipmap min filter on a texture with a single level would leave it incomplete in GL, so
        // one level falls back to plain linear.
        zGL::texParameter(GL_TEXTURE_MIN_FILTER, levelCount >= 2 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        zGL::texParameter(GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    // An unknown filter leaves GL's default filters.
    default:
        break;
    }
}

}  // namespace

void zRenderer_OGL::setActiveUnit(int32_t unit) {
    // The active unit is cached, so selecting the same unit again issues no glActiveTexture.
    if (unit == m_activeUnit)
        return;
    zGL::activeTexture(GL_TEXTURE0 + (GLenum)unit);
    m_activeUnit = unit;
}

void zRenderer_OGL::makeUnitZeroActive() {
    setActiveUnit(0);
    // Forgetting unit 0's texture makes the next bindTexture on it reach GL; this is needed when a
    // caller binds on unit 0 directly, outside the cache.
    if (!m_unitTextures.empty())
        m_unitTextures[0] = nullptr;
}

void zRenderer_OGL::applySampling(bool nearest) {
    // The sampler is made on the first request for nearest sampling; if genSampler yields 0,
    // nothing is bound and every later request tries again.
    if (nearest && !m_nearestSampler) {
        m_nearestSampler = zGL::genSampler();
        if (!m_nearestSampler)
            return;
        zGL::samplerParameter(m_nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        zGL::samplerParameter(m_nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        zGL::samplerParameter(m_nearestSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        zGL::samplerParameter(m_nearestSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Binds or unbinds only on a change. The sampler forces nearest filtering and clamping on unit
    // 0; unbinding gives unit 0 back its texture's own filter and wrap.
    if (nearest == m_nearestSamplerBound || !m_nearestSampler)
        return;
    zGL::bindSampler(0, nearest ? m_nearestSampler : 0);
    m_nearestSamplerBound = nearest;
}

zTexture* zRenderer_OGL::getUnitTexture(uint32_t unit) const {
    return unit < m_unitTextures.size() ? m_unitTextures[unit].get() : nullptr;
}

void zRenderer_OGL::bindTexture(uint32_t unit, zTexture* texture) {
    // Units past the cache are ignored, as are repeat binds of the same texture, so
    // m_textureChanges counts only real changes.
    if (unit >= m_unitTextures.size())
        return;
    zWeakRefT<zTexture>& entry = m_unitTextures[unit];
    if (entry.get() == texture)
        return;
    ++m_textureChanges;
    setActiveUnit((int32_t)unit);
    // A null or non-GL texture disables GL_TEXTURE_2D on the unit rather than binding 0, and the
    // cache still records it.
    if (texture && texture->isKindOf(zTexture_OGL::getStaticClass()))
        zGL::bindTexture(GL_TEXTURE_2D, static_cast<zTexture_OGL*>(texture)->getGLName());
    else
        zGL::disable(GL_TEXTURE_2D);
    entry = texture;
}

zTexture* zRenderer_OGL::createTexture(zImage* image, const zTextureCreation& options) {
    makeUnitZeroActive();
    TextureUpload upload;
    // Unit 0 has already been cleared, even when the image is refused here. A missing image, one
    // with no levels, or an unlisted format returns null and makes no GL texture.
    if (!image || image->getLevelCount() < 1 || !findTextureUpload(image->getFormat(), upload))
        return nullptr;
    const GLuint name = zGL::genTexture();
    if (name == 0)
        return nullptr;
    // Bound directly on unit 0, which makeUnitZeroActive made active, so the wrap and filter calls
    // that follow apply to the new texture.
    zGL::bindTexture(GL_TEXTURE_2D, name);
    setWrap(GL_TEXTURE_WRAP_S, options.addressU);
    setWrap(GL_TEXTURE_WRAP_T, options.addressV);
    setFilter(options.filter, image->getLevelCount());
    // Each image level i is uploaded as mipmap level i at its own size.
    for (int32_t i = 0; i < image->getLevelCount(); ++i) {
        const zImageLevel& level = image->getLevel(i);
        if (upload.compressed)
            zGL::compressedTexImage2D(i, upload.format, level.width, level.height, (GLsizei)level.size, level.data);
        else
            zGL::texImage2D(i, (GLint)upload.format, level.width, level.height, upload.type, level.data);
    }
    zTexture_OGL* texture = new zTexture_OGL(this, name, image->getWidth(), image->getHeight(),
                                             image->getLevelCount(), image->getFormat(), image->getBorderX(),
                                             image->getBorderY(), options.addressU, options.addressV, options.filter);
    texture->setAssetName(image->getAssetName());
    return texture;
}

zImage* zRenderer_OGL::readTexture(zTexture* texture, int32_t pixelFormat) {
    if (!texture || !texture->isKindOf(zTexture_OGL::getStaticClass()) ||
        (pixelFormat != RGBA_8888 && pixelFormat != RGB_888))
        return nullptr;
    // bindTexture skips setActiveUnit when unit 0 already holds this texture, so unit 0 is made
    // active explicitly before the level queries, which read the active unit.
    bindTexture(0, texture);
    setActiveUnit(0);
    const GLint width = zGL::getTexLevelParameter(0, GL_TEXTURE_WIDTH);
    const GLint height = zGL::getTexLevelParameter(0, GL_TEXTURE_HEIGHT);
    // A one-level image the size of the texture's level 0; if it has no data it is deleted and
    // null is returned.
    zImage* image = new zImage(width, height, pixelFormat, 1);
    if (!image->hasData()) {
        delete image;
        return nullptr;
    }
    // The GL format follows the requested pixel format, so level 0 is read back as RGB or RGBA as
    // asked.
    zGL::getTexImage(0, pixelFormat == RGB_888 ? GL_RGB : GL_RGBA, image->getData());
    return image;
}

zImage* zRenderer_OGL::grabScreen() {
    // The viewport is set to the full screen for the read and restored afterwards; an image
    // without data is returned unread.
    const zRecti remembered = m_viewport;
    const int32_t width = m_screen ? m_screen->getWidth() : 0;
    const int32_t height = m_screen ? m_screen->getHeight() : 0;
    setViewport(zRecti(0, 0, width, height));
    zImage* image = new zImage(width, height, RGB_888, 1);
    if (image->hasData())
        zGL::readPixels(0, 0, width, height, GL_RGB, image->getData());
    setViewport(remembered);
    return image;
}
