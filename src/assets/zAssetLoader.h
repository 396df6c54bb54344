#pragma once
// The engine-wide loader and cache behind every asset set. Each kind has a
// loading operation that answers from the cache when it can, so that all
// sets share one object per name. Kinds from higher layers register their
// loading functions here. Sprites gather in a pending sprite-set builder
// until an asset set asks for the atlas.

#include "files/zAsset.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class zAssetHost;
class zImage;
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
    // Adds one count, owns the asset and stores it under the name.
    void cacheAsset(zAsset* asset, const zString& name);
    void forgetAsset(zAsset* asset) override;

    // The loading function of a kind; a later registration replaces it.
    void registerKind(const zClass* cacheClass, LoadFunction load);
    // Cache, then the kind's registered function; null for kinds nobody registered.
    zAsset* load(const zClass* cacheClass, const zString& name);

    // Each returns the asset with one count for the caller, or null with a
    // log line naming the file.
    zSprite* loadSprite(const zString& name, bool ownTexture);
    zImage* loadImage(const zString& name);
    zTexture* loadTexture(const zString& name);

    // Packs the sprites gathered since the last call; the set comes with one
    // count for the caller. Null when no sprite was gathered.
    zSpriteSet* takeSpriteAtlas();

    zAssetHost& getHost() const { return m_host; }

private:
    zAssetHost& m_host;
    std::map<zString, zAsset*> m_cache;
    std::unique_ptr<zSpriteSetBuilder> m_pendingBuilder;
    std::vector<std::pair<const zClass*, LoadFunction>> m_kinds;
};
