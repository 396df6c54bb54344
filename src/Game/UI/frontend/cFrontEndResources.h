#pragma once
// What the front-end screens are built from: the front-end scene file, the
// splash picture put into its "SplashScreen" and "MainNew" scenes, and one
// map thumbnail and one loading picture per level of the level information
// file. One record exists while the front end is loaded (gFrontEndResources);
// the flow makes it with the front end's asset set current, and that set
// holds the assets, so the record owns only its two lists.

#include "core/zString.h"

#include <cstdint>
#include <vector>

class cGlaSet;
class zSprite;

class cFrontEndResources {
public:
    static const char16_t* const FRONT_END_SET_DESKTOP;
    static const char16_t* const FRONT_END_SET_OTHER;
    // The scenes whose "BackgroundTank" sprite shows the splash picture.
    static const char16_t* const SPLASH_SCENE;
    static const char16_t* const MAIN_MENU_SCENE;
    static const char16_t* const SPLASH_SPRITE_ELEMENT;
    // Logical screens wider than this take the large fallback picture.
    static constexpr int32_t LARGE_SCREEN_WIDTH = 1600;

    // An empty record (none published); create loads one.
    cFrontEndResources() = default;
    cFrontEndResources(const cFrontEndResources&) = delete;
    cFrontEndResources& operator=(const cFrontEndResources&) = delete;

    // Loads a record through the current asset set and publishes it; a
    // record already published is replaced.
    static cFrontEndResources* create();
    // Frees the published record; nothing without one.
    static void destroy();

    // The splash picture for a logical screen: the one of that size when
    // present is true, else the fixed picture of the device family or size.
    static zString splashPicturePath(int32_t width, int32_t height, bool desktop, bool present);
    // "res/splash/splashscreen<W>x<H>.png".
    static zString sizedSplashPicturePath(int32_t width, int32_t height);

    cGlaSet* frontEndSet = nullptr;
    // Entry i belongs to level i; none where the picture is missing.
    std::vector<zSprite*> levelThumbnails;
    std::vector<zSprite*> loadingGraphics;
    // The picture written into the splash sprites, or none.
    zSprite* splashPicture = nullptr;

private:
    void load();
    void loadSplashPicture();
    void loadLevelPictures();
};

// The loaded record, or none.
extern cFrontEndResources* gFrontEndResources;
