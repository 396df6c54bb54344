/*
 * Builds a falling bomb from level resources and hands it to cDepthObject's height simulation. The
 * constructor adds the picture and shadow and sets the start height, downward speed and minimum
 * scale. World initialisation plays the drop sound and derives the shrink rate and shadow offsets
 * from the height set by then. startFalling lets the simulation move it, and onLanded replaces it
 * with an explosion of the same type.
 */
#include "Game/Effects/projectiles/cBomb.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/explosions/cGroundBlastExplosions.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cBomb, cDepthObject)
Z_REGISTER_CLASS(cBomb, nullptr);

namespace {

constexpr int32_t kBiggerBomb = 1;
const zRGBA kShadowColour(0, 0, 0, 128);
// The sprite shrinks from MIN_SCALE + 1/32 at the start height to MIN_SCALE on the ground.
constexpr float kStartScaleGain = 1.0f / 32.0f;

// Type 1 picks the bigger bomb and every other type the ordinary one; with no level resources the
// picture is null.
zSprite* bombSprite(int32_t type) {
    if (!gLevelResources)
        return nullptr;
    return type == kBiggerBomb ? gLevelResources->biggerBombSprite : gLevelResources->bombSprite;
}

zSound* bombDropSound() { return gLevelResources ? randomElement(gLevelResources->planeBombSounds) : nullptr; }

} // namespace

void addBombLook(cDepthObject& bomb, zSprite* picture, int32_t spriteLayer) {
    auto* look = new zRenderableSprite(picture);
    // Only the picture is scaled here; the shadow's scale is set from baseScale when the fall is
    // initialised.
    look->setScale(cBomb::SPRITE_SCALE);
    look->setSortLayer(spriteLayer);
    auto* dark = new zRenderableSprite(picture);
    dark->setColour(kShadowColour);
    dark->setSortLayer(cBomb::SHADOW_SORT_LAYER);
    bomb.addComponent(look);
    bomb.addComponent(dark);
    bomb.sprite = look;
    bomb.shadow = dark;
}

void initialiseBombFall(cDepthObject& bomb, float shadowFactorX, float shadowFactorY) {
    // Without a first picture the bomb draws with its second pair, so the shadow fetched next
    // comes from that pair.
    if (!bomb.sprite)
        bomb.useSecondPair = true;
    zRenderable2* pairShadow = bomb.activeShadow();
    if (pairShadow)
        pairShadow->setScale(bomb.baseScale);
    // The gain per squared height makes the extra scale 1/32 at the current height: at 50 units,
    // (1/32) / 2500 = 0.0000125. A bomb already at height 0 gets 0 instead of a division by zero.
    bomb.scalePerHeightSq = bomb.height != 0.0f ? kStartScaleGain / (bomb.height * bomb.height) : 0.0f;
    bomb.shadowFactorX = shadowFactorX;
    bomb.shadowFactorY = shadowFactorY;
    if (pairShadow) {
        // The offset is written, and the shadow marked changed, only when it differs from the new
        // factors.
        if (pairShadow->getOffset() != zVec2f(shadowFactorX, shadowFactorY)) {
            pairShadow->setOffset(shadowFactorX, shadowFactorY);
            pairShadow->markChanged();
        }
        pairShadow->setScale(bomb.baseScale);
    }
}

cBomb::cBomb(int32_t type) : m_bombType(type) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cBomb, zEventWorldInitialise>(this, &cBomb::onWorldInitialiseBomb)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cDepthObject, zEventUpdate>(this, &cDepthObject::onUpdate)));
    addBombLook(*this, bombSprite(type), SPRITE_SORT_LAYER);
    height = START_HEIGHT;
    // Negative so the height falls, at the drop speed from the shared weapon stats.
    verticalSpeed = -gWeaponStats.bomb_drop_speed;
    groundHeight = 0.0f;
    baseScale = MIN_SCALE;
}

void cBomb::onWorldInitialiseBomb(zEventWorldInitialise*) {
    if (zSound* sound = bombDropSound())
        spawnSoundObject(sound, SOUND_PRIORITY, 1.0f, 1.0f, true);
    initialiseBombFall(*this, SHADOW_FACTOR_X, SHADOW_FACTOR_Y);
}

void cBomb::startFalling() {
    falling = true;
    if (zSound* sound = bombDropSound())
        playSound(sound, SOUND_PRIORITY, 1.0f, 1.0f, true);
}

void cBomb::onLanded() {
    // Expiry is requested before the layer check, so a bomb with no layer still goes, only without
    // an explosion.
    expireRequested = true;
    zWorld2Layer* layer = getLayer();
    if (!layer)
        return;
    auto* explosion = new cExplosionBomb(m_bombType);
    explosion->setPosition(getPosition());
    layer->addObject(explosion);
}
