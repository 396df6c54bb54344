/*
 * Collects images as entries in three lists: 24-bit atlas, 32-bit atlas and own-texture. Each
 * entry holds one counted image and a weak reference to the sprite that addImage handed out. A
 * build first drops entries whose sprite is gone and moves entries too large for a page to the own
 * list. It then sizes the set's slots, packs each atlas list page by page, and gives each own
 * entry a texture. Slots are filled in that order through m_nextSlot, so a sprite's slot follows
 * its list and page, not the order it was added. Each entry's image count is released when the
 * entry leaves the builder.
 */
#include "gfx2d/zSpriteSetBuilder.h"

#include "core/zLog.h"
#include "files/zFileSystem.h"
#include "files/zPath.h"
#include "gfx2d/zRectPacker.h"
#include "gfx2d/zSpriteSet.h"
#include "image/codecs/zImageLoaderManager.h"
#include "image/zImage.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "render/zTextureCreation.h"

#include <algorithm>

namespace {

// Only images of these depths can share a page.
const uint32_t kBitsTrueColour = 24;
const uint32_t kBitsTrueColourAlpha = 32;

// True when every entry, in order, finds a place in a page of that size.
bool fitsPage(const std::vector<zSpriteSetEntry*>& entries, int32_t width, int32_t height) {
    zRectPacker root(0, 0, width, height);
    for (zSpriteSetEntry* entry : entries)
        if (!root.insert(entry))
            return false;
    return true;
}

// The smallest area that holds the entries in this order, the wider winning
// among equal areas; never below the minimum side.
void choosePageSize(const std::vector<zSpriteSetEntry*>& entries, int32_t limit, int32_t& bestWidth,
                    int32_t& bestHeight) {
    // The start is the limit itself, the size packList just packed these entries on, so it stands
    // when no smaller size fits.
    bestWidth = limit;
    bestHeight = limit;
    // Both sides halve from the limit, so a limit of 3000 tries 3000, 1500, 750, 375 and 187. The
    // strict comparison keeps the first of equal areas, and wider widths come first, so with a
    // limit of 1024, 512 x 256 beats 256 x 512.
    for (int32_t width = limit; width >= zSpriteSetBuilder::kMinPageSize; width /= 2)
        for (int32_t height = limit; height >= zSpriteSetBuilder::kMinPageSize; height /= 2)
            if ((int64_t)width * height < (int64_t)bestWidth * bestHeight && fitsPage(entries, width, height)) {
                bestWidth = width;
                bestHeight = height;
            }
}

// Used for page and own textures alike; clamping keeps edge samples from wrapping to the opposite
// side.
zTextureCreation pageTextureOptions() {
    zTextureCreation options;
    options.filter = TEXTURE_FILTER_LINEAR;
    options.addressU = TEXTURE_ADDRESS_CLAMP;
    options.addressV = TEXTURE_ADDRESS_CLAMP;
    return options;
}

} // namespace

zSpriteSetBuilder::zSpriteSetBuilder(zRenderer* renderer, bool halfResolution)
    : m_renderer(renderer), m_halfResolution(halfResolution) {}

// A build empties every list it handles, so this releases only images that no build has taken.
zSpriteSetBuilder::~zSpriteSetBuilder() {
    for (EntryList* list : {&m_atlas32, &m_atlas24, &m_own})
        for (std::unique_ptr<zSpriteSetEntry>& entry : *list)
            entry->image->releaseRef();
}

// Without a renderer the cap alone applies.
int32_t zSpriteSetBuilder::getPageLimit() const {
    const int32_t limit = m_renderer ? m_renderer->getMaxTextureSize() : kMaxPageSize;
    return std::min(limit, kMaxPageSize);
}

bool zSpriteSetBuilder::compareBySize(const std::unique_ptr<zSpriteSetEntry>& a,
                                      const std::unique_ptr<zSpriteSetEntry>& b) {
    // Descending by the sum of the sides; with stable_sort, ties keep the order in which they were
    // added.
    return a->width + a->height > b->width + b->height;
}

