#pragma once
// The bomb the player's drop-item power drops on a chosen spot: a sprite
// (type 0 the bomb, 1 the bigger bomb) with a dark shadow, falling under the
// height simulation, shrinking as it comes down. Landing makes the player's
// bomb explosion at its type's level; the bomb goes on the next update. The
// power holds it (not falling) until it lets go.

#include "Game/Base/objects/cDepthObject.h"

class zEventWorldInitialise;
class zSprite;

class cBomb : public cDepthObject {
    Z_DECLARE_CLASS(cBomb)
public:
    static constexpr float SPRITE_SCALE = 1.0f / 64.0f;
    static constexpr int32_t SPRITE_SORT_LAYER = 2;
    static constexpr int32_t SHADOW_SORT_LAYER = 7;
    static constexpr float START_HEIGHT = 50.0f;
    static constexpr float MIN_SCALE = 0.0125f;
    static constexpr float SHADOW_FACTOR_X = 0.004f;
    static constexpr float SHADOW_FACTOR_Y = 0.0049f;
    static constexpr int32_t SOUND_PRIORITY = 10;

    explicit cBomb(int32_t type);

    void startFalling() override;
    void onLanded() override;
    void onWorldInitialiseBomb(zEventWorldInitialise* event);

    int32_t getBombType() const { return m_bombType; }

private:
    int32_t m_bombType;
};

// The look of a falling bomb: the picture at 1/64 on the sort layer and its
// dark copy as the shadow on layer 7, made the bomb's first pair.
void addBombLook(cDepthObject& bomb, zSprite* picture, int32_t spriteLayer);
// A falling bomb's world initialisation: the pair in use, the sprite
// shrinking from the minimum scale + 1/32 at the current height to the
// minimum on the ground, and the shadow's factors (also its first offset).
void initialiseBombFall(cDepthObject& bomb, float shadowFactorX, float shadowFactorY);
