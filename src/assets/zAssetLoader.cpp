/*
 * Loads assets by name and keeps one counted copy of each in a name-keyed map. Each typed loader
 * and load() tries findCached first, then builds the asset from files, then hands it to
 * cacheAsset, which adds the cache's own count. Sprites are added to one pending zSpriteSetBuilder
 * that is created on demand and handed off by takeSpriteAtlas, so each sprite belongs to the atlas
 * being gathered when it was loaded. Missing pictures go through missingPicture, which logs and
 * makes a placeholder only while placeholders are allowed.
 */
#include "assets/zAssetLoader.h"

#include "assets/zAssetHost.h"
#include "assets/zAssetManager.h"
#include "assets/zAssetPlaceholders.h"
#include "core/zLog.h"
#include "files/zFileFunctions.h"
#include "files/zPath.h"
#include "gfx2d/zBuiltinFont.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zSpriteSet.h"
#include "gfx2d/zSpriteSetBuilder.h"
#include "image/zImage.h"
#include "image/zImageAhead.h"
#include "render/zRenderer.h"
#include "render/zShader.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "render/zTextureCreation.h"

namespace {

const uint32_t kBitsRgba = 32;
const char16_t* const kTextureOptionsExtension = u"ztex";
const char16_t* const kFontPageExtension = u"png";
const char16_t* const kHighResolutionSuffix = u"x2";
const char16_t* const kNormalMapSuffix = u"_nrml";
const char16_t* const kSpecularSuffix = u"_spec";
// Normal maps without a specular picture get this alpha everywhere.
const uint8_t kDefaultNormalMapAlpha = 64;
const char* const kImageWord = "Image";
const char* const kTextureWord = "Texture";

void logMissing(const char16_t* kind, const zString& name, const char16_t* closing = u"]") {
    logText(zString(u"WARNING: Missing ") + kind + u" [" + name + closing);
}

} // namespace

zAssetLoader::zAssetLoader(zAssetHost& host) : m_host(host) {}

// The pending builder goes first, then each asset's owning cache is cleared and the map emptied
// before any delete, so no asset still points back at this loader while it is being destroyed.
zAssetLoader::~zAssetLoader() {
    m_pendingBuilder.reset();
    // Deleting one asset may delete others it counts: weak references tell
    // which are still alive.
    std::vector<zWeakRef> cached;
    for (const auto& entry : m_cache) {
        entry.second->setOwningCache(nullptr);
        cached.emplace_back(entry.second);
    }
    m_cache.clear();
    for (zWeakRef& asset : cached)
        delete asset.get();
}

zAsset* zAssetLoader::findCached(const zString& name, const zClass* cacheClass) {
    auto found = m_cache.find(name);
    // A name cached under an unrelated class answers null rather than a pointer of the wrong type.
    if (found == m_cache.end() || !found->second->isKindOf(cacheClass))
        return nullptr;
    found->second->addRef();
    return found->second;
}

void zAssetLoader::cacheAsset(zAsset* asset, const zString& name) {
    asset->addRef();
    asset->setOwningCache(this);
    asset->setAssetName(name);
    m_cache[name] = asset;
}

void zAssetLoader::forgetAsset(zAsset* asset) {
    m_cache.erase(asset->getAssetName());
}

void zAssetLoader::registerKind(const zClass* cacheClass, LoadFunction load) {
    // Linear search over the registered kinds; a repeat registration replaces the function in
    // place and keeps its position.
    for (auto& kind : m_kinds)
        if (kind.first == cacheClass) {
            kind.second = load;
            return;
        }
    m_kinds.emplace_back(cacheClass, load);
}

zAsset* zAssetLoader::load(const zClass* cacheClass, const zString& name) {
    if (zAsset* cached = findCached(name, cacheClass))
        return cached;
    for (const auto& kind : m_kinds)
        if (kind.first == cacheClass) {
            zAsset* asset = kind.second(*this, name);
            // A null result caches nothing, so a later call for the same name runs the loading
            // function again.
            if (asset)
                cacheAsset(asset, name);
            return asset;
        }
    return nullptr;
}

