// The debug screen's texture browser: every live texture at half size, top
// to bottom below a bar that leads back to the menu, scrolled by dragging
// with friction; pressing on an atlas picks the sprite under the pointer.

#include "debug/zDbgScreen.h"

#include "debug/zDbgScreenHost.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"
#include "image/zPixelFormat.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"
#include "render/zTexture.h"

#include <algorithm>
#include <cmath>

namespace {

const zRGBA kBackgroundColour(0, 128, 128, 255);
const zRGBA kFrameColour(255, 0, 0, 255);
const zRGBA kSelectionColour(255, 128, 128, 255);
const zRGBA kLabelColour(0, 0, 0, 255);
const zRGBA kWhite;
// The caption line is this much taller than the font's lines; the image
// follows one unit lower, and entries stand this far apart.
const int32_t kCaptionSpacing = 2;
const int32_t kEntrySpacing = 2;
// The picked sprite's label: a one-unit margin.
const int32_t kLabelMargin = 1;

// Gives 0 without a debug font, so captions then take no height.
int32_t fontLineHeight() {
    const zFont* font = zDbgScreen::getFont();
    return font ? font->getLineHeight() : 0;
}

// Truncates toward zero, so a 255-wide texture scales to 127.
int32_t scaled(int32_t size) {
    return (int32_t)(zDbgScreen::BROWSER_SCALE * (float)size);
}

// Used with a limit of content size minus screen size on each axis.
float clampAxis(float value, float limit) {
    // At least 0, then at most the limit: a negative limit wins.
    return std::min(std::max(value, 0.0f), limit);
}

} // namespace

// Recomputes the content size from the live textures on every step. It then updates the fling
// velocity and the scroll, and handles the back bar and the sprite pick.
void zDbgScreen::updateTextureBrowser() {
    const std::vector<zTexture*>& textures = zTexture::getLiveTextures();
    const int32_t w = m_host.getScreenWidth(), h = m_host.getScreenHeight();
    const int32_t line = fontLineHeight();

    // Height starts at the bar and each texture adds its half-size height, spacing, caption line
    // and caption spacing; width is at least the screen's. Example: a 10-unit line and one 256x128
    // texture add 64 + 2 + 10 + 2 = 78.
    int32_t contentHeight = BROWSER_BAR_HEIGHT, contentWidth = w;
    for (const zTexture* texture : textures) {
        contentHeight += scaled(texture->getHeight()) + kEntrySpacing + line + kCaptionSpacing;
        contentWidth = std::max(contentWidth, scaled(texture->getWidth()) + kEntrySpacing);
    }

    // While the button is held, the velocity is the negated pointer movement. After release it
    // keeps 0.9 of itself each step, so a flick coasts to a stop.
    if (m_host.isMouseButtonDown(0)) {
        const zVec2i movement = getPointerMovement();
        m_browserVelocity = zVec2f(-(float)movement.x, -(float)movement.y);
    } else {
        m_browserVelocity = zVec2f(m_browserVelocity.x * BROWSER_FRICTION, m_browserVelocity.y * BROWSER_FRICTION);
        m_browserSelection.release();
    }
    // Example: content 700 high on a 600-high screen caps the vertical scroll at 100.
    m_browserScroll = zVec2f(clampAxis(m_browserScroll.x + m_browserVelocity.x, (float)(contentWidth - w)),
                             clampAxis(m_browserScroll.y + m_browserVelocity.y, (float)(contentHeight - h)));

    const Pointer pointer = readPointer();
    // The bar is in screen space, so this test ignores the scroll.
    const bool inBar = pointer.position.y < BROWSER_BAR_HEIGHT;
    // Without a new press, only a press that began in the bar is followed. A release in the bar
    // leaves the browser, a release elsewhere cancels, and in between the button looks pressed
    // while the pointer is over the bar.
    if (!pointer.pressed) {
        if (!m_browserPressInBar)
            return;
        if (pointer.released) {
            if (inBar)
                m_browserActive = false;
            m_browserPressInBar = false;
            m_browserBackButton.setPressed(false);
        } else {
            m_browserBackButton.setPressed(pointer.present && inBar);
        }
        return;
    }

    m_browserPressInBar = inBar;
    m_browserBackButton.setPressed(inBar);
    // Moves the pointer into content space by adding the scroll and removing the bar offset.
    const float px = (float)pointer.position.x + m_browserScroll.x;
    const float py = (float)pointer.position.y + m_browserScroll.y - (float)BROWSER_BAR_HEIGHT;
    int32_t top = 0;
    for (zTexture* texture : textures) {
        // Steps past the caption to the image's top, so the first image starts at line + 3.
        top += line + kCaptionSpacing + 1;
        const int32_t bottom = top + scaled(texture->getHeight());
        // Textures are walked top to bottom, so the first image whose bottom lies below the point
        // is the one hit.
        if (py < (float)bottom) {
            // Dividing by the 0.5 scale turns browser units back into texels, so a point 30 units
            // in maps to texel 60.
            m_browserSelection = texture->getSpriteAt((int32_t)(px / BROWSER_SCALE),
                                                      (int32_t)((py - (float)top) / BROWSER_SCALE));
            // Storing the image position lets drawBrowserSelection place the box without repeating
            // this walk.
            m_selectionImageX = 1;
            m_selectionImageY = top;
            return;
        }
        top = bottom + 1;
    }
}

