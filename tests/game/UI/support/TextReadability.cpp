/*
 * Checks that what menus draw stays readable and in place. A probe 2D context notes each text,
 * with an extent grown from the glyph sprites drawn while that text is drawn, and notes every
 * other visible sprite as a picture. The camera renderer tags each draw with the renderable it
 * comes from. Setting hideTexts draws the same frame with glyphs noted but not drawn, so two
 * grabbed frames differ only in their texts. checkTexts and checkPictures then compare the noted
 * extents with the window, the menu's page bounds and boxes, each other, and the two frames'
 * pixels.
 */
#include "game/UI/support/TextReadability.h"

#include "Game/UI/menu/cBaseMenu.h"
#include "Game/UI/menu/cMenuElements.h"
#include "gfx2d/zTextLayout.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "image/codecs/zImageWriterPNG.h"
#include "image/zImage.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"
#include "world2D/zLayerRenderTree.h"
#include "world2D/zRenderable2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Host.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace readability {

namespace {

// A box edge may be touched: text drawn from a box's left edge starts on it.
constexpr float kEdgeTolerance = 1.0f;
// Glyph boxes hold some air around the ink: texts whose boxes share less
// than this many pixels each way do not touch.
constexpr float kOverlapTolerance = 3.0f;
// A channel difference this large between the frames marks a text pixel
// (a faint text too); the text's colour is read where the difference is at
// least this share of the largest one (the glyphs' cores, not their edges).
constexpr int kTextPixelDifference = 4;
// Example: if the largest difference in a text's extent is 200, core pixels differ by at least
// 120; if it is 5, the share gives 3 and the floor of 4 wins.
constexpr float kCoreShare = 0.6f;
// Frames are grabbed without alpha, so every pixel read back is given this alpha.
constexpr uint8_t kOpaque = 255;
// A panel is at least this many times a picture's area: a picture drawn
// again a little larger (its glow) is no panel of it.
constexpr float kPanelArea = 1.5f;

// Inverted on purpose: the first include sets both corners, and isEmpty stays true until a point
// is included.
zRect2f emptyRect() {
    const float big = std::numeric_limits<float>::max();
    return zRect2f(big, big, -big, -big);
}

// True for emptyRect until a point is included; a single point gives a zero-size rectangle that is
// not empty.
bool isEmpty(const zRect2f& r) { return r.x1 < r.x0 || r.y1 < r.y0; }

// Grows the rectangle just enough to hold the point.
void include(zRect2f& r, const zVec2f& p) {
    r.x0 = std::min(r.x0, p.x);
    r.y0 = std::min(r.y0, p.y);
    r.x1 = std::max(r.x1, p.x);
    r.y1 = std::max(r.y1, p.y);
}

// The inner rectangle may stick out of the outer one by up to kEdgeTolerance on each side and
// still count as inside.
bool contains(const zRect2f& outer, const zRect2f& inner) {
    return inner.x0 >= outer.x0 - kEdgeTolerance && inner.y0 >= outer.y0 - kEdgeTolerance &&
           inner.x1 <= outer.x1 + kEdgeTolerance && inner.y1 <= outer.y1 + kEdgeTolerance;
}

// Edges count, with the same tolerance as contains.
bool containsPoint(const zRect2f& r, const zVec2f& p) {
    return p.x >= r.x0 - kEdgeTolerance && p.y >= r.y0 - kEdgeTolerance && p.x <= r.x1 + kEdgeTolerance &&
           p.y <= r.y1 + kEdgeTolerance;
}

float area(const zRect2f& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }

// The smaller side of the two rectangles' common part; 0 when they are apart.
float overlap(const zRect2f& a, const zRect2f& b) {
    // Example: a (0,0)-(10,10) and b (8,2)-(20,30) share a part 2 wide and 8 high, so the overlap
    // is 2; rectangles that only touch give 0.
    const float width = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float height = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return width > 0.0f && height > 0.0f ? std::min(width, height) : 0.0f;
}

// The bounds are relative to the centre, so min values are usually negative.
zRect2f around(const zVec2f& centre, const zAABB2f& bounds) {
    return zRect2f(centre.x + bounds.minX, centre.y + bounds.minY, centre.x + bounds.maxX, centre.y + bounds.maxY);
}

// Rounds to whole pixels for messages.
std::string rectText(const zRect2f& r) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.0f,%.0f)-(%.0f,%.0f)", r.x0, r.y0, r.x1, r.y1);
    return text;
}

