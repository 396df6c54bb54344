/*
 * Plays rectangle and text box elements. A rectangle copies position, rotation and size from its
 * tracks on whole frames. A text box adds text colour, shadow and an alignment that picks text
 * flags and an offset from the box's centre, then draws its text turned with the box.
 */
#include "gla/cGlaControllerRectangle.h"

#include "gfx2d/zGfx2D.h"
#include "gla/cGlaElement.h"
#include "render/zRenderEnums.h"

Z_DEFINE_CLASS(cGlaControllerRectangle, cGlaControllerElement)
Z_REGISTER_CLASS(cGlaControllerRectangle, nullptr);
Z_DEFINE_CLASS(cGlaControllerTextBox, cGlaControllerRectangle)
Z_REGISTER_CLASS(cGlaControllerTextBox, nullptr);

namespace {

// Element alignment numbers and the text flags and offset (in halves of the
// box's size) that each gives.
struct TextAlignment {
    uint32_t flags;
    float halfWidths;
    float halfHeights;
};

// Any other number, 0 included, centres the text.
TextAlignment textAlignment(uint32_t number) {
    switch (number) {
    case 1:
        return {ALIGN_LEFT, -1.0f, 0.0f};
    case 2:
        return {ALIGN_RIGHT, 1.0f, 0.0f};
    case 3:
        return {ALIGN_TOP, 0.0f, 1.0f};
    case 4:
        return {ALIGN_BOTTOM, 0.0f, -1.0f};
    default:
        return {ALIGN_CENTRE, 0.0f, 0.0f};
    }
}

} // namespace

cGlaControllerRectangle::cGlaControllerRectangle(cGlaController* parent, cGlaElementRectangle* element)
    : cGlaControllerElement(parent, element) {
    // Qualified so the rectangle's own version runs here.
    cGlaControllerRectangle::applyFrame(cGlaFrameTime());
}

void cGlaControllerRectangle::applyFrame(const cGlaFrameTime& time) {
    const auto& e = static_cast<const cGlaElementRectangle&>(*getElement());
    const int32_t f = time.frame;
    visible = e.visibility.valueAt(f);
    // A hidden rectangle keeps its last position, rotation and size.
    if (!visible)
        return;
    const zVec2f position = e.position.valueAt(f);
    positionX = position.x;
    positionY = position.y;
    rotation = e.rotation.valueAt(f) * kGlaDegreesToRadians;
    const zVec2f size = e.size.valueAt(f);
    scaleX = size.x;
    scaleY = size.y;
}

cGlaControllerTextBox::cGlaControllerTextBox(cGlaController* parent, cGlaElementTextBox* element)
    : cGlaControllerRectangle(parent, element), m_text(element->text) {
    cGlaControllerTextBox::applyFrame(cGlaFrameTime());
}

void cGlaControllerTextBox::applyFrame(const cGlaFrameTime& time) {
    // The base runs first, so the offsets below use this frame's size.
    cGlaControllerRectangle::applyFrame(time);
    const auto& e = static_cast<const cGlaElementTextBox&>(*getElement());
    colour = e.textColour.valueAt(time.frame);
    shadowColour = zRGBA(0, 0, 0, colour.a);
    shadow = e.shadow;
    const TextAlignment alignment = textAlignment(e.alignment);
    alignFlags = alignment.flags;
    // Example: alignment 1 on a box 100 wide gives 0.5 x -1 x 100 = -50, half the width to the
    // left of the centre.
    offsetX = 0.5f * alignment.halfWidths * scaleX;
    offsetY = 0.5f * alignment.halfHeights * scaleY;
}

bool cGlaControllerTextBox::setText(const zString& newText) {
    // The same text returns false and leaves the string as it is.
    if (newText == m_text)
        return false;
    m_text = newText;
    return true;
}

void cGlaControllerTextBox::draw(const cGlaDrawContext& context) {
    zGfx2D& gfx = *context.renderer;
    // The renderer's font is saved so it can be set back after drawing with the box's own font.
    zFont* const current = gfx.getFont();
    zFont* const own = m_font.get();
    if (!visible || (!current && !own))
        return;
    // On the layer current when it is drawn: no layer offset.
    gfx.pushState();
    if (own)
        gfx.setFont(own);
    gfx.setBlendMode(BLEND_MODE_ALPHA);
    gfx.translate(positionX, positionY);
    gfx.rotate(rotation);
    // The offset is applied after the rotation, so it turns with the box.
    gfx.translate(offsetX, offsetY);
    gfx.colour = zRGBA::modulate(gfx.colour, colour);
    gfx.scale(m_textScale, m_textScale);
    gfx.drawText(alignFlags, m_text);
    gfx.popState();
    // The saved font is set again after popState, putting back the renderer's font even when the
    // box used its own.
    gfx.setFont(current);
}