void zDbgScreen::drawTextureBrowser() {
    zGfx2D& gfx = *m_gfx;
    zRenderer* renderer = m_host.getRenderer();
    const int32_t w = m_host.getScreenWidth(), h = m_host.getScreenHeight();
    const int32_t line = fontLineHeight();

    // The whole frame is cleared to the browser's own background.
    renderer->setClearColour(kBackgroundColour.toPacked());
    renderer->clear(CLEAR_COLOUR | CLEAR_DEPTH);
    m_browserBackButton.draw(gfx);

    // The scissor keeps scrolled entries from drawing over the back bar.
    gfx.setScissor(0, BROWSER_BAR_HEIGHT, w, h - BROWSER_BAR_HEIGHT);
    gfx.pushTransform();
    gfx.translate(0.0f, (float)BROWSER_BAR_HEIGHT);

    // The scroll is truncated to whole units, so entries land on integer positions.
    const float x0 = (float)-(int32_t)m_browserScroll.x;
    int32_t y = -(int32_t)m_browserScroll.y;
    for (zTexture* texture : zTexture::getLiveTextures()) {
        const int32_t tw = scaled(texture->getWidth()), th = scaled(texture->getHeight());
        // Stops once an entry starts below the screen, since every later one starts lower still.
        if (y > h)
            break;
        // Entries wholly above the top are skipped but still advance y.
        if (y + th + line + kCaptionSpacing < 0) {
            y += th + line + kCaptionSpacing + kEntrySpacing;
            continue;
        }
        gfx.colour = kWhite;
        gfx.drawTextAt(zVec2f(x0, (float)(y + 1)), DBG_TEXT_LEFT_TOP,
                       formatString(u"%dx%dx%u: %s", texture->getWidth(), texture->getHeight(),
                                    getBitsPerPixel(texture->getPixelFormat()),
                                    texture->getAssetName().c_str()));

        gfx.pushTransform();
        // The image sits one unit right of the caption's x and one unit below the caption.
        gfx.translate(x0 + 1.0f, (float)(y + line + kCaptionSpacing + 1));
        gfx.scale(BROWSER_SCALE, BROWSER_SCALE);
        gfx.implDrawTexture(texture, ALIGN_LEFT_TOP);
        // Alpha blending is set after the texture so the frame lines and later text draw with it.
        gfx.setBlendMode(BLEND_MODE_ALPHA);
        gfx.popTransform();

        // The frame is two units wider than the scaled image.
        const float right = x0 + (float)(tw + 2);
        const float top = (float)(y + line + kCaptionSpacing + 1), bottom = (float)(y + line + th + 4);
        gfx.colour = kFrameColour;
        gfx.drawLine(x0, top, right, top);
        gfx.drawLine(right, top - 1.0f, right, bottom);
        gfx.drawLine(right, bottom, x0, bottom);
        gfx.drawLine(x0 + 1.0f, bottom, x0 + 1.0f, top - 1.0f);
        gfx.colour = kWhite;

        y += line + kCaptionSpacing + th + kEntrySpacing;
    }

    // Drawn after every entry, so the box and label lie on top, still clipped and offset by the
    // bar.
    drawBrowserSelection(w, h, line);
    gfx.flush();
    // The scissor is reset only after the flush, so the batched entries are clipped by it.
    gfx.resetScissor();
    gfx.popTransform();
}