zString zAssetLoader::chooseVariant(const zString& name, const zString& probeExtension) const {
    if (!m_useX2Variants)
        return name;
    const zString candidate = insertNameSuffix(name, kHighResolutionSuffix);
    zString probe = candidate;
    // Sprites pass an empty extension and probe the candidate itself; fonts probe the candidate's
    // png page, so an x2 glyph file is used only when its page exists too.
    if (!probeExtension.empty())
        replaceExtension(probe, probeExtension);
    return fileExists(probe) ? candidate : name;
}

zImage* zAssetLoader::missingPicture(const char16_t* kind, const zString& shownName, const char* pictureWord,
                                     const char16_t* closing) const {
    // With placeholders off the miss is silent: no log line and a null result.
    if (!m_allowPlaceholders)
        return nullptr;
    logMissing(kind, shownName, closing);
    return zAssetPlaceholders::createMissingPicture(pictureWord);
}

zSprite* zAssetLoader::loadSprite(const zString& name, bool ownTexture) {
    if (zAsset* cached = findCached(name, zSprite::getStaticClass()))
        return static_cast<zSprite*>(cached);
    if (!m_pendingBuilder)
        m_pendingBuilder.reset(new zSpriteSetBuilder(m_host.getAssetRenderer(), m_host.getSpriteAtlasPacking()));
    m_pendingBuilder->setHalfResolution(m_host.getSpriteAtlasPacking());

    // The file may be the x2 variant, but the image and the cache entry take the plain name, so
    // later lookups by that name hit.
    const zString path = chooseVariant(name, zString());
    zImage* image = zImageAhead::load(path).release();
    if (!image)
        image = missingPicture(u"Sprite", path, kImageWord);
    if (!image)
        return nullptr;
    // Whole-byte formats pack as RGBA; compressed pictures stay as they are.
    if (image->getBitsPerPixel() != kBitsRgba && !image->isCompressed())
        image->convert(RGBA_8888);
    image->setAssetName(name);
    zSprite* sprite = m_pendingBuilder->addImage(image, ownTexture);
    // When the builder rejects the image it is deleted here and nothing is cached.
    if (!sprite) {
        delete image;
        logPrintfNarrow("Sprite [%s] could not be made", toNarrow(path).c_str());
        return nullptr;
    }
    cacheAsset(sprite, name);
    // The normal map is looked for beside the file actually loaded, so an x2 sprite looks for an
    // x2 normal map.
    attachNormalMap(*sprite, path, ownTexture);
    return sprite;
}

// "<folder>/<stem>_nrml.<ext>", its alpha from "<stem>_spec.<ext>" or 64. A
// name without a folder looks beside itself, never at the root.
void zAssetLoader::attachNormalMap(zSprite& sprite, const zString& path, bool ownTexture) {
    // The prefix is the path minus its file name, separator included; for "units/tank.png" the
    // pattern above gives "units/tank_nrml.png" and "units/tank_spec.png".
    const zString folderPrefix = path.substr(0, path.size() - getFileName(path).size());
    const zString stem = getFileTitle(path);
    const zString extension = getExtension(path);
    auto companion = [&](const char16_t* suffix) {
        zString companionPath = folderPrefix + stem + suffix;
        replaceExtension(companionPath, extension);
        return companionPath;
    };
    const zString normalPath = companion(kNormalMapSuffix);
    std::unique_ptr<zImage> normalMap(zImage::load(normalPath));
    if (!normalMap)
        return;
    // Converted to RGBA so there is an alpha channel to write the specular picture or the default
    // into.
    normalMap->convert(RGBA_8888);
    std::unique_ptr<zImage> specular(zImage::load(companion(kSpecularSuffix)));
    if (specular)
        normalMap->copyAlphaFrom(*specular);
    else
        normalMap->setAlpha(kDefaultNormalMapAlpha);
    normalMap->setAssetName(normalPath);
    // If the builder rejects the normal map, the unique_ptr deletes it and the sprite keeps no
    // normal map; the normal map itself is never put in the cache.
    if (zSprite* normalSprite = m_pendingBuilder->addImage(normalMap.get(), ownTexture)) {
        normalMap.release(); // counted by the builder
        sprite.setNormalMap(normalSprite);
    }
}

