#pragma once
// The engine-wide loader and cache behind every asset set. Each kind has a
// loading operation that answers from the cache when it can, so that all
// sets share one object per name. Sprites gather in a pending sprite-set
// builder until an asset set asks for the atlas. Missing sprites, images,
// textures and fonts get a placeholder built into the program and one
// "WARNING: Missing " line while placeholders are allowed.
//
// Kinds of the layers above register their loading functions here with
// registerKind and load through load() (zAssetManager::get<T>): sounds and
// decoded audio from the audio layer; music streams (audio), scripts
// (scripting) and GLA sets (gla) join the same way when those layers
// register them. Until a kind is registered, load() answers null for it.

#include "files/zAsset.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class zAssetHost;
class zFont;
class zImage;
class zShader;
class zSprite;
class zSpriteSet;
class zSpriteSetBuilder;
class zTexture;

class zAssetLoader : public zAssetCache {
public:
    // Builds the asset of a name from files, uncounted; null on failure.
    using LoadFunction = zAsset* (*)(zAssetLoader& loader, const zString& name);

    explicit zAssetLoader(zAssetHost& host);
    // Deletes the pending builder, then every cached asset outright.
    ~zAssetLoader() override;
    zAssetLoader(const zAssetLoader&) = delete;
    zAssetLoader& operator=(const zAssetLoader&) = delete;

    // The cached asset when its class is that class or derives from it, with
    // one count added; else null.
    zAsset* findCached(const zString& name, const zClass* cacheClass);
    // True when an asset of the name is cached, of whatever class; no count is taken.
    bool isCached(const zString& name) const { return m_cache.count(name) != 0; }
    // Adds one count, owns the asset and stores it under the name.
    void cacheAsset(zAsset* asset, const zString& name);
    void forgetAsset(zAsset* asset) override;

    // The loading function of a kind; a later registration replaces it.
    void registerKind(const zClass* cacheClass, LoadFunction load);
    // Cache, then the kind's registered function; null for kinds nobody registered.
    zAsset* load(const zClass* cacheClass, const zString& name);

    // "x2" files in place of the named ones (sprites and fonts), and GLA
    // sets scaled by 2 (the GLA reader reads the flag).
    void setResolutionOptions(bool useX2Variants, bool scaleGlaSets) {
        m_useX2Variants = useX2Variants;
        m_scaleGlaSets = scaleGlaSets;
    }
    bool getUseX2Variants() const { return m_useX2Variants; }
    bool getScaleGlaSets() const { return m_scaleGlaSets; }
    // Off: missing files give null without a log line.
    void setAllowPlaceholders(bool allow) { m_allowPlaceholders = allow; }
    bool getAllowPlaceholders() const { return m_allowPlaceholders; }

    // Each returns the asset with one count for the caller, or null.
    // A sprite brings its normal map "<stem>_nrml" when that file exists.
    zSprite* loadSprite(const zString& name, bool ownTexture);
    zImage* loadImage(const zString& name);
    zTexture* loadTexture(const zString& name);
    // Through the renderer; no placeholder, no message.
    zShader* loadShader(const zString& name);
    // "<name>.bin" with its page "<name>.png" from the current asset set.
    zFont* loadFont(const zString& name);

    // Packs the sprites gathered since the last call; the set comes with one
    // count for the caller. Null when no sprite was gathered.
    zSpriteSet* takeSpriteAtlas();

    zAssetHost& getHost() const { return m_host; }

private:
    // The x2 variant of the name when it is in use and the probe exists.
    zString chooseVariant(const zString& name, const zString& probeExtension) const;
    // Placeholder image for a missing file: null when placeholders are off.
    zImage* missingPicture(const char16_t* kind, const zString& shownName, const char* pictureWord,
                           const char16_t* closing = u"]") const;
    void attachNormalMap(zSprite& sprite, const zString& path, bool ownTexture);

    zAssetHost& m_host;
    std::map<zString, zAsset*> m_cache;
    std::unique_ptr<zSpriteSetBuilder> m_pendingBuilder;
    std::vector<std::pair<const zClass*, LoadFunction>> m_kinds;
    bool m_allowPlaceholders = true;
    bool m_useX2Variants = false;
    bool m_scaleGlaSets = false;
};
