/*
 * Builds the settings page from the shared menu set's "volumeMenu" scene, but only when that set
 * exists; it seeds the two sliders from the player stats, or from the stat defaults when there are
 * none, and records where each label goes. Slider moves and button presses reach onButton. It
 * writes each volume into the player stats and passes it straight to the music or audio system,
 * and it handles the full-screen and steering toggles only on the desktop family. render follows
 * the options screen each frame and redraws every label from the current settings, so a toggle
 * shows on the next frame.
 */
#include "Game/UI/options/cVolumeMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMenuTextPen.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "audio/zAudioSystem.h"
#include "audio/zMusicSystem.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSlider.h"
#include "platform/zEngine.h"
#include "platform/zPlatform.h"
#include "platform/zStartupSettings.h"

Z_DEFINE_CLASS(cVolumeMenu, cSubMenu)
Z_REGISTER_CLASS(cVolumeMenu, nullptr);

using namespace menuElements;

namespace {

const char16_t* const kScene = u"volumeMenu";
const char16_t* const kMusicSlider = u"MusicVolume";
const char16_t* const kEffectsSlider = u"SFXVolume";
const char16_t* const kMusicAction = u"MusicVolume";
const char16_t* const kEffectsAction = u"SFXVolume";
const char16_t* const kFullscreenAction = u"fullscreen";
const char16_t* const kSteeringAction = u"controlmode";
const char16_t* const kMusicLabel = u"MusicTextPos";
const char16_t* const kEffectsLabel = u"SFXTextPos";
const char16_t* const kScreenLabel = u"FullscreenTxtPos";
const char16_t* const kSteeringLabel = u"ControlModeTxtPos";

// Without a platform the family is FAMILY_UNKNOWN, so the desktop-only buttons and labels stay
// off.
bool onDesktop() { return currentDeviceFamily() == zPlatform::FAMILY_DESKTOP; }

// Null while the common resources are absent; glaSet is then null and onWorldInitialise builds no
// scene.
cGlaSet* sharedSet() { return gCommonResources ? gCommonResources->menuSet : nullptr; }

} // namespace

int32_t currentDeviceFamily() {
    zPlatform* platform = zPlatform::getInstance();
    return platform ? platform->getDeviceFamily() : zPlatform::FAMILY_UNKNOWN;
}

// dimParent is false, so the options screen stays undimmed behind this page, which is drawn on
// layer -2.
cVolumeMenu::cVolumeMenu(cOptionsMenu* parent) : cSubMenu(parent, sharedSet()) {
    dimParent = false;
    setSortLayer(SORT_LAYER);
    baseLayer = SORT_LAYER;
    replaceHandler(this, &cVolumeMenu::onWorldInitialise);
}

// Without glaSet the sliders stay null and the label positions keep their earlier values; onButton
// then ignores the volume actions.
void cVolumeMenu::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet) {
        makeScene(kScene);
        moveTo(screenCentre());
        m_musicSlider = slider(scene.get(), kMusicSlider);
        m_effectsSlider = slider(scene.get(), kEffectsSlider);
        // With no player stats the slider starts at the default, and nothing stores later changes.
        if (m_musicSlider)
            m_musicSlider->setValue(gPlayerStats ? gPlayerStats->musicVolume : cPlayerStats::DEFAULT_MUSIC_VOLUME);
        if (m_effectsSlider) {
            m_effectsSlider->setValue(gPlayerStats ? gPlayerStats->sfxVolume : cPlayerStats::DEFAULT_SFX_VOLUME);
            // The effects slider plays the first button-press sound, so moving it gives an audible
            // sample; with an empty list it gets none.
            if (gCommonResources && !gCommonResources->buttonPressSounds.empty())
                m_effectsSlider->setSound(gCommonResources->buttonPressSounds.front());
        }
        m_musicLabelPosition = positionOf(rectangle(scene.get(), kMusicLabel));
        m_effectsLabelPosition = positionOf(rectangle(scene.get(), kEffectsLabel));
        // Cleared first, so off the desktop family the full-screen and steering labels stay at (0,
        // 0).
        m_screenLabelPosition = m_steeringLabelPosition = zVec2f();
        if (onDesktop()) {
            m_screenLabelPosition = positionOf(rectangle(scene.get(), kScreenLabel));
            m_steeringLabelPosition = positionOf(rectangle(scene.get(), kSteeringLabel));
        }
    }
    // The base handler runs after the scene and sliders exist.
    cSubMenu::eventWorldInitialise(event);
}

void cVolumeMenu::onButton(const zString& action) {
    if (action == kMusicAction) {
        if (!m_musicSlider)
            return;
        const float volume = m_musicSlider->getValue();
        if (gPlayerStats)
            gPlayerStats->musicVolume = volume;
        if (zMusicSystem* music = zMusicSystem::getInstance())
            music->setVolume(volume);
    } else if (action == kEffectsAction) {
        if (!m_effectsSlider)
            return;
        const float volume = m_effectsSlider->getValue();
        if (gPlayerStats)
            gPlayerStats->sfxVolume = volume;
        if (zAudioSystem* audio = zAudioSystem::getInstance())
            audio->setMasterVolume(volume);
    } else if (!onDesktop()) {
        return;
    } else if (action == kFullscreenAction) {
        if (zEngine* engine = zEngine::getInstance())
            engine->setFullscreen(startupSettings().fullScreen == 0);
    } else if (action == kSteeringAction) {
        if (gPlayerStats && gPlayerStats->controls)
            gPlayerStats->controls->steeringMode = gPlayerStats->controls->steeringMode == 0 ? 1 : 0;
    }
}

void cVolumeMenu::render(zGfx2D* gfx) {
    // Takes the parent's position before drawing, so the labels slide with the options screen.
    followParent();
    cBaseMenu::render(gfx);
    cMenuTextPen pen(*gfx, *this, gCommonResources ? gCommonResources->fontBold36 : nullptr);
    pen.tint(kMenuTextRed);
    gfx->drawTextAt(m_musicLabelPosition, ALIGN_RIGHT, u"MUSIC");
    gfx->drawTextAt(m_effectsLabelPosition, ALIGN_RIGHT, u"SFX");
    if (!onDesktop())
        return;
    gfx->drawTextAt(m_screenLabelPosition, ALIGN_CENTRE,
                    startupSettings().fullScreen != 0 ? u"SCREEN: FULLSCREEN" : u"SCREEN: WINDOWED");
    // Without stats or controls this reads as direction steering.
    const bool rotation = gPlayerStats && gPlayerStats->controls && gPlayerStats->controls->steeringMode != 0;
    gfx->drawTextAt(m_steeringLabelPosition, ALIGN_CENTRE,
                    rotation ? u"KEYBOARD CONTROLS: ROTATION" : u"KEYBOARD CONTROLS: DIRECTION");
}
