#pragma once
// The player of a custom element: an object of the renderer class the element
// names draws in the element's place.

#include "core/math/zRGBA.h"
#include "gla/cGlaControllerElement.h"

#include <memory>

class cGlaElementCustom;

class cGlaControllerCustom : public cGlaControllerElement {
    Z_DECLARE_CLASS(cGlaControllerCustom)
public:
    // No renderer when the element's class name is not a renderer class.
    cGlaControllerCustom(cGlaController* parent, cGlaElementCustom* element);
    ~cGlaControllerCustom() override;

    void applyFrame(const cGlaFrameTime& time) override;
    void draw(const cGlaDrawContext& context) override;

    cGlaCustomRenderer* getRenderer() const { return m_renderer.get(); }

    zRGBA colour;
    float pivotX = 0.0f;
    float pivotY = 0.0f;

private:
    std::unique_ptr<cGlaCustomRenderer> m_renderer;
};