zImage* zAssetLoader::loadImage(const zString& name) {
    if (zAsset* cached = findCached(name, zImage::getStaticClass()))
        return static_cast<zImage*>(cached);
    // Unlike sprites and textures, a plain image is cached in whatever format it loaded.
    zImage* image = zImageAhead::load(name).release();
    if (!image)
        image = missingPicture(u"Image", name, kImageWord);
    if (!image)
        return nullptr;
    cacheAsset(image, name);
    return image;
}

zTexture* zAssetLoader::loadTexture(const zString& name) {
    if (zAsset* cached = findCached(name, zTexture::getStaticClass()))
        return static_cast<zTexture*>(cached);
    std::unique_ptr<zImage> image = zImageAhead::load(name);
    // The closing "s]" is the line as the log has always shown it.
    if (!image)
        image.reset(missingPicture(u"Texture", name, kTextureWord, u"s]"));
    if (!image)
        return nullptr;
    image->setAssetName(name);
    // Palette images are expanded to RGBA before the texture is created.
    if (image->getFormat() == P_8)
        image->convert(RGBA_8888);
    zTextureCreation options;
    zString optionsPath = name;
    // Creation options come from the texture's name with its extension replaced by ztex.
    replaceExtension(optionsPath, kTextureOptionsExtension);
    options.load(optionsPath);
    zRenderer* renderer = m_host.getAssetRenderer();
    // The image, placeholder included, is freed when this call returns, whether or not a texture
    // was made.
    zTexture* texture = renderer ? renderer->createTexture(image.get(), options) : nullptr;
    if (!texture) {
        logPrintfNarrow("Texture [%s] could not be made", toNarrow(name).c_str());
        return nullptr;
    }
    cacheAsset(texture, name);
    return texture;
}

zShader* zAssetLoader::loadShader(const zString& name) {
    if (zAsset* cached = findCached(name, zShader::getStaticClass()))
        return static_cast<zShader*>(cached);
    zRenderer* renderer = m_host.getAssetRenderer();
    zShader* shader = renderer ? renderer->loadShader(name) : nullptr;
    if (shader)
        cacheAsset(shader, name);
    return shader;
}

zFont* zAssetLoader::loadFont(const zString& name) {
    if (zAsset* cached = findCached(name, zFont::getStaticClass()))
        return static_cast<zFont*>(cached);
    // The x2 glyph file goes with its page: it is used only when that exists.
    const zString path = chooseVariant(name, kFontPageExtension);
    // Font pages are fetched through the current asset set, so that set holds the page textures;
    // with no current set the page lookup answers null.
    zFont* font = zFont::load(path, [](const zString& pagePath) -> zTexture* {
        zAssetManager* current = zAssetManager::getCurrent();
        return current ? current->getTexture(pagePath) : nullptr;
    });
    if (!font) {
        // The built-in font is cached under the requested name but carries the resolved path as
        // its asset name.
        if (!m_allowPlaceholders)
            return nullptr;
        zString pagePath = path;
        replaceExtension(pagePath, kFontPageExtension);
        font = zBuiltinFont::create(m_host.getAssetRenderer(), pagePath);
        if (!font)
            return nullptr;
        font->setAssetName(path);
        logMissing(u"Font", path);
    }
    cacheAsset(font, name);
    return font;
}

zSpriteSet* zAssetLoader::takeSpriteAtlas() {
    if (!m_pendingBuilder)
        return nullptr;
    zSpriteSet* set = m_pendingBuilder->build();
    // Resetting the builder even when build gives null makes the next loaded sprite start a new
    // atlas.
    m_pendingBuilder.reset();
    // Not cached under a name, so it needs no owning cache.
    if (set)
        set->addRef();
    return set;
}
