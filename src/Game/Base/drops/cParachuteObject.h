#pragma once
// Anything that floats down under a parachute (a supply canister, a
// paratrooper): a height object whose canopy opens at canopyHeight, which
// then slows its fall to a fifth, and folds once it has landed. Parachute
// objects take their sort layers from gParachuteDrawOrder, so that later
// ones draw below earlier ones; the counter starts again at 4 when the
// first of them in the layer folds its canopy. Subclasses supply the
// object's own look and what happens once the canopy has folded.

#include "Game/Base/objects/cDepthObject.h"

class zGlaAnimRenderable;

extern int32_t gParachuteDrawOrder;

class cParachuteObject : public cDepthObject {
    Z_DECLARE_CLASS(cParachuteObject)
public:
    static constexpr int32_t FIRST_DRAW_ORDER = 4;
    static constexpr float CANOPY_HEIGHT = 40.0f;
    static constexpr float CANOPY_SPEED = 0.5f;
    // Gravity and vertical speed are multiplied by this once the canopy is open.
    static constexpr float CANOPY_BRAKE = 0.2f;
    static constexpr int32_t CANOPY_SHADOW_SORT_LAYER = 6;
    static const char16_t* const PARACHUTE_SCENE;
    static const char16_t* const PARATROOPER_SCENE;

    explicit cParachuteObject(bool isParatrooper);

    void onLanded() override;
    // The canopy has folded after the landing.
    virtual void onCanopyFolded() = 0;

    void onWorldInitialiseParachute(zEventWorldInitialise* event);
    void onUpdateParachute(zEventUpdate* event);

    bool isCanopyOpen() const { return m_canopyOpen; }
    zGlaAnimRenderable* getCanopy() const { return m_canopy; }
    zGlaAnimRenderable* getCanopyShadow() const { return m_canopyShadow; }

    bool landed = false;

private:
    bool m_canopyOpen = false;
    zGlaAnimRenderable* m_canopy = nullptr;
    zGlaAnimRenderable* m_canopyShadow = nullptr;
    // One below gParachuteDrawOrder when it was made.
    int32_t m_drawOrder;
    // The canopy has been shown and set opening.
    bool m_canopyShown = false;

    float m_canopyHeight = CANOPY_HEIGHT;
    float m_canopyScaleRatio = 1.0f;
    float m_canopyBaseScale = 1.0f;
};
