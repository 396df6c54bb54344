/*
 * Plays a textured polygon element. The constructor scales the element's outline once and sizes
 * the coordinate and colour arrays to match. applyFrame copies position, colour and the texture's
 * offset, scale and angle from the tracks, then recomputes texture coordinates through
 * updatePoints. draw fills the outline with plain colour, with the texture, or with texture plus
 * normal map.
 */
#include "gla/cGlaControllerPolyTextured.h"

#include "core/math/zMatrix2f.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaElement.h"
#include "render/zTexture.h"

Z_DEFINE_CLASS(cGlaControllerPolyTextured, cGlaControllerElement)
Z_REGISTER_CLASS(cGlaControllerPolyTextured, nullptr);

namespace {

constexpr float kDegreesToRadians = 0.017453293f;

// Texture coordinates per pixel for a texture repeated every scale x size
// pixels; 0 where that length is 0.
float textureStep(float scale, int32_t size) {
    const float length = scale * (float)size;
    // Example: scale 2 on a 64-pixel texture gives length 128 and a step of 1/128 per pixel. A
    // zero scale or size gives 0 rather than dividing by zero.
    return length != 0.0f ? 1.0f / length : 0.0f;
}

} // namespace

cGlaControllerPolyTextured::cGlaControllerPolyTextured(cGlaController* parent, cGlaElementPolyTextured* element,
                                                       float pointScale)
    : cGlaControllerElement(parent, element), blendMode(glaBlendMode(element->blendMode)) {
    m_points.reserve(element->points.size());
    for (const zVec2f& point : element->points)
        m_points.push_back(point * pointScale);
    // Coordinates and colours stay one per point, which draw relies on when it passes all three
    // arrays with a single count.
    m_textureCoordinates.resize(m_points.size());
    m_pointColours.resize(m_points.size());
    applyFrame(cGlaFrameTime());
}

void cGlaControllerPolyTextured::applyFrame(const cGlaFrameTime& time) {
    const auto& e = static_cast<const cGlaElementPolyTextured&>(*getElement());
    const int32_t f = time.frame;
    const float r = time.fraction;
    visible = e.visibility.valueAt(f);
    const zVec2f position = e.position.valueAt(f, r);
    positionX = position.x;
    positionY = position.y;
    colour = e.colour.valueAt(f, r);
    scaleX = 1.0f;
    scaleY = 1.0f;
    // Texture and normal map are read at frame 0 only. Without a texture, the earlier texture
    // fields and coordinates stay as they were.
    if (zTexture* texture = e.texture.valueAt(0)) {
        m_texture = texture;
        m_normalMap = e.normalMap.valueAt(0);
        setOffset(e.offset.valueAt(f, r));
        const zVec2f scale = e.scaleTrack.valueAt(f, r);
        textureScaleX = scale.x;
        textureScaleY = scale.y;
        textureStepX = textureStep(textureScaleX, texture->getWidth());
        textureStepY = textureStep(textureScaleY, texture->getHeight());
        textureAngle = e.rotation.valueAt(f, r) * kDegreesToRadians;
        updatePoints();
    }
    // Every point takes the same frame colour.
    for (zRGBA& pointColour : m_pointColours)
        pointColour = colour;
}

void cGlaControllerPolyTextured::updatePoints() {
    const zMatrix2f turn = zMatrix2f::fromAngle(textureAngle);
    for (size_t i = 0; i < m_points.size(); ++i) {
        // The rotation is skipped at angle 0. Example: point (64, 0), step 1/128 and offset 0.25
        // give u = 64/128 + 0.25 = 0.75.
        const zVec2f c = textureAngle != 0.0f ? turn.transform(m_points[i]) : m_points[i];
        m_textureCoordinates[i] = zVec2f(c.x * textureStepX + textureOffsetX, c.y * textureStepY + textureOffsetY);
    }
}

void cGlaControllerPolyTextured::draw(const cGlaDrawContext& context) {
    // An outline without points draws nothing.
    if (m_points.empty())
        return;
    zGfx2D& gfx = *context.renderer;
    // Transform and layer are pushed here and popped in reverse order at the end, so the
    // translation and layer offset don't carry over to later drawers.
    gfx.pushTransform();
    gfx.pushLayer();
    gfx.layer += layerOffset;
    gfx.translate(positionX, positionY);
    applyBlendMode(context, blendMode);
    const int32_t count = (int32_t)m_points.size();
    // Without a texture the outline is filled with point colours only. A normal map is used only
    // when the context allows it, and the same texture coordinates serve for both maps.
    if (!m_texture)
        gfx.implFillPoly(m_points.data(), m_pointColours.data(), count);
    else if (m_normalMap && context.useNormalMaps)
        gfx.implFillPolyNrmMap(m_points.data(), m_pointColours.data(), m_textureCoordinates.data(),
                               m_textureCoordinates.data(), m_texture, m_normalMap, count);
    else
        gfx.implFillPolyTextured(m_points.data(), m_pointColours.data(), m_textureCoordinates.data(), m_texture,
                                 count);
    gfx.popLayer();
    gfx.popTransform();
}
