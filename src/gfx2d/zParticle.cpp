/*
 * Fills, restarts and copies a particle's settings, and samples the key curves a particle can
 * follow over its age. reset and copySettings leave the current size, colour and previous position
 * alone, so start, called after the settings are filled, is what seeds them. All three samplers
 * use spanAt to pick four neighbouring keys and a local parameter. They then blend with B-spline
 * weights for sizes and plain values, and with Catmull-Rom weights for colours.
 */
#include "gfx2d/zParticle.h"

#include "core/math/zCatmullRom.h"
#include "render/zRenderEnums.h"

#include <algorithm>

namespace {

const zRGBA kStartColour(255, 255, 255, 255);
const zRGBA kEndColour(255, 255, 255, 0);
constexpr float kMaxChannel = 255.0f;

// The four keys around t and the parameter between the middle two, for
// curves over n keys spread evenly over 0 to 1 (t below 1).
struct CurveSpan {
    size_t k0, k1, k2, k3;
    float u;
};

// Key c is t times last rounded down, and the span runs from c - 1 to c + 2, held to the key
// range. For 5 keys and t = 0.6: 0.6 * 4 = 2.4, so the keys are 1, 2, 3, 4 and u = 0.4.
CurveSpan spanAt(size_t count, float t) {
    const int32_t last = (int32_t)count - 1;
    // A single key gives key 0 four times, so the blend returns that key.
    if (last <= 0)
        return {0, 0, 0, 0, 0.0f};
    // t is below 1 here, so the product stays below last; NaN and t <= 0 start at key 0.
    const int32_t c = t > 0.0f ? std::min((int32_t)(t * (float)last), last) : 0;
    const int32_t d = std::min(c + 1, last);
    return {(size_t)std::max(c - 1, 0), (size_t)c, (size_t)d, (size_t)std::min(d + 1, last),
            (float)last * (t - (float)c / (float)last)};
}

// Held to 0 to 255 and truncated; NaN gives 0.
uint8_t toChannel(float value) {
    // The negated comparison also catches NaN, which fails every comparison.
    if (!(value > 0.0f))
        return 0;
    return value >= kMaxChannel ? (uint8_t)kMaxChannel : (uint8_t)value;
}

} // namespace

void zParticle::reset() {
    kind = PARTICLE_POINT_SPRITE;
    delay = 0;
    rotation = 0.0f;
    angularVelocity = 0.0f;
    angularDrag = 0.0f;
    startSize.setZero();
    endSize.setZero();
    sizeVelocity.setZero();
    sizeDrag = 0.0f;
    startColour = kStartColour;
    endColour = kEndColour;
    age = 0.0f;
    ageRate = 1.0f;
    drag = 0.0f;
    velocity.setZero();
    position.setZero();
    alignFlags = 0;
    acceleration.setZero();
    height = 0.0f;
    verticalVelocity = 0.0f;
    bounce = 0.0f;
    frames = nullptr;
    colourKeys.clear();
    sizeKeys.clear();
    values.clear();
    sprite = nullptr;
    heightOffset = 0.0f;
    blendMode = BLEND_MODE_ALPHA;
    layer = 0;
    flags = 0;
    // Clearing next lets spawnParticle append the particle as the list's tail.
    next = nullptr;
    wobbleRate = 0.0f;
    wobbleAxis = PARTICLE_WOBBLE_X;
    wobblePhase = 0.0f;
}

void zParticle::start(uint32_t addedFlags) {
    flags |= addedFlags;
    size = startSize;
    colour = startColour;
    previousPosition = position;
}

void zParticle::copySettings(const zParticle& other) {
    kind = other.kind;
    delay = other.delay;
    rotation = other.rotation;
    angularVelocity = other.angularVelocity;
    angularDrag = other.angularDrag;
    startSize = other.startSize;
    endSize = other.endSize;
    sizeVelocity = other.sizeVelocity;
    sizeDrag = other.sizeDrag;
    startColour = other.startColour;
    endColour = other.endColour;
    age = other.age;
    ageRate = other.ageRate;
    drag = other.drag;
    velocity = other.velocity;
    position = other.position;
    alignFlags = other.alignFlags;
    acceleration = other.acceleration;
    height = other.height;
    verticalVelocity = other.verticalVelocity;
    bounce = other.bounce;
    // Only the pointer is copied, so both particles share the template's frame list.
    frames = other.frames;
    colourKeys = other.colourKeys;
    sizeKeys = other.sizeKeys;
    values = other.values;
    sprite = other.sprite;
    blendMode = other.blendMode;
    layer = other.layer;
    flags = other.flags;
    wobbleRate = other.wobbleRate;
    wobbleAxis = other.wobbleAxis;
    wobblePhase = other.wobblePhase;
}

namespace {

// The uniform cubic B-spline weights at u, times 6.
struct BSplineWeights {
    // The weights always sum to 6: they are 1, 4, 1, 0 at u = 0 and 0, 1, 4, 1 at u = 1, so a run
    // of equal keys blends to itself.
    explicit BSplineWeights(float u) {
        const float u2 = u * u, u3 = u2 * u, oneMinusU = 1.0f - u;
        w0 = oneMinusU * oneMinusU * oneMinusU;
        w1 = 3.0f * u3 - 6.0f * u2 + 4.0f;
        w2 = -3.0f * u3 + 3.0f * u2 + 3.0f * u + 1.0f;
        w3 = u3;
    }
    template <typename T>
    T blend(const T& p0, const T& p1, const T& p2, const T& p3) const {
        return (p0 * w0 + p1 * w1 + p2 * w2 + p3 * w3) / 6.0f;
    }
    float w0, w1, w2, w3;
};

} // namespace

// Neighbouring spans meet: span c at u = 1 and span c + 1 at u = 0 both give (key c + 4 * key c+1
// + key c+2) / 6.
zVec2f sampleSizeCurve(const std::vector<zVec2f>& keys, float t) {
    if (t >= 1.0f)
        return keys.back();
    const CurveSpan s = spanAt(keys.size(), t);
    return BSplineWeights(s.u).blend(keys[s.k0], keys[s.k1], keys[s.k2], keys[s.k3]);
}

float sampleFloatRamp(const std::vector<float>& values, float t) {
    if (t >= 1.0f)
        return values.back();
    const CurveSpan s = spanAt(values.size(), t);
    return BSplineWeights(s.u).blend(values[s.k0], values[s.k1], values[s.k2], values[s.k3]);
}

zRGBA sampleColourRamp(const std::vector<zRGBA>& colours, float t) {
    if (t >= 1.0f)
        return colours.back();
    const CurveSpan s = spanAt(colours.size(), t);
    const zRGBA &c0 = colours[s.k0], &c1 = colours[s.k1], &c2 = colours[s.k2], &c3 = colours[s.k3];
    const zCatmullRomWeights w(s.u);
    // Each channel is blended on its own and held by toChannel, because a Catmull-Rom curve can
    // overshoot its keys.
    return zRGBA(toChannel(w.blend(c0.r, c1.r, c2.r, c3.r)), toChannel(w.blend(c0.g, c1.g, c2.g, c3.g)),
                 toChannel(w.blend(c0.b, c1.b, c2.b, c3.b)), toChannel(w.blend(c0.a, c1.a, c2.a, c3.a)));
}
