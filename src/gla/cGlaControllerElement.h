#pragma once
// The run-time player of one element of a playing state: it samples the
// element's tracks at the frame its scene controller hands it and draws the
// result. Created, initialised and destroyed only by its scene controller.

#include "gla/cGlaController.h"

#include <cstdint>

class cGlaElement;
class zRGBA;
class cGlaElementPos;

class cGlaControllerElement : public cGlaController {
    Z_DECLARE_CLASS(cGlaControllerElement)
public:
    // Layer offset from the GLA layer table at the element's layer index.
    cGlaControllerElement(cGlaController* parent, cGlaElement* element);

    virtual void applyFrame(const cGlaFrameTime& time) { (void)time; }
    // Applies frame 0.
    virtual void init();
    virtual void updateInput() {}
    virtual void draw(const cGlaDrawContext& context) { (void)context; }
    virtual void setAlpha(uint8_t alpha) { (void)alpha; }

    cGlaElement* getElement() const { return m_element; }

    // Set from outside, it holds until the next applyFrame.
    bool visible = false;

protected:
    // Pushes the renderer's transform, colour and layer and adds the layer offset.
    void beginDraw(zGfx2D& gfx) const;
    // beginDraw, then the placement that sampleGlaPlacement keeps: position,
    // rotation about the pivot, scale, and the colour modulated in.
    void beginPlacedDraw(zGfx2D& gfx, float pivotX, float pivotY, const zRGBA& colour) const;
    // Unless the context keeps it.
    static void applyBlendMode(const cGlaDrawContext& context, int32_t blendMode);

private:
    cGlaElement* m_element; // not owned
};

// Draw-layer offsets by element layer index, one table for the process,
// filled by the application before any scene plays.
void setGlaFontTable(const int32_t* values, int32_t count);
// 0 for a negative index, one past the table, or an empty table.
int32_t getGlaLayerOffset(int32_t layerIndex);

// Blend modes a file may name (none, alpha, additive); others read as none.
int32_t glaBlendMode(uint32_t fileValue);

// Degrees from a rotation track to the radians the controllers keep: sprites
// keep the sign, every other kind negates it.
constexpr float kGlaSpriteDegreesToRadians = 0.017453293f;
constexpr float kGlaDegreesToRadians = -0.017453293f;

// Samples what every placed element kind keeps at the frame time:
// visibility, position, rotation (times degreesToRadians), scale, pivot and
// colour.
template <typename Controller, typename Element>
void sampleGlaPlacement(Controller& controller, const Element& element, const cGlaFrameTime& time,
                        float degreesToRadians) {
    const int32_t f = time.frame;
    const float r = time.fraction;
    controller.visible = element.visibility.valueAt(f);
    const zVec2f position = element.position.valueAt(f, r);
    controller.positionX = position.x;
    controller.positionY = position.y;
    controller.rotation = element.rotation.valueAt(f, r) * degreesToRadians;
    const zVec2f scale = element.scaleTrack.valueAt(f, r);
    controller.scaleX = scale.x;
    controller.scaleY = scale.y;
    const zVec2f pivot = element.pivot.valueAt(f, r);
    controller.pivotX = pivot.x;
    controller.pivotY = pivot.y;
    controller.colour = element.colour.valueAt(f, r);
}
