#pragma once
// Gathers sprite images and, when built, packs them onto as few and as small
// atlas pages as it can, one texture per page. Images that cannot share a
// page (compressed, already bordered, wanted alone, too large for a page, or
// neither 24- nor 32-bit) get a texture of their own.

#include "core/zObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class zImage;
class zRenderer;
class zSprite;
class zSpriteSet;
class zTexture;

struct zSpriteSetEntry {
    bool halved = false;
    int32_t fullWidth = 0;
    int32_t fullHeight = 0;
    zWeakRefT<zSprite> sprite;
    zImage* image = nullptr; // counted
    // Place on the page, and the packed size with the border.
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class zSpriteSetBuilder {
public:
    using EntryList = std::vector<std::unique_ptr<zSpriteSetEntry>>;

    // Pages never exceed this, whatever the renderer allows.
    static constexpr int32_t kMaxPageSize = 4096;
    // Nor are they smaller than this a side.
    static constexpr int32_t kMinPageSize = 128;

    // Textures come from the renderer; with half resolution on, atlas images
    // are packed at half their size.
    zSpriteSetBuilder(zRenderer* renderer, bool halfResolution);
    ~zSpriteSetBuilder();
    zSpriteSetBuilder(const zSpriteSetBuilder&) = delete;
    zSpriteSetBuilder& operator=(const zSpriteSetBuilder&) = delete;

    // Applies to the images added from now on.
    void setHalfResolution(bool on) { m_halfResolution = on; }

    // Counts the image and answers a new sprite named like it, with its size
    // set; its place and texture come with the build. The caller counts the
    // sprite. Null for an image without pixels (no count is taken then).
    zSprite* addImage(zImage* image, bool ownTexture);
    // Through the image codec registry; null when decoding fails.
    zSprite* addImageFile(const zString& path, bool ownTexture);
    // Every image file of the folder and its sub-folders, as atlas images.
    void addFolder(const zString& folder);

    // Packs the 24-bit list, then the 32-bit list, then makes the own
    // textures. The set is returned uncounted.
    zSpriteSet* build();
    // The same, each page also written as "<folder>/<title><n>.png".
    zSpriteSet* buildNamed(const zString& fileName);

    // Renderer limit capped at kMaxPageSize.
    int32_t getPageLimit() const;
    const std::vector<std::unique_ptr<zImage>>& getPages() const { return m_pages; }
    // Larger width + height first.
    static bool compareBySize(const std::unique_ptr<zSpriteSetEntry>& a, const std::unique_ptr<zSpriteSetEntry>& b);

private:
    zSpriteSet* buildSet(bool writePages);
    void dropDeadEntries(EntryList& list);
    void moveOversizedToOwn(EntryList& list, int32_t limit);
    void packList(EntryList& list, zSpriteSet& set, bool writePages);
    // Places the page's entries on the page picture and fills the rest.
    void fillPage(zImage& pageImage, const std::vector<zSpriteSetEntry*>& page);
    void createOwnTextures(zSpriteSet& set);
    zTexture* createTexture(zImage& image, const zString& what);
    void placeSprite(zSpriteSet& set, zSpriteSetEntry& entry, zTexture* texture, int32_t x, int32_t y,
                     int32_t width, int32_t height);

    zRenderer* m_renderer;
    bool m_halfResolution;
    EntryList m_atlas32;
    EntryList m_atlas24;
    EntryList m_own;
    size_t m_nextSlot = 0;
    std::vector<std::unique_ptr<zImage>> m_pages;
    zString m_title;
    zString m_folder;
};
