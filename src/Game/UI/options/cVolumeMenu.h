#pragma once
// The settings page of the options screen on the shared scene "volumeMenu":
// sliders for the music and the sound-effect volume and, on the desktop
// family, buttons that switch between full screen and window and between the
// two keyboard steering modes. Each change acts at once (audio, engine,
// player stats); the stats are saved at the game's usual points. Both
// options screens make one; their world object holds it.

#include "Game/UI/menu/cSubMenu.h"

class cGlaControllerSlider;
class cOptionsMenu;

class cVolumeMenu : public cSubMenu {
    Z_DECLARE_CLASS(cVolumeMenu)
public:
    static constexpr int32_t SORT_LAYER = -2;

    explicit cVolumeMenu(cOptionsMenu* parent);

    void render(zGfx2D* gfx) override;
    void onButton(const zString& action) override;

    cGlaControllerSlider* getMusicSlider() const { return m_musicSlider; }
    cGlaControllerSlider* getEffectsSlider() const { return m_effectsSlider; }

private:
    void onWorldInitialise(zEventWorldInitialise* event);

    cGlaControllerSlider* m_musicSlider = nullptr;
    cGlaControllerSlider* m_effectsSlider = nullptr;

    // Relative to the page's offset; the last two stay (0, 0) off the desktop family.
    zVec2f m_musicLabelPosition;
    zVec2f m_effectsLabelPosition;
    zVec2f m_screenLabelPosition;
    zVec2f m_steeringLabelPosition;
};

// The device family of the running platform; 0 without one.
int32_t currentDeviceFamily();
