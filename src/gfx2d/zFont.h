#pragma once
// A bitmap font: a glyph table read from a "QFNT" file plus one page texture
// on which every glyph is a sprite. Shared by reference count through the
// asset sets; text is measured here and drawn by the 2D layer.

#include "files/zAsset.h"
#include "core/math/zVec2i.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class zDataStream;
class zSprite;
class zTexture;

struct zFontGlyph {
    int32_t index = 0; // position in file order
    uint32_t code = 0;
    int32_t x = 0; // rectangle on the page, y from the top of the picture
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xOffset = 0; // left edge relative to the pen
    int32_t yOffset = 0; // top above the baseline
    int32_t advance = 0;
    bool isIcon = false;
    // One 16-bit entry per glyph, as read; only each entry's low byte counts.
    std::vector<uint8_t> kerning;
    zSprite* sprite = nullptr; // the font's own, or an outside one for icons

    // Adjustment when the glyph of that index follows; 0 out of range.
    int32_t getKerning(int32_t followingIndex) const;
    void setKerningLowByte(int32_t followingIndex, uint8_t value);
};

class zFont : public zAsset {
    Z_DECLARE_CLASS(zFont)
public:
    static constexpr uint32_t kFirstMappedCode = 256;
    static constexpr uint32_t kHeaderBytes = 12;
    static constexpr uint32_t kGlyphFixedBytes = 32;
    static constexpr uint32_t kKerningEntryBytes = 2;
    // Asks the asset layer for the texture of a page path; null when none.
    using TextureSource = std::function<zTexture*(const zString& pagePath)>;

    zFont() = default;
    zFont(const zFont&) = delete;
    zFont& operator=(const zFont&) = delete;
    ~zFont() override;

    // A new font without texture, or null; a glyph table that does not fit
    // the stream is refused with a log line.
    static zFont* loadBin(zDataStream& stream);
    // "<name>.bin" through the file layer, the page "<name>.png" from the
    // texture source; null when the glyph file fails.
    static zFont* load(const zString& name, const TextureSource& pageSource);

    // Counts the texture and places every glyph read from the file on it.
    void setTexture(zTexture* texture);
    zTexture* getTexture() const { return m_texture; }

    const zFontGlyph* getGlyph(uint32_t code) const;
    // 0 when the code has no glyph.
    int32_t getGlyphIndex(uint32_t code) const;
    const std::vector<zFontGlyph>& getGlyphs() const { return m_glyphs; }
    int32_t getGlyphCount() const { return m_glyphCount; }

    int32_t getLineHeight() const { return m_lineHeight; }
    void setLineHeight(int32_t value) { m_lineHeight = value; }
    int32_t getMinBottom() const { return m_minBottom; }
    int32_t getMaxTop() const { return m_maxTop; }
    int32_t getCellHeight() const { return m_lineHeight + m_minBottom; }

    // Up to the first zero unit. Lines restart the width at each line feed.
    zVec2i measureText(const zString& text) const;
    int32_t getTextWidth(const zString& text) const { return measureText(text).x; }
    int32_t getTextHeight(const zString& text) const { return measureText(text).y; }
    // Byte by byte; the width runs on over line feeds.
    zVec2i measureTextNarrow(const char* text) const;
    int32_t getTextWidthNarrow(const char* text) const { return measureTextNarrow(text).x; }
    int32_t getTextHeightNarrow(const char* text) const { return measureTextNarrow(text).y; }

    // The sprite becomes the glyph of the code, placed like the reference
    // code's glyph and as wide as the sprite. Not counted: it must outlive
    // the font.
    void setGlyphSprite(zSprite* sprite, uint32_t code, uint32_t referenceCode);
    // One common advance for the digits, centred; their kerning among each
    // other cleared.
    bool makeDigitsMonospaced();

private:
    void indexGlyphs();

    std::map<uint32_t, const zFontGlyph*> m_codeMap; // codes of kFirstMappedCode and above
    zTexture* m_texture = nullptr;
    int32_t m_glyphCount = 0;
    std::vector<zFontGlyph> m_glyphs;
    std::unique_ptr<zSprite[]> m_sprites; // one per glyph read from the file
    int32_t m_lineHeight = 0;
    int32_t m_minBottom = 0;
    int32_t m_maxTop = 0;
    const zFontGlyph* m_codeTable[kFirstMappedCode] = {};
};
