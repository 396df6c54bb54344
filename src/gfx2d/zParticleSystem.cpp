/*
 * Keeps a pool of particles. The constructor stacks pointers into one storage block, spawnParticle
 * moves one to the tail of a singly linked live list, and release moves it back and frees its key
 * vectors. update walks the list once, dropping particles that reached age 1 on the pass before,
 * stepping the rest and, in kept-bounds mode, gathering their box. render and renderVisible draw
 * the list in spawn order through zGfx2D. The drift acceleration is one value shared by all
 * systems.
 */
#include "gfx2d/zParticleSystem.h"

#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

zVec2f s_drift;

// A flickering size is scaled by 0.9 to 1.1, a new factor every update.
constexpr float kFlickerBase = 0.9f;
constexpr float kFlickerSpread = 0.2f;
constexpr float kMaxRandom = 32767.0f;
constexpr uint8_t kMaxAlpha = 255;
// A streak is as long as this many updates' motion.
constexpr float kStreakUpdates = 4.0f;
// Alignment flags move a particle by half of its scaled unit.
constexpr float kAlignShift = 0.5f;

// randomInt() / 32767 * 0.2 + 0.9: a draw of 0 gives 0.9 and a draw of 32767 gives 1.1.
float flickerFactor() { return (float)randomInt() * kFlickerSpread / kMaxRandom + kFlickerBase; }

// +shift with the first flag, -shift with the second alone, else 0.
float alignShift(uint32_t flags, uint32_t first, uint32_t second) {
    if (flags & first)
        return kAlignShift;
    return (flags & second) ? -kAlignShift : 0.0f;
}

// The list runs in spawn order, not in storage order: asking for the next
// particle's memory while this one updates hides most of the wait for it.
constexpr size_t kCacheLine = 64;

inline void prefetch(const void* address, size_t size) {
#if defined(__GNUC__)
    // One prefetch per 64-byte line requests the whole particle, not only its first line; other
    // compilers get no prefetch.
    const char* bytes = static_cast<const char*>(address);
    for (size_t offset = 0; offset < size; offset += kCacheLine)
        __builtin_prefetch(bytes + offset);
#else
    (void)address;
    (void)size;
#endif
}

inline void prefetchParticle(const zParticle* particle) {
    if (particle)
        prefetch(particle, sizeof(zParticle));
}

template <typename T>
void freeVector(std::vector<T>& values) {
    // Swapping with an empty vector gives the memory back, which clear() would keep as capacity.
    std::vector<T>().swap(values);
}

} // namespace

zParticleSystem::zParticleSystem(int32_t capacity)
    : m_capacity(std::max(capacity, 0)), m_storage(new zParticle[(size_t)std::max(capacity, 0)]) {
    m_free.reserve((size_t)m_capacity);
    // Pushed from the last slot down, so slot 0 is on top and the first spawns take the storage in
    // order.
    for (int32_t i = m_capacity - 1; i >= 0; --i)
        m_free.push_back(&m_storage[(size_t)i]);
}

zParticleSystem::~zParticleSystem() { clear(); }

zParticle* zParticleSystem::spawnParticle() {
    if (m_free.empty())
        return nullptr;
    zParticle* particle = m_free.back();
    m_free.pop_back();
    particle->reset();
    if (m_last)
        m_last->next = particle;
    else
        m_first = particle;
    m_last = particle;
    return particle;
}

void zParticleSystem::clear() {
    while (m_first)
        release(m_first, nullptr);
}

void zParticleSystem::release(zParticle* particle, zParticle* previous) {
    if (previous)
        previous->next = particle->next;
    else
        m_first = particle->next;
    if (m_last == particle)
        m_last = previous;
    particle->next = nullptr;
    freeVector(particle->colourKeys);
    freeVector(particle->sizeKeys);
    freeVector(particle->values);
    m_free.push_back(particle);
}

void zParticleSystem::setHeightScale(float minimumScale, float maximumScale, float referenceHeight) {
    m_minimumScale = minimumScale;
    m_maximumScale = maximumScale;
    m_referenceHeight = referenceHeight;
    // With scales 1 and 2 over reference height 100, a particle at height 50 has its size scaled
    // by 1 + 1 * 0.5 = 1.5.
    m_scaleRange = maximumScale - minimumScale;
}

void zParticleSystem::setDrift(const zVec2f& drift) { s_drift = drift; }

const zVec2f& zParticleSystem::getDrift() { return s_drift; }