// Alpha is left out; the frames are opaque anyway.
std::string colourText(const zRGBA& c) {
    char text[16];
    std::snprintf(text, sizeof(text), "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// "?" when the controller has no element.
std::string elementName(const cGlaControllerElement& controller) {
    const cGlaElement* element = controller.getElement();
    return element ? toNarrow(element->getFullName()) : "?";
}

// The boxes of a scene player whose origin is at the point, nested scenes included.
void collectBoxes(const cGlaControllerScene& scene, const zVec2f& origin, std::vector<Box>& boxes) {
    // Positions add up through nested scenes. Invisible controllers are skipped together with
    // anything nested in them. A rectangle's scale is its full size, and its box is centred on its
    // position and marked as a marker. A pressable's box comes from the bounds of its first look's
    // state and is not a marker.
    for (const auto& owned : scene.getControllers()) {
        const cGlaControllerElement& controller = *owned;
        if (!controller.visible)
            continue;
        const zVec2f at(origin.x + controller.positionX, origin.y + controller.positionY);
        if (controller.isKindOf(cGlaControllerRectangle::getStaticClass())) {
            const float halfWidth = std::fabs(controller.scaleX) * 0.5f;
            const float halfHeight = std::fabs(controller.scaleY) * 0.5f;
            boxes.push_back({elementName(controller),
                             zRect2f(at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight), true,
                             at});
        } else if (const cGlaControllerPressable* button =
                       cGlaControllerPressable::fromController(const_cast<cGlaControllerElement*>(&controller))) {
            if (!button->getLooks().empty() && button->getLooks().front()->getState())
                boxes.push_back(
                    {elementName(controller), around(at, button->getLooks().front()->getState()->bounds), false, at});
        } else if (controller.isKindOf(cGlaControllerSceneElement::getStaticClass())) {
            const auto& element = static_cast<const cGlaControllerSceneElement&>(controller);
            if (const cGlaControllerScene* nested = element.getSceneController())
                collectBoxes(*nested, at, boxes);
        }
    }
}

// The median of the values (they are reordered).
float median(std::vector<float>& values) {
    // With an even count this picks the upper of the two middle values: for four values it returns
    // the third smallest.
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + (ptrdiff_t)middle, values.end());
    return values[middle];
}

// The largest single channel change; alpha is ignored.
int difference(const zRGBA& a, const zRGBA& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The text's own pixels in the window: its colour as drawn against what is
// behind it; not seen when the text changes no pixel.
struct ContrastReading {
    bool seen = false;
    // Stays 1 when nothing was seen, so an unseen text never reads as low contrast.
    float ratio = 1.0f;
    zRGBA text, behind;
};

// The extent is clamped to the frame. An extent wholly outside the frame gives empty loops, a
// largest difference of 0 and a reading that is not seen.
ContrastReading readContrast(const zRect2f& extent, const Frame& with, const Frame& without) {
    ContrastReading reading;
    const int32_t x0 = std::max(0, (int32_t)std::floor(extent.x0));
    const int32_t y0 = std::max(0, (int32_t)std::floor(extent.y0));
    const int32_t x1 = std::min(with.width(), (int32_t)std::ceil(extent.x1));
    const int32_t y1 = std::min(with.height(), (int32_t)std::ceil(extent.y1));
    int largest = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            largest = std::max(largest, difference(with.at(x, y), without.at(x, y)));
    // No pixel changed enough, so the text is not seen in the frame at all.
    if (largest < kTextPixelDifference)
        return reading;
    // Only the glyphs' cores count, so anti-aliased edges blended with the background do not pull
    // the medians toward each other.
    const int core = std::max(kTextPixelDifference, (int)(largest * kCoreShare));
    std::vector<float> textLight, behindLight;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            const zRGBA a = with.at(x, y), b = without.at(x, y);
            if (difference(a, b) < core)
                continue;
            textLight.push_back(relativeLuminance(a));
            behindLight.push_back(relativeLuminance(b));
            // The first core pixel in row order is kept as the sample colour pair for the message.
            if (textLight.size() == 1) {
                reading.text = a;
                reading.behind = b;
            }
        }
    reading.seen = true;
    // The medians of the two frames are taken separately, so the ratio compares typical text light
    // with typical background light.
    reading.ratio = contrastRatio(median(textLight), median(behindLight));
    return reading;
}

// Wider and taller than the picture, and of a larger area by kPanelArea: a
// slider's knob is no picture on its track, nor a glow on what it lights.
bool canHold(const zRect2f& panel, const zRect2f& picture) {
    // Strictly wider and strictly taller: a picture can never hold itself or a twin of the same
    // size.
    return panel.x1 - panel.x0 > picture.x1 - picture.x0 && panel.y1 - panel.y0 > picture.y1 - picture.y0 &&
           area(panel) > area(picture) * kPanelArea;
}

// The picture the picture lies on: the smallest one of the same menu, on
// its layer or behind it, that can hold it and holds its centre; none when
// no picture does (a neighbour in front of it is no panel of it).
const DrawnPicture* panelOf(const DrawnPicture& picture, const std::vector<DrawnPicture>& pictures) {
    // A greater layer value is treated as on the same layer or behind. Among several candidates
    // the one with the smallest area wins, and on equal areas the first one found is kept.
    const DrawnPicture* found = nullptr;
    for (const DrawnPicture& other : pictures)
        if (other.source == picture.source && other.layer >= picture.layer && canHold(other.extent, picture.extent) &&
            containsPoint(other.extent, picture.centre) && (!found || area(other.extent) < area(found->extent)))
            found = &other;
    return found;
}

// The box the text is written in: the smallest around its anchor.
const Box* boxAround(const PageBoxes& page, const DrawnText& text) {
    // On equal areas the first box found is kept; with no boxes, as for a non-menu source, the
    // result is null.
    const Box* found = nullptr;
    for (const Box& box : page.boxes)
        if (containsPoint(box.rect, text.anchor) && (!found || area(box.rect) < area(found->rect)))
            found = &box;
    return found;
}

} // namespace

