/*
 * Wraps the asset manager that is current at construction and fetches single assets by name from
 * it. The list loaders first queue the uncached files for decoding ahead, then fetch each name in
 * order, keeping one entry per name. Shader, sound and GLA set misses are logged here; the other
 * kinds return whatever the asset manager gives. Scene and state lookups work on a set that is
 * already loaded and need no loader instance.
 */
#include "Game/Base/resources/cResourceLoader.h"

#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "audio/zAudioAssetKinds.h"
#include "audio/zMusicSystem.h"
#include "audio/zSound.h"
#include "core/zLog.h"
#include "gla/cGlaSet.h"
#include "image/zImageAhead.h"

namespace {

// glaSet skips setScale only when the factor equals this exactly, so the set keeps the scale it
// was loaded at.
const float kUnscaled = 1.0f;

void logMissing(const char16_t* kind, const zString& name) {
    logText(zString(u"WARNING: Missing ") + kind + u" [" + name + u"]");
}

// The asset, after a line for a miss of a kind the asset layer keeps silent about.
template <typename T>
T* reportedMissing(T* asset, const char16_t* kind, const zString& name) {
    // Only the shader, sound and GLA set lookups pass through here. Sprites, textures, fonts,
    // grids and music return the asset layer's result with no log from this file.
    if (!asset)
        logMissing(kind, name);
    return asset;
}

} // namespace

std::vector<zString> numberedNames(const zString& prefix, int32_t first, int32_t last, const zString& suffix,
                                   int32_t minDigits) {
    std::vector<zString> names;
    // When first is greater than last, the loop never runs and the list is empty.
    for (int32_t n = first; n <= last; ++n) {
        zString digits = toWide(std::to_string(n));
        // Zeros go in front until the width is reached. With minDigits 2, n 5 gives "05", n 12
        // gives "12" and n 100 stays "100".
        if ((int32_t)digits.size() < minDigits)
            digits.insert(0, (size_t)(minDigits - (int32_t)digits.size()), u'0');
        names.push_back(prefix + digits + suffix);
    }
    return names;
}

std::vector<zString> inFolder(const zString& folder, const std::vector<zString>& names) {
    std::vector<zString> paths;
    for (const zString& name : names)
        paths.push_back(folder + name);
    return paths;
}

std::vector<zString> repeatedName(const zString& name, int32_t count) {
    // A zero or negative count gives an empty list, instead of being cast to a huge size_t.
    return std::vector<zString>((size_t)(count > 0 ? count : 0), name);
}

cResourceLoader::cResourceLoader() : m_assets(zAssetManager::getCurrent()) {
    // Each getter below tests m_assets again, so without a current set they return none rather
    // than dereferencing null.
    Z_ASSERT(m_assets, u"Resources are loaded while an asset set is current.");
}

zSprite* cResourceLoader::sprite(const zString& name) { return m_assets ? m_assets->getSprite(name) : nullptr; }

zTexture* cResourceLoader::texture(const zString& name) { return m_assets ? m_assets->getTexture(name) : nullptr; }

zFont* cResourceLoader::font(const zString& name) { return m_assets ? m_assets->getFont(name) : nullptr; }

zShader* cResourceLoader::shader(const zString& name) {
    return reportedMissing(m_assets ? m_assets->getShader(name) : nullptr, u"Shader", name);
}

zSound* cResourceLoader::sound(const zString& name) {
    return reportedMissing(m_assets ? m_assets->get<zSound>(name) : nullptr, u"Sound", name);
}

// Nothing is read until it plays: the music service reports its own misses.
zMusicStream* cResourceLoader::music(const zString& name) {
    return m_assets ? m_assets->get<zMusicStream>(name) : nullptr;
}

zSpriteGrid* cResourceLoader::spriteGrid(const zString& name, int32_t cellWidth, int32_t cellHeight) {
    return m_assets ? m_assets->getSpriteGrid(name, cellWidth, cellHeight) : nullptr;
}

cGlaSet* cResourceLoader::glaSet(const zString& name, float scale) {
    cGlaSet* set = reportedMissing(m_assets ? m_assets->get<cGlaSet>(name) : nullptr, u"GLA Set", name);
    // A missing set comes back as none and is not scaled.
    if (set && scale != kUnscaled)
        set->setScale(scale, true);
    return set;
}

// The decode workers take on the files of a list that are not loaded yet
// while its first entries are made.
void cResourceLoader::requestAhead(const std::vector<zString>& names, void (*request)(const zString&)) const {
    zAssetLoader* loader = m_assets ? m_assets->getLoader() : nullptr;
    // Only names the loader has not cached are requested, and nothing is requested without a
    // loader. The fetch loop in the caller runs either way.
    for (const zString& name : names)
        if (loader && !loader->isCached(name))
            request(name);
}

cSpriteList cResourceLoader::sprites(const std::vector<zString>& names) {
    requestAhead(names, &zImageAhead::request);
    cSpriteList list;
    for (const zString& name : names)
        list.push_back(sprite(name));
    return list;
}

cSoundList cResourceLoader::sounds(const std::vector<zString>& names) {
    requestAhead(names, &requestAudioAhead);
    cSoundList list;
    for (const zString& name : names)
        list.push_back(sound(name));
    return list;
}

cSoundList cResourceLoader::sounds(const std::vector<zString>& names, float gain) {
    cSoundList list = sounds(names);
    // Null entries are skipped, so a missing file leaves a none entry with no gain set.
    for (zSound* entry : list)
        if (entry)
            entry->setGain(gain);
    return list;
}

cGlaScene* cResourceLoader::scene(const cGlaSet* set, const zString& name) {
    // A null set returns none without the scene warning.
    if (!set)
        return nullptr;
    cGlaScene* found = set->findScene(name);
    if (!found)
        logText(u"WARNING: Missing Scene [" + name + u"] in [" + set->getAssetName() + u"]");
    return found;
}

cGlaSceneState* cResourceLoader::firstState(const cGlaSet* set, const zString& sceneName) {
    cGlaScene* found = scene(set, sceneName);
    // A scene with no states also gives none. The only log is the one scene writes for a missing
    // name.
    if (!found || found->getStates().empty())
        return nullptr;
    return found->getStates().front().get();
}
