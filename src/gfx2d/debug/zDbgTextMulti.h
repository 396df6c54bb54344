#pragma once
// A scrolling text of up to 100 lines with a fixed number of visible lines;
// the debug screen's log text is one. Dragging it flings the text.

#include "gfx2d/debug/zDbgElement.h"

#include <cstdint>
#include <vector>

class zDbgTextMulti : public zDbgElement {
public:
    static constexpr size_t MAX_LINES = 100;
    // A line keeps at most this many units: more than the widest panel shows
    // in the debug font, so a huge logged text costs no more to keep or draw.
    static constexpr size_t MOST_LINE_UNITS = 256;
    // Each step of a fling keeps this much of its speed.
    static constexpr float SCROLL_FRICTION = 0.95f;

    explicit zDbgTextMulti(int32_t visibleLines);

    // Keeps the line's first MOST_LINE_UNITS units, drops the oldest line
    // past MAX_LINES and scrolls the newest into view.
    void addLine(const zString& text);

    void draw(zGfx2D& gfx) override;
    int32_t getHeight() const override { return m_lineHeight * m_visibleLines + 2 * TEXT_INSET; }
    void onDrag(const zVec2i& position) override;

    const std::vector<zString>& getLines() const { return m_lines; }
    int32_t getVisibleLines() const { return m_visibleLines; }
    int32_t getLineHeight() const { return m_lineHeight; }
    float getScroll() const { return m_scroll; }
    float getScrollVelocity() const { return m_scrollVelocity; }
    const zRGBA& getTextColour() const { return m_textColour; }
    void setTextColour(const zRGBA& colour) { m_textColour = colour; }

    // The scroll bar's top and height within the view of the given height;
    // false when there is nothing to scroll through (no line).
    bool getScrollBar(float viewHeight, float& top, float& height) const;

private:
    std::vector<zString> m_lines;
    int32_t m_visibleLines;
    zRGBA m_textColour;
    int32_t m_lineHeight;
    float m_scroll = 0.0f;
    float m_scrollVelocity = 0.0f;
};
