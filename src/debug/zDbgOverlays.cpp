/*
 * Draws the built-in debug overlays. Each draw places its panel by the alignment flags and answers
 * the panel's height. The log and statistics panels share a width of WIDTH_FRACTION of the screen,
 * and their draws pop the transforms they push.
 */
#include "debug/zDbgOverlays.h"

#include "debug/zDbgScreenHost.h"
#include "gfx2d/debug/zDbgTextMulti.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderer.h"

#include <algorithm>

namespace {

const uint64_t kNsPerMs = 1000000;
const zRGBA kScrollBarColour(255, 0, 0, 128);
const zRGBA kWhite(255, 255, 255, 255);
const float kScrollBarWidth = 4.0f;
const float kScrollBarInset = 5.0f;

// The panel of the log and render statistics: a share of the screen width.
float statsPanelWidth(const zDbgScreenHost& host) {
    // Truncated to whole pixels: a 1366-wide screen gives 546.
    return (float)(int32_t)((float)host.getScreenWidth() * zDbgLogOverlay::WIDTH_FRACTION);
}

} // namespace

float zDbgOverlayFPS::draw(zGfx2D& gfx, uint32_t flags) {
    ++m_frameCount;
    const int32_t now = (int32_t)(m_host.getTimeNs() / kNsPerMs);
    // Refreshes once 1000 ms or more have passed since the last refresh. Until the first refresh
    // the text is empty.
    if ((int64_t)now - m_lastUpdateMs > (int64_t)UPDATE_INTERVAL_MS) {
        m_text = formatString(u"FPS %d", m_frameCount);
        m_frameCount = 0;
        m_lastUpdateMs = now;
    }
    const int32_t textW = textWidth(gfx, m_text);
    const int32_t c = cellHeight(gfx);
    // Odd sizes are rounded up to even: text 37 wide gives a panel 38 + 4 = 42 wide.
    const float w = (float)(textW + (textW & 1) + 2 * PADDING);
    const float h = (float)(c + (c & 1) + 2 * PADDING);
    const zVec2f offset = alignmentOffset(flags, w, h);
    gfx.translate(offset.x, offset.y);
    drawPanel(gfx, w, h);
    drawText(gfx, (float)PADDING, (float)PADDING, m_text);
    return h;
}

void zDbgLogOverlay::scrollBar(size_t lineCount, float trackHeight, float& top, float& height) {
    top = height = 0.0f;
    if (lineCount == 0)
        return;
    const float n = (float)lineCount;
    // Lines beyond the visible ten lie above the window, and the bar starts at their share of the
    // track. 25 lines on a 200 track give top 15/25*200 = 120 and height 10/25*200 = 80.
    const size_t hidden = lineCount > (size_t)VISIBLE_LINES ? lineCount - VISIBLE_LINES : 0;
    top = (float)hidden / n * trackHeight;
    height = (float)VISIBLE_LINES / n * trackHeight;
}

float zDbgLogOverlay::draw(zGfx2D& gfx, uint32_t flags) {
    const int32_t c = cellHeight(gfx);
    const float rowHeight = (float)(c + 4);
    const float w = statsPanelWidth(m_host);
    const float trackHeight = (float)(VISIBLE_LINES * c + 40);
    const float h = trackHeight + 2.0f;
    const size_t n = m_source ? m_source->getLines().size() : 0;
    const size_t shown = std::min(n, (size_t)VISIBLE_LINES);

    gfx.pushTransform();
    const zVec2f offset = alignmentOffset(flags, w, h);
    gfx.translate(offset.x, offset.y);
    drawPanel(gfx, w, h);
    const zVec2f& origin = gfx.getTransform().position;
    // Placed from the transform's position after the translate, one pixel inside the panel on
    // every side, so the text and the bar are clipped to the panel.
    gfx.setScissor((int32_t)origin.x + 1, (int32_t)origin.y + 1, (int32_t)w - 2, (int32_t)h - 2);
    // Row i from the bottom shows line n - 1 - i, so the newest line sits lowest.
    for (size_t i = 0; i < shown; ++i)
        drawText(gfx, 1.0f, h - (float)(i + 1) * rowHeight - 1.0f, m_source->getLines()[n - 1 - i]);

    float barTop = 0.0f, barHeight = 0.0f;
    scrollBar(n, trackHeight, barTop, barHeight);
    // Drawn only when there are lines. The colour goes back to white afterwards, so later drawing
    // is not tinted.
    if (barHeight > 0.0f) {
        gfx.colour = kScrollBarColour;
        gfx.fillRectAt(w - kScrollBarInset, barTop, kScrollBarWidth, barHeight, ALIGN_LEFT_TOP);
        gfx.colour = kWhite;
    }
    gfx.resetScissor();
    gfx.popTransform();
    return h;
}

float zDbgRenderStatsOverlay::draw(zGfx2D& gfx, uint32_t flags) {
    const int32_t c = cellHeight(gfx);
    const float rowHeight = (float)(c + 4);
    const float w = statsPanelWidth(m_host);
    const float h = (float)(2 * c + 10);
    const zRenderer* renderer = m_host.getRenderer();
    // Without a renderer both counts show 0.
    const int32_t textureChanges = renderer ? renderer->getTextureChangeCount() : 0;
    const int32_t shaderChanges = renderer ? renderer->getShaderChangeCount() : 0;

    gfx.pushTransform();
    const zVec2f offset = alignmentOffset(flags, w, h);
    gfx.translate(offset.x, offset.y);
    drawPanel(gfx, w, h);
    gfx.pushTransform();
    drawText(gfx, 1.0f, 0.0f, formatString(u"Texture Changes: %d", textureChanges));
    gfx.translate(0.0f, rowHeight);
    drawText(gfx, 1.0f, 0.0f, formatString(u"Shader Changes: %d", shaderChanges));
    gfx.translate(0.0f, rowHeight);
    gfx.popTransform();
    gfx.popTransform();
    return h;
}
