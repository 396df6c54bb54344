#pragma once
// Players of rectangles (hit boxes, not drawn; they move on whole frames
// only) and of text boxes, rectangles that draw a line of text in the
// renderer's font or their own.

#include "core/math/zRGBA.h"
#include "gfx2d/zFont.h"
#include "gla/cGlaControllerElement.h"

class cGlaElementRectangle;
class cGlaElementTextBox;

class cGlaControllerRectangle : public cGlaControllerElement {
    Z_DECLARE_CLASS(cGlaControllerRectangle)
public:
    cGlaControllerRectangle(cGlaController* parent, cGlaElementRectangle* element);

    // Position, rotation and size only while visible; scale is the size.
    void applyFrame(const cGlaFrameTime& time) override;

    // For a text box, the text colour until the next applyFrame.
    void setColour(const zRGBA& newColour) { colour = newColour; }

    zRGBA colour;
};

class cGlaControllerTextBox : public cGlaControllerRectangle {
    Z_DECLARE_CLASS(cGlaControllerTextBox)
public:
    // The element's text.
    cGlaControllerTextBox(cGlaController* parent, cGlaElementTextBox* element);

    void applyFrame(const cGlaFrameTime& time) override;
    // Nothing without a font of its own or a current font of the renderer.
    void draw(const cGlaDrawContext& context) override;

    // Whether the text changed.
    bool setText(const zString& newText);
    const zString& getText() const { return m_text; }
    // None draws in the renderer's current font. Not counted: a font that
    // goes away reads as none.
    void setFont(zFont* font) { m_font = font; }
    zFont* getFont() const { return m_font.get(); }
    void setTextScale(float scale) { m_textScale = scale; }
    float getTextScale() const { return m_textScale; }

    uint32_t alignFlags = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // Kept for drawers of shadows: black with the text's alpha.
    zRGBA shadowColour{0, 0, 0, 255};
    bool shadow = false;

private:
    zString m_text;
    zWeakRefT<zFont> m_font;
    float m_textScale = 1.0f;
};
