/*
 * Loads the front-end record. create replaces any published record. load switches the asset loader
 * to the display's resolution option, loads the scene set, then the splash picture, then the level
 * pictures, and finally turns high resolution off again. The splash picture is taken by exact
 * screen size when that file exists, otherwise by device family and width. It is then written into
 * the splash sprite of two scenes. Each missing picture becomes a null entry and is logged.
 */
#include "Game/UI/frontend/cFrontEndResources.h"

#include "Game/Base/resources/cResourceLoader.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/settings/cLevelList.h"
#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "core/zLog.h"
#include "files/zDataFile.h"
#include "files/zFileFunctions.h"
#include "gla/cGlaSet.h"
#include "platform/zEngine.h"

#include <string>

cFrontEndResources* gFrontEndResources = nullptr;

const char16_t* const cFrontEndResources::FRONT_END_SET_DESKTOP = u"res/menus/frontendCOMPUTER.cgla";
const char16_t* const cFrontEndResources::FRONT_END_SET_OTHER = u"res/menus/frontend.cgla";
const char16_t* const cFrontEndResources::SPLASH_SCENE = u"SplashScreen";
const char16_t* const cFrontEndResources::MAIN_MENU_SCENE = u"MainNew";
const char16_t* const cFrontEndResources::SPLASH_SPRITE_ELEMENT = u"BackgroundTank";

namespace {

const char16_t* const kSplashPrefix = u"res/splash/splashscreen";
const char16_t* const kDesktopSplash = u"res/splash/splashscreen1280x720.png";
const char16_t* const kLargeSplash = u"res/splash/splashscreen2048x1536.png";
const char16_t* const kSmallSplash = u"res/splash/splashscreen1024x768.png";

bool isDesktop() { return gDisplaySettings && gDisplaySettings->isDesktop; }

// The second argument is true in every call here; only the resolution flag varies.
void setResolutionOptions(bool highResolution) {
    zAssetManager* assets = zAssetManager::getCurrent();
    if (zAssetLoader* loader = assets ? assets->getLoader() : nullptr)
        loader->setResolutionOptions(highResolution, true);
}

// The sprite of a picture file that exists; none (with one line for a
// missing file) otherwise, so that a missing picture is never drawn as a
// stand-in.
zSprite* presentSprite(cResourceLoader& load, const zString& name) {
    // An empty name, such as the "" default for a level field that is absent, gives null without a
    // warning.
    if (name.empty())
        return nullptr;
    if (!fileExists(name)) {
        logText(u"WARNING: Missing Sprite [" + name + u"]");
        return nullptr;
    }
    return load.sprite(name);
}

} // namespace

cFrontEndResources* cFrontEndResources::create() {
    // Any previous record is freed before the global points at the new one, which is published
    // before it loads.
    destroy();
    gFrontEndResources = new cFrontEndResources();
    gFrontEndResources->load();
    return gFrontEndResources;
}

void cFrontEndResources::destroy() {
    delete gFrontEndResources;
    gFrontEndResources = nullptr;
}

zString cFrontEndResources::sizedSplashPicturePath(int32_t width, int32_t height) {
    // For 1024 and 768 this gives res/splash/splashscreen1024x768.png.
    return kSplashPrefix + toWide(std::to_string(width) + "x" + std::to_string(height)) + u".png";
}

zString cFrontEndResources::splashPicturePath(int32_t width, int32_t height, bool desktop, bool present) {
    if (present)
        return sizedSplashPicturePath(width, height);
    if (desktop)
        return kDesktopSplash;
    // A width of 2048 is above 1600 and takes the large picture; exactly 1600 takes the small one.
    return width > LARGE_SCREEN_WIDTH ? kLargeSplash : kSmallSplash;
}

void cFrontEndResources::load() {
    setResolutionOptions(gDisplaySettings && gDisplaySettings->hiRes);
    cResourceLoader load;
    frontEndSet = load.glaSet(isDesktop() ? FRONT_END_SET_DESKTOP : FRONT_END_SET_OTHER);
    loadSplashPicture();
    loadLevelPictures();
    // Leaves the loader with high resolution off after this record's loads.
    setResolutionOptions(false);
}

void cFrontEndResources::loadSplashPicture() {
    cResourceLoader load;
    const zEngine* engine = zEngine::getInstance();
    // Without an engine both sizes are 0, so the sized path names a 0x0 file and the fallback is
    // the desktop or small picture.
    const int32_t width = engine ? engine->getScreenWidth() : 0;
    const int32_t height = engine ? engine->getScreenHeight() : 0;
    const zString sized = sizedSplashPicturePath(width, height);
    // fileExists is checked directly here, so a missing sized picture is not logged; only the
    // fallback goes through presentSprite's warning.
    splashPicture = fileExists(sized) ? load.sprite(sized) : nullptr;
    if (!splashPicture)
        splashPicture = presentSprite(load, splashPicturePath(width, height, isDesktop(), false));

    for (const char16_t* sceneName : {SPLASH_SCENE, MAIN_MENU_SCENE}) {
        cGlaSceneState* state = cResourceLoader::firstState(frontEndSet, sceneName);
        cGlaElementSprite* sprite = state ? state->findSprite(SPLASH_SPRITE_ELEMENT) : nullptr;
        if (!sprite) {
            if (state)
                logText(zString(u"Front end: the scene [") + sceneName + u"] has no sprite [" +
                        SPLASH_SPRITE_ELEMENT + u"]");
            // A missing scene or state is skipped with only firstState's own handling; a state
            // without the sprite is logged here.
            continue;
        }
        // Every key of the sprite gets the picture, null when none was found.
        for (auto& key : sprite->sprite.getKeys())
            key.value = splashPicture;
    }
}

void cFrontEndResources::loadLevelPictures() {
    zDataFile data;
    // Without the file or its levels section, both lists stay empty.
    if (!data.load(LEVEL_INFORMATION_FILE) || !data.openSection("levels"))
        return;
    cResourceLoader load;
    // A levels section that is not an array counts as zero levels.
    const int count = data.isArray() ? data.getArraySize() : 0;
    for (int i = 0; i < count; ++i) {
        // Both lists get one entry per level, even when it is null, so index i stays aligned with
        // level i.
        levelThumbnails.push_back(presentSprite(load, data.getStringAt(i, "level_thumbnail", "")));
        loadingGraphics.push_back(presentSprite(load, data.getStringAt(i, "loading_graphic", "")));
    }
    data.closeSection();
}
