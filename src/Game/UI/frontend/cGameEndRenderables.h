#pragma once
// The two scene players of the game-complete sequence. The background plays
// "ForeGround": its picture layers take the scales the sequence tweens, the
// sixteen logo letters their scale and rotation, the two spotlights their
// angles and a shared alpha, and every piece its draw layer. The figure
// plays "PeanutOn" and says when its animation has ended. Each is a
// component of the game-complete screen; elements missing from the scene are
// logged once and left out.

#include "gla/zGlaAnimRenderable.h"

#include <array>
#include <cstdint>

class cGlaControllerElement;
class cGlaControllerScene;

class cBGGlaAnimRenderable : public zGlaAnimRenderable {
    Z_DECLARE_CLASS(cBGGlaAnimRenderable)
public:
    static constexpr size_t LETTER_COUNT = 16;
    static constexpr float START_SCALE = 3.0f;
    // Draw layers: a smaller number is drawn in front.
    enum DrawLayer : int32_t {
        LAYER_LOGO = 0,
        LAYER_FOREGROUND_1 = 5,
        LAYER_FOREGROUND_2 = 10,
        LAYER_FORE = 15,
        LAYER_BACK = 26,
        LAYER_SPOTLIGHTS = 30,
        LAYER_SKY = 35,
    };

    struct Letter {
        float scale = 0.0f;
        float rotation = 0.0f;
        cGlaControllerElement* element = nullptr; // not owned
    };

    explicit cBGGlaAnimRenderable(cGlaSceneState* state);

    float backScale = START_SCALE;
    float midScale = START_SCALE;
    float foreScale = START_SCALE;
    float skyScale = START_SCALE;
    float leftSpotlightAngle = 0.0f;
    float rightSpotlightAngle = 0.0f;
    float spotlightAlpha = 0.0f;
    std::array<Letter, LETTER_COUNT> letters;

    cGlaControllerElement* layer3 = nullptr;

private:
    void onSceneUpdate(zEventUpdate* event);
    // Writes the sequence's values into the controllers.
    void apply();

    zVec2f m_layerOffset3;
    zVec2f m_layerOffset2;
    zVec2f m_layerOffset1;
    cGlaControllerElement* m_sky = nullptr;
    cGlaControllerElement* m_fore = nullptr;
    cGlaControllerElement* m_layer2 = nullptr;
    cGlaControllerElement* m_layer1 = nullptr;
    cGlaControllerElement* m_logo = nullptr;
    cGlaControllerElement* m_leftSpotlight = nullptr;
    cGlaControllerElement* m_rightSpotlight = nullptr;

    cGlaControllerElement* m_back = nullptr;
};

class cPeanutGlaAnimRenderable : public zGlaAnimRenderable {
    Z_DECLARE_CLASS(cPeanutGlaAnimRenderable)
public:
    enum DrawLayer : int32_t { LAYER_PEANUT = 20, LAYER_GLOW = 25 };

    explicit cPeanutGlaAnimRenderable(cGlaSceneState* state);

    bool finished = false;

private:
    void onSceneUpdate(zEventUpdate* event);

    cGlaControllerElement* m_peanutElement = nullptr;
    cGlaControllerElement* m_glowElement = nullptr;
};
