#pragma once
// What the HUD and the front end share, loaded once per screen: the menu
// scene file and its background, menu music, fonts with the gold-coin glyph,
// the respawn star, cursor and reticule, and the button sounds. The flow
// makes one while its common asset set is current; that set holds the
// assets, so deleting the record frees only its own lists and the
// background player.

#include "Game/Base/resources/cResourceLoader.h"

#include <memory>

class cGlaControllerScene;

class cCommonResources {
public:
    // The character that texts write for the gold-coin icon, and the one
    // whose glyph places it.
    static constexpr uint32_t kGoldGlyph = 0x23;     // '#'
    static constexpr uint32_t kGoldGlyphModel = 0x24; // '$'

    // What the constructor loads: everything, or first only the menu scene
    // file's "LoadingScreen" scene and the scenes it uses, as menuSet (enough
    // for a plain loading screen), the rest following with loadRest(), which
    // makes the whole file menuSet.
    enum class Part { ALL, LOADING_SCREEN_FIRST };

    // Loads through the current asset set, in order, and (with everything)
    // makes the button sounds the GUI's default click sounds.
    explicit cCommonResources(Part part = Part::ALL);
    // The resources the constructor left out, through the current asset set;
    // nothing when everything is loaded.
    void loadRest();
    // Takes the button sounds back from the GUI's defaults when they are still ours.
    ~cCommonResources();
    cCommonResources(const cCommonResources&) = delete;
    cCommonResources& operator=(const cCommonResources&) = delete;

    cGlaSet* menuSet = nullptr;
    zFont* fontBold48 = nullptr;
    zFont* fontBold36 = nullptr;
    zFont* fontBold30 = nullptr;
    zFont* fontBold18 = nullptr;
    zFont* fontBold24 = nullptr;
    zFont* fontTypewriter24 = nullptr;
    zFont* fontTypewriter18 = nullptr;
    zFont* fontCondensed = nullptr;
    // Player of the scene "MenuBackground" of menuSet.
    std::unique_ptr<cGlaControllerScene> menuBackground;
    zMusicStream* menuMusic = nullptr;
    zSprite* respawnStar = nullptr;
    // Desktop family only, else none.
    zSprite* cursorSprite = nullptr;
    zSprite* reticuleSprite = nullptr;
    cSoundList buttonPressSounds;
    cSoundList buttonReleaseSounds;

private:
    bool m_restLoaded = false;
    // The loading screen's part of the menu scene file, kept for the screen
    // made from it while the record lives.
    std::unique_ptr<cGlaSet> m_loadingScreenSet;

    void loadLoadingScreenSet(cResourceLoader& load);
    void loadFonts(cResourceLoader& load);
    void addGoldGlyphs(cResourceLoader& load);
};

// The current record, or none.
extern cCommonResources* gCommonResources;