zSprite* zSpriteSetBuilder::addImage(zImage* image, bool ownTexture) {
    if (!image || !image->hasData())
        return nullptr;
    // The count is taken first so that each path below either hands it on or releases it.
    image->addRef();
    std::unique_ptr<zSpriteSetEntry> entry(new zSpriteSetEntry());
    zSprite* sprite = new zSprite();
    sprite->setAssetName(image->getAssetName());
    entry->sprite = sprite;

    const uint32_t bits = image->getBitsPerPixel();
    const bool atlasDepth = bits == kBitsTrueColour || bits == kBitsTrueColourAlpha;
    const bool bordered = image->getBorderX() != 0 || image->getBorderY() != 0;
    zImage* packed = nullptr;
    // Only uncompressed, borderless 24- or 32-bit images not asked to be alone get a bordered
    // copy. In half resolution the copy is halved first, e.g. 101 x 60 becomes 50 x 30 before its
    // border, while 1 x 1 stays 1 x 1.
    if (!image->isCompressed() && !bordered && !ownTexture && atlasDepth) {
        if (m_halfResolution) {
            packed = image->createResizedBilinear(std::max(1, image->getWidth() / 2),
                                                  std::max(1, image->getHeight() / 2));
            if (packed)
                packed->addBorder();
        } else {
            packed = image->createBordered();
        }
    }

    // A copy without pixels is deleted, and the original goes to the own list.
    if (packed && packed->hasData()) {
        // The sprite keeps the original size; a halved entry also stores it so placeSprite can
        // restore it.
        entry->halved = m_halfResolution;
        entry->fullWidth = image->getWidth();
        entry->fullHeight = image->getHeight();
        sprite->setSize(image->getWidth(), image->getHeight());
        // The entry now counts the copy instead of the original.
        packed->addRef();
        image->releaseRef();
        entry->image = packed;
        // The copy's depth picks the list, so 24- and 32-bit images never share a page.
        entry->width = packed->getWidth();
        entry->height = packed->getHeight();
        (packed->getBitsPerPixel() == kBitsTrueColourAlpha ? m_atlas32 : m_atlas24).push_back(std::move(entry));
    } else {
        delete packed;
        // The sprite is the image less its border on each side, e.g. 34 x 34 with a border of 1
        // gives 32 x 32.
        sprite->setSize(image->getWidth() - 2 * image->getBorderX(), image->getHeight() - 2 * image->getBorderY());
        entry->image = image;
        entry->width = image->getWidth();
        entry->height = image->getHeight();
        m_own.push_back(std::move(entry));
    }
    return sprite;
}

zSprite* zSpriteSetBuilder::addImageFile(const zString& path, bool ownTexture) {
    zImage* image = zImage::load(path);
    if (!image)
        return nullptr;
    zSprite* sprite = addImage(image, ownTexture);
    // An image that addImage refused took no count, so it is deleted here.
    if (!sprite)
        delete image;
    return sprite;
}

// Recurses into each sub-folder and adds only files whose extension some loader accepts. Nothing
// is added without a file system or a loader registry.
void zSpriteSetBuilder::addFolder(const zString& folder) {
    zFileSystem* fileSystem = getFileSystem();
    zImageLoaderManager* loaders = zImageLoaderManager::getCurrent();
    if (!fileSystem || !loaders)
        return;
    std::vector<zString> files;
    fileSystem->listFiles(folder, files);
    for (const zString& file : files)
        if (loaders->findLoader(getExtension(file)))
            addImageFile(file, false);
    std::vector<zString> folders;
    fileSystem->listDirectories(folder, folders);
    for (const zString& subFolder : folders)
        addFolder(subFolder);
}

zSpriteSet* zSpriteSetBuilder::build() {
    return buildSet(false);
}

zSpriteSet* zSpriteSetBuilder::buildNamed(const zString& fileName) {
    // Kept for the page names that packList writes.
    m_title = getFileTitle(fileName);
    m_folder = parentFolder(fileName);
    zSpriteSet* set = buildSet(true);
    set->onBuilt(fileName);
    return set;
}

