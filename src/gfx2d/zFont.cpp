/*
 * Reads a bitmap font from a glyph-table stream and answers text sizes from it. The stream holds a
 * 12-byte header (magic, a nonzero version, the glyph count), then one record per glyph: eight
 * 32-bit fields and a kerning row with one 2-byte entry per glyph. loadBin builds the glyphs, one
 * sprite each, and the code lookup. setTexture later places those sprites on the page, flipping
 * the rows. Lookup goes through a 256-entry table for low codes and a map for higher ones; both
 * point into the glyph vector, so indexGlyphs must run after any change that can move it.
 */
#include "gfx2d/zFont.h"

#include "core/zLog.h"
#include "core/math/zMathUtil.h"
#include "files/zFile.h"
#include "files/zPath.h"
#include "image/zImage.h"
#include "render/zSprite.h"
#include "render/zTexture.h"

#include <algorithm>

Z_DEFINE_CLASS(zFont, zAsset);
Z_REGISTER_CLASS(zFont, nullptr);

namespace {

const uint8_t kMagic[4] = {'Q', 'F', 'N', 'T'};
const char16_t kLineFeed = 10;
const uint32_t kFirstPrintingCode = 32;
const uint32_t kFirstDigit = '0';
const uint32_t kDigitCount = 10;

void logRefusal(const zString& streamName, const char* reason) {
    logPrintfNarrow("Font [%s] refused: %s", toNarrow(streamName).c_str(), reason);
}

// A glyph rectangle that no page could hold: a page is an image, and no
// image is wider or higher than its largest side.
bool fitsAPage(const zFontGlyph& glyph) {
    // Sums are taken in 64 bits, so a field near the limit, such as x = 2147483647 with width 1,
    // cannot wrap into a small value and pass.
    const int64_t side = zImage::kMaxSide;
    return glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0 &&
           (int64_t)glyph.x + glyph.width <= side && (int64_t)glyph.y + glyph.height <= side;
}

// Pen movement of a glyph: control codes below 32 have none.
int32_t advanceOf(const zFontGlyph& glyph) {
    return glyph.code >= kFirstPrintingCode ? glyph.advance : 0;
}

} // namespace

int32_t zFontGlyph::getKerning(int32_t followingIndex) const {
    // Entry i starts at byte 2 * i, and only its low byte is read, as a signed value: a byte of
    // 0xFE gives -2.
    const size_t lowByte = (size_t)followingIndex * zFont::kKerningEntryBytes;
    return followingIndex >= 0 && lowByte < kerning.size() ? (int32_t)(int8_t)kerning[lowByte] : 0;
}

void zFontGlyph::setKerningLowByte(int32_t followingIndex, uint8_t value) {
    // Only the low byte is written; the entry's high byte keeps the value that was read, and an
    // index out of range is ignored.
    const size_t lowByte = (size_t)followingIndex * zFont::kKerningEntryBytes;
    if (followingIndex >= 0 && lowByte < kerning.size())
        kerning[lowByte] = value;
}

zFont::~zFont() {
    // The sprites count the texture too: they go first.
    m_sprites.reset();
    if (m_texture)
        m_texture->releaseRef();
}

