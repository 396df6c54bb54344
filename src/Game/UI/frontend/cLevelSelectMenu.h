#pragma once
// The level select (front-end screen 2) on the scene "levelSelectNew": the
// levels of the level information file as a strip of map thumbnails that
// scrolls by drag, arrow keys, scroll buttons or pad and shrinks away from
// its centre; locked levels show a lock. For the selected level it shows the
// title, description and best results; its buttons choose the difficulty,
// open the upgrade screen in its two modes, return to the main menu and
// start the level through the loading screen. The front end owns it.

#include "Game/Base/settings/cDifficulty.h"
#include "Game/UI/menu/cBaseMenu.h"
#include "Game/UI/cKeyCodes.h"
#include "gfx2d/zTextLayout.h"

#include <cstdint>
#include <vector>

class cFrontEnd;
class cGlaControllerSceneElement;
class cGlaControllerSprite;
class zSprite;

class cLevelSelectMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cLevelSelectMenu)
public:
    struct LevelEntry {
        bool unlocked = false;
        bool completed = false;
        bool secondaryEasy = false;
        bool secondaryHard = false;
        zSprite* thumbnail = nullptr; // not owned
        zString title;
        zString description;
        zString mapScene;
        zString rankName;
        zSprite* miniTag = nullptr; // not owned
        float x = 0.0f;
        int32_t bestIntel = 0;
        int32_t totalStars = 0;
        int32_t bestDifficulty = -1;
        float bestEnemyDestruction = 0.0f;
    };

    // The scene's rectangle that holds the selected level's description.
    static const char16_t* const DESCRIPTION_BOX;
    // Entries lie this fraction of a thumbnail's width apart.
    static constexpr float ENTRY_SPACING = 0.35f;
    // Pixels per second that an arrow key or a scroll button adds.
    static constexpr float SCROLL_IMPULSE = 450.0f;
    static constexpr float DEFAULT_DRAG_SCALE = 6.0f;
    // A touch moving further than this is a drag.
    static constexpr float DRAG_THRESHOLD = 5.0f;
    // Below this speed the strip eases onto the selected entry ...
    static constexpr float EASE_SPEED = 70.0f;
    static constexpr float EASE_GAIN = 6.0f;
    // ... and snaps once this close.
    static constexpr float SNAP_DISTANCE = 0.3f;
    static constexpr float SCROLL_DAMPING = 0.9f;
    // Entries this far from the selected one are drawn.
    static constexpr int32_t DRAWN_NEIGHBOURS = 4;
    // A thumbnail shrinks to nothing this many widths from the centre.
    static constexpr float SHRINK_WIDTHS = 2.8f;
    static constexpr int32_t DIMMED_THUMBNAIL_ALPHA = 64;
    static constexpr float STICK_THRESHOLD = 0.5f;
    static constexpr float PULSE_SPEED = 0.5f;

    explicit cLevelSelectMenu(cFrontEnd* owner);

    void render(zGfx2D* gfx) override;
    void onButton(const zString& action) override;
    void onGamepad() override;

    // The entries from the level information file and the player stats; the
    // selection from the stats' selected level.
    void buildLevelEntries();
    // One step of the strip's motion.
    void updateScroll(float dt);
    // Entries, gold text and awards again; the pulse of empty drop slots.
    void refresh();

    int32_t stateSelectLevel(int32_t phase, int32_t argument);
    int32_t stateSetDifficulty(int32_t phase, int32_t argument);
    int32_t statePlay(int32_t phase, int32_t argument);
    int32_t stateBackToMainMenu(int32_t phase, int32_t argument);
    int32_t stateGoToEdit(int32_t phase, int32_t argument);

    // The index of the last entry of the leading run of unlocked ones (0
    // when the first is locked).
    int32_t getReach() const;
    // The strip's scale of an entry at that position (1 without a width).
    float entryScale(float position) const;
    // "WAR RATING: " and the entry's rank title in quotes, or "---".
    static zString warRating(const LevelEntry& entry);
    // The wrapped description as last drawn.
    const zTextLayout& getDescriptionLayout() const { return m_description; }
    const std::vector<LevelEntry>& getLevelEntries() const { return m_levelEntries; }
    // A thumbnail's width in pixels (0 before the entries are built).
    int32_t getThumbnailWidth() const { return m_thumbnailWidth; }
    const zVec2f& getSelectedLevelPos() const { return m_selectedLevelPos; }
    // The strip's offset and velocity along x (pixels, pixels per second).
    const zVec2f& getScrollOffset() const { return m_scrollOffset; }
    const zVec2f& getScrollVelocity() const { return m_scrollVelocity; }
    // Holds the strip at that offset moving at that velocity.
    void placeStrip(float offsetX, float velocityX) {
        m_scrollOffset.x = offsetX;
        m_scrollVelocity.x = velocityX;
    }
    bool isDragging() const { return m_dragging; }
    // How far the touch has moved across the strip since it went down.
    float getDragDistance() const { return m_dragDistance; }

    int32_t difficulty = DIFFICULTY_EASY;
    int32_t selectedLevel = 0;
    bool padArmed = false;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    // Positions of the scene's named controls (a missing one logged once, read as (0, 0)).
    void readLayout();
    zVec2f positionOf(const zString& name) const;
    zSprite* spriteOf(const zString& name) const;
    void showDifficulty(int32_t chosen);
    // The selected entry's stars and oak leaves.
    void showAwards();
    void setSelected(int32_t index);
    // Arrow keys and scroll buttons: the strip moves freely again.
    void addImpulse(float velocity);
    // The touch part of the scroll step.
    void dragStrip();
    // The target of a stick step, or -1.
    int32_t stickTarget();
    void drawStrip(zGfx2D* gfx, const zVec2f& origin);
    void drawResults(zGfx2D* gfx, const zVec2f& origin, const LevelEntry& entry);

    zTextLayout m_description;
    // An entry was chosen by its button or the pad and the strip eases onto it.
    bool m_easingToChoice = false;

    // The top-left corner of the description's box, and its width.
    zVec2f m_levelDescriptionPos;
    int32_t m_descriptionWidth = 0;
    zVec2f m_victoryPointsTextPos;
    zVec2f m_victoryPointsGainedPos;
    zVec2f m_intelTextPos;
    zVec2f m_intelResultTextPos;
    zVec2f m_upgradesTitlePos;
    zVec2f m_difficultyTitlePos;
    zVec2f m_upgradesButtonPos;
    zVec2f m_dropsButtonPos;
    zVec2f m_easyButtonPos;
    zVec2f m_hardButtonPos;
    zVec2f m_dogTagPos;
    zVec2f m_warRatingTextPos;
    zVec2f m_darkenOffset;
    zVec2f m_buttonTextOffset;
    float m_dragScale = DEFAULT_DRAG_SCALE;
    zVec2f m_lastTouch;
    zVec2f m_destructionBarPos;
    zVec2f m_destructionBarEmptyPos;
    bool m_stickXLatched = false;
    bool m_stickYLatched = false;
    zString m_goldText;
    zSprite* m_highlightRedSprite = nullptr;  // not owned
    zSprite* m_highlightGreenSprite = nullptr;
    zSprite* m_darkenSprite = nullptr;
    zSprite* m_lockSprite = nullptr;
    zSprite* m_destructionBarFullSprite = nullptr;
    zSprite* m_destructionBarEmptySprite = nullptr;
    bool m_needsRefresh = true;

    std::vector<LevelEntry> m_levelEntries;
    zVec2f m_levelNamePos;
    zVec2f m_selectedLevelPos;
    int32_t m_thumbnailWidth = 0;
    zVec2f m_scrollVelocity;
    bool m_dragging = false;
    zVec2f m_scrollOffset;
    float m_dragDistance = 0.0f;
};