void zParticleSystem::update(float dt) {
    // The kept bounds gather in the same pass: the particles it keeps are the live ones after it.
    const bool keepBounds = m_boundsMode == PARTICLE_BOUNDS_KEPT;
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX, widest = -FLT_MAX;
    zParticle* previous = nullptr;
    zParticle* particle = m_first;
    while (particle) {
        zParticle* next = particle->next;
        prefetchParticle(next);
        // A particle that reached age 1 in the last update was drawn once more; previous stays put
        // so the link past it is repaired.
        if (particle->age >= 1.0f) {
            release(particle, previous);
            particle = next;
            continue;
        }
        // A delayed particle only counts down, but it still counts in the bounds.
        if (particle->delay > 0)
            --particle->delay;
        else
            updateParticle(*particle, dt);
        if (keepBounds) {
            const zVec2f& at = particle->position;
            minX = std::min(minX, at.x);
            minY = std::min(minY, at.y);
            maxX = std::max(maxX, at.x);
            maxY = std::max(maxY, at.y);
            widest = std::max(widest, particle->size.x);
        }
        previous = particle;
        particle = next;
    }
    if (!keepBounds)
        return;
    // Grown by half the widest particle on every side; nothing grows an empty box.
    const float margin = m_first ? widest * 0.5f : 0.0f;
    m_bounds = zAABB2f(minX - margin, minY - margin, maxX + margin, maxY + margin);
}

// The steps run in a fixed order: the random values they draw (flicker, then
// random frames) follow it.
void zParticleSystem::updateParticle(zParticle& p, float dt) const {
    p.previousPosition = p.position;

    // Velocity changes before position, so this step's acceleration moves the particle at once; a
    // drag of 2 at dt 0.016 keeps 0.968 of the velocity.
    p.velocity += (p.acceleration + s_drift) * dt;
    p.velocity *= 1.0f - p.drag * dt;
    p.rotation += p.angularVelocity * dt;
    p.angularVelocity *= 1.0f - p.angularDrag * dt;
    p.position += p.velocity * dt;

    // Size keys win over growth by velocity, which wins over the start-to-end ramp; each reads the
    // age from before this step.
    if (!p.sizeKeys.empty()) {
        p.size = sampleSizeCurve(p.sizeKeys, p.age);
    } else if (p.flags & PARTICLE_SIZE_BY_VELOCITY) {
        p.size += p.sizeVelocity * dt;
        p.sizeVelocity *= clampFloat(1.0f - p.sizeDrag * dt, 0.0f, 1.0f);
    } else {
        p.size = p.startSize + (p.endSize - p.startSize) * p.age;
        if (p.flags & PARTICLE_FLICKER)
            p.size *= flickerFactor();
    }

    if (p.wobbleRate > 0.0f) {
        p.wobblePhase += p.wobbleRate;
        if (p.wobblePhase > 1.0f)
            p.wobblePhase -= 1.0f;
    }

    // Colour keys win over fade in and out, which runs from the end colour to the start colour
    // until age 0.5 and back to the end colour by age 1; at age 0.25 it is halfway from end to
    // start.
    if (!p.colourKeys.empty())
        p.colour = sampleColourRamp(p.colourKeys, p.age);
    else if (p.flags & PARTICLE_FADE_IN_OUT)
        p.colour = p.age < 0.5f ? zRGBA::lerp(p.endColour, p.startColour, 2.0f * p.age)
                                : zRGBA::lerp(p.startColour, p.endColour, 2.0f * p.age - 1.0f);
    else
        p.colour = zRGBA::lerp(p.startColour, p.endColour, p.age);
    if (p.flags & PARTICLE_FLICKER) {
        const int32_t alpha = p.colour.a;
        // alpha | 1 keeps the modulus at least 1, so an alpha of 0 stays 0, and an alpha of 200
        // gains at most 200 before the cap at 255.
        p.colour.a = (uint8_t)std::min<int32_t>(kMaxAlpha, alpha + randomInt() % (alpha | 1));
    }

    // Held to 0 to 1, so a step that overshoots ends at exactly 1, the age that update() releases
    // on.
    p.age = clampFloat(p.age + p.ageRate * dt, 0.0f, 1.0f);

    if (m_heightOn)
        updateHeight(p, dt);

    // Frames use the age after this step: 4 frames at age 0.6 give index 2, and age 1 gives 4,
    // which is held to the last frame, 3.
    if (p.frames && !p.frames->empty()) {
        const int32_t count = (int32_t)p.frames->size();
        const int32_t index = (p.flags & PARTICLE_RANDOM_FRAME)
                                  ? randomInt() % count
                                  : std::min(std::max(truncateToInt((double)((float)count * p.age)), 0), count - 1);
        p.sprite = (*p.frames)[(size_t)index];
    }
}

void zParticleSystem::updateHeight(zParticle& p, float dt) const {
    p.verticalVelocity -= m_gravity * dt;
    p.height += p.verticalVelocity * dt;
    // Landing turns the fall around, scaled by bounce: a speed of -10 with bounce 0.5 becomes 5.
    if (p.height < 0.0f) {
        p.height = 0.0f;
        p.verticalVelocity = -p.bounce * p.verticalVelocity;
    }
    if (m_referenceHeight == 0.0f)
        return;
    const float h = p.height / m_referenceHeight;
    p.size *= m_minimumScale + m_scaleRange * h;
    p.heightOffset = h * m_heightOffsetFactor;
}