zFont* zFont::loadBin(zDataStream& stream) {
    uint8_t magic[sizeof(kMagic)] = {};
    // A wrong magic answers null without a log line, unlike the refusals below.
    if (stream.read(magic, sizeof(magic)) != sizeof(magic) || !std::equal(magic, magic + sizeof(magic), kMagic))
        return nullptr;
    // The rest of the header is two 32-bit fields: the version and the glyph count.
    const uint32_t headerRest = kHeaderBytes - sizeof(kMagic);
    if (stream.getRemaining() < headerRest) {
        logRefusal(stream.getName(), "the header is cut short");
        return nullptr;
    }
    if (stream.readU32() == 0) {
        logRefusal(stream.getName(), "its version is 0");
        return nullptr;
    }
    const uint32_t count = stream.readU32();
    // Every record carries a kerning row as long as the table, so the table
    // takes count * (32 + 2 * count) bytes; refuse it before allocating.
    const uint64_t recordBytes = kGlyphFixedBytes + (uint64_t)kKerningEntryBytes * count;
    // Example: a count of 3 gives records of 32 + 2 * 3 = 38 bytes, so 114 bytes must remain after
    // the header.
    if ((uint64_t)count * recordBytes > stream.getRemaining()) {
        logRefusal(stream.getName(), "the glyph table does not fit the file");
        return nullptr;
    }

    // The unique_ptr frees the half-built font on every early return inside the loop.
    std::unique_ptr<zFont> font(new zFont());
    font->m_glyphCount = (int32_t)count;
    font->m_glyphs.resize(count);
    // The sprites live in a fixed array, so the glyph.sprite pointers stay valid when m_glyphs
    // grows later.
    font->m_sprites.reset(new zSprite[count]);
    for (uint32_t i = 0; i < count; ++i) {
        zFontGlyph& glyph = font->m_glyphs[i];
        glyph.code = stream.readU32();
        glyph.x = (int32_t)stream.readU32();
        glyph.y = (int32_t)stream.readU32();
        glyph.width = (int32_t)stream.readU32();
        glyph.height = (int32_t)stream.readU32();
        glyph.xOffset = (int32_t)stream.readU32();
        glyph.yOffset = (int32_t)stream.readU32();
        if (!fitsAPage(glyph)) {
            logRefusal(stream.getName(), "a glyph lies outside any page");
            return nullptr;
        }
        // m_maxTop and m_minBottom start at 0, so the baseline always lies inside the line.
        font->m_maxTop = std::max(font->m_maxTop, glyph.yOffset);
        font->m_minBottom = std::min(font->m_minBottom, saturateToInt32((int64_t)glyph.yOffset - glyph.height));
        glyph.advance = (int32_t)stream.readU32();
        glyph.kerning.resize((size_t)count * kKerningEntryBytes);
        if (count)
            stream.read(glyph.kerning.data(), (uint32_t)glyph.kerning.size());
        glyph.index = (int32_t)i;
        glyph.sprite = &font->m_sprites[i];
    }
    // Example: a glyph with yOffset 8 and height 10 has its bottom at -2; if those are the
    // extremes, the line height is 8 - (-2) = 10.
    font->m_lineHeight = saturateToInt32((int64_t)font->m_maxTop - font->m_minBottom);
    font->indexGlyphs();
    return font.release();
}

zFont* zFont::load(const zString& name, const TextureSource& pageSource) {
    zString glyphPath = name;
    replaceExtension(glyphPath, u"bin");
    zFile file;
    if (!file.open(glyphPath, 0))
        return nullptr;
    zFont* font = loadBin(file);
    if (!font)
        return nullptr;
    zString pagePath = name;
    replaceExtension(pagePath, u"png");
    // An empty source or a null answer leaves the font without a texture, because setTexture
    // ignores null.
    font->setTexture(pageSource ? pageSource(pagePath) : nullptr);
    font->setAssetName(name);
    return font;
}

void zFont::setTexture(zTexture* texture) {
    if (!texture)
        return;
    // The new texture is counted before the old one is released, so setting the same texture again
    // keeps it alive.
    texture->addRef();
    if (m_texture)
        m_texture->releaseRef();
    m_texture = texture;
    // The file counts rows from the top of the picture, images from the bottom.
    for (int32_t i = 0; i < m_glyphCount; ++i) {
        const zFontGlyph& glyph = m_glyphs[(size_t)i];
        m_sprites[(size_t)i].set(nullptr, texture, glyph.x, texture->getHeight() - glyph.y - glyph.height,
                                 glyph.width, glyph.height);
    }
}

void zFont::indexGlyphs() {
    // push_back in setGlyphSprite can move m_glyphs, so both lookups are rebuilt from scratch each
    // time. When two glyphs share a code, the later one in the vector wins.
    std::fill(std::begin(m_codeTable), std::end(m_codeTable), nullptr);
    m_codeMap.clear();
    for (const zFontGlyph& glyph : m_glyphs) {
        if (glyph.code < kFirstMappedCode)
            m_codeTable[glyph.code] = &glyph;
        else
            m_codeMap[glyph.code] = &glyph;
    }
}

const zFontGlyph* zFont::getGlyph(uint32_t code) const {
    // Codes below 256 index the table directly; higher codes go through the map.
    if (code < kFirstMappedCode)
        return m_codeTable[code];
    auto found = m_codeMap.find(code);
    return found == m_codeMap.end() ? nullptr : found->second;
}

int32_t zFont::getGlyphIndex(uint32_t code) const {
    const zFontGlyph* glyph = getGlyph(code);
    return glyph ? glyph->index : 0;
}

