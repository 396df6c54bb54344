#pragma once
// Loads the game's preloaded resources through the engine's current asset
// set, so that the set, not the caller, holds every asset. A missing file
// gives none (sprites, images, textures and fonts get the asset layer's
// placeholder while it allows them); each miss is logged once per load as
// "WARNING: Missing <kind> [name]", by the asset layer where it reports the
// kind itself and here for the kinds it leaves silent.

#include "core/zString.h"

#include <cstdint>
#include <vector>

class cGlaScene;
class cGlaSceneState;
class cGlaSet;
class zAssetManager;
class zFont;
class zMusicStream;
class zShader;
class zSound;
class zSprite;
class zSpriteGrid;
class zTexture;

using cSpriteList = std::vector<zSprite*>;
using cSoundList = std::vector<zSound*>;

// "<prefix><n><suffix>" for n from first to last, n written with at least
// minDigits digits (zeros in front).
std::vector<zString> numberedNames(const zString& prefix, int32_t first, int32_t last, const zString& suffix,
                                   int32_t minDigits = 1);
// The names with the folder in front of each.
std::vector<zString> inFolder(const zString& folder, const std::vector<zString>& names);
// The name count times.
std::vector<zString> repeatedName(const zString& name, int32_t count);

class cResourceLoader {
public:

    // Over the current asset set; without one (asserted) everything is none.
    cResourceLoader();

    zSprite* sprite(const zString& name);
    zTexture* texture(const zString& name);
    zFont* font(const zString& name);
    zShader* shader(const zString& name);
    zSound* sound(const zString& name);
    zMusicStream* music(const zString& name);
    zSpriteGrid* spriteGrid(const zString& name, int32_t cellWidth, int32_t cellHeight);
    // Scaled to the factor unless it is 1.
    cGlaSet* glaSet(const zString& name, float scale = 1.0f);

    // One entry per name, none where the file is missing.
    cSpriteList sprites(const std::vector<zString>& names);
    cSoundList sounds(const std::vector<zString>& names);
    // The same; then every sound of the list gets the gain, which lives on
    // the sound asset and so holds wherever it plays.
    cSoundList sounds(const std::vector<zString>& names, float gain);

    // None for a missing set or name; a name missing from a loaded set is logged.
    static cGlaScene* scene(const cGlaSet* set, const zString& name);
    // The scene's first state, or none.
    static cGlaSceneState* firstState(const cGlaSet* set, const zString& sceneName);

    zAssetManager* getAssets() const { return m_assets; }

private:
    void requestAhead(const std::vector<zString>& names, void (*request)(const zString&)) const;

    zAssetManager* m_assets;
};
