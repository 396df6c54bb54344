// quarnel_bench particles N FRAMES: N live sprite particles with colour ramps
// and size keys, fountains in a 1024x768 window; each frame updates the
// system by 1/60 s, respawns the particles that died and draws them through
// zGfx2D. Vsync off; after 30 warm-up frames the next FRAMES frames are timed
// (update, respawn, drawing, GL and present).
// quarnel_bench particles-update N STEPS: the same system without a window,
// timing zParticleSystem::update alone.

#include "BenchMode.h"
#include "BenchWindow.h"

#include "core/math/zRandom.h"
#include "gfx2d/zGfx2D.h"
#include "gfx2d/zParticleSystem.h"
#include "image/zImage.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "render/zTextureCreation.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
constexpr int kSpriteSize = 16;
constexpr int kWarmUpFrames = 30;
constexpr float kStep = 1.0f / 60.0f;
constexpr uint32_t kClearColour = 0xFF201008u;
constexpr int kFountains = 8;
constexpr float kMinLifetime = 1.0f; // seconds
constexpr float kMaxLifetime = 2.0f;
constexpr float kMaxSideSpeed = 120.0f;
constexpr float kMinRiseSpeed = 250.0f;
constexpr float kMaxRiseSpeed = 450.0f;
constexpr float kGravity = 300.0f;
constexpr float kDrag = 0.3f;
constexpr float kMaxSpin = 4.0f;

using Clock = std::chrono::steady_clock;

// Fountains of sparks: the template every particle is copied from, the
// system, and the respawn that keeps it full.
class ParticleScene {
public:
    ParticleScene(int count, zSprite* sprite) : m_system(count) {
        m_template.kind = PARTICLE_SPRITE;
        m_template.sprite = sprite;
        m_template.acceleration = zVec2f(0.0f, kGravity);
        m_template.drag = kDrag;
        m_template.colourKeys = {zRGBA(255, 255, 200, 0), zRGBA(255, 220, 80, 255), zRGBA(255, 120, 20, 200),
                                 zRGBA(120, 20, 10, 0)};
        m_template.sizeKeys = {zVec2f(0.3f, 0.3f), zVec2f(1.2f, 1.0f), zVec2f(0.8f, 0.8f), zVec2f(0.2f, 0.2f)};
        respawn(true);
    }

    // Fills the free places; at the start with ages spread over the life, so
    // that deaths spread over the frames.
    void respawn(bool spreadAges = false) {
        while (zParticle* particle = m_system.spawnParticle()) {
            particle->copySettings(m_template);
            const int fountain = randomBelow(kFountains);
            particle->position = zVec2f((fountain + 0.5f) * kWindowWidth / kFountains, (float)kWindowHeight);
            particle->velocity = zVec2f(randomRange(-kMaxSideSpeed, kMaxSideSpeed),
                                        -randomRange(kMinRiseSpeed, kMaxRiseSpeed));
            particle->angularVelocity = randomRange(-kMaxSpin, kMaxSpin);
            particle->ageRate = 1.0f / randomRange(kMinLifetime, kMaxLifetime);
            if (spreadAges)
                particle->age = randomFloat(0.99f);
            particle->start(0);
        }
    }

    zParticleSystem& system() { return m_system; }

private:
    zParticleSystem m_system;
    zParticle m_template;
};

// A soft white disc, transparent outside.
std::unique_ptr<zImage> makeSparkImage() {
    std::unique_ptr<zImage> image(new zImage(kSpriteSize, kSpriteSize, RGBA_8888, 1));
    const float centre = kSpriteSize * 0.5f;
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            const float dx = (x + 0.5f - centre) / centre, dy = (y + 0.5f - centre) / centre;
            const float d = std::sqrt(dx * dx + dy * dy);
            image->setPixel(x, y, zRGBA(255, 255, 255, d >= 1.0f ? 0 : (uint8_t)(255.0f * (1.0f - d * d))));
        }
    return image;
}

int runParticles(const std::vector<const char*>& args) {
    const char* const mode = "particles";
    int count = 0, frames = 0;
    if (!parseCountAndFrames(mode, args, count, frames))
        return 2;
    BenchWindow window(mode, kWindowWidth, kWindowHeight, kClearColour);
    zRenderer* renderer = window.getRenderer();
    if (!renderer)
        return 1;
    zGfx2D batcher(renderer);
    batcher.setScreenProjection();
    zSprite* sprite = new zSprite();
    sprite->addRef();
    sprite->set(nullptr, renderer->createTexture(makeSparkImage().get(), zTextureCreation()), 0, 0, kSpriteSize,
                kSpriteSize);

    double elapsedMs = 0.0;
    {
        ParticleScene scene(count, sprite);
        Clock::time_point start;
        for (int frame = 0; frame < kWarmUpFrames + frames; ++frame) {
            if (frame == kWarmUpFrames)
                start = Clock::now();
            window.beginFrame();
            scene.system().update(kStep);
            scene.respawn();
            scene.system().render(batcher);
            batcher.flush();
            window.present();
        }
        elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    sprite->releaseRef();
    std::printf("engine-particles N=%d frames=%d ms_per_frame=%.3f\n", count, frames, elapsedMs / frames);
    return 0;
}

int runParticleUpdates(const std::vector<const char*>& args) {
    int count = 0, steps = 0;
    if (!parseCountAndFrames("particles-update", args, count, steps))
        return 2;
    // The sprite is only carried, never drawn.
    zSprite* sprite = new zSprite();
    sprite->addRef();
    std::unique_ptr<ParticleScene> scene(new ParticleScene(count, sprite));
    for (int step = 0; step < kWarmUpFrames; ++step) {
        scene->system().update(kStep);
        scene->respawn();
    }
    Clock::duration updating{};
    for (int step = 0; step < steps; ++step) {
        const Clock::time_point start = Clock::now();
        scene->system().update(kStep);
        updating += Clock::now() - start;
        scene->respawn();
    }
    scene.reset();
    sprite->releaseRef();
    const double elapsedMs = std::chrono::duration<double, std::milli>(updating).count();
    std::printf("engine-particles-update N=%d steps=%d ms_per_step=%.4f\n", count, steps, elapsedMs / steps);
    return 0;
}

const BenchModeRegistrar s_particlesMode({"particles", "N FRAMES", runParticles});
const BenchModeRegistrar s_updateMode({"particles-update", "N STEPS", runParticleUpdates});

} // namespace
