/*
 * Draws the debug menu's rows and handles the releases that act on the menu. Frames come from one
 * drawer that fills a face and then draws two colour sets of edge lines taken from FrameLine
 * tables; a pressed button only swaps its edge colours and lightens its face. Headers, index
 * buttons and the activate button reach the menu through zDbgHost::getInstance and do nothing when
 * there is none.
 */
#include "gfx2d/debug/zDbgElement.h"

#include "gfx2d/debug/zDbgHost.h"
#include "gfx2d/debug/zDbgPage.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"
#include "gfx2d/zGfx2DHost.h"

Z_DEFINE_CLASS(zDbgElement, zObject);
Z_REGISTER_CLASS(zDbgElement, nullptr);
Z_DEFINE_CLASS(zDbgText, zDbgElement);
Z_REGISTER_CLASS(zDbgText, nullptr);
Z_DEFINE_CLASS(zDbgButton, zDbgText);
Z_REGISTER_CLASS(zDbgButton, nullptr);
Z_DEFINE_CLASS(zDbgToggleButton, zDbgButton);
Z_REGISTER_CLASS(zDbgToggleButton, nullptr);
Z_DEFINE_CLASS(zDbgIndexButton, zDbgButton);
Z_REGISTER_CLASS(zDbgIndexButton, nullptr);

const zRGBA zDbgElement::TITLE_COLOUR(255, 255, 100, 255);

namespace {

const zRGBA kFaceColour(128, 128, 100, 255);
const zRGBA kPressedFaceColour(158, 158, 100, 255);
const zRGBA kLightEdgeColour(170, 170, 100, 255);
const zRGBA kDarkEdgeColour(100, 100, 100, 255);
const zRGBA kHeaderColour(148, 128, 100, 255);
const zRGBA kOnColour(0, 255, 0, 255);
const zRGBA kOffColour(255, 0, 0, 255);
const zRGBA kWhite;
// The state text stands this far after the label's end.
const int32_t kStateGap = 12;

// A line segment whose ends are given relative to the frame: each coordinate
// is the constant plus 0, w or h (the frame's width or height) as chosen.
struct FrameLine {
    int32_t x1, y1, x2, y2;
    bool x1FromRight, y1FromBottom, x2FromRight, y2FromBottom;
};

void drawFrameLines(zGfx2D& gfx, const FrameLine* lines, size_t count, int32_t w, int32_t h) {
    for (size_t i = 0; i < count; ++i) {
        const FrameLine& l = lines[i];
        // With w=100, {-1, 0, -1, -1, true, false, true, true} runs from (99, 0) to (99, h - 1),
        // the right edge.
        gfx.drawLine((float)(l.x1 + (l.x1FromRight ? w : 0)), (float)(l.y1 + (l.y1FromBottom ? h : 0)),
                     (float)(l.x2 + (l.x2FromRight ? w : 0)), (float)(l.y2 + (l.y2FromBottom ? h : 0)));
    }
}

// Both frames: a face filled to (w - 1, h - 1), then two sets of edge lines.
void drawFrame(zGfx2D& gfx, int32_t w, int32_t h, const zRGBA& face, const zRGBA& first,
               const FrameLine (&firstLines)[4], const zRGBA& second, const FrameLine (&secondLines)[4]) {
    gfx.colour = face;
    gfx.fillRect(zRect2f(0.0f, 0.0f, (float)(w - 1), (float)(h - 1)));
    gfx.colour = first;
    drawFrameLines(gfx, firstLines, 4, w, h);
    gfx.colour = second;
    drawFrameLines(gfx, secondLines, 4, w, h);
}

// Etched panel.
const FrameLine kPanelLight[4] = {
    {0, 0, -1, 0, false, false, true, false},  {0, 0, 0, -1, false, false, false, true},
    {-2, 1, -2, -2, true, false, true, true},  {1, -2, -2, -2, false, true, true, true},
};
// The dark set mirrors the light one: outer right and bottom lines at w - 1 and h - 1, inner top
// and left lines at 1, so each side shows one light and one dark line.
const FrameLine kPanelDark[4] = {
    {-1, 0, -1, -1, true, false, true, true},  {0, -1, -1, -1, false, true, true, true},
    {1, 1, -2, 1, false, false, true, false},  {1, 1, 1, -2, false, false, false, true},
};
// Raised button: two-unit edges.
const FrameLine kButtonTopLeft[4] = {
    {0, 0, -1, 0, false, false, true, false}, {0, 0, 0, -1, false, false, false, true},
    {0, 1, -1, 1, false, false, true, false}, {1, 0, 1, -1, false, false, false, true},
};
// Right and bottom edges at w - 1 and w - 2, h - 1 and h - 2, two units thick like the top and
// left at 0 and 1.
const FrameLine kButtonBottomRight[4] = {
    {-1, 0, -1, -1, true, false, true, true}, {0, -1, -1, -1, false, true, true, true},
    {-2, 0, -2, -1, true, false, true, true}, {0, -2, -1, -2, false, true, true, true},
};

void closeMenu() {
    if (zDbgHost* host = zDbgHost::getInstance())
        host->setOpen(false);
}

} // namespace

int32_t zDbgElement::getRowWidth() {
    const zGfx2DHost* host = zGfx2DHost::getInstance();
    // 0 when there is no graphics host, so rows then draw zero wide.
    return host ? host->getScreenWidth() : 0;
}