zVec2f zParticleSystem::drawnSize(const zParticle& p) {
    zVec2f drawn = p.size;
    if (p.wobbleRate > 0.0f) {
        // 2 sin^2 - 1 equals -cos(2 pi phase): phase 0 gives -1, which mirrors the sprite, 0.25
        // gives 0 and 0.5 gives 1.
        const float wave = std::sin(Z_PI * p.wobblePhase);
        const float wobble = 2.0f * wave * wave - 1.0f;
        if (p.wobbleAxis == PARTICLE_WOBBLE_Y)
            drawn.y *= wobble;
        else
            drawn.x *= wobble;
    }
    return drawn;
}

void zParticleSystem::placeParticle(zGfx2D& gfx, const zParticle& p, const zVec2f& position, const zVec2f& drawn) {
    gfx.translate(position.x, position.y);
    gfx.rotate(p.rotation);
    gfx.scale(drawn.x, drawn.y);
}

void zParticleSystem::drawShape(zGfx2D& gfx, const zParticle& p, const zVec2f& drawn) {
    switch (p.kind) {
    case PARTICLE_POINT_SPRITE:
        gfx.implDrawPointSprite(p.sprite, ALIGN_CENTRE);
        break;
    case PARTICLE_SPRITE:
        gfx.implDrawSprite(p.sprite, ALIGN_CENTRE);
        break;
    // The streak runs from the particle's origin along four times its last step, drawn.x wide.
    case PARTICLE_STREAK:
        // Nothing when the particle has not moved or has no sprite.
        gfx.drawSpriteBetween(p.sprite, zVec2f(), (p.position - p.previousPosition) * kStreakUpdates, drawn.x);
        break;
    default:
        break;
    }
}

void zParticleSystem::render(zGfx2D& gfx) {
    gfx.pushColour();
    // Only the colour is pushed, so the layer is restored by hand and the blend mode is reset to
    // alpha after the loop.
    const int32_t savedLayer = gfx.layer;
    for (const zParticle* p = m_first; p; p = p->next) {
        const zVec2f drawn = drawnSize(*p);
        if (p->delay >= 1)
            continue;
        gfx.pushTransform();
        gfx.setBlendMode(p->blendMode);
        gfx.layer = p->layer;
        placeParticle(gfx, *p, p->position, drawn);
        gfx.colour = p->colour;
        if (p->alignFlags)
            gfx.translate(alignShift(p->alignFlags, ALIGN_LEFT, ALIGN_RIGHT),
                          alignShift(p->alignFlags, ALIGN_TOP, ALIGN_BOTTOM));
        drawShape(gfx, *p, drawn);
        if (m_heightOn && (p->kind == PARTICLE_POINT_SPRITE || p->kind == PARTICLE_SPRITE)) {
            // Popping and pushing restarts from the transform before this particle, which drops
            // the alignment shift; the shadow is offset by heightOffset on both axes and drawn
            // black at half the alpha, so 200 becomes 100.
            gfx.popTransform();
            gfx.pushTransform();
            gfx.layer = p->shadowLayer;
            placeParticle(gfx, *p, p->position + zVec2f(p->heightOffset, p->heightOffset), drawn);
            gfx.colour = zRGBA(0, 0, 0, (uint8_t)(p->colour.a / 2));
            drawShape(gfx, *p, drawn);
        }
        gfx.popTransform();
    }
    gfx.layer = savedLayer;
    gfx.popColour();
    gfx.setBlendMode(BLEND_MODE_ALPHA);
}

void zParticleSystem::renderVisible(zGfx2D& gfx, const zRect2f& rect) {
    if (m_boundsMode != PARTICLE_BOUNDS_PER_PARTICLE) {
        render(gfx);
        return;
    }
    for (const zParticle* p = m_first; p; p = p->next) {
        if (p->delay >= 1)
            continue;
        const zVec2f drawn = drawnSize(*p);
        const zVec2f& at = p->position;
        // The box reaches a whole drawn size each way from the centre, and edges that only touch
        // the rectangle do not count as overlap.
        if (!(rect.x0 < at.x + drawn.x && rect.x1 > at.x - drawn.x && rect.y0 < at.y + drawn.y &&
              rect.y1 > at.y - drawn.y))
            continue;
        gfx.pushLayer();
        gfx.pushTransform();
        gfx.setBlendMode(p->blendMode);
        gfx.layer = p->layer;
        placeParticle(gfx, *p, at, drawn);
        gfx.colour = p->colour;
        gfx.implDrawPointSprite(p->sprite, ALIGN_CENTRE);
        gfx.popTransform();
        gfx.popLayer();
    }
}
