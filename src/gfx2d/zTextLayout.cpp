/*
 * Breaks text greedily into lines for one font, adding up glyph advances and kerning as units are
 * appended. A line ends at a space when the line or the next word would pass the maximum width, or
 * at a 10 or 13 that has no glyph. Each line goes through addLine, which stops the breaking once a
 * line would reach below the height limit. measureLines then takes each line's width from the font
 * and, in a box, cuts lines that are still too wide. Units with no glyph that are not breaks never
 * enter a line.
 */
#include "gfx2d/zTextLayout.h"

#include "core/math/zMathUtil.h"
#include "gfx2d/zFont.h"

#include <algorithm>

namespace {

const char16_t kLineFeed = 10;
const char16_t kCarriageReturn = 13;
const uint32_t kSpace = 32;

bool isExplicitBreak(char16_t unit) {
    return unit == kLineFeed || unit == kCarriageReturn;
}

// Glyphs for codes below 32 take no width.
int32_t advanceOf(const zFontGlyph& glyph) {
    return glyph.code >= kSpace ? glyph.advance : 0;
}

} // namespace

zTextLayout::zTextLayout(const zFont* font, int32_t maxWidth, const zString& text, float scale)
    : m_font(font), m_maxWidth(maxWidth), m_scale(scale) {
    setText(text);
}

// Example: line height 20, scale 1.5 and gap 2 give 2 + 30 = 32; the scaled height is truncated
// before the gap is added.
int32_t zTextLayout::lineStep(int32_t lineHeight) const {
    return saturateToInt32((int64_t)m_lineGap + truncateToInt((double)((float)lineHeight * m_scale)));
}

// There is no kerning for the last unit, or before a unit the font has no glyph index for.
int32_t zTextLayout::kerningAfter(const zFontGlyph& glyph, const zString& text, size_t i, size_t end) const {
    if (i + 1 >= end)
        return 0;
    const int32_t following = m_font->getGlyphIndex(text[i + 1]);
    return following != 0 ? glyph.getKerning(following) : 0;
}

bool zTextLayout::isLineBreak(char16_t unit) const {
    // A 10 or 13 that the font can draw counts as text, not as a break.
    return isExplicitBreak(unit) && !m_font->getGlyph(unit);
}

// Walks the word after the space at position i, up to the next space, line
// break or the text's end; its last unit counts too. Units without a glyph
// are skipped.
bool zTextLayout::nextWordOverflows(const zString& text, size_t i, size_t end, int64_t width) const {
    // The sum starts from the line's width, so the word is judged as a continuation of the line.
    int64_t running = width;
    for (size_t j = i + 1; j < end && !isLineBreak(text[j]); ++j) {
        const zFontGlyph* glyph = m_font->getGlyph(text[j]);
        if (!glyph)
            continue;
        if (glyph->code == kSpace)
            break;
        running += (int64_t)advanceOf(*glyph) + kerningAfter(*glyph, text, j, end);
        if (running > m_maxWidth)
            return true;
    }
    return false;
}

bool zTextLayout::breakFollows(const zString& text, size_t i, size_t end) const {
    for (size_t j = i + 1; j < end; ++j) {
        if (isLineBreak(text[j]))
            return true;
        const zFontGlyph* glyph = m_font->getGlyph(text[j]);
        if (glyph && glyph->code != kSpace)
            return false;
    }
    return false;
}

bool zTextLayout::addLine(zString& line, int64_t lineWidth, int32_t step) {
    // A refused line stays in line with m_cut set, and setText stops breaking on the false result.
    if ((int64_t)m_height + step > m_maxHeight) {
        m_cut = true;
        return false;
    }
    zTextLine added;
    added.text = line;
    // A line's y is the height before its own step.
    added.y = m_height;
    m_lines.push_back(added);
    m_height = saturateToInt32((int64_t)m_height + step);
    m_width = std::max(m_width, saturateToInt32(lineWidth));
    line.clear();
    return true;
}

size_t zTextLayout::fittingLength(const zString& line) const {
    // Example: max width 10 and advances 4, 4, 4 give 4, 8, then 12, so 2 units fit. Kerning only
    // counts toward the units that follow.
    int64_t width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const zFontGlyph* glyph = m_font->getGlyph(line[i]);
        if (!glyph)
            continue;
        width += (int64_t)advanceOf(*glyph);
        if (width > m_maxWidth)
            return i;
        width += kerningAfter(*glyph, line, i, line.size());
    }
    return line.size();
}

void zTextLayout::measureLines() {
    // Without a box the widths found while breaking stand; in a box, m_width is rebuilt from the
    // measured lines.
    const bool inBox = m_maxHeight != kNoHeightLimit;
    if (inBox)
        m_width = 0;
    for (zTextLine& measured : m_lines) {
        measured.width = m_font->getTextWidth(measured.text);
        if (!inBox)
            continue;
        if (measured.width > m_maxWidth) {
            measured.text.resize(fittingLength(measured.text));
            measured.width = m_font->getTextWidth(measured.text);
            m_cut = true;
        }
        m_width = std::max(m_width, measured.width);
    }
}

void zTextLayout::setText(const zString& text) {
    m_lines.clear();
    m_width = 0;
    m_height = 0;
    m_cut = false;
    if (!m_font)
        return;
    const int32_t lineHeight = m_font->getLineHeight();
    // Without a zero unit, find returns npos, so the minimum is the whole size.
    const size_t end = std::min(text.size(), text.find(u'\0'));
    zString line;
    int64_t lineWidth = 0; // 64 bits: hostile metrics cannot wrap
    bool room = true;
    for (size_t i = 0; i < end && room; ++i) {
        const char16_t unit = text[i];
        if (const zFontGlyph* glyph = m_font->getGlyph(unit)) {
            line.push_back(unit);
            lineWidth += (int64_t)advanceOf(*glyph) + kerningAfter(*glyph, text, i, end);
            // A space right before a line break leaves the line to that break.
            if (glyph->code != kSpace || breakFollows(text, i, end))
                continue;
            // A space ends the line when the line or the word after it overflows;
            // the space itself is dropped.
            if (lineWidth > m_maxWidth) {
                line.pop_back();
                // The width passed leaves out the dropped space's advance.
                room = addLine(line, lineWidth - glyph->advance, lineStep(lineHeight));
                lineWidth = 0;
            } else if (nextWordOverflows(text, i, end, lineWidth)) {
                line.pop_back();
                room = addLine(line, lineWidth, lineStep(lineHeight));
                lineWidth = 0;
            }
        } else if (isExplicitBreak(unit)) {
            // Only trailing spaces go; a second break in a row adds half a line.
            while (!line.empty() && line.back() == kSpace) {
                line.pop_back();
                lineWidth -= m_font->getGlyph(kSpace)->advance;
            }
            // The previous unit decides, so a 13 followed by a 10 gives a full step and then a
            // half one. A half step rounds down, so height 21 gives 10.
            const bool followsBreak = i > 0 && isExplicitBreak(text[i - 1]);
            room = addLine(line, lineWidth, lineStep(followsBreak ? lineHeight / 2 : lineHeight));
            lineWidth = 0;
        }
    }
    // The last line has no break after it.
    if (room && !line.empty())
        addLine(line, lineWidth, lineStep(lineHeight));
    measureLines();
}
