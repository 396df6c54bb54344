#pragma once
// A named, reference-counted loaded resource. The cache that lists an asset
// is told when the asset dies, so it never answers with a deleted one.

#include "core/zObject.h"

class zAsset;

// What an asset's owning cache must offer; the asset loader implements it.
class zAssetCache {
public:
    virtual ~zAssetCache() = default;
    // Drops the entry under the asset's asset name, whatever it holds.
    virtual void forgetAsset(zAsset* asset) = 0;
};

class zAsset : public zObject {
    Z_DECLARE_CLASS(zAsset)
public:
    zAsset() = default;
    // A copy is listed by no cache and has no asset name.
    zAsset(const zAsset& other) : zObject(other) {}
    zAsset& operator=(const zAsset&) = delete;
    ~zAsset() override;

    zAssetCache* getOwningCache() const { return m_owningCache; }
    void setOwningCache(zAssetCache* cache) { m_owningCache = cache; }
    // The name the loader caches it under; decoders set the file's path.
    const zString& getAssetName() const { return m_assetName; }
    void setAssetName(const zString& name) { m_assetName = name; }

private:
    zAssetCache* m_owningCache = nullptr;
    zString m_assetName;
};

// The object as the asset kind T when its class is T or derives from it; else null.
template <typename T>
T* assetCast(zObject* object) {
    return object && object->isKindOf(T::getStaticClass()) ? static_cast<T*>(object) : nullptr;
}