// Outlines the picked sprite at browser scale and adds a black label with its name and size, kept
// on screen.
void zDbgScreen::drawBrowserSelection(int32_t screenWidth, int32_t screenHeight, int32_t lineHeight) {
    const zSprite* sprite = getBrowserSelection();
    if (!sprite)
        return;
    zGfx2D& gfx = *m_gfx;
    const float s = BROWSER_SCALE;
    const zTexture* texture = sprite->getTexture();
    const int32_t textureHeight = texture ? texture->getHeight() : 0;
    // The sprite's rectangle counts y from the image's bottom row.
    const float boxX = -m_browserScroll.x + (float)m_selectionImageX + (float)sprite->getX() * s;
    // Example: in a texture 256 tall, a sprite at y 200 with height 40 has its top row 256 - 240 =
    // 16 texels down, which is 8 units at half size.
    const float boxY = -m_browserScroll.y + (float)m_selectionImageY +
                       s * (float)(textureHeight - (sprite->getY() + sprite->getHeight()));

    gfx.pushColour();
    gfx.colour = kSelectionColour;
    gfx.pushTransform();
    gfx.translate(boxX, boxY);
    gfx.drawBox((float)sprite->getWidth() * s, (float)sprite->getHeight() * s, ALIGN_LEFT_TOP);
    gfx.popTransform();

    const zString& name = sprite->getAssetName();
    const zString size = formatString(u"%dx%d", sprite->getWidth(), sprite->getHeight());
    const zFont* font = getFont();
    // The label is sized to the wider of its two lines, plus a one-unit margin on each side.
    const float textWidth = font ? (float)std::max(font->getTextWidth(name), font->getTextWidth(size)) : 0.0f;
    const float sizeHeight = font ? (float)font->getTextHeight(size) : 0.0f;
    const float labelWidth = std::ceil(textWidth) + 2.0f;
    const float labelHeight = std::ceil(sizeHeight + (float)lineHeight + 2.0f) + 2.0f;
    // The label position is pulled back inside the right and bottom edges, then kept at 0 or more,
    // and floored to whole units. The bottom limit subtracts the bar because this drawing is
    // offset by it.
    const float labelX = std::floor(std::max(std::min(boxX, (float)screenWidth - labelWidth), 0.0f));
    const float labelY = std::floor(
        std::max(std::min(boxY, (float)(screenHeight - BROWSER_BAR_HEIGHT) - labelHeight), 0.0f));

    gfx.pushTransform();
    gfx.translate(labelX, labelY);
    gfx.colour = kLabelColour;
    gfx.fillRectAt(0.0f, 0.0f, labelWidth, labelHeight, ALIGN_LEFT_TOP);
    gfx.colour = kWhite;
    gfx.drawTextAt(zVec2f((float)kLabelMargin, (float)kLabelMargin), DBG_TEXT_LEFT_TOP, name);
    // The size line sits one caption line below the name.
    gfx.drawTextAt(zVec2f((float)kLabelMargin, (float)(lineHeight + kCaptionSpacing + kLabelMargin)),
                   DBG_TEXT_LEFT_TOP, size);
    gfx.popTransform();
    gfx.popColour();
}
