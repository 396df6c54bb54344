/*
 * Holds the base element controller, the process-wide layer table and the blend-mode filter. The
 * constructor looks up the layer offset, so the table must be filled before scenes make
 * controllers. The draw helpers push renderer state that the caller pops.
 */
#include "gla/cGlaControllerElement.h"

#include "core/zDynamicCast.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaElement.h"
#include "render/zRenderEnums.h"

#include <vector>

Z_DEFINE_CLASS(cGlaControllerElement, cGlaController)
Z_REGISTER_CLASS(cGlaControllerElement, nullptr);

namespace {

std::vector<int32_t>& layerTable() {
    static std::vector<int32_t> s_table;
    return s_table;
}

// Elements that are not placed give index -1, and so an offset of 0.
int32_t elementLayerIndex(const cGlaElement* element) {
    const cGlaElementPos* placed = zDynamicCast<cGlaElementPos>(element);
    return placed ? placed->layerIndex : -1;
}

} // namespace

void setGlaFontTable(const int32_t* values, int32_t count) {
    std::vector<int32_t>& table = layerTable();
    // A null array, or a count of 0 or less, empties the table.
    table.assign(values, values + (count > 0 && values ? count : 0));
}

int32_t getGlaLayerOffset(int32_t layerIndex) {
    const std::vector<int32_t>& table = layerTable();
    return layerIndex >= 0 && (size_t)layerIndex < table.size() ? table[(size_t)layerIndex] : 0;
}

int32_t glaBlendMode(uint32_t fileValue) {
    // Any value above additive maps to none (0).
    return fileValue <= BLEND_MODE_ADDITIVE ? (int32_t)fileValue : 0;
}

cGlaControllerElement::cGlaControllerElement(cGlaController* parent, cGlaElement* element)
    : cGlaController(parent), m_element(element) {
    layerOffset = getGlaLayerOffset(elementLayerIndex(element));
}

// The default time is frame 0, fraction 0.
void cGlaControllerElement::init() { applyFrame(cGlaFrameTime()); }

void cGlaControllerElement::beginDraw(zGfx2D& gfx) const {
    gfx.pushState();
    gfx.layer += layerOffset;
}

void cGlaControllerElement::beginPlacedDraw(zGfx2D& gfx, float pivotX, float pivotY, const zRGBA& colour) const {
    beginDraw(gfx);
    gfx.translate(positionX, positionY);
    gfx.rotate(rotation);
    // The pivot is taken off after rotation and before scaling, so it is not multiplied by the
    // scale.
    gfx.translate(-pivotX, -pivotY);
    gfx.scale(scaleX, scaleY);
    gfx.colour = zRGBA::modulate(gfx.colour, colour);
}

void cGlaControllerElement::applyBlendMode(const cGlaDrawContext& context, int32_t blendMode) {
    if (!context.keepBlendMode)
        context.renderer->setBlendMode(blendMode);
}
