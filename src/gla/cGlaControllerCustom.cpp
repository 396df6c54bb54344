/*
 * The controller of a custom element. It samples the element's placement each frame. If its
 * renderer class was known when the controller was made, it draws through that object inside a
 * pushed, placed state.
 */
#include "gla/cGlaControllerCustom.h"

#include "gfx2d/zGfx2D.h"
#include "gla/cGlaElement.h"

Z_DEFINE_CLASS(cGlaControllerCustom, cGlaControllerElement)
Z_REGISTER_CLASS(cGlaControllerCustom, nullptr);

cGlaControllerCustom::cGlaControllerCustom(cGlaController* parent, cGlaElementCustom* element)
    : cGlaControllerElement(parent, element), m_renderer(cGlaCustomRenderer::createByName(element->className)) {}

cGlaControllerCustom::~cGlaControllerCustom() = default;

void cGlaControllerCustom::applyFrame(const cGlaFrameTime& time) {
    const auto& e = static_cast<const cGlaElementCustom&>(*getElement());
    sampleGlaPlacement(*this, e, time, kGlaDegreesToRadians);
}

void cGlaControllerCustom::draw(const cGlaDrawContext& context) {
    // An unknown class gives no renderer, so the element draws nothing.
    if (!visible || !m_renderer)
        return;
    zGfx2D& gfx = *context.renderer;
    beginPlacedDraw(gfx, pivotX, pivotY, colour);
    m_renderer->draw(&gfx);
    gfx.popState();
}
