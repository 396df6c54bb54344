/*
 * Readers for keyframe tracks of each value type, all built on readKeys: a 16-bit key count,
 * checked against the bytes one key takes, then frame and value pairs that overwrite the resized
 * track. Asset tracks look their file names up in the current asset manager; scene tracks queue
 * their names on the reader to be resolved once the whole set is read. Version-1 compatibility and
 * the derived normal-map track complete the file.
 */
#include "gla/cGlaTrack.h"

#include "assets/zAssetManager.h"
#include "files/zFileFunctions.h"
#include "files/zPath.h"
#include "gla/cGlaReader.h"
#include "render/zSprite.h"
#include "render/zTexture.h"

namespace {

constexpr uint32_t kFrameBytes = 4;
constexpr uint32_t kFloatBytes = 4;
constexpr uint32_t kStringLengthBytes = 1;
constexpr uint32_t kV1BlockEntryBytes = 8;

// Reads the key count and one value per key with readValue.
template <typename T, typename ReadValue>
void readKeys(cGlaReader& reader, cGlaTrack<T>& track, uint32_t valueBytes, ReadValue readValue) {
    // Each key takes at least 4 frame bytes plus its value bytes; a float key, for example, takes
    // 8.
    const uint32_t count = reader.checkCount(reader.readU16(), kFrameBytes + valueBytes);
    auto& keys = track.getKeys();
    keys.resize(count);
    for (auto& key : keys) {
        // The frame is stored unsigned and taken as signed.
        key.frame = (int32_t)reader.readU32();
        key.value = readValue();
    }
}

// Keys whose value is an asset named by a file name.
template <typename T, typename Load>
void readAssetKeys(cGlaReader& reader, cGlaTrack<T*>& track, Load load) {
    zAssetManager* assets = zAssetManager::getCurrent();
    // One byte is the length byte of an empty name, the smallest key value.
    readKeys(reader, track, kStringLengthBytes, [&]() -> T* {
        const zString path = reader.assetPath(reader.readString());
        // An empty path or no current asset manager gives a null key without failing the read.
        return path.empty() || !assets ? nullptr : load(*assets, path);
    });
}

} // namespace

void readBoolTrack(cGlaReader& reader, cGlaTrackBool& track) {
    readKeys(reader, track, 1, [&] { return reader.readBool(); });
}

void readFloatTrack(cGlaReader& reader, cGlaTrackFloat& track) {
    readKeys(reader, track, kFloatBytes, [&] { return reader.readF32(); });
}

void readAngleTrack(cGlaReader& reader, cGlaTrackFloat& track) {
    // A stored 90 becomes -90.
    readKeys(reader, track, kFloatBytes, [&] { return -reader.readF32(); });
}

void readUniformScaleTrack(cGlaReader& reader, cGlaTrackVec2f& track) {
    readKeys(reader, track, kFloatBytes, [&] {
        const float s = reader.readF32();
        return zVec2f(s, s);
    });
}

void readVec2fTrack(cGlaReader& reader, cGlaTrackVec2f& track) {
    // Since kVectorKeys a key holds one x, y pair; before it, two float lists follow each other.
    if (reader.since(GlaVersion::kVectorKeys)) {
        readKeys(reader, track, 2 * kFloatBytes, [&] { return reader.readVec2(); });
        return;
    }
    cGlaTrackFloat xs;
    cGlaTrackFloat ys;
    readFloatTrack(reader, xs);
    readFloatTrack(reader, ys);
    // Keys beyond the x list keep x = 0.
    auto& keys = track.getKeys();
    // The y list gives the key count and every frame; x keys beyond it are dropped, and x frames
    // are ignored.
    keys.resize(ys.getKeys().size());
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i].frame = ys.getKeys()[i].frame;
        keys[i].value = zVec2f(i < xs.getKeys().size() ? xs.getKeys()[i].value : 0.0f, ys.getKeys()[i].value);
    }
}

void readColourTrack(cGlaReader& reader, cGlaTrackRGBA& track) {
    readKeys(reader, track, 4, [&] { return reader.readColour(); });
}

void readSpriteTrack(cGlaReader& reader, cGlaTrackSprite& track) {
    readAssetKeys(reader, track, [](zAssetManager& assets, const zString& path) {
        return assets.getSprite(path, false);
    });
}

void readTextureTrack(cGlaReader& reader, cGlaTrackTexture& track) {
    readAssetKeys(reader, track, [](zAssetManager& assets, const zString& path) {
        return assets.getTexture(path);
    });
}

void readSceneTrack(cGlaReader& reader, cGlaTrackScene& track) {
    readKeys(reader, track, kStringLengthBytes, [&]() -> cGlaScene* {
        // The value stays null for now because the key's address is not final until the vector is
        // filled.
        reader.pendingSceneRefs.push_back(cGlaPendingSceneRef{reader.readString(), nullptr});
        return nullptr;
    });
    // The key vector no longer moves: point the new entries at its values.
    auto& keys = track.getKeys();
    // This call's entries are the last keys.size() of the list; the addresses stay valid only
    // while the key vector is not resized again.
    const size_t first = reader.pendingSceneRefs.size() - keys.size();
    for (size_t i = 0; i < keys.size(); ++i)
        reader.pendingSceneRefs[first + i].slot = &keys[i].value;
}

void skipV1Block(cGlaReader& reader) {
    // Only that one version carries the block.
    if (reader.getVersion() != GlaVersion::kSplitVectorTracks)
        return;
    const uint32_t count = reader.checkCount(reader.readU16(), kV1BlockEntryBytes);
    // A count of 3 skips 24 bytes.
    reader.seek(reader.tell() + count * kV1BlockEntryBytes);
}

void makeNormalMapTrack(const cGlaTrackTexture& source, cGlaTrackTexture& target) {
    zAssetManager* assets = zAssetManager::getCurrent();
    auto& keys = target.getKeys();
    // The target is rebuilt from scratch, never merged.
    keys.clear();
    for (const auto& key : source.getKeys()) {
        zTexture* normalMap = nullptr;
        if (key.value && assets) {
            const zString& name = key.value->getAssetName();
            const zString folder = parentFolder(name);
            const zString extension = getExtension(getFileName(name));
            // A texture named gfx/hero.png gives gfx/hero_nrml.png; with no folder the path starts
            // at the title.
            zString path = (folder.empty() ? zString() : folder + u"/") + getFileTitle(name) + u"_nrml";
            if (!extension.empty())
                path += u"." + extension;
            if (fileExists(path))
                normalMap = assets->getTexture(path);
        }
        // One key per source key, at the same frame and null where no companion exists, so both
        // tracks step together.
        keys.push_back({key.frame, normalMap});
    }
}