// ---- Noting texts -------------------------------------------------------------

template <typename Draw>
void ProbeGfx::noteText(const zString& text, Draw draw) {
    // A text drawn while another is being noted only grows that one's extent and is not noted on
    // its own.
    if (m_current) {
        draw();
        return;
    }
    DrawnText noted;
    noted.text = toNarrow(text);
    noted.source = source;
    // The anchor is the current transform's origin on screen, where the text is drawn from.
    noted.anchor = mapPoint(0.0f, 0.0f);
    noted.extent = emptyRect();
    noted.alpha = colour.a;
    noted.flags = m_flags;
    // Points at the local record only while draw runs, so every glyph sprite drawn meanwhile grows
    // this text's extent in implDrawSprite; it is cleared before the record goes out of scope.
    m_current = &noted;
    draw();
    m_current = nullptr;
    // A text that drew no sprite, or whose string is empty, is dropped.
    if (!isEmpty(noted.extent) && !noted.text.empty())
        texts.push_back(std::move(noted));
}

void ProbeGfx::drawText(uint32_t flags, const zString& text) {
    // Set before noteText, which copies it into the record.
    m_flags = flags;
    noteText(text, [&] { zGfx2Dx::drawText(flags, text); });
}

void ProbeGfx::drawTextLayout(uint32_t flags, const zTextLayout* layout, float grow) {
    // Lines are joined with " / ", so lines "Buy" and "Gold" are noted as "Buy / Gold". A null
    // layout gives an empty string, which is drawn but never noted.
    zString joined;
    if (layout)
        for (const zTextLine& line : layout->getLines())
            joined += (joined.empty() ? u"" : u" / ") + line.text;
    m_flags = flags;
    noteText(joined, [&] { zGfx2Dx::drawTextLayout(flags, layout, grow); });
}

void ProbeGfx::implDrawSprite(zSprite* sprite, uint32_t flags) {
    if (sprite) {
        zVec2f corners[4];
        // The corners come from half the sprite's size and the alignment flags, then are mapped to
        // the screen.
        getAlignedCorners((float)sprite->getWidth() * 0.5f, (float)sprite->getHeight() * 0.5f, flags, corners);
        zRect2f extent = emptyRect();
        for (const zVec2f& corner : corners)
            include(extent, mapPoint(corner.x, corner.y));
        // Inside a text, the sprite is a glyph, and only its two extreme corners are needed to
        // grow the text's extent.
        if (m_current) {
            include(m_current->extent, zVec2f(extent.x0, extent.y0));
            include(m_current->extent, zVec2f(extent.x1, extent.y1));
        } else if (colour.a != 0) {
            DrawnPicture picture;
            picture.name = toNarrow(sprite->getAssetName());
            picture.source = source;
            picture.extent = extent;
            picture.centre = zVec2f((extent.x0 + extent.x1) * 0.5f, (extent.y0 + extent.y1) * 0.5f);
            picture.alpha = colour.a;
            picture.layer = layer;
            pictures.push_back(std::move(picture));
        }
    }
    // With hideTexts set, glyphs are still measured but not drawn. The frame without texts is
    // therefore laid out exactly as the one with them.
    if (m_current && hideTexts)
        return;
    zGfx2Dx::implDrawSprite(sprite, flags);
}

