/*
 * Gives one part of the program its own counted view of the shared loader's assets. Each getter
 * first looks in the set's name map, then asks the loader, then keeps the answer; every answer
 * adds an entry to m_held, and releaseAll releases one count per entry. Sprites also keep their
 * atlas sprite set alive through m_atlases. Sets stack on the host, and pushCurrent makes one the
 * current set, which answers nested lookups for font pages, multi-sprite tiles and grid textures.
 */
#include "assets/zAssetManager.h"

#include "assets/zAssetHost.h"
#include "assets/zAssetLoader.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zMultiSprite.h"
#include "gfx2d/zSpriteGrid.h"
#include "gfx2d/zSpriteSet.h"
#include "image/zImage.h"
#include "render/zShader.h"
#include "render/zSprite.h"
#include "render/zTexture.h"

#include <algorithm>

namespace {

const int32_t kAddsPerLoadingFrame = 5;

} // namespace

// Binds to whichever host is installed at construction; a later install does not rebind an
// existing set.
zAssetManager::zAssetManager()
    : m_host(zAssetHost::getInstance()), m_loader(m_host ? m_host->getAssetLoader() : nullptr) {}

zAssetManager::~zAssetManager() {
    // Counts are released before the set leaves the host's stack, and every stack entry for it is
    // removed.
    releaseAll();
    if (m_host)
        m_host->forgetAssetManager(this);
}

zAssetManager* zAssetManager::getCurrent() {
    zAssetHost* host = zAssetHost::getInstance();
    return host ? host->getCurrentAssetManager() : nullptr;
}

zAssetManager& zAssetManager::currentOrThis() {
    zAssetManager* current = getCurrent();
    return current ? *current : *this;
}

zAsset* zAssetManager::findAsset(const zString& name, const zClass* assetClass) {
    auto found = m_names.find(name);
    if (found == m_names.end() || !found->second->isKindOf(assetClass))
        return nullptr;
    found->second->addRef();
    // Every hit adds a count and an entry, so a name asked for three times is released three times
    // by releaseAll.
    m_held.emplace_back(found->second);
    return found->second;
}

void zAssetManager::addAsset(const zString& name, zAsset* asset) {
    if (!asset)
        return;
    m_names[name] = asset;
    m_held.emplace_back(asset);
    if (m_host)
        m_host->loadingProgress();
    if (!m_loadingFrames)
        return;
    // The counter cycles 0 to 4: adds one to four pump nothing, the fifth wraps to 0 and pumps one
    // frame; pushCurrent restarts the cycle.
    m_loadCounter = (m_loadCounter + 1) % kAddsPerLoadingFrame;
    if (m_loadCounter == 0 && m_host)
        m_host->pumpLoadingFrame();
}

zImage* zAssetManager::getImage(const zString& name) {
    if (zAsset* held = findAsset(name, zImage::getStaticClass()))
        return static_cast<zImage*>(held);
    return keep(name, m_loader ? m_loader->loadImage(name) : nullptr);
}

zTexture* zAssetManager::getTexture(const zString& name) {
    if (zAsset* held = findAsset(name, zTexture::getStaticClass()))
        return static_cast<zTexture*>(held);
    return keep(name, m_loader ? m_loader->loadTexture(name) : nullptr);
}

zShader* zAssetManager::getShader(const zString& name) {
    if (zAsset* held = findAsset(name, zShader::getStaticClass()))
        return static_cast<zShader*>(held);
    return keep(name, m_loader ? m_loader->loadShader(name) : nullptr);
}

zFont* zAssetManager::getFont(const zString& name) {
    if (zAsset* held = findAsset(name, zFont::getStaticClass()))
        return static_cast<zFont*>(held);
    return keep(name, m_loader ? m_loader->loadFont(name) : nullptr);
}

zSprite* zAssetManager::getSprite(const zString& name, bool ownTexture) {
    if (zAsset* held = findAsset(name, zSprite::getStaticClass()))
        return static_cast<zSprite*>(held);
    zSprite* sprite = m_loader ? m_loader->loadSprite(name, ownTexture) : nullptr;
    // The sprite's atlas is held before the sprite is stored, even when the sprite came from an
    // earlier set's load.
    holdAtlasOf(sprite);
    return keep(name, sprite);
}

// The atlas pages outlive every set that uses one of their sprites.
void zAssetManager::holdAtlasOf(zSprite* sprite) {
    zSpriteSet* atlas = sprite ? assetCast<zSpriteSet>(sprite->getOwner()) : nullptr;
    if (!atlas)
        return;
    // Each atlas is held at most once per set, however many of its sprites the set fetches.
    for (const zWeakRef& held : m_atlases)
        if (held.get() == atlas)
            return;
    atlas->addRef();
    m_atlases.emplace_back(atlas);
}

zMultiSprite* zAssetManager::getMultiSprite(const zString& name) {
    if (zAsset* held = findAsset(name, zMultiSprite::getStaticClass()))
        return static_cast<zMultiSprite*>(held);
    // Tiles are fetched through the current set, or this one when none is current, always with
    // ownTexture set.
    zAssetManager& tiles = currentOrThis();
    zMultiSprite* multi =
        zMultiSprite::load(name, [&tiles](const zString& path) { return tiles.getSprite(path, true); });
    if (multi)
        multi->addRef();
    return keep(name, multi);
}

zSpriteGrid* zAssetManager::getSpriteGrid(const zString& name, int32_t cellWidth, int32_t cellHeight) {
    if (zAsset* held = findAsset(name, zSpriteGrid::getStaticClass()))
        return static_cast<zSpriteGrid*>(held);
    // The grid's texture is fetched through the current set, which then holds that texture.
    zSpriteGrid* grid = zSpriteGrid::create(currentOrThis().getTexture(name), cellWidth, cellHeight);
    if (grid)
        grid->addRef();
    return keep(name, grid);
}

zAsset* zAssetManager::getAsset(const zString& name, const zClass* assetClass) {
    if (zAsset* held = findAsset(name, assetClass))
        return held;
    return keep(name, m_loader ? m_loader->load(assetClass, name) : nullptr);
}

void zAssetManager::buildSpriteAtlas() {
    zSpriteSet* atlas = m_loader ? m_loader->takeSpriteAtlas() : nullptr;
    // A null atlas, when no sprite was gathered, adds nothing.
    if (atlas)
        m_atlases.emplace_back(atlas);
}

void zAssetManager::releaseAll() {
    // Each entry stands for one count of its own.
    for (std::vector<zWeakRef>* list : {&m_held, &m_atlases})
        for (zWeakRef& entry : *list)
            if (zObject* object = entry.get())
                object->releaseRef();
    m_held.clear();
    m_names.clear();
    m_atlases.clear();
}

void zAssetManager::pushCurrent() {
    m_loadCounter = 0;
    if (m_host)
        m_host->pushAssetManager(this);
}

void zAssetManager::popCurrent() {
    // Pops the top of the host's stack even when another set is on top.
    if (m_host)
        m_host->popAssetManager();
}