// Sums run in 64 bits, so hostile metrics saturate instead of wrapping.
zVec2i zFont::measureText(const zString& text) const {
    int64_t lineWidth = 0;
    int64_t widest = 0;
    int64_t height = 0;
    // find answers npos when there is no zero unit, so end is then the full size.
    const size_t end = std::min(text.size(), text.find(u'\0'));
    for (size_t i = 0; i < end; ++i) {
        // A line feed adds one line height and closes the line. The last line adds one more, so
        // "ab\ncd" is two line heights high.
        if (text[i] == kLineFeed) {
            height += m_lineHeight;
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            continue;
        }
        const zFontGlyph* glyph = getGlyph(text[i]);
        // A code without a glyph adds neither width nor kerning.
        if (!glyph)
            continue;
        lineWidth += advanceOf(*glyph);
        // Kerning uses the index of the following unit's glyph; a following code without a glyph
        // reads entry 0.
        if (i + 1 < end)
            lineWidth += glyph->getKerning(getGlyphIndex(text[i + 1]));
    }
    return zVec2i(saturateToInt32(std::max(widest, lineWidth)), saturateToInt32(height + m_lineHeight));
}

zVec2i zFont::measureTextNarrow(const char* text) const {
    int64_t width = 0;
    int64_t height = 0;
    for (const char* at = text; at && *at; ++at) {
        // Each byte is looked up in the low-code table only. A line feed adds height only when the
        // font has a glyph for code 10.
        const zFontGlyph* glyph = m_codeTable[(uint8_t)*at];
        if (!glyph)
            continue;
        if (glyph->code == kLineFeed)
            height += m_lineHeight;
        else
            width += advanceOf(*glyph);
        // A following byte of 128 or more is looked up sign-extended, as a
        // code no font holds, so it takes entry 0.
        if (at[1])
            width += glyph->getKerning(getGlyphIndex((uint32_t)(int32_t)(int8_t)at[1]));
    }
    return zVec2i(saturateToInt32(width), saturateToInt32(height + m_lineHeight));
}

void zFont::setGlyphSprite(zSprite* sprite, uint32_t code, uint32_t referenceCode) {
    // Without a reference glyph, the icon is placed at offsets 0, 0.
    const zFontGlyph* reference = getGlyph(referenceCode);
    const int32_t referenceXOffset = reference ? reference->xOffset : 0;
    const int32_t referenceYOffset = reference ? reference->yOffset : 0;
    const zFontGlyph* existing = getGlyph(code);
    // An existing glyph of the code is replaced in place; otherwise a new glyph is appended at the
    // next index.
    size_t index = existing ? (size_t)existing->index : m_glyphs.size();
    if (!existing) {
        zFontGlyph added;
        added.index = (int32_t)index;
        m_glyphs.push_back(added);
    }
    // Every kerning row grows to the new glyph count with zero entries, so the row length keeps
    // matching the table length that getKerning checks against.
    for (zFontGlyph& glyph : m_glyphs)
        glyph.kerning.resize(m_glyphs.size() * kKerningEntryBytes, 0);

    zFontGlyph& glyph = m_glyphs[index];
    glyph.code = code;
    glyph.sprite = sprite;
    glyph.xOffset = referenceXOffset;
    glyph.yOffset = referenceYOffset;
    glyph.advance = sprite ? sprite->getWidth() : 0;
    // The glyph draws the outside sprite, so its page rectangle is cleared.
    glyph.x = glyph.y = glyph.width = glyph.height = 0;
    glyph.isIcon = true;
    // Rebuilt because push_back may have moved m_glyphs.
    indexGlyphs();
}

bool zFont::makeDigitsMonospaced() {
    if (m_glyphs.empty())
        return true;
    int32_t digitIndex[kDigitCount];
    int32_t widest = INT32_MIN;
    for (uint32_t digit = 0; digit < kDigitCount; ++digit) {
        // A digit without a glyph takes index 0, the first glyph in file order.
        digitIndex[digit] = getGlyphIndex(kFirstDigit + digit);
        widest = std::max(widest, m_glyphs[(size_t)digitIndex[digit]].advance);
    }
    for (int32_t index : digitIndex) {
        zFontGlyph& glyph = m_glyphs[(size_t)index];
        // Never negative: widest is the largest advance.
        glyph.xOffset = saturateToInt32(glyph.xOffset + ((int64_t)widest - glyph.advance) / 2);
        glyph.advance = widest;
        // Only the low byte is cleared, and it is the only byte read, so every pair of digits is
        // spaced alike.
        for (int32_t other : digitIndex)
            glyph.setKerningLowByte(other, 0);
    }
    return true;
}
