#pragma once
// The control options page of the options screen on the shared scene
// "controlsMenu": it edits the player's cControlSettings (which stick drives,
// whether the sticks show, float, clamp, remember the aim) and, in its
// reposition mode, where the two fixed sticks sit, dragged by the pointer.
// After every change, at world initialisation and whenever the page is
// hidden it sends cEventControlsChanged to the objects of its layer. It
// never saves; the record is the player stats'. Both options screens make
// one; their world object holds it.

#include "Game/UI/menu/cSubMenu.h"

#include <vector>

class cControlSettings;
class cGlaControllerButton;
class cGlaControllerSprite;
class cGlaControllerToggleButton;
class cOptionsMenu;
class zFont;

class cControlOptionsMenu : public cSubMenu {
    Z_DECLARE_CLASS(cControlOptionsMenu)
public:
    static constexpr int32_t ROW_COUNT = 5;
    static constexpr int32_t TOGGLE_COUNT = 4;
    // Drawn at this scale, so positions are multiplied by its inverse.
    static constexpr float TEXT_SCALE = 0.5f;
    static constexpr float POSITION_FACTOR = 2.0f;
    // Button labels sit this far above their button (before the factor).
    static constexpr float LABEL_RAISE = 3.0f;
    // The sticks keep this far from the screen's middle, and this far from its top.
    static constexpr float STICK_CENTRE_GAP = 100.0f;
    static constexpr float STICK_TOP_GAP = 200.0f;

    struct ControlOptionRow {
        zString label;
        zString onText;
        zString offText;
        bool isOn = false;
        bool enabled = true;
    };

    struct StickDrag {
        zVec2f grabOffset;
        zVec2f position;
        int32_t pointer = -1;
        bool dragging = false;
        float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    };

    explicit cControlOptionsMenu(cOptionsMenu* parent);

    void render(zGfx2D* gfx) override;
    void onButton(const zString& action) override;

    // Rebuilds the page from the settings (the player stats' record on first use).
    void refresh();
    // Rows 1 to 4 take the on state of their toggle buttons.
    void syncRowsFromToggles();
    // cEventControlsChanged with the settings to every object of the page's layer.
    void sendChanged();

    int32_t stateClosePage(int32_t phase, int32_t argument);
    int32_t stateReposition(int32_t phase, int32_t argument);

    StickDrag leftStick;
    bool repositioning = false;
    std::vector<ControlOptionRow> rows;

    cGlaControllerToggleButton* getToggle(int32_t number) const;
    cGlaControllerButton* findPageButton(const zString& name) const;
    cGlaControllerSprite* getLeftStickSprite() const { return m_leftSprite; }
    cGlaControllerSprite* getRightStickSprite() const { return m_rightSprite; }

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void findElements();
    // The option toggle of the number (1 to TOGGLE_COUNT) was pressed.
    void onToggle(int32_t number);
    // The controls of dragging the sticks answer (on) or the page's own do.
    void enableRepositionControls(bool on);
    void setStickSpritesAt(const zVec2f& left, const zVec2f& right);
    // Follows held pointers, picks up sticks under a new press and moves the sprites.
    void dragSticks();
    void clampStick(StickDrag& stick, bool left) const;
    void drawRows(zGfx2D& gfx);
    void drawButtonLabels(zGfx2D& gfx);
    void drawButtonLabel(zGfx2D& gfx, const cGlaControllerButton* button, const char16_t* text) const;

    cGlaControllerToggleButton* m_toggles[TOGGLE_COUNT] = {};
    cGlaControllerButton* m_swapButton = nullptr;
    cGlaControllerButton* m_repositionButton = nullptr;
    cGlaControllerButton* m_defaultAllButton = nullptr;
    cGlaControllerButton* m_cancelButton = nullptr;
    cGlaControllerButton* m_defaultButton = nullptr;
    cGlaControllerButton* m_finishButton = nullptr;
    cGlaControllerSprite* m_leftSprite = nullptr;
    cGlaControllerSprite* m_rightSprite = nullptr;

    zFont* m_valueFont = nullptr; // not owned
    cOptionsMenu* m_optionsMenu = nullptr; // not owned
    zVec2f m_rowOrigin;
    zVec2f m_onLabelOffset;
    zVec2f m_offLabelOffset;
    zVec2f m_swapLabelOffset;
    zVec2f m_rowSpacing;
    bool m_wasVisible = false;
    bool m_cancelRequested = false;

    cControlSettings* m_settings = nullptr; // not owned
    StickDrag m_rightStick;
};
