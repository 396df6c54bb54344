#pragma once
// A set of named assets held by one part of the program. Each answer counts
// once for the set; releaseAll drops every count at once, so a level's
// resources go with its set.

#include "core/zObject.h"
#include "files/zAsset.h"

#include <cstdint>
#include <map>
#include <vector>

class zAssetHost;
class zAssetLoader;
class zFont;
class zImage;
class zMultiSprite;
class zShader;
class zSprite;
class zSpriteGrid;
class zTexture;

class zAssetManager {
public:
    // An empty set bound to the installed host's loader.
    zAssetManager();
    // Releases everything and leaves the host's stack.
    ~zAssetManager();
    zAssetManager(const zAssetManager&) = delete;
    zAssetManager& operator=(const zAssetManager&) = delete;

    // The asset held under the name when its class is that class or derives
    // from it, counted once more for the set; else null.
    zAsset* findAsset(const zString& name, const zClass* assetClass);
    // Stores a newly obtained asset (its count is the set's); null adds nothing.
    void addAsset(const zString& name, zAsset* asset);
    // While on, every fifth asset added pumps one loading frame.
    void setLoadingFrames(bool on) { m_loadingFrames = on; }

    // Typed getters: the asset, or null.
    zImage* getImage(const zString& name);
    zTexture* getTexture(const zString& name);
    zShader* getShader(const zString& name);
    zFont* getFont(const zString& name);
    zSprite* getSprite(const zString& name, bool ownTexture = false);
    zMultiSprite* getMultiSprite(const zString& name);
    // A name already held answers the held grid whatever the cell size.
    zSpriteGrid* getSpriteGrid(const zString& name, int32_t cellWidth, int32_t cellHeight);
    // Kinds whose loading function a higher layer registered with the loader.
    zAsset* getAsset(const zString& name, const zClass* assetClass);
    // The same, typed: get<zSound>(name).
    template <typename T>
    T* get(const zString& name) {
        return assetCast<T>(getAsset(name, T::getStaticClass()));
    }

    // Keeps the sprite set packed from the sprites gathered since the last packing.
    void buildSpriteAtlas();
    void releaseAll();

    // Makes the set the current one (the load count starts again).
    void pushCurrent();
    // Removes the current set, whichever it is.
    void popCurrent();
    // The current set, or null.
    static zAssetManager* getCurrent();

    zAssetLoader* getLoader() const { return m_loader; }
    // Counts held on assets and on sprite sets.
    size_t getHeldCount() const { return m_held.size(); }
    size_t getAtlasCount() const { return m_atlases.size(); }

private:
    // Holds the asset's count (already taken) and stores it under the name.
    template <typename T>
    T* keep(const zString& name, T* asset) {
        addAsset(name, asset);
        return asset;
    }
    void holdAtlasOf(zSprite* sprite);
    // The set that answers lookups made on nobody's behalf.
    zAssetManager& currentOrThis();

    zAssetHost* m_host;
    std::map<zString, zAsset*> m_names;
    std::vector<zWeakRef> m_held;
    std::vector<zWeakRef> m_atlases;
    zAssetLoader* m_loader;
    int32_t m_loadCounter = 0;
    bool m_loadingFrames = false;
};
