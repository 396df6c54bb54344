#pragma once
// The particle bursts that explosions spawn once, when they start, into
// their own particle system. Positions are relative to the explosion; every
// burst stops quietly when the system is full. The explosion kinds choose
// which bursts to show and at which size.

#include "Game/Base/resources/cResourceLoader.h"
#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"

#include <cstdint>

class zParticleSystem;
class zRigidBody2;
class zWorld2Obj;

namespace explosionburst {

// Orange, the colour of flashes, glows and flame tongues.
const zRGBA kOrange(255, 64, 0);
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kHalfAlpha = 128;
// A fireball plays its strip at this many frames per second.
constexpr float kFireballFramesPerSecond = 60.0f;
constexpr int32_t kFireballLayer = 26;

enum class GroundBlast { MINE, PLANE_BOMB, ARTILLERY, PLAYER_BOMB };

// The level's three fireball strips, the flame, spark and cloud lists and
// the single ring, dust, white-disc and fire-trail sprites; empty or none
// without level resources.
const cSpriteList& fireballStrip(int32_t index);
const cSpriteList& flameSprites();
const cSpriteList& sparkSprites();
const cSpriteList& cloudSprites();
zSprite* ringSprite();
zSprite* dustSprite();
zSprite* whiteDiscSprite();
zSprite* fireTrailSprite();

// One particle playing the strip once, (size, size). A strip without any
// frame makes nothing.
void fireball(zParticleSystem& system, const cSpriteList& strip, float size);
// One additive orange particle fading from the alpha to 0.
void glow(zParticleSystem& system, zSprite* sprite, float size, float lifetime, uint8_t alpha, int32_t layer);
// Ten ring puffs with their shadows, fifteen sparks, a flash and seven
// flame tongues, scaled by 0.7 x the outer radius.
void groundBlast(zParticleSystem& system, GroundBlast variant, float outerRadius);
// Twelve red streaks flying out evenly.
void ringStreaks(zParticleSystem& system);
// Cloud puffs with shadows over the spread, one per 0.15 square units (1 to 40).
void dustCloud(zParticleSystem& system, const zVec2f& spread);
// Pieces thrown up and out over the spread; turns on the system's height.
void debrisScatter(zParticleSystem& system, const cSpriteList& pieces, const zVec2f& spread, bool circular);
// Cloud puffs at random points of the body's shapes, one per 5 square units
// of the bounds size (1 to 64).
void smokeCloud(zParticleSystem& system, const zRigidBody2& body, const zVec2f& boundsSize);
// trunc(size) flame streaks flying along their own length.
void flameStreaks(zParticleSystem& system, float visualSize);
// Up to 15 growing sparks, one more per update.
void sparkShower(zParticleSystem& system, float visualSize);
// Tracers in random directions from the explosion's position, in its layer.
void throwTracers(zWorld2Obj& explosion, int32_t count);

} // namespace explosionburst
