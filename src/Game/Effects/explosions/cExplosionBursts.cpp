/*
 * Provides the particle bursts that explosions share, each spawning into a caller's particle
 * system. The public helpers fetch level sprites, falling back to null or an empty list when
 * resources are missing, and build fireballs, glows, ground blasts, ring streaks, dust, debris,
 * smoke, flame streaks and spark showers. Every spawner stops quietly as soon as the system
 * refuses a particle. Several private helpers return a configured but unstarted particle, which
 * the caller must size or place and then start. throwTracers is the one helper that adds whole
 * objects to the explosion's layer instead.
 */
#include "Game/Effects/explosions/cExplosionBursts.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/settings/cWorldScale.h"
#include "Game/Effects/cEffectQuality.h"
#include "Game/Effects/explosions/cExplosionTracer.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>

namespace explosionburst {

namespace {
const zRGBA kWhite(255, 255, 255, 255);
const zRGBA kClearWhite(255, 255, 255, 0);

// Speed along an angle measured clockwise from screen up.
zVec2f along(float theta, float speed) { return zVec2f(std::sin(theta), -std::cos(theta)) * speed; }

float randomAngle() { return randomFloat(Z_TWO_PI); }

// A point of the box [-x, x] x [-y, y]; x drawn first.
zVec2f randomInBox(float x, float y) {
    // The draw order fixes which random value goes to which axis.
    const float px = randomRange(-x, x);
    const float py = randomRange(-y, y);
    return zVec2f(px, py);
}

void setFade(zParticle& particle, const zRGBA& colour, uint8_t alpha) {
    particle.startColour = zRGBA(colour.r, colour.g, colour.b, alpha);
    particle.endColour = zRGBA(colour.r, colour.g, colour.b, 0);
}

void setSize(zParticle& particle, const zVec2f& start, const zVec2f& end) {
    particle.startSize = start;
    particle.endSize = end;
}

// A copy of the particle behind it: drifting down-right, black, alpha blended.
void shadowTwin(zParticleSystem& system, const zParticle& original, uint8_t alpha, int32_t layer) {
    zParticle* shadow = system.spawnParticle();
    if (!shadow)
        return;
    // The twin copies the original's settings after the original is started, so it shares its
    // position, size and lifetime. It then drifts (0.5, 0.5) faster with no drag.
    shadow->copySettings(original);
    shadow->velocity += zVec2f(0.5f, 0.5f);
    shadow->drag = 0.0f;
    setFade(*shadow, zRGBA(0, 0, 0), alpha);
    shadow->blendMode = BLEND_MODE_ALPHA;
    shadow->layer = layer;
    shadow->start(0);
}

// Fields are filled by position in the table below, so their order must match every initialiser
// there.
struct GroundBlastLook {
    bool dustRing;
    uint8_t ringAlpha;
    zRGBA ringColour;
    int32_t ringBlend;
    // Ring sizes as multiples of g (width, height).
    zVec2f ringStart, ringEnd;
    float ringSpeed;
    int32_t ringLayer;
    uint8_t shadowAlpha;
    int32_t shadowLayer;
    float sparkGrowth;
    int32_t sparkLayer;
    float flash;
    float tongueStart, tongueEnd;
    int32_t flameLayer;
};

const GroundBlastLook& lookOf(GroundBlast variant) {
    // Entries are indexed by the variant's value in the order mine, plane bomb, artillery, player
    // bomb. Only artillery uses the dust sprite, and its ring starts at zero size.
    static const GroundBlastLook looks[] = {
        // mine
        {false, 128, zRGBA(255, 255, 255), BLEND_MODE_ALPHA, zVec2f(1.5f, 0.75f), zVec2f(1.5f, 0.75f), 1.0f, 20, 128,
         54, 4.0f, 19, 3.0f, 2.0f, 8.0f, 57},
        // plane bomb
        {false, 64, zRGBA(255, 255, 255), BLEND_MODE_ALPHA, zVec2f(1.5f, 0.75f), zVec2f(1.5f, 0.75f), 1.0f, 20, 64,
         54, 4.0f, 19, 3.0f, 2.0f, 8.0f, 57},
        // artillery
        {true, 128, zRGBA(255, 255, 255), BLEND_MODE_ALPHA, zVec2f(0.0f, 0.0f), zVec2f(1.5f, 0.75f), 1.0f, 20, 128,
         54, 4.0f, 19, 2.5f, 1.0f, 4.0f, 57},
        // player bomb
        {false, 128, zRGBA(255, 0, 0), BLEND_MODE_ADDITIVE, zVec2f(0.3f, 0.075f), zVec2f(1.2f, 0.3f), 0.9f, 10, 128,
         11, 3.0f, 9, 3.0f, 2.0f, 8.0f, 10},
    };
    return looks[(int)variant];
}

constexpr int32_t kRingPuffs = 10;
constexpr int32_t kBlastSparks = 15;
constexpr float kSparkSpread = 0.3f;
constexpr float kSparkLife = 0.5f;
constexpr float kSizeGrowthDrag = 0.99f;
constexpr float kSparkSpin = 1.5f;
constexpr int32_t kFlameTongues = 7;
constexpr float kTongueWidth = 0.2f;
constexpr float kTongueLife = 0.3f;

void ringPuffs(zParticleSystem& system, const GroundBlastLook& look, float g) {
    zSprite* sprite = look.dustRing ? dustSprite() : ringSprite();
    for (int32_t k = 0; k < kRingPuffs; ++k) {
        zParticle* puff = system.spawnParticle();
        if (!puff)
            return;
        // The ten puffs sit 36° apart. Each also gets a shadow twin, so one ring uses up to 20
        // particles.
        const float theta = (float)k * Z_TWO_PI / (float)kRingPuffs;
        puff->sprite = sprite;
        puff->ageRate = 1.0f;
        puff->rotation = theta;
        // With an outer radius of 5, g is 3.5. A ring speed of 1 moves the mine's puffs at 3.5
        // units/s, and each is 5.25 × 2.625 in size.
        puff->velocity = along(theta, look.ringSpeed * g);
        setSize(*puff, look.ringStart * g, look.ringEnd * g);
        setFade(*puff, look.ringColour, look.ringAlpha);
        puff->blendMode = look.ringBlend;
        puff->layer = look.ringLayer;
        puff->start(0);
        shadowTwin(system, *puff, look.shadowAlpha, look.shadowLayer);
    }
}

void blastSparks(zParticleSystem& system, const GroundBlastLook& look, float g) {
    for (int32_t j = 0; j < kBlastSparks; ++j) {
        zParticle* spark = system.spawnParticle();
        if (!spark)
            return;
        spark->sprite = randomElement(sparkSprites());
        // Sparks start within ±0.3g on each axis, which is ±1.05 for g = 3.5.
        spark->position = randomInBox(kSparkSpread * g, kSparkSpread * g);
        spark->ageRate = 1.0f / kSparkLife;
        spark->sizeVelocity = zVec2f(look.sparkGrowth * g, look.sparkGrowth * g);
        spark->sizeDrag = kSizeGrowthDrag;
        // The delay is the spark's index, so later sparks start progressively later.
        spark->delay = j;
        spark->blendMode = BLEND_MODE_ADDITIVE;
        spark->rotation = randomAngle();
        spark->angularVelocity = randomFloat(kSparkSpin);
        setFade(*spark, kWhite, kOpaque);
        spark->layer = look.sparkLayer;
        spark->start(PARTICLE_SIZE_BY_VELOCITY);
    }
}

// An additive orange flame of a random flame sprite, turned at random.
zParticle* orangeFlame(zParticleSystem& system, float lifetime, int32_t layer) {
    // The flame is returned unstarted, and the caller must set its size and call start.
    zParticle* flame = system.spawnParticle();
    if (!flame)
        return nullptr;
    flame->sprite = randomElement(flameSprites());
    flame->rotation = randomAngle();
    flame->ageRate = 1.0f / lifetime;
    setFade(*flame, kOrange, kOpaque);
    flame->blendMode = BLEND_MODE_ADDITIVE;
    flame->layer = layer;
    return flame;
}

bool hasFrames(const cSpriteList& strip) {
    // A strip that is empty or holds only null frames is treated as having no frames, so no
    // fireball is spawned.
    return std::any_of(strip.begin(), strip.end(), [](zSprite* frame) { return frame != nullptr; });
}

const cSpriteList kNoSprites;

} // namespace

const cSpriteList& fireballStrip(int32_t index) {
    // An out-of-range index or missing resources return the shared empty list, which fireball then
    // skips.
    if (!gLevelResources || index < 0 || index >= (int32_t)cLevelResources::kBigExplosionRuns)
        return kNoSprites;
    return gLevelResources->bigExplosionSprites[(uint32_t)index];
}

const cSpriteList& flameSprites() { return gLevelResources ? gLevelResources->flameSprites : kNoSprites; }
const cSpriteList& sparkSprites() { return gLevelResources ? gLevelResources->flameTrailSprites : kNoSprites; }
const cSpriteList& cloudSprites() { return gLevelResources ? gLevelResources->incendiaryCloudSprites : kNoSprites; }

zSprite* ringSprite() {
    if (!gLevelResources || gLevelResources->incendiaryCurve2Sprites.empty())
        return nullptr;
    return gLevelResources->incendiaryCurve2Sprites.front();
}

zSprite* dustSprite() { return gLevelResources ? gLevelResources->dustCloudSprite : nullptr; }
zSprite* whiteDiscSprite() { return gLevelResources ? gLevelResources->whiteDiscSprite : nullptr; }

zSprite* fireTrailSprite() {
    if (!gLevelResources || gLevelResources->fireTrailSprites.empty())
        return nullptr;
    return gLevelResources->fireTrailSprites.front();
}

void fireball(zParticleSystem& system, const cSpriteList& strip, float size) {
    if (!hasFrames(strip))
        return;
    zParticle* ball = system.spawnParticle();
    if (!ball)
        return;
    ball->frames = &strip;
    // The lifetime equals the frame count divided by kFireballFramesPerSecond, so the strip plays
    // through once at that rate.
    ball->ageRate = kFireballFramesPerSecond / (float)strip.size();
    setSize(*ball, zVec2f(size, size), zVec2f(size, size));
    ball->rotation = randomAngle();
    ball->startColour = kWhite;
    ball->endColour = kWhite;
    ball->blendMode = BLEND_MODE_ALPHA;
    ball->layer = kFireballLayer;
    ball->start(0);
}

void glow(zParticleSystem& system, zSprite* sprite, float size, float lifetime, uint8_t alpha, int32_t layer) {
    zParticle* light = system.spawnParticle();
    if (!light)
        return;
    light->sprite = sprite;
    setSize(*light, zVec2f(size, size), zVec2f(size, size));
    light->rotation = randomAngle();
    setFade(*light, kOrange, alpha);
    light->ageRate = 1.0f / lifetime;
    light->blendMode = BLEND_MODE_ADDITIVE;
    light->layer = layer;
    light->start(0);
}

void groundBlast(zParticleSystem& system, GroundBlast variant, float outerRadius) {
    const GroundBlastLook& look = lookOf(variant);
    // For example, an outer radius of 5 gives g = 3.5. Every size and speed in the look is
    // multiplied by g.
    const float g = 0.7f * outerRadius;
    ringPuffs(system, look, g);
    blastSparks(system, look, g);
    // The flash lasts one second and is look.flash × g across, which is 10.5 for a mine at g =
    // 3.5.
    if (zParticle* flash = orangeFlame(system, 1.0f, look.flameLayer)) {
        setSize(*flash, zVec2f(look.flash * g, look.flash * g), zVec2f(look.flash * g, look.flash * g));
        flash->start(0);
    }
    for (int32_t i = 0; i < kFlameTongues; ++i) {
        zParticle* tongue = orangeFlame(system, kTongueLife, look.flameLayer);
        if (!tongue)
            return;
        // Tongues are 0.2g wide and grow from tongueStart × g to tongueEnd × g. For a mine that is
        // 2g to 8g over 0.3 s.
        setSize(*tongue, zVec2f(kTongueWidth * g, look.tongueStart * g), zVec2f(kTongueWidth * g, look.tongueEnd * g));
        tongue->start(0);
    }
}

void ringStreaks(zParticleSystem& system) {
    constexpr int32_t kStreaks = 12;
    constexpr float kSpeed = 8.0f;
    for (int32_t i = 0; i < kStreaks; ++i) {
        zParticle* streak = system.spawnParticle();
        if (!streak)
            return;
        // The twelve streaks are 30° apart and live 0.5 s at 8 units/s.
        const float theta = (float)i * Z_TWO_PI / (float)kStreaks;
        streak->sprite = ringSprite();
        streak->ageRate = 2.0f;
        setFade(*streak, zRGBA(255, 0, 0), kOpaque);
        streak->blendMode = BLEND_MODE_ADDITIVE;
        setSize(*streak, zVec2f(3.0f, 1.0f), zVec2f(3.0f, 1.0f));
        streak->layer = 27;
        streak->rotation = theta;
        streak->velocity = along(theta, kSpeed);
        streak->start(0);
    }
}

namespace {

// One puff per given area of the box, at least one, at most the cap.
int32_t cloudPuffCount(const zVec2f& size, float areaPerPuff, int32_t mostPuffs) {
    // The division truncates, so an area below areaPerPuff gives 0, which the clamp raises to 1.
    // For example, a 2 × 1 box at 0.15 per puff gives 13 before halvedWhenReduced.
    return std::clamp(halvedWhenReduced((int32_t)(size.x * size.y / areaPerPuff)), 1, mostPuffs);
}

// A cloud puff fading to half opacity at a random turn; none when the system is full.
zParticle* spawnCloudPuff(zParticleSystem& system, float startSize, float endSize, int32_t layer) {
    // The puff is returned unstarted, so the caller places it before calling start.
    zParticle* puff = system.spawnParticle();
    if (!puff)
        return nullptr;
    puff->sprite = randomElement(cloudSprites());
    puff->ageRate = 1.0f;
    setFade(*puff, kWhite, kHalfAlpha);
    puff->blendMode = BLEND_MODE_ALPHA;
    setSize(*puff, zVec2f(startSize, startSize), zVec2f(endSize, endSize));
    puff->layer = layer;
    puff->rotation = randomAngle();
    return puff;
}

} // namespace

void dustCloud(zParticleSystem& system, const zVec2f& spread) {
    constexpr float kAreaPerPuff = 0.15f;
    constexpr int32_t kMostPuffs = 40;
    const int32_t count = cloudPuffCount(spread, kAreaPerPuff, kMostPuffs);
    for (int32_t i = 0; i < count; ++i) {
        zParticle* puff = spawnCloudPuff(system, 2.25f, 3.0f, 20);
        if (!puff)
            return;
        puff->position = randomInBox(spread.x, spread.y);
        // Velocity proportional to the offset makes the cloud spread outward, with far puffs
        // moving fastest.
        puff->velocity = puff->position * 0.25f;
        puff->start(0);
        // The twin is spawned after the puff starts, so it copies the puff's final position.
        shadowTwin(system, *puff, kHalfAlpha, 21);
    }
}

void debrisScatter(zParticleSystem& system, const cSpriteList& pieces, const zVec2f& spread, bool circular) {
    constexpr int32_t kPieces = 54;
    constexpr int32_t kReducedPieces = 24;
    // These height and gravity settings apply to the whole system, not just the pieces spawned
    // here.
    system.enableHeight();
    system.setGravity(10.0f);
    system.setHeightScale(1.0f, 4.0f, 8.0f);
    system.setHeightOffset(4.0f);
    const int32_t count = effectsReduced() ? kReducedPieces : kPieces;
    for (int32_t i = 0; i < count; ++i) {
        zParticle* piece = system.spawnParticle();
        if (!piece)
            return;
        piece->sprite = randomElement(pieces);
        // The same r sets both lifetime (0.5 to 1.5 s) and upward speed (4 to 5), so longer-lived
        // pieces are thrown higher.
        const float r = randomUnit();
        piece->ageRate = 1.0f / (r + 0.5f);
        piece->colourKeys = {kWhite, kWhite, kClearWhite};
        piece->blendMode = BLEND_MODE_ALPHA;
        setSize(*piece, zVec2f(WORLD_UNITS_PER_PIXEL, WORLD_UNITS_PER_PIXEL), zVec2f(WORLD_UNITS_PER_PIXEL, WORLD_UNITS_PER_PIXEL));
        piece->kind = PARTICLE_SPRITE;
        piece->layer = 20;
        piece->shadowLayer = 21;
        piece->rotation = randomAngle();
        piece->angularVelocity = randomFloat(2.0f * Z_TWO_PI);
        piece->angularDrag = 2.0f;
        if (circular) {
            const float r2 = randomUnit();
            // One fraction scales both axes before a random turn, so pieces fall within the
            // spread's extent around the centre rather than its box.
            zVec2f offset(spread.x * r2, spread.y * r2);
            offset.rotate(randomAngle());
            piece->position = offset;
        } else {
            piece->position = randomInBox(spread.x, spread.y);
        }
        // The outward speed is 13 times the offset. A drag of 6 slows the pieces quickly.
        piece->velocity = piece->position * 13.0f;
        piece->drag = 6.0f;
        piece->verticalVelocity = r + 4.0f;
        piece->start(0);
    }
}

void smokeCloud(zParticleSystem& system, const zRigidBody2& body, const zVec2f& boundsSize) {
    constexpr float kAreaPerPuff = 5.0f;
    constexpr int32_t kMostPuffs = 64;
    // For example, 6 × 4 bounds give 24 / 5, which truncates to 4 puffs before halvedWhenReduced.
    const int32_t count = cloudPuffCount(boundsSize, kAreaPerPuff, kMostPuffs);
    for (int32_t i = 0; i < count; ++i) {
        zParticle* puff = spawnCloudPuff(system, 3.75f, 5.0f, 27);
        if (!puff)
            return;
        // Puffs start at random points of the body, as returned by getRandomPoint, and drift
        // outward in proportion to those positions.
        puff->position = body.getRandomPoint();
        puff->velocity = puff->position * 0.15f;
        puff->start(0);
    }
}

void flameStreaks(zParticleSystem& system, float visualSize) {
    const float v = visualSize;
    // The count truncates the visual size, so a size below 1 gives no streaks.
    const int32_t count = (int32_t)v;
    for (int32_t i = 0; i < count; ++i) {
        zParticle* streak = system.spawnParticle();
        if (!streak)
            return;
        streak->sprite = randomElement(flameSprites());
        const float theta = randomAngle();
        streak->rotation = theta;
        setSize(*streak, zVec2f(0.05f * v, 0.5f * v), zVec2f(0.05f * v, 2.0f * v));
        // The velocity is the negative of along(theta), so each streak moves opposite to the
        // direction that helper gives for its turn.
        streak->velocity = zVec2f(-std::sin(theta), std::cos(theta)) * (0.6f * v);
        streak->ageRate = 1.0f / 0.4f;
        setFade(*streak, kOrange, kOpaque);
        streak->blendMode = BLEND_MODE_ADDITIVE;
        streak->layer = 57;
        streak->start(0);
    }
}

void sparkShower(zParticleSystem& system, float visualSize) {
    constexpr float kMostSparks = 15.0f;
    const float v = visualSize;
    // The count is min(15v, 15), truncated. For example, v = 0.5 gives 7, and any v ≥ 1 gives 15,
    // before halvedWhenReduced.
    const int32_t count = halvedWhenReduced((int32_t)std::min(kMostSparks * v, kMostSparks));
    for (int32_t i = 0; i < count; ++i) {
        zParticle* spark = system.spawnParticle();
        if (!spark)
            return;
        spark->sprite = randomElement(sparkSprites());
        spark->position = randomInBox(1.5f * v, 1.5f * v);
        spark->ageRate = 1.0f / kSparkLife;
        setSize(*spark, zVec2f(v, v), zVec2f(v, v));
        spark->sizeVelocity = zVec2f(15.0f * v, 15.0f * v);
        spark->sizeDrag = kSizeGrowthDrag;
        spark->delay = i;
        spark->blendMode = BLEND_MODE_ADDITIVE;
        spark->angularVelocity = randomFloat(kSparkSpin);
        spark->rotation = randomAngle();
        setFade(*spark, kWhite, kOpaque);
        spark->layer = 0;
        spark->start(PARTICLE_SIZE_BY_VELOCITY);
    }
}

void throwTracers(zWorld2Obj& explosion, int32_t count) {
    zWorld2Layer* layer = explosion.getLayer();
    // Tracers need a layer to join, so without one none are thrown.
    if (!layer)
        return;
    for (int32_t i = 0; i < count; ++i) {
        const float theta = randomAngle();
        // The direction is a unit vector from cos and sin, measured from the x axis, unlike along
        // above.
        auto* tracer = new cExplosionTracer(zVec2f(std::cos(theta), std::sin(theta)));
        tracer->setPosition(explosion.getPosition());
        layer->addObject(tracer);
    }
}

} // namespace explosionburst
