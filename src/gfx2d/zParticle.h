#pragma once
// One particle of a zParticleSystem: its settings (filled by the effect that
// spawns it, often copied from a template particle) and its current state.
// The system owns the storage; a particle is live from spawnParticle until
// the first update after its age reaches 1.

#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"

#include <cstdint>
#include <vector>

class zSprite;

enum zParticleKind : int32_t {
    PARTICLE_POINT_SPRITE = 0, // a 1 x 1 quad scaled to the size
    PARTICLE_SPRITE = 1,       // the sprite's pixel size, scaled by the size
    PARTICLE_STREAK = 2,       // the sprite stretched along the last motion
};

enum zParticleFlags : uint32_t {
    PARTICLE_SIZE_BY_VELOCITY = 1,
    PARTICLE_FADE_IN_OUT = 2,
    PARTICLE_FLICKER = 4,
    PARTICLE_RANDOM_FRAME = 8,
};

enum zParticleWobbleAxis : int32_t {
    PARTICLE_WOBBLE_X = 0,
    PARTICLE_WOBBLE_Y = 1,
};

class zParticle {
public:
    zParticle() { reset(); }

    // The settings' defaults; previous position, size, colour and shadow
    // layer stay as they are.
    void reset();
    // Adds the flags and begins the current size, colour and previous
    // position at their start values.
    void start(uint32_t addedFlags);
    // Every setting of the template (the frame list by reference, the key
    // vectors by value); previous position, size, height offset, colour,
    // shadow layer and next stay as they are.
    void copySettings(const zParticle& other);

    int32_t kind;
    int32_t delay; // updates to wait before moving, ageing and showing
    float rotation;
    float angularVelocity;
    float angularDrag;
    zVec2f startSize;
    zVec2f endSize;
    zVec2f sizeVelocity; // with PARTICLE_SIZE_BY_VELOCITY
    float sizeDrag;
    zRGBA startColour;
    zRGBA endColour;
    float age;     // 0 to 1 over the life
    float ageRate; // per second: 1 / lifetime
    float drag;
    zVec2f velocity;
    zVec2f previousPosition;
    zVec2f position;
    uint32_t alignFlags; // zAlignFlags, as half-unit shifts
    zVec2f acceleration;
    float height;
    float verticalVelocity;
    float bounce;
    const std::vector<zSprite*>* frames; // not owned; not empty when set
    std::vector<zRGBA> colourKeys;
    std::vector<zVec2f> sizeKeys;
    std::vector<float> values; // the caller's own, copied with the settings
    zSprite* sprite;           // not counted
    zVec2f size;
    float heightOffset;
    zRGBA colour;
    int32_t blendMode;
    int32_t layer;
    int32_t shadowLayer = 0;
    uint32_t flags;
    zParticle* next;
    float wobbleRate; // phase added per update
    int32_t wobbleAxis;
    float wobblePhase; // 0 to 1
};

// A uniform cubic B-spline over the keys at t in 0 to 1: it passes near the
// keys, not through them. The last key from t = 1 on. The keys must not be empty.
zVec2f sampleSizeCurve(const std::vector<zVec2f>& keys, float t);
// The same uniform cubic B-spline over plain values: a run of equal values
// gives that value. The last value from t = 1 on. The values must not be empty.
float sampleFloatRamp(const std::vector<float>& values, float t);
// A Catmull-Rom curve through the colours, each channel held to 0 to 255 and
// truncated. The last colour from t = 1 on. The colours must not be empty.
zRGBA sampleColourRamp(const std::vector<zRGBA>& colours, float t);