// ---- The probe's camera renderer ----------------------------------------------

ProbeCameraRenderer::ProbeCameraRenderer()
    : zWorld2CameraRendererDefault(zWorld2Host::getRenderer()
                                       ? std::make_unique<ProbeGfx>(zWorld2Host::getRenderer())
                                       : std::unique_ptr<ProbeGfx>(),
                                   false) {}

// The source is reset after the layer, so later draws are not tied to the last renderable drawn.
void ProbeCameraRenderer::render(zWorld2Layer* layer, zWorld2Camera* camera) {
    zWorld2CameraRendererDefault::render(layer, camera);
    if (hasGfx())
        gfx().source = nullptr;
}

// Set before drawing, so texts and pictures noted during this draw carry the renderable as their
// source.
void ProbeCameraRenderer::drawRenderable(zRenderable2& renderable) {
    gfx().source = &renderable;
    zWorld2CameraRendererDefault::drawRenderable(renderable);
}

// ---- Pages and frames ---------------------------------------------------------

PageBoxes boxesOf(const zRenderable2& source) {
    // Non-menus, and menus without a scene or scene state, give a page that is not a menu and has
    // no boxes.
    PageBoxes page;
    if (!source.isKindOf(cBaseMenu::getStaticClass()))
        return page;
    const auto& menu = static_cast<const cBaseMenu&>(source);
    if (!menu.scene || !menu.scene->getState())
        return page;
    page.isMenu = true;
    page.pageName = toNarrow(menuElements::sceneName(menu.scene.get()));
    // The page bounds are the scene state's bounds placed around the menu's offset.
    page.bounds = around(menu.getOffset(), menu.scene->getState()->bounds);
    collectBoxes(*menu.scene, menu.getOffset(), page.boxes);
    return page;
}

Frame::Frame(zImage* image) : m_image(image) {}
Frame::~Frame() = default;
// Zero without an image, so readContrast's clamped loops do nothing.
int32_t Frame::width() const { return m_image ? m_image->getWidth() : 0; }
int32_t Frame::height() const { return m_image ? m_image->getHeight() : 0; }

// Needs an image and a point inside it: nothing here checks either. Example: with height 600, row
// y 0 reads stored row 599.
zRGBA Frame::at(int32_t x, int32_t y) const {
    // The grabbed screen keeps its bottom row first, three bytes a pixel.
    const uint8_t* rgb = m_image->getRow(m_image->getHeight() - 1 - y) + 3 * x;
    return zRGBA(rgb[0], rgb[1], rgb[2], kOpaque);
}

bool Frame::save(const std::string& path) const {
    // Nothing to write without an image.
    if (!m_image)
        return false;
    // The file keeps its top row first.
    zImage upright(m_image->getWidth(), m_image->getHeight(), RGB_888, 1);
    for (int32_t y = 0; y < height(); ++y)
        for (int32_t x = 0; x < width(); ++x)
            upright.setPixel(x, y, at(x, height() - 1 - y));
    return zImageWriterPNG().writeFile(upright, toWide(path));
}

// ---- The check ----------------------------------------------------------------

zRect2f boxFor(const Box& box, const DrawnText& text) {
    // The text counts as drawn from the box when its anchor lies within kEdgeTolerance of the
    // box's position, which is the centre for a rectangle marker.
    const bool drawnFromIt = std::fabs(text.anchor.x - box.at.x) <= kEdgeTolerance &&
                             std::fabs(text.anchor.y - box.at.y) <= kEdgeTolerance;
    // Plain boxes, and markers the text is not drawn from, hold the text as they stand.
    if (!box.marker || !drawnFromIt)
        return box.rect;
    // One axis of the box from the anchor: from its start, up to its end, or around it.
    const auto span = [](float anchor, float size, bool fromStart, bool toEnd, float& low, float& high) {
        // Example: for a box 100 wide and an anchor x of 50, left alignment gives 50..150, right
        // alignment gives -50..50, and no horizontal flag gives 0..100.
        low = fromStart ? anchor : toEnd ? anchor - size : anchor - size * 0.5f;
        high = low + size;
    };
    zRect2f laid;
    span(text.anchor.x, box.rect.x1 - box.rect.x0, (text.flags & ALIGN_LEFT) != 0, (text.flags & ALIGN_RIGHT) != 0,
         laid.x0, laid.x1);
    span(text.anchor.y, box.rect.y1 - box.rect.y0, (text.flags & ALIGN_TOP) != 0, (text.flags & ALIGN_BOTTOM) != 0,
         laid.y0, laid.y1);
    return laid;
}

