/*
 * Loads the resources the HUD and front end share, through one cResourceLoader per load call. With
 * LOADING_SCREEN_FIRST the constructor reads only the loading screen scenes of the menu file into
 * m_loadingScreenSet; loadRest later reads everything else and swaps menuSet to the whole file.
 * High-resolution options are on while the menu file, fonts and gold glyphs load and off before
 * the cursor, reticule and sounds. loadRest ends by making the button sounds the GUI's defaults,
 * and the destructor withdraws them only if nothing replaced them since.
 */
#include "Game/Base/resources/cCommonResources.h"

#include "Game/Base/settings/cDisplaySettings.h"
#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "gfx2d/zFont.h"
#include "gla/cGlaControllerGuiObject.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"

// Not assigned in this file; starts null.
cCommonResources* gCommonResources = nullptr;

namespace {

// The GUI plays press sounds on channel 0 and release sounds on channel 1.
const int32_t kPressChannel = 0;
const int32_t kReleaseChannel = 1;

const char16_t* const kMenuSetDesktop = u"res/menus/hudandfrontendCOMPUTER.cgla";
const char16_t* const kMenuSetOther = u"res/menus/hudandfrontend.cgla";
const char16_t* const kMenuBackgroundScene = u"MenuBackground";
const char16_t* const kLoadingScreenScene = u"LoadingScreen";
const char16_t* const kMenuMusic = u"res/music.ogg";
const char16_t* const kRespawnStar = u"res/menus/upgrades/respawn-star-small.png";
const char16_t* const kCursor = u"res/computer/cursor02.png";
const char16_t* const kReticule = u"res/computer/reticule.png";
const char16_t* const kGoldBig = u"res/fonts/font-gold-big.png";
const char16_t* const kGoldSmall = u"res/fonts/font-gold-small.png";
const char16_t* const kGold18 = u"res/fonts/font-gold18.png";

// Fonts are read with high-resolution variants when the display asks for
// them; what follows them never is. Scene sets are doubled while both are on.
void setResolutionOptions(const cResourceLoader& load, bool highResolution) {
    // With no asset manager or loader the options are left as they were; the second argument is
    // always true here.
    zAssetManager* assets = load.getAssets();
    if (zAssetLoader* loader = assets ? assets->getLoader() : nullptr)
        loader->setResolutionOptions(highResolution, true);
}

// False without display settings, which picks the non-desktop menu file and skips the cursor and
// reticule.
bool isDesktop() { return gDisplaySettings && gDisplaySettings->isDesktop; }
bool wantsHighResolution() { return gDisplaySettings && gDisplaySettings->hiRes; }

} // namespace

cCommonResources::cCommonResources(Part part) {
    // Returns without loadRest and leaves m_restLoaded false, so the later loadRest call does the
    // full load.
    if (part == Part::LOADING_SCREEN_FIRST) {
        cResourceLoader load;
        loadLoadingScreenSet(load);
        return;
    }
    loadRest();
}

// Read apart from the asset cache, which keeps the name for the whole file.
void cCommonResources::loadLoadingScreenSet(cResourceLoader& load) {
    setResolutionOptions(load, wantsHighResolution());
    // Picks the same file loadRest will read, so the two parts match; reset frees any earlier
    // partial set.
    m_loadingScreenSet.reset(loadGlaSetScenes(isDesktop() ? kMenuSetDesktop : kMenuSetOther, kLoadingScreenScene));
    // menuSet points into m_loadingScreenSet until loadRest replaces it with the cached whole
    // file.
    menuSet = m_loadingScreenSet.get();
    setResolutionOptions(load, false);
}

void cCommonResources::loadRest() {
    // A second call is a no-op; with Part::ALL the constructor has already made the only call.
    if (m_restLoaded)
        return;
    // Set before loading, so a load that fails is not retried by calling again.
    m_restLoaded = true;
    cResourceLoader load;
    setResolutionOptions(load, wantsHighResolution());

    respawnStar = load.sprite(kRespawnStar);
    menuSet = load.glaSet(isDesktop() ? kMenuSetDesktop : kMenuSetOther);
    menuBackground.reset(new cGlaControllerScene(nullptr, cResourceLoader::scene(menuSet, kMenuBackgroundScene)));
    menuMusic = load.music(kMenuMusic);
    loadFonts(load);
    addGoldGlyphs(load);

    // Switched off here so the cursor, reticule and sounds load at normal resolution, and later
    // loads through the same loader are not left in high resolution.
    setResolutionOptions(load, false);
    if (isDesktop()) {
        cursorSprite = load.sprite(kCursor);
        reticuleSprite = load.sprite(kReticule);
    }
    buttonPressSounds = load.sounds({u"res/audio/menu_button_1.ogg", u"res/audio/menu_button_2.ogg"});
    buttonReleaseSounds = load.sounds({u"res/audio/menu_button_up.ogg"});
    // Must follow the sound loads so the GUI receives the filled lists.
    setGuiDefaultSounds(buttonPressSounds, buttonReleaseSounds, kPressChannel, kReleaseChannel);
}

cCommonResources::~cCommonResources() {
    // Controls made later would copy sounds that go with the asset set.
    if (getGuiDefaultPressSounds() == buttonPressSounds && getGuiDefaultReleaseSounds() == buttonReleaseSounds)
        setGuiDefaultSounds(cSoundList(), cSoundList(), kPressChannel, kReleaseChannel);
}

void cCommonResources::loadFonts(cResourceLoader& load) {
    fontBold48 = load.font(u"res/fonts/GearedSlab-Bold48");
    fontBold36 = load.font(u"res/fonts/GearedSlab-Bold36");
    fontBold30 = load.font(u"res/fonts/GearedSlab-Bold30");
    fontBold24 = load.font(u"res/fonts/GearedSlab-Bold24");
    fontBold18 = load.font(u"res/fonts/GearedSlab-Bold18");
    fontTypewriter24 = load.font(u"res/fonts/AmericanTypewriter24");
    fontTypewriter18 = load.font(u"res/fonts/AmericanTypewriter18");
    fontCondensed = load.font(u"res/fonts/FuturaLTCondensedBold");
}

// Texts write the gold coin as "#"; the typewriter 24 and condensed fonts keep their own.
void cCommonResources::addGoldGlyphs(cResourceLoader& load) {
    // Each row pairs a font with the sprite drawn for the gold glyph; the bold 36, 30 and 24 and
    // typewriter 18 fonts share the small picture.
    const struct {
        zFont* font;
        const char16_t* picture;
    } glyphs[] = {
        {fontBold48, kGoldBig},  {fontBold36, kGoldSmall}, {fontBold30, kGoldSmall},
        {fontBold24, kGoldSmall}, {fontBold18, kGold18},    {fontTypewriter18, kGoldSmall},
    };
    for (const auto& glyph : glyphs) {
        zSprite* picture = load.sprite(glyph.picture);
        // A font or picture that failed to load is skipped rather than given a null glyph.
        if (glyph.font && picture)
            glyph.font->setGlyphSprite(picture, kGoldGlyph, kGoldGlyphModel);
    }
}