void zDbgElement::drawPanel(zGfx2D& gfx, int32_t width, int32_t height) {
    drawFrame(gfx, width, height, kFaceColour, kLightEdgeColour, kPanelLight, kDarkEdgeColour, kPanelDark);
}

void zDbgElement::drawButtonFrame(zGfx2D& gfx, int32_t width, int32_t height, bool pressed) {
    // Pressed, the dark colour goes on the top-left lines and the light colour on the bottom-right
    // ones, which makes the button look sunken.
    const zRGBA& first = pressed ? kDarkEdgeColour : kLightEdgeColour;
    const zRGBA& second = pressed ? kLightEdgeColour : kDarkEdgeColour;
    drawFrame(gfx, width, height, pressed ? kPressedFaceColour : kFaceColour, first, kButtonTopLeft, second,
              kButtonBottomRight);
}

int32_t zDbgElement::measureText(const zGfx2D& gfx, const zString& text) {
    const zFont* font = gfx.getFont();
    return font ? font->getTextWidth(text) : 0;
}

int32_t zDbgElement::measureScreenText(const zString& text) {
    const zFont* font = zDbgHost::getFont();
    return font ? font->getTextWidth(text) : 0;
}

void zDbgText::draw(zGfx2D& gfx) {
    const int32_t h = getHeight();
    drawPanel(gfx, getRowWidth(), h);
    gfx.colour = m_colour;
    // Unlike a button's label, a text row's label does not move down while pressed, since it uses
    // h / 2 and not getTextY.
    gfx.drawTextAt(zVec2f((float)TEXT_INSET, (float)(h / 2)), DBG_TEXT_LEFT, m_label);
}

void zDbgButton::draw(zGfx2D& gfx) {
    drawButtonFrame(gfx, getRowWidth(), getHeight(), isPressed());
    gfx.colour = getColour();
    gfx.drawTextAt(zVec2f((float)TEXT_INSET, (float)getTextY()), DBG_TEXT_LEFT, getLabel());
}

zDbgHeader::zDbgHeader(zDbgPage* page) : m_headerPage(page) {
    setColour(TITLE_COLOUR);
}

void zDbgHeader::draw(zGfx2D& gfx) {
    const int32_t w = getRowWidth(), h = getHeight();
    gfx.colour = kHeaderColour;
    gfx.fillRect(zRect2f(0.0f, 0.0f, (float)w, (float)h));
    gfx.colour = getColour();
    gfx.drawTextAt(zVec2f((float)(w / 2), (float)(h / 2)), DBG_TEXT_CENTRE,
                   m_headerPage ? m_headerPage->getName() : zString());
}

void zDbgHeader::onRelease(const zVec2i&) {
    closeMenu();
}

void zDbgToggleButton::draw(zGfx2D& gfx) {
    zDbgButton::draw(gfx);
    // The gap is measured from the row's left edge, not from TEXT_INSET where the label starts: a
    // label 80 wide puts the state at 92.
    const float x = (float)(measureText(gfx, getLabel()) + kStateGap);
    gfx.colour = m_state ? kOnColour : kOffColour;
    gfx.drawTextAt(zVec2f(x, (float)getTextY()), DBG_TEXT_LEFT, m_state ? u"[On]" : u"[Off]");
    gfx.colour = kWhite;
}

zDbgIndexButton::zDbgIndexButton(const zString& label, zDbgPage* target, bool showArrow)
    : zDbgButton(label), m_showArrow(showArrow), m_targetPage(target) {}

void zDbgIndexButton::draw(zGfx2D& gfx) {
    zDbgButton::draw(gfx);
    // The arrow keeps the colour that zDbgButton::draw set for the label.
    if (m_showArrow)
        gfx.drawTextAt(zVec2f((float)(getRowWidth() - TEXT_INSET), (float)getTextY()), DBG_TEXT_RIGHT, u">");
}

void zDbgIndexButton::onRelease(const zVec2i&) {
    // A null target is how a row closes the menu instead of opening a page.
    if (!m_targetPage) {
        closeMenu();
        return;
    }
    if (zDbgHost* host = zDbgHost::getInstance())
        host->setCurrentPage(m_targetPage);
}

zDbgActivateButton::zDbgActivateButton() : zDbgButton(u"Debug") {
    setColour(TITLE_COLOUR);
}

void zDbgActivateButton::draw(zGfx2D& gfx) {
    // Drawn from its own origin, m_width wide; m_x and m_top are used only by contains.
    drawButtonFrame(gfx, m_width, getHeight(), isPressed());
    gfx.colour = getColour();
    gfx.drawTextAt(zVec2f((float)(m_width / 2), (float)getTextY()), DBG_TEXT_CENTRE, getLabel());
}

void zDbgActivateButton::onRelease(const zVec2i&) {
    if (zDbgHost* host = zDbgHost::getInstance())
        host->setOpen(true);
}

bool zDbgActivateButton::contains(const zVec2i& position) const {
    // Half-open bounds: with WIDTH 60 and m_x 0, x 59 is inside and x 60 is not.
    return position.x >= m_x && position.x < m_x + m_width && position.y >= m_top &&
           position.y < m_top + getHeight();
}
