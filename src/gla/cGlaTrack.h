#pragma once
// Keyframe tracks of GLA elements: keys {frame, value} in file order, never
// sorted. Step tracks hold the value of the key in force; linear tracks
// interpolate between neighbouring keys and continue the first and last
// segments outwards only as far as the keys reach (before the first key the
// first segment runs backwards, after the last key the last value holds).
// Tracks are members of their element; pointer values do not own.

#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class cGlaReader;
class cGlaScene;
class zSprite;
class zTexture;

template <typename T>
class cGlaTrack {
public:
    struct Key {
        int32_t frame;
        T value;
    };

    virtual ~cGlaTrack() = default;

    // Step evaluation: the key at frame, else the last key whose successor
    // lies after frame, else the last key; an empty track gives T().
    virtual T valueAt(int32_t frame) const {
        const size_t count = m_keys.size();
        for (size_t i = 0; i < count; ++i)
            if (frame == m_keys[i].frame || (i + 1 < count && frame < m_keys[i + 1].frame))
                return m_keys[i].value;
        return count ? m_keys.back().value : T();
    }
    // Step tracks ignore the fraction.
    virtual T valueAt(int32_t frame, float fraction) const {
        (void)fraction;
        return valueAt(frame);
    }

    void addKey(int32_t frame, const T& value) { m_keys.push_back(Key{frame, value}); }
    std::vector<Key>& getKeys() { return m_keys; }
    const std::vector<Key>& getKeys() const { return m_keys; }
    bool isEmpty() const { return m_keys.empty(); }
    // Both components of every key times the factor (vector tracks).
    void scaleKeys(float factor) {
        for (Key& key : m_keys)
            key.value *= factor;
    }

protected:
    std::vector<Key> m_keys;
};

namespace glatrack {
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline zVec2f lerp(const zVec2f& a, const zVec2f& b, float t) { return a + (b - a) * t; }
inline zRGBA lerp(const zRGBA& a, const zRGBA& b, float t) { return zRGBA::lerp(a, b, t); }
} // namespace glatrack

// Linear evaluation; an empty track gives T() (0, (0, 0) or opaque white).
template <typename T>
class cGlaLinearTrack : public cGlaTrack<T> {
public:
    T valueAt(int32_t frame) const override {
        const auto& keys = this->m_keys;
        const size_t count = keys.size();
        for (size_t i = 0; i < count; ++i) {
            if (frame == keys[i].frame)
                return keys[i].value;
            if (i + 1 < count && frame < keys[i + 1].frame) {
                // Keys far apart span more than the 32-bit range.
                const int64_t span = (int64_t)keys[i + 1].frame - keys[i].frame;
                // Keys sharing a frame leave no segment between them.
                if (span == 0)
                    return keys[i].value;
                const float t = (float)((int64_t)frame - keys[i].frame) / (float)span;
                return glatrack::lerp(keys[i].value, keys[i + 1].value, t);
            }
        }
        return count ? keys.back().value : T();
    }
    // Between frame and frame + 1 (the last frame there is stands for its own next).
    T valueAt(int32_t frame, float fraction) const override {
        const int32_t next = frame < INT32_MAX ? frame + 1 : frame;
        return glatrack::lerp(valueAt(frame), valueAt(next), fraction);
    }
};

class cGlaTrackFloat : public cGlaLinearTrack<float> {};
class cGlaTrackVec2f : public cGlaLinearTrack<zVec2f> {};
class cGlaTrackRGBA : public cGlaLinearTrack<zRGBA> {};

using cGlaTrackBool = cGlaTrack<bool>;
using cGlaTrackSprite = cGlaTrack<zSprite*>;
using cGlaTrackTexture = cGlaTrack<zTexture*>;
using cGlaTrackScene = cGlaTrack<cGlaScene*>;

// Track records. Each resizes the track to the count read and overwrites
// every key; a count the data cannot hold fails the read and leaves it empty.
void readBoolTrack(cGlaReader& reader, cGlaTrackBool& track);
void readFloatTrack(cGlaReader& reader, cGlaTrackFloat& track);
// Values negated as read.
void readAngleTrack(cGlaReader& reader, cGlaTrackFloat& track);
// One float per key becomes (s, s).
void readUniformScaleTrack(cGlaReader& reader, cGlaTrackVec2f& track);
// Version 1 stores the x and y lists apart; the track takes the y list's keys.
void readVec2fTrack(cGlaReader& reader, cGlaTrackVec2f& track);
void readColourTrack(cGlaReader& reader, cGlaTrackRGBA& track);
// Sprites and textures from the current asset set; an empty name gives none.
void readSpriteTrack(cGlaReader& reader, cGlaTrackSprite& track);
void readTextureTrack(cGlaReader& reader, cGlaTrackTexture& track);
// Values stay none until the reader resolves the names after the whole set.
void readSceneTrack(cGlaReader& reader, cGlaTrackScene& track);
// Version 1: a counted block of 8-byte entries after most position tracks.
void skipV1Block(cGlaReader& reader);
// One key per source key: the texture's "<title>_nrml" companion when that
// file exists, else none.
void makeNormalMapTrack(const cGlaTrackTexture& source, cGlaTrackTexture& target);