zSpriteSet* zSpriteSetBuilder::buildSet(bool writePages) {
    zSpriteSet* set = new zSpriteSet();
    const int32_t limit = getPageLimit();
    // Dead entries go first, so they are not moved, given slots or packed.
    for (EntryList* list : {&m_atlas24, &m_atlas32, &m_own})
        dropDeadEntries(*list);
    moveOversizedToOwn(m_atlas24, limit);
    moveOversizedToOwn(m_atlas32, limit);
    // One slot per remaining entry. The empty-page fallback in packList only moves entries to
    // m_own, so the count still holds.
    set->setSpriteSlotCount(m_atlas24.size() + m_atlas32.size() + m_own.size());
    // Slot numbering restarts with each build.
    m_nextSlot = 0;
    packList(m_atlas24, *set, writePages);
    packList(m_atlas32, *set, writePages);
    createOwnTextures(*set);
    return set;
}

// Sprites released before the build need no place.
void zSpriteSetBuilder::dropDeadEntries(EntryList& list) {
    // Live entries stay in front in their order; the dead ones are released and erased.
    auto dead = std::stable_partition(list.begin(), list.end(),
                                      [](const std::unique_ptr<zSpriteSetEntry>& e) { return e->sprite.get(); });
    for (auto it = dead; it != list.end(); ++it)
        (*it)->image->releaseRef();
    list.erase(dead, list.end());
}

// An image that cannot fit on any page gets a texture of its own instead.
void zSpriteSetBuilder::moveOversizedToOwn(EntryList& list, int32_t limit) {
    // In-limit entries stay in front, in order; the rest are logged and moved to m_own.
    auto oversized = std::stable_partition(list.begin(), list.end(), [limit](const std::unique_ptr<zSpriteSetEntry>& e) {
        return e->width <= limit && e->height <= limit;
    });
    for (auto it = oversized; it != list.end(); ++it) {
        logPrintfNarrow("Sprite [%s] is larger than an atlas page (%d x %d, pages up to %d): given its own texture",
                        toNarrow((*it)->image->getAssetName()).c_str(), (*it)->width, (*it)->height, limit);
        m_own.push_back(std::move(*it));
    }
    list.erase(oversized, list.end());
}

// Each pass packs what fits on one limit-sized page, in size order, and leaves the rest for the
// next pass. The page then shrinks to the smallest size that still holds what it placed.
void zSpriteSetBuilder::packList(EntryList& list, zSpriteSet& set, bool writePages) {
    const int32_t limit = getPageLimit();
    std::stable_sort(list.begin(), list.end(), compareBySize);
    while (!list.empty()) {
        std::vector<zSpriteSetEntry*> page;
        EntryList waiting;
        EntryList placed;
        {
            // This packer lives only for the pass; fillPage finds the final positions with its own
            // packer at the chosen size.
            zRectPacker root(0, 0, limit, limit);
            for (std::unique_ptr<zSpriteSetEntry>& entry : list) {
                if (root.insert(entry.get())) {
                    page.push_back(entry.get());
                    placed.push_back(std::move(entry));
                } else {
                    waiting.push_back(std::move(entry));
                }
            }
        }
        // Reassigning drops the moved-from nulls left in list.
        list = std::move(waiting);
        if (page.empty()) {
            // Nothing fits an empty page: those images go alone, so the build ends.
            for (std::unique_ptr<zSpriteSetEntry>& entry : list)
                m_own.push_back(std::move(entry));
            list.clear();
            break;
        }

        int32_t width = 0;
        int32_t height = 0;
        choosePageSize(page, limit, width, height);
        // The page takes the first entry's format; fillPage clears the place of any entry that
        // differs.
        zImage* pageImage = new zImage(width, height, page.front()->image->getFormat(), 1);
        // Page pictures stay with the builder and are exposed through getPages.
        m_pages.emplace_back(pageImage);
        fillPage(*pageImage, page);
        if (writePages) {
            // Pages are numbered by the textures already in the set, so the 32-bit pages continue
            // after the 24-bit ones. For example, with folder ui and title hud the first page is
            // ui/hud0.png.
            zString name = m_folder.empty() ? zString() : m_folder + u"/";
            name += m_title + formatString(u"%d", (int)set.getTextures().size()) + u".png";
            pageImage->setAssetName(name);
            if (!pageImage->save(name))
                logPrintfNarrow("Atlas page [%s] could not be written", toNarrow(name).c_str());
        }

        // Without a texture the sprites still take their slots but keep only their size.
        zTexture* texture = createTexture(*pageImage, pageImage->getAssetName());
        if (texture)
            set.addTexture(texture);
        for (std::unique_ptr<zSpriteSetEntry>& entry : placed) {
            zImage& image = *entry->image;
            if (texture)
                texture->getSpriteList().emplace_back(entry->sprite.get());
            // The sprite's rectangle is the placed area less the border on each side.
            placeSprite(set, *entry, texture, entry->x + image.getBorderX(), entry->y + image.getBorderY(),
                        entry->width - 2 * image.getBorderX(), entry->height - 2 * image.getBorderY());
            // Each placed entry gives up its image count here; the entries themselves go when
            // placed ends with the pass.
            entry->image->releaseRef();
        }
    }
}

