/*
 * Shows a fixed-height log view. addLine stores lines, clipped and bounded in number, and jumps
 * the scroll to the end. A drag sets a scroll velocity from the pointer's movement. Each draw
 * applies and decays that velocity, clamps the scroll to the content, then draws only the lines
 * meeting the scissored view, plus a scroll bar.
 */
#include "gfx2d/debug/zDbgTextMulti.h"

#include "gfx2d/debug/zDbgHost.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"

#include <algorithm>
#include <cmath>

namespace {

// Each line is this much taller than the font's cells.
const int32_t kLineSpacing = 4;
const int32_t kScrollBarWidth = 4;
const int32_t kScrollBarInset = 8;
const zRGBA kScrollBarColour(255, 0, 0, 128);
const zRGBA kWhite;

} // namespace

zDbgTextMulti::zDbgTextMulti(int32_t visibleLines) : m_visibleLines(std::max(visibleLines, 0)) {
    const zFont* font = zDbgHost::getFont();
    // The font is read once here, so a font set later does not change the line height; without a
    // font each line is 4 high.
    m_lineHeight = (font ? font->getCellHeight() : 0) + kLineSpacing;
}

void zDbgTextMulti::addLine(const zString& text) {
    m_lines.push_back(text.size() > MOST_LINE_UNITS ? text.substr(0, MOST_LINE_UNITS) : text);
    // Each call pushes one line, so dropping one line is enough to hold MAX_LINES.
    if (m_lines.size() > MAX_LINES)
        m_lines.erase(m_lines.begin());
    // Puts the newest line last in view. Example: height 20, 10 lines and 4 visible give 200 - 80
    // = 120. With fewer lines than visible the value is negative, and draw clamps it to 0.
    m_scroll = (float)(m_lineHeight * (int32_t)m_lines.size() - m_lineHeight * m_visibleLines);
    m_scrollVelocity = 0.0f;
}

void zDbgTextMulti::onDrag(const zVec2i&) {
    zDbgHost* host = zDbgHost::getInstance();
    // Moving the pointer down gives a negative velocity, which scrolls toward earlier lines.
    m_scrollVelocity = host ? -(float)host->getPointerMovement().y : 0.0f;
}

bool zDbgTextMulti::getScrollBar(float viewHeight, float& top, float& height) const {
    if (m_lines.empty())
        return false;
    const float content = (float)((int32_t)m_lines.size() * m_lineHeight);
    // The scroll's share of the content, mapped onto the view. Example: 100 lines of 20 make 2000;
    // scroll 1000 in a 200 view puts the top at 100 plus the inset.
    top = m_scroll / content * viewHeight + (float)TEXT_INSET;
    // All lines in view: the bar fills the view rather than outgrowing it.
    height = std::min(viewHeight * viewHeight / content, viewHeight);
    return true;
}

void zDbgTextMulti::draw(zGfx2D& gfx) {
    const int32_t n = (int32_t)m_lines.size();
    const int32_t view = m_lineHeight * m_visibleLines;
    const int32_t w = getRowWidth();

    m_scroll += m_scrollVelocity;
    // Velocity keeps 95% per draw, so a fling runs on over several frames.
    m_scrollVelocity *= SCROLL_FRICTION;
    if (m_scroll < 0.0f) {
        m_scroll = 0.0f;
        m_scrollVelocity = 0.0f;
    }
    // The largest scroll shows the last line at the bottom; it is never below 0, even for a short
    // log.
    const float most = (float)std::max(m_lineHeight * n - view, 0);
    if (m_scroll > most) {
        m_scroll = most;
        m_scrollVelocity = 0.0f;
    }

    drawPanel(gfx, w, getHeight());

    // The clip's y follows the current transform's y plus the inset, its x is just the inset, and
    // its height is the view.
    gfx.setScissor(TEXT_INSET, (int32_t)gfx.getTransform().position.y + TEXT_INSET, w - 2 * TEXT_INSET, view);
    const int32_t first = (int32_t)m_scroll / m_lineHeight;
    // One extra line is drawn because a partly hidden top line leaves room for part of another at
    // the bottom.
    const int32_t last = std::min(first + m_visibleLines + 1, n);
    const float top = (float)(TEXT_INSET - (int32_t)std::fmod(m_scroll, (float)m_lineHeight));
    gfx.colour = m_textColour;
    for (int32_t line = first; line < last; ++line)
        gfx.drawTextAt(zVec2f((float)TEXT_INSET, top + (float)((line - first) * m_lineHeight)), DBG_TEXT_LEFT_TOP,
                       m_lines[(size_t)line]);
    gfx.resetScissor();

    float barTop = 0.0f, barHeight = 0.0f;
    if (getScrollBar((float)view, barTop, barHeight)) {
        gfx.colour = kScrollBarColour;
        gfx.fillRectAt((float)(w - kScrollBarInset), barTop, (float)kScrollBarWidth, barHeight, ALIGN_LEFT_TOP);
    }
    // White is left behind for the rows drawn after this one.
    gfx.colour = kWhite;
}
