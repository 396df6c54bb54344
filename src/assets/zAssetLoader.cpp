#include "assets/zAssetLoader.h"

#include "assets/zAssetHost.h"
#include "core/zLog.h"
#include "files/zPath.h"
#include "gfx2d/zSpriteSet.h"
#include "gfx2d/zSpriteSetBuilder.h"
#include "image/zImage.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "render/zTextureCreation.h"

namespace {

const uint32_t kBitsRgba = 32;
const char16_t* const kTextureOptionsExtension = u"ztex";

void logMissing(const char16_t* kind, const zString& name, const char16_t* closing = u"]") {
    logText(zString(u"WARNING: Missing ") + kind + u" [" + name + closing);
}

} // namespace

zAssetLoader::zAssetLoader(zAssetHost& host) : m_host(host) {}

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
            if (asset)
                cacheAsset(asset, name);
            return asset;
        }
    return nullptr;
}

zSprite* zAssetLoader::loadSprite(const zString& name, bool ownTexture) {
    if (zAsset* cached = findCached(name, zSprite::getStaticClass()))
        return static_cast<zSprite*>(cached);
    if (!m_pendingBuilder)
        m_pendingBuilder.reset(new zSpriteSetBuilder(m_host.getAssetRenderer(), m_host.getSpriteAtlasPacking()));
    m_pendingBuilder->setHalfResolution(m_host.getSpriteAtlasPacking());

    zImage* image = zImage::load(name);
    if (!image) {
        logMissing(u"Sprite", name);
        return nullptr;
    }
    if (image->getBitsPerPixel() != kBitsRgba && !image->isCompressed())
        image->convert(RGBA_8888);
    image->setAssetName(name);
    zSprite* sprite = m_pendingBuilder->addImage(image, ownTexture);
    if (!sprite) {
        delete image;
        logMissing(u"Sprite", name);
        return nullptr;
    }
    cacheAsset(sprite, name);
    return sprite;
}

zImage* zAssetLoader::loadImage(const zString& name) {
    if (zAsset* cached = findCached(name, zImage::getStaticClass()))
        return static_cast<zImage*>(cached);
    zImage* image = zImage::load(name);
    if (!image) {
        logMissing(u"Image", name);
        return nullptr;
    }
    cacheAsset(image, name);
    return image;
}

zTexture* zAssetLoader::loadTexture(const zString& name) {
    if (zAsset* cached = findCached(name, zTexture::getStaticClass()))
        return static_cast<zTexture*>(cached);
    std::unique_ptr<zImage> image(zImage::load(name));
    if (!image) {
        logMissing(u"Texture", name, u"s]");
        return nullptr;
    }
    if (image->getFormat() == P_8)
        image->convert(RGBA_8888);
    zTextureCreation options;
    zString optionsPath = name;
    replaceExtension(optionsPath, kTextureOptionsExtension);
    options.load(optionsPath);
    zRenderer* renderer = m_host.getAssetRenderer();
    zTexture* texture = renderer ? renderer->createTexture(image.get(), options) : nullptr;
    if (!texture) {
        logPrintfNarrow("Texture [%s] could not be made", toNarrow(name).c_str());
        return nullptr;
    }
    cacheAsset(texture, name);
    return texture;
}

zSpriteSet* zAssetLoader::takeSpriteAtlas() {
    if (!m_pendingBuilder)
        return nullptr;
    zSpriteSet* set = m_pendingBuilder->build();
    m_pendingBuilder.reset();
    // Not cached under a name, so it needs no owning cache.
    if (set)
        set->addRef();
    return set;
}
