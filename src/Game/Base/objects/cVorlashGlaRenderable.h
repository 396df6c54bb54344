#pragma once
// The animated GLA renderable of game objects, with a damage flash: when its
// object is damaged, the scene is drawn a second time, additively, in the
// flash colour through the level's flash effect, at an opacity that rises
// with the damage and fades out within a fifth of a second.

#include "core/math/zRGBA.h"
#include "gla/zGlaAnimRenderable.h"

class cEventBeenDamaged;
class cGlaScene;
class zShader;

class cVorlashGlaRenderable : public zGlaAnimRenderable {
    Z_DECLARE_CLASS(cVorlashGlaRenderable)
public:
    // The flash rises by damage x this x the flash scale.
    static constexpr float FLASH_PER_DAMAGE = 0.5f;
    static constexpr float MAX_FLASH_LEVEL = 1.0f;
    // While fading, the flash level falls by this per second.
    static constexpr float FLASH_FADE_PER_SECOND = 5.0f;

    // No state yet: the owner sets one.
    cVorlashGlaRenderable();
    // Shows the scene's first state.
    explicit cVorlashGlaRenderable(cGlaScene* scene);

    void render(zGfx2D* gfx) override;

    // In place of the base's handler: its work, then the fade.
    void onUpdate(zEventUpdate* event);
    void onBeenDamaged(cEventBeenDamaged* event);
    // Raises the flash for the damage, up to full.
    void addFlash(float damage);

    float flashScale = 1.0f;
    float flashLevel = 0.0f;
    // Only red, green and blue are used: the flash level gives the opacity.
    zRGBA flashColour{255, 0, 0, 0};
    bool flashFades = true;

private:
    void registerFlashHandlers();
    void drawScene(zGfx2D* gfx, bool keepBlendMode, bool useNormalMaps) const;
};
