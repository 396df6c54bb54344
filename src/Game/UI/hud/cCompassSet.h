#pragma once
// The HUD's status cluster on the scene "CompassSet" of the HUD set: the
// player tank's health as a cropped, colour-graded, pulsing bar, the lives,
// the gold and the level's intel with fading highlights, and an arrow that
// turns toward the current objective's nearest live target. The whole
// cluster is also the pause button: press and release inside its
// "active-rect" send cEventPauseGame to the owner (the HUD object). It keeps
// the player's gold, lives and intel counts as the pickup events arrive.

#include "core/math/zAABB2f.h"
#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "core/zString.h"
#include "world2D/zRenderable2.h"

#include <memory>
#include <set>

class cEventIncrementIntelCount;
class cEventIncrementLifeCount;
class cEventPickedUpCoins;
class cEventRefreshStuff;
class cGlaControllerScene;
class cGlaControllerSceneElement;
class cGlaControllerSprite;
class cGlaControllerTextBox;
class cPlayerStats;
class zEventUpdate;

// The player's gold with a comma before every group of three digits.
zString formatGold(const cPlayerStats& stats);

class cCompassSet : public zRenderable2 {
    Z_DECLARE_CLASS(cCompassSet)
public:
    static const char16_t* const SCENE;
    static const char16_t* const INTEL_ACHIEVEMENT;
    static constexpr int32_t NO_POINTER = -999;
    static constexpr int32_t MOUSE_POINTER = -1;
    static constexpr int32_t TOUCH_SLOTS = 8;
    // Intel pieces of a level; from this many on the count shows done.
    static constexpr int32_t ALL_INTEL = 5;
    // The arrow turns this share of the remaining angle each update.
    static constexpr float COMPASS_EASE = 0.1f;

    cCompassSet();
    ~cCompassSet() override;

    // The position of the named element within the cluster; (0, 0) (logged
    // once per name) when the scene lacks it.
    zVec2f elementPosition(const zString& name) const;
    // The pause button; true when it took the pointer input.
    bool handlePointer();
    // The health colour of a lost share t of the hit points (0 full, 1 none).
    static zRGBA healthColour(float lost);

    void render(zGfx2D* gfx) override;

    cGlaControllerSceneElement* arrow = nullptr;
    cGlaControllerSceneElement* arrowShadow = nullptr;
    cGlaControllerSprite* healthBar = nullptr;
    cGlaControllerSprite* livesHeart = nullptr;
    cGlaControllerTextBox* livesText = nullptr;
    cGlaControllerSprite* moneyDollar = nullptr;
    cGlaControllerTextBox* moneyText = nullptr;
    cGlaControllerSprite* intelIcon = nullptr;
    cGlaControllerSprite* intelIconFlash = nullptr;
    cGlaControllerSprite* intelCountIcon = nullptr;
    cGlaControllerSprite* intelCountIconDone = nullptr;
    cGlaControllerTextBox* intelText = nullptr;
    // "active-rect" at frame 0, in the cluster's coordinates.
    zAABB2f activeRect;
    float compassAngle = 0.0f;
    bool pressed = false;
    int32_t pointer = NO_POINTER;
    float moneyFlash = 0.0f;
    float healthPulse = 0.0f;

private:
    void onUpdate(zEventUpdate* event);
    void onIncrementIntel(cEventIncrementIntelCount* event);
    void onPickedUpCoins(cEventPickedUpCoins* event);
    void onIncrementLife(cEventIncrementLifeCount* event);
    void onRefreshStuff(cEventRefreshStuff* event);

    void findElements();
    // The tank's health, pulse, lives and compass, or the empty red bar.
    void updateHealth(float timeStep);
    void updateCompass();
    void fadeHighlights(float timeStep);
    void playButtonSounds();
    void refreshLives();
    void refreshGold();
    // Shows the sprite opaque; nothing for none.
    static void flash(cGlaControllerSprite* sprite);
    bool isInside(const zVec2f& point) const;
    void sendPause();

    template <typename Controller>
    Controller* findElement(const zString& name);
    // Logs a missing element once per name.
    void reportMissing(const zString& name) const;

    mutable std::set<zString> m_missingReported;

    float m_livesFlash = 0.0f;
    float m_intelFlash = 0.0f;

    std::unique_ptr<cGlaControllerScene> m_scenePlayer;
    bool m_wasPressed = false;
};