float relativeLuminance(const zRGBA& colour) {
    const auto linear = [](uint8_t channel) {
        const float c = (float)channel / 255.0f;
        // Turns the channel into linear light; the low end is a straight line, the rest a power
        // curve.
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    // Green weighs most: pure white gives 1, black gives 0.
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

// The order of the arguments does not matter. White against black gives 1.05 / 0.05 = 21; equal
// light gives 1.
float contrastRatio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

std::vector<std::string> checkTexts(const std::string& page, const std::vector<DrawnText>& texts,
                                    const Frame& withTexts, const Frame& withoutTexts) {
    std::vector<std::string> offences;
    const zRect2f window(0.0f, 0.0f, (float)withTexts.width(), (float)withTexts.height());
    for (const DrawnText& text : texts) {
        // Fully transparent texts are skipped here and are also ignored as the other text in
        // overlaps.
        if (text.alpha == 0)
            continue;
        // A text with no source is checked only against the window, other texts and contrast,
        // since its page has no bounds or boxes.
        const PageBoxes boxes = text.source ? boxesOf(*text.source) : PageBoxes();
        const std::string who = page + ": \"" + text.text + "\" (" + (boxes.isMenu ? boxes.pageName : "not a menu") +
                                ") at " + rectText(text.extent);
        if (!contains(window, text.extent))
            offences.push_back(who + " passes the window " + rectText(window));
        if (boxes.isMenu && !contains(boxes.bounds, text.extent))
            offences.push_back(who + " passes the page bounds " + rectText(boxes.bounds));
        if (const Box* box = boxAround(boxes, text)) {
            const zRect2f holding = boxFor(*box, text);
            if (!contains(holding, text.extent))
                offences.push_back(who + " passes its box " + box->name + " " + rectText(holding));
        }
        // Comparing addresses within the same vector reports each overlapping pair once, under the
        // later text.
        for (const DrawnText& other : texts)
            if (&other < &text && other.alpha != 0 && overlap(other.extent, text.extent) > kOverlapTolerance)
                offences.push_back(who + " runs into \"" + other.text + "\" at " + rectText(other.extent));
        const ContrastReading reading = readContrast(text.extent, withTexts, withoutTexts);
        char ratio[64];
        std::snprintf(ratio, sizeof(ratio), "%.2f:1", reading.ratio);
        // A text that changes no pixel lies under an opaque screen: nobody reads it there.
        if (reading.seen && reading.ratio < kReadableContrast)
            offences.push_back(who + " has contrast " + ratio + " (" + colourText(reading.text) + " on " +
                               colourText(reading.behind) + ")");
    }
    return offences;
}

std::vector<std::string> checkPictures(const std::string& page, const std::vector<DrawnPicture>& pictures,
                                       const std::vector<DrawnText>& texts, const zRect2f& window) {
    std::vector<std::string> offences;
    for (const DrawnPicture& picture : pictures) {
        const PageBoxes boxes = picture.source ? boxesOf(*picture.source) : PageBoxes();
        // Only pictures drawn by menus are checked.
        if (!boxes.isMenu)
            continue;
        const std::string who = page + ": picture " + picture.name + " (" + boxes.pageName + ") at " +
                                rectText(picture.extent);
        if (!contains(window, picture.extent))
            offences.push_back(who + " passes the window " + rectText(window));
        // Without a panel nothing holds the picture, so only the window check applies.
        if (const DrawnPicture* panel = panelOf(picture, pictures))
            if (!contains(panel->extent, picture.extent))
                offences.push_back(who + " passes its panel " + panel->name + " " + rectText(panel->extent));
        // A text wholly inside the picture is a label on it and passes. One that crosses the
        // picture's edge by more than kOverlapTolerance is reported.
        for (const DrawnText& text : texts)
            if (text.source == picture.source && text.alpha != 0 && !contains(picture.extent, text.extent) &&
                overlap(picture.extent, text.extent) > kOverlapTolerance)
                offences.push_back(who + " lies across \"" + text.text + "\" at " + rectText(text.extent));
    }
    return offences;
}

} // namespace readability
