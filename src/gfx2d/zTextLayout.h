#pragma once
// Text broken into lines that fit a maximum width for one font; the 2D
// layer draws it line by line. The font is borrowed and must outlive every use.

#include "core/zString.h"

#include <cstdint>
#include <vector>

class zFont;
struct zFontGlyph;

struct zTextLine {
    zString text;
    int32_t x = 0;
    int32_t y = 0; // distance from the top of the layout
    int32_t width = 0;
};

class zTextLayout {
public:
    static constexpr int32_t kNoWidthLimit = 2147483647;
    static constexpr int32_t kNoHeightLimit = 2147483647;

    zTextLayout() = default;
    zTextLayout(const zFont* font, int32_t maxWidth, const zString& text, float scale);

    // Replaces the lines by the layout of the text (up to its first zero unit).
    void setText(const zString& text);
    // Stored only: the lines follow at the next setText.
    void setFont(const zFont* font) { m_font = font; }
    void setMaxWidth(int32_t width) { m_maxWidth = width; }
    // With a height limit the layout is a box: the lines that would reach
    // below it are left out, and a line wider than the box (one long word)
    // is cut at its edge.
    void setMaxHeight(int32_t height) { m_maxHeight = height; }
    void setScale(float scale) { m_scale = scale; }
    void setLineGap(int32_t gap) { m_lineGap = gap; }

    const zFont* getFont() const { return m_font; }
    int32_t getMaxWidth() const { return m_maxWidth; }
    int32_t getMaxHeight() const { return m_maxHeight; }
    // The last setText left out part of its text to stay in the box.
    bool isCut() const { return m_cut; }
    // The widest line found while breaking, and the y below the last line.
    int32_t getWidth() const { return m_width; }
    int32_t getHeight() const { return m_height; }
    float getScale() const { return m_scale; }
    int32_t getLineGap() const { return m_lineGap; }
    const std::vector<zTextLine>& getLines() const { return m_lines; }

private:
    // The step from one line to the next for a line of that height.
    int32_t lineStep(int32_t lineHeight) const;
    // A 10 or 13 without a glyph: an explicit line break.
    bool isLineBreak(char16_t unit) const;
    // True when the word after the space at position i would not fit.
    bool nextWordOverflows(const zString& text, size_t i, size_t end, int64_t width) const;
    // True when a line break follows position i with nothing but spaces and
    // ignored units between.
    bool breakFollows(const zString& text, size_t i, size_t end) const;
    // Kerning of the glyph for the unit at position i + 1; glyph index 0 never kerns.
    int32_t kerningAfter(const zFontGlyph& glyph, const zString& text, size_t i, size_t end) const;
    // False, with nothing added, when the line would reach below the box.
    bool addLine(zString& line, int64_t lineWidth, int32_t step);
    // Measures the lines; in a box, cuts those wider than it.
    void measureLines();
    // The units of the line that fit the maximum width.
    size_t fittingLength(const zString& line) const;

    const zFont* m_font = nullptr;
    int32_t m_maxWidth = kNoWidthLimit;
    int32_t m_maxHeight = kNoHeightLimit;
    bool m_cut = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_scale = 1.0f;
    std::vector<zTextLine> m_lines;
    int32_t m_lineGap = 0;
};
