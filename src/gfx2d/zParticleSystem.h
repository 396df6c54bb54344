#pragma once
// A fixed-capacity set of particles: sparks, smoke, debris, dust. The storage
// is one block made at construction; spawning and dying only move particles
// between the free stack and the live list. The owner spawns a particle,
// fills its settings, calls zParticle::start, then updates the system every
// step and draws it. Random values come from the engine's one generator, in
// list order, so the same spawns give the same effect every run.

#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"
#include "gfx2d/zParticle.h"

#include <cstdint>
#include <memory>
#include <vector>

class zGfx2D;
struct zRect2f;

enum zParticleBoundsMode : int32_t {
    PARTICLE_BOUNDS_NONE = 0,
    PARTICLE_BOUNDS_KEPT = 1,       // the box around the live particles after every update
    PARTICLE_BOUNDS_PER_PARTICLE = 2, // renderVisible tests each particle
};

class zParticleSystem {
public:
    // A negative capacity is taken as 0.
    explicit zParticleSystem(int32_t capacity);
    ~zParticleSystem();
    zParticleSystem(const zParticleSystem&) = delete;
    zParticleSystem& operator=(const zParticleSystem&) = delete;

    // A particle with the default settings at the end of the live list, or
    // null when all are live.
    zParticle* spawnParticle();
    // Returns every live particle to the pool.
    void clear();

    void enableHeight() { m_heightOn = true; }
    void setGravity(float gravity) { m_gravity = gravity; }
    // Size factors at height 0 and at the reference height (not clamped
    // beyond it). A reference height of 0 turns the scaling and the shadow
    // offset off.
    void setHeightScale(float minimumScale, float maximumScale, float referenceHeight);
    // The shadow's offset at the reference height.
    void setHeightOffset(float factor) { m_heightOffsetFactor = factor; }

    // An acceleration added to every particle of every system.
    static void setDrift(const zVec2f& drift);
    static const zVec2f& getDrift();

    void update(float dt);
    void render(zGfx2D& gfx);
    // In bounds mode 2 only the point sprites whose boxes overlap the
    // rectangle, without alignment or shadows; else render.
    void renderVisible(zGfx2D& gfx, const zRect2f& rect);

    zParticle* getFirst() const { return m_first; }
    int32_t getCapacity() const { return m_capacity; }
    int32_t getLiveCount() const { return m_capacity - (int32_t)m_free.size(); }
    const zAABB2f& getBounds() const { return m_bounds; }
    int32_t getBoundsMode() const { return m_boundsMode; }
    void setBoundsMode(int32_t mode) { m_boundsMode = mode; }
    bool isHeightOn() const { return m_heightOn; }

private:
    // Unlinks the particle (after previous, null for the first), frees its
    // vectors and pushes it on the free stack.
    void release(zParticle* particle, zParticle* previous);
    void updateParticle(zParticle& particle, float dt) const;
    void updateHeight(zParticle& particle, float dt) const;
    // The size drawn this frame: the current size with the wobble.
    static zVec2f drawnSize(const zParticle& particle);
    // Places the particle's transform under a pushed one.
    static void placeParticle(zGfx2D& gfx, const zParticle& particle, const zVec2f& position, const zVec2f& drawn);
    static void drawShape(zGfx2D& gfx, const zParticle& particle, const zVec2f& drawn);

    zParticle* m_first = nullptr;
    zParticle* m_last = nullptr;
    int32_t m_capacity;
    std::unique_ptr<zParticle[]> m_storage;
    std::vector<zParticle*> m_free; // the top is handed out next
    zAABB2f m_bounds;
    int32_t m_boundsMode = PARTICLE_BOUNDS_KEPT;
    float m_gravity = 0.0f;
    bool m_heightOn = false;
    float m_minimumScale = 1.0f;
    float m_maximumScale = 1.0f;
    float m_referenceHeight = 0.0f;
    float m_scaleRange = 0.0f;
    float m_heightOffsetFactor = 0.0f;
};
