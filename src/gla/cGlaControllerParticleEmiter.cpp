/*
 * Emits particles for an emitter element. applyFrame copies the element's tracks at the scene's
 * frame time into the controller's position, rotation, scale, colour and rate. updateInput turns
 * the rate plus the carried fraction into whole particles, spawned into the pool that init fetched
 * from the root scene controller. Each particle gets a random spread of size, start position and
 * direction from the element's float blocks, and its two colours are the element's colours tinted
 * by the current colour.
 */
#include "gla/cGlaControllerParticleEmiter.h"

#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "gfx2d/zParticleSystem.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaElement.h"

#include <cmath>

Z_DEFINE_CLASS(cGlaControllerParticleEmiter, cGlaControllerElement)
Z_REGISTER_CLASS(cGlaControllerParticleEmiter, nullptr);

namespace {

// Divisor that turns randomInt() into the fraction used by randomSpread. With spread 4 and
// fraction 0.25 the result is -4 + 8 x 0.25 = -2.
constexpr float kRandomMax = 32767.0f;

// Uniform in [-spread, +spread] from the engine's generator.
float randomSpread(float spread) { return -spread + 2.0f * spread * ((float)randomInt() / kRandomMax); }

// Parameters of the element's second float block.
enum SecondFloat : size_t {
    DIRECTION = 0,
    SPEED = 1,
    DAMPING = 2,
    POSITION_SPREAD = 5,
    SIZE_SPREAD = 7,
    DIRECTION_SPREAD = 8,
};
// And of the first.
enum FirstFloat : size_t {
    START_SIZE = 0,
    END_SIZE = 1,
};

} // namespace

cGlaControllerParticleEmiter::cGlaControllerParticleEmiter(cGlaController* parent,
                                                           cGlaElementParticleEmiter* element)
    : cGlaControllerElement(parent, element) {
    // Applies frame zero at construction, so the fields hold the element's first values before the
    // scene plays.
    applyFrame(cGlaFrameTime());
}

void cGlaControllerParticleEmiter::applyFrame(const cGlaFrameTime& time) {
    const auto& e = static_cast<const cGlaElementParticleEmiter&>(*getElement());
    const int32_t f = time.frame;
    const float r = time.fraction;
    visible = e.visibility.valueAt(f);
    const zVec2f position = e.position.valueAt(f, r);
    positionX = position.x;
    positionY = position.y;
    rotation = e.rotation.valueAt(f, r) * kGlaDegreesToRadians;
    const zVec2f scale = e.scaleTrack.valueAt(f, r);
    scaleX = scale.x;
    scaleY = scale.y;
    colour = e.colour.valueAt(f, r);
    rate = e.emission.valueAt(f, r);
}

void cGlaControllerParticleEmiter::init() {
    cGlaController* root = findRoot();
    cGlaControllerScene* scene = zDynamicCast<cGlaControllerScene>(root);
    // Without a root scene controller the pool stays null. updateInput then finds no room and
    // emits nothing, and that is what keeps emitOne from reaching a null pool.
    m_pool = scene ? scene->getParticlePool(true) : nullptr;
}

void cGlaControllerParticleEmiter::updateInput() {
    if (!visible) {
        // A hidden emitter drops its carried fraction, so it starts again from zero when shown.
        accumulator = 0.0f;
        return;
    }
    const float available = rate + accumulator;
    // A zero or negative total is kept as the carry, so a negative rate eats into later turns.
    if (!(available > 0.0f)) {
        accumulator = available;
        return;
    }
    // At most the pool's room each turn: a rate from the file may be huge.
    const float room = m_pool ? (float)m_pool->getCapacity() : 0.0f;
    // Example: rate 2.5 with carry 0.7 gives 3.2, so 3 particles (fewer if the pool's capacity is
    // smaller) and a carry of 0.2. The carry keeps only the fraction even when room cuts the
    // count.
    const int32_t count = (int32_t)std::fmin(std::trunc(available), room);
    accumulator = available - std::trunc(available);
    const auto& e = static_cast<const cGlaElementParticleEmiter&>(*getElement());
    for (int32_t i = 0; i < count; ++i)
        emitOne(e);
}

void cGlaControllerParticleEmiter::emitOne(const cGlaElementParticleEmiter& e) {
    zParticle* particle = m_pool->spawnParticle();
    // When no particle is spawned this one is skipped, and the count already taken off the total
    // is not carried back.
    if (!particle)
        return;
    particle->sprite = e.sprites.empty() ? nullptr : e.sprites.front();
    particle->startColour = zRGBA::modulate(e.colourA, colour);
    particle->endColour = zRGBA::modulate(e.colourB, colour);
    particle->blendMode = (int32_t)e.parameterWord;
    const float sizeVariation = randomSpread(e.g[SIZE_SPREAD]);
    const float startSize = e.f[START_SIZE] + sizeVariation;
    particle->startSize = zVec2f(startSize, startSize);
    particle->endSize = zVec2f(e.f[END_SIZE], e.f[END_SIZE]);
    const float offsetX = randomSpread(e.g[POSITION_SPREAD]);
    const float offsetY = randomSpread(e.g[POSITION_SPREAD]);
    particle->position = zVec2f(positionX + offsetX, positionY + offsetY);
    // At angle 0 sin and -cos give velocity (0, -speed), and a quarter turn gives (speed, 0). The
    // controller's rotation, in radians, adds to the element's direction before the random spread.
    const float angle = e.g[DIRECTION] + rotation + randomSpread(e.g[DIRECTION_SPREAD]);
    const float speed = e.g[SPEED];
    particle->velocity = zVec2f(speed * std::sin(angle), -speed * std::cos(angle));
    particle->drag = e.g[DAMPING];
    particle->start(0);
}
