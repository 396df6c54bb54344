/*
 * Draws the profiler's node tree as a table overlay. The header holds a title, an "ms" label and a
 * scale with ticks every 10 ms. Below it, each node gets one row: its name indented by depth, its
 * whole milliseconds, a bar of its total time, and a translucent one-unit mark at its peak. draw
 * first measures the name column by walking the tree with nameColumnWidth, sets m_barOrigin,
 * m_width and m_height, and then has drawRows walk the tree again in the same child order.
 * drawRows reads m_barOrigin, so draw must set it before the rows are drawn.
 */
#include "debug/zDbgProfileScreen.h"

#include "debug/zProfiler.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"

#include <algorithm>

namespace {

const zRGBA kWhite(255, 255, 255, 255);
const zRGBA kTitle(255, 0, 0, 255);
const zRGBA k60Fps(0, 255, 0, 255);
const zRGBA k30Fps(255, 127, 0, 255);
const zRGBA kIdleName(128, 128, 128, 255);
const zRGBA kPeakMark(255, 0, 0, 128);
// Only its narrow width is used, as a fixed allowance for the right-aligned millisecond column
// between the names and the bars.
const char* const kTimeColumnSample = "WWW999";

// Gives 0 without a font, so the layout shrinks to the indents alone.
float narrowWidth(const zGfx2D& gfx, const char* text) {
    const zFont* font = gfx.getFont();
    return font ? (float)font->getTextWidthNarrow(text) : 0.0f;
}

// Leaves the batcher's colour set, so later fills and lines use it unless they set their own.
void textAt(zGfx2D& gfx, float x, float y, uint32_t flags, const zRGBA& colour, const zString& text) {
    gfx.colour = colour;
    gfx.drawTextAt(zVec2f(x, y), flags, text);
}

} // namespace

// Finds the widest indented name over this node and every descendant. Example: with INDENT_BLANKS
// 4 and a blank width of 3, a depth-2 name 40 wide needs 40 + 8 * 3 = 64.
float zDbgProfileScreen::nameColumnWidth(const zGfx2D& gfx, const zProfileNode& node, int32_t depth,
                                         float blank) const {
    float widest = narrowWidth(gfx, node.getName()) + (float)(INDENT_BLANKS * depth) * blank;
    for (const auto& entry : node.getChildren())
        widest = std::max(widest, nameColumnWidth(gfx, *entry.second, depth + 1, blank));
    return widest;
}

void zDbgProfileScreen::drawRows(zGfx2D& gfx, const zProfileNode& node, int32_t depth, float blank,
                                 float cell) const {
    const uint64_t total = node.getTotalNs();
    gfx.pushTransform();
    // Only the name is indented; the push and pop keep the ms text and the bar in fixed columns.
    gfx.translate((float)(INDENT_BLANKS * depth) * blank, 0.0f);
    // Nodes with no recorded time are greyed.
    textAt(gfx, 0.0f, 0.0f, ALIGN_LEFT_TOP, total ? kWhite : kIdleName, zString(node.getName()));
    gfx.popTransform();
    // Integer division truncates, so 2.9 ms shows as 2.
    textAt(gfx, m_barOrigin - 2.0f, 0.0f, ALIGN_RIGHT | ALIGN_TOP, kWhite,
           formatString(u"%d", (int32_t)(total / NS_PER_MS)));
    gfx.pushTransform();
    gfx.translate(m_barOrigin, 0.0f);
    gfx.colour = kWhite;
    // The bar is total / 100000 ns long, which is 10 units per ms; 16.6 ms gives 166 units and
    // reaches the 60fps line.
    gfx.fillRectAt(0.0f, 0.0f, (float)(total / NS_PER_UNIT), cell, ALIGN_LEFT_TOP);
    gfx.colour = kPeakMark;
    // The peak mark is drawn after the bar so it lies on top of it.
    gfx.fillRectAt((float)(node.getPeakNs() / NS_PER_UNIT), 0.0f, 1.0f, cell, ALIGN_LEFT_TOP);
    gfx.popTransform();
    // This is deliberately outside a push and pop, so the offset builds up in the caller's
    // transform. Recursive children then land below in depth-first order, and draw's outer pop
    // undoes the whole offset.
    gfx.translate(0.0f, cell + 1.0f);
    for (const auto& entry : node.getChildren())
        drawRows(gfx, *entry.second, depth + 1, blank, cell);
}