// Each pixel is written once: the entries' pictures and the packer's free
// leaves, cleared. Only pixels at most one away from a picture can take a
// colour from the bleed, so it runs over each place grown by one pixel.
void zSpriteSetBuilder::fillPage(zImage& pageImage, const std::vector<zSpriteSetEntry*>& page) {
    // Inserting the same entries in the same order into a packer of the chosen size yields their
    // final positions.
    zRectPacker root(0, 0, pageImage.getWidth(), pageImage.getHeight());
    for (zSpriteSetEntry* entry : page) {
        const zRectPacker* node = root.insert(entry);
        entry->x = node->getX();
        entry->y = node->getY();
        // A picture the page cannot take leaves its place empty.
        if (entry->image->getFormat() != pageImage.getFormat() || !entry->image->hasData())
            pageImage.clearRect(zRecti(entry->x, entry->y, entry->width, entry->height));
        pageImage.blit(*entry->image, entry->x, entry->y);
    }
    std::vector<zRecti> freeAreas;
    root.collectFreeAreas(freeAreas);
    for (const zRecti& area : freeAreas)
        pageImage.clearRect(area);
    for (const zSpriteSetEntry* entry : page)
        pageImage.bleedTransparentColours(zRecti(entry->x - 1, entry->y - 1, entry->width + 2, entry->height + 2));
}

// Own textures take the slots after all the atlas pages.
void zSpriteSetBuilder::createOwnTextures(zSpriteSet& set) {
    for (std::unique_ptr<zSpriteSetEntry>& entry : m_own) {
        zImage& image = *entry->image;
        zTexture* texture = createTexture(image, image.getAssetName());
        if (texture) {
            set.addTexture(texture);
            // The border is taken off the texture's size, not the image's.
            placeSprite(set, *entry, texture, image.getBorderX(), image.getBorderY(),
                        texture->getWidth() - 2 * image.getBorderX(), texture->getHeight() - 2 * image.getBorderY());
        } else {
            placeSprite(set, *entry, nullptr, 0, 0, 0, 0);
        }
        entry->image->releaseRef();
    }
    m_own.clear();
}

zTexture* zSpriteSetBuilder::createTexture(zImage& image, const zString& what) {
    // Nothing is made without a renderer, and each failure is logged under the given name.
    zTexture* texture = m_renderer ? m_renderer->createTexture(&image, pageTextureOptions()) : nullptr;
    if (!texture)
        logPrintfNarrow("Sprite texture [%s] could not be made", toNarrow(what).c_str());
    return texture;
}

// Fills the next slot; without a texture the sprite keeps only its size.
void zSpriteSetBuilder::placeSprite(zSpriteSet& set, zSpriteSetEntry& entry, zTexture* texture, int32_t x,
                                    int32_t y, int32_t width, int32_t height) {
    zSprite* sprite = entry.sprite.get();
    // The slot is filled even without a texture, so each entry still takes exactly one slot.
    set.setSpriteSlot(m_nextSlot++, sprite);
    if (!texture)
        return;
    sprite->set(&set, texture, x, y, width, height);
    // A halved place covers half-size pixels; the sprite is given back its full size, e.g. 100 x
    // 60 for a 50 x 30 place.
    if (entry.halved)
        sprite->setSize(entry.fullWidth, entry.fullHeight);
}