float zDbgProfileScreen::draw(zGfx2D& gfx, uint32_t flags) {
    const zProfiler* profiler = zProfiler::getInstance();
    const zProfileNode* root = profiler ? profiler->getRoot() : nullptr;
    if (!root)
        return 0.0f;
    const float cell = (float)cellHeight(gfx);
    const float blank = narrowWidth(gfx, " ");
    const float rowHeight = cell + 1.0f;
    // The node count sizes the background and the borders, and drawRows emits one row for each
    // node.
    const size_t rows = root->countNodes();
    const float rowsHeight = (float)rows * rowHeight;
    // The header is one row plus 2 units of spacing.
    const float headerHeight = rowHeight + 2.0f;

    // The name column is measured again on every draw, so new nodes widen the table.
    m_barOrigin = nameColumnWidth(gfx, *root, 0, blank) + narrowWidth(gfx, kTimeColumnSample);
    m_width = m_barOrigin + BAR_AREA_WIDTH;
    m_height = headerHeight + rowsHeight;
    const float w = m_width, h = m_height;
    m_offset = alignmentOffset(flags, w, h);
    gfx.pushTransform();
    gfx.translate(m_offset.x, m_offset.y);

    drawTableBackground(gfx, w, headerHeight, rowHeight, rows);

    textAt(gfx, 0.0f, 0.0f, ALIGN_LEFT_TOP, kTitle, u"Profile");
    textAt(gfx, m_barOrigin - 2.0f, 0.0f, ALIGN_RIGHT | ALIGN_TOP, kWhite, u"ms");

    gfx.pushTransform();
    gfx.translate(m_barOrigin, 0.0f);
    // Draws four ticks labelled 0, 10, 20 and 30 ms, each 10 * 10 = 100 units apart.
    for (int32_t tick = 0; tick < SCALE_TICKS; ++tick) {
        gfx.colour = kWhite;
        gfx.drawLine(0.0f, 0.0f, 0.0f, rowHeight);
        textAt(gfx, 2.0f, 0.0f, ALIGN_LEFT_TOP, kWhite, formatString(u"%d", tick * SCALE_STEP_MS));
        gfx.translate((float)(SCALE_STEP_MS * UNITS_PER_MS), 0.0f);
    }
    gfx.popTransform();

    gfx.colour = kWhite;
    gfx.drawLine(0.0f, 0.0f, 0.0f, h);
    gfx.drawLine(0.0f, 0.0f, w, 0.0f);
    gfx.drawLine(w, 0.0f, w, h);
    gfx.drawLine(0.0f, headerHeight, w, headerHeight);
    gfx.drawLine(0.0f, h, w, h);

    // From here y = 0 is the first data row, so the bar-origin, 60fps and 30fps lines span only
    // the rows.
    gfx.translate(0.0f, headerHeight);
    gfx.drawLine(m_barOrigin, 0.0f, m_barOrigin, rowsHeight);
    gfx.colour = k60Fps;
    gfx.drawLine(m_barOrigin + LINE_60FPS, 0.0f, m_barOrigin + LINE_60FPS, rowsHeight);
    gfx.drawTextAt(zVec2f(m_barOrigin + LINE_60FPS, 0.0f), ALIGN_LEFT_TOP, u"60fps");
    gfx.colour = k30Fps;
    gfx.drawLine(m_barOrigin + LINE_30FPS, 0.0f, m_barOrigin + LINE_30FPS, rowsHeight);
    gfx.drawTextAt(zVec2f(m_barOrigin + LINE_30FPS, 0.0f), ALIGN_RIGHT | ALIGN_TOP, u"30fps");

    // Row drawing starts at depth 0 with the root itself as the first row.
    drawRows(gfx, *root, 0, blank, cell);
    gfx.flush();
    gfx.popTransform();
    return h;
}
