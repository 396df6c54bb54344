/*
 * Draws a layer's objects through a zGfx2Dx lit by one directional light, and exposes the material
 * and light to debug sliders. render clears if the camera asks, sets the light, the camera's
 * projection and its view, and gathers the objects to draw. With a render tree manager, those are
 * the objects inside the view AABB sorted by draw order; without one, they are every object. Each
 * object must pass filterObject, and each visible renderable must pass filterRenderable.
 * Renderables draw in object space, or under the bare view when they are world space. Without a
 * gfx nothing is drawn and the material getters return zero.
 */
#include "world2D/zWorld2CameraRenderer.h"

#include "core/math/zTransform2f.h"
#include "gfx2d/debug/zDbgVarSlider.h"
#include "gfx2d/zGfx2Dx.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"
#include "world2D/zLayerRenderTree.h"
#include "world2D/zRenderable2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Host.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_ABSTRACT_CLASS(zWorld2CameraRenderer, zObject)
Z_REGISTER_CLASS(zWorld2CameraRenderer, nullptr);
Z_DEFINE_CLASS(zWorld2CameraRendererDefault, zWorld2CameraRenderer)
Z_REGISTER_CLASS(zWorld2CameraRendererDefault, nullptr);
Z_DEFINE_ABSTRACT_CLASS(zWorld2CameraRendererPicky, zWorld2CameraRendererDefault)
Z_REGISTER_CLASS(zWorld2CameraRendererPicky, nullptr);

namespace {

constexpr float kRadiansPerDegree = 0.017453293f;
constexpr int32_t kGreyLevels = 256;
const zRGBA kLightAmbient(77, 77, 77, 255);
const zRGBA kLightDiffuse(255, 255, 255, 255);
const zRGBA kLightSpecular(38, 38, 38, 255);

} // namespace

zWorld2CameraRendererDefault::zWorld2CameraRendererDefault(bool withDebugRows)
    : zWorld2CameraRendererDefault(zWorld2Host::getRenderer()
                                       ? std::make_unique<zGfx2Dx>(zWorld2Host::getRenderer())
                                       : std::unique_ptr<zGfx2Dx>(),
                                   withDebugRows) {}

zWorld2CameraRendererDefault::zWorld2CameraRendererDefault(std::unique_ptr<zGfx2Dx> gfx, bool withDebugRows)
    : m_gfx(std::move(gfx)), m_withDebugRows(withDebugRows) {
    // The default material is set only when there is a gfx, since the setters ignore calls without
    // one.
    if (m_gfx) {
        setShininess(kDefaultShininess);
        setSpecularLevel(kDefaultSpecularLevel);
    }
    // Without debug rows the helper gets no name and no elements.
    if (!withDebugRows)
        return;
    m_debugHelper.setName(u"Lighting");
    using Slider = zDbgVarSliderMethod<zWorld2CameraRendererDefault>;
    m_debugHelper.addElement(new Slider(u"Shiny", this, &zWorld2CameraRendererDefault::shinySlider));
    m_debugHelper.addElement(new Slider(u"Specular", this, &zWorld2CameraRendererDefault::specularSlider));
    m_debugHelper.addElement(new Slider(u"Light Angle", this, &zWorld2CameraRendererDefault::lightAngleSlider));
    m_debugHelper.addElement(new Slider(u"Light Dir", this, &zWorld2CameraRendererDefault::lightDirSlider));
}

namespace {

// A slider's range and step.
struct SliderRange {
    float min, max, step;
};
const SliderRange kShinyRange{0.0f, 50.0f, 0.1f};
const SliderRange kSpecularRange{0.0f, 255.0f, 1.0f};
const SliderRange kLightAngleRange{-90.0f, 90.0f, 5.0f};
const SliderRange kLightDirRange{0.0f, 360.0f, 5.0f};

// Answers the record from the range and the value's getter, or sets it.
template <typename Get, typename Set>
void answerSlider(zDbgVarSliderValue& record, const SliderRange& range, Get get, Set set) {
    // Any other op leaves the record untouched.
    switch (record.op) {
    case zDbgVarSliderValue::OP_MIN:
        record.value = range.min;
        break;
    case zDbgVarSliderValue::OP_MAX:
        record.value = range.max;
        break;
    case zDbgVarSliderValue::OP_STEP:
        record.value = range.step;
        break;
    case zDbgVarSliderValue::OP_GET:
        record.value = get();
        break;
    case zDbgVarSliderValue::OP_SET:
        set(record.value);
        break;
    default:
        break;
    }
}

} // namespace

void zWorld2CameraRendererDefault::shinySlider(zDbgVarSliderValue* record) {
    answerSlider(*record, kShinyRange, [this] { return getShininess(); }, [this](float v) { setShininess(v); });
}

void zWorld2CameraRendererDefault::specularSlider(zDbgVarSliderValue* record) {
    answerSlider(*record, kSpecularRange, [this] { return getSpecularLevel(); },
                 [this](float v) { setSpecularLevel(v); });
}

void zWorld2CameraRendererDefault::lightAngleSlider(zDbgVarSliderValue* record) {
    // Elevation and direction are stored in degrees, and makeLight reads them at each render.
    answerSlider(*record, kLightAngleRange, [this] { return m_lightElevation; },
                 [this](float v) { m_lightElevation = v; });
}

void zWorld2CameraRendererDefault::lightDirSlider(zDbgVarSliderValue* record) {
    answerSlider(*record, kLightDirRange, [this] { return m_lightDirection; },
                 [this](float v) { m_lightDirection = v; });
}

zWorld2CameraRendererDefault::~zWorld2CameraRendererDefault() = default;

float zWorld2CameraRendererDefault::getShininess() const {
    return m_gfx ? m_gfx->getMaterial().shininess : 0.0f;
}

void zWorld2CameraRendererDefault::setShininess(float shininess) {
    if (m_gfx)
        m_gfx->setShininess(shininess);
}

float zWorld2CameraRendererDefault::getSpecularLevel() const {
    // Reads the red channel, since setSpecularLevel writes the same grey to all three channels.
    return m_gfx ? (float)m_gfx->getMaterial().specularColour.r : 0.0f;
}

void zWorld2CameraRendererDefault::setSpecularLevel(float level) {
    if (!m_gfx)
        return;
    // Truncated, then wrapped into a byte as the grey level.
    const uint8_t grey = (uint8_t)(((int64_t)level % kGreyLevels + kGreyLevels) % kGreyLevels);
    m_gfx->setSpecularColour(zRGBA(grey, grey, grey, 255));
}

zLight zWorld2CameraRendererDefault::makeLight() const {
    const float direction = m_lightDirection * kRadiansPerDegree;
    const float elevation = m_lightElevation * kRadiansPerDegree;
    zLight light;
    // The second row of Rx(elevation) x Rz(direction).
    light.directionX = -std::cos(elevation) * std::sin(direction);
    light.directionY = std::cos(elevation) * std::cos(direction);
    light.directionZ = std::sin(elevation);
    light.ambient = kLightAmbient;
    light.diffuse = kLightDiffuse;
    light.specular = kLightSpecular;
    return light;
}

void zWorld2CameraRendererDefault::render(zWorld2Layer* layer, zWorld2Camera* camera) {
    // A missing gfx, layer or camera draws nothing, and no light or projection is set.
    if (!m_gfx || !layer || !camera)
        return;
    zRenderer& renderer = *m_gfx->getRenderer();
    if (camera->isClearEnabled()) {
        renderer.setClearColour(camera->getClearColour().toPacked());
        // Only the colour buffer is cleared, after the camera's clear colour is set.
        renderer.clear(CLEAR_COLOUR);
    }
    // Light 0 is set at each render, so slider changes show on the next frame.
    renderer.setLight(0, makeLight());
    camera->applyProjection(renderer);

    // The push and pop wrap the whole draw, so the camera's view does not stay on the gfx
    // afterwards.
    m_gfx->pushTransform();
    camera->applyViewTransform(*m_gfx);
    m_gfx->colour = zRGBA(255, 255, 255, 255);
    gatherObjects(*layer, *camera);
    for (zWorld2Obj* object : m_drawList)
        if (filterObject(object))
            drawObject(*object);
    m_gfx->popTransform();
    m_gfx->flush();
}

void zWorld2CameraRendererDefault::drawRenderable(zRenderable2& renderable) { renderable.render(m_gfx.get()); }

void zWorld2CameraRendererDefault::gatherObjects(zWorld2Layer& layer, const zWorld2Camera& camera) {
    // The list is a member reused across renders and refilled at each call.
    m_drawList.clear();
    if (zLayerRenderableManager* manager = layer.getRenderableManager()) {
        manager->query(camera.getViewAabb(), m_drawList);
        // Draw orders are compared as uint32_t. std::sort is not stable, so objects with equal
        // orders may draw in any order.
        std::sort(m_drawList.begin(), m_drawList.end(), [](const zWorld2Obj* a, const zWorld2Obj* b) {
            return (uint32_t)a->getDrawOrder() < (uint32_t)b->getDrawOrder();
        });
        return;
    }
    // Without a manager there is no culling and no sort: every object goes in, in the layer's
    // iteration order.
    layer.forEachObject([this](zWorld2Obj* object) { m_drawList.push_back(object); });
}

void zWorld2CameraRendererDefault::drawObject(zWorld2Obj& object) {
    // The bare view transform is kept for world-space renderables.
    const zTransform2f view = m_gfx->getTransform();
    m_gfx->pushTransform();
    m_gfx->translate(object.getPosition().x, object.getPosition().y);
    m_gfx->rotate(object.getAngle());
    const zTransform2f objectTransform = m_gfx->getTransform();
    for (zRenderable2* renderable : object.getRenderables()) {
        if (!renderable->isVisible() || !filterRenderable(renderable))
            continue;
        if (!renderable->isWorldSpace()) {
            // Object-space renderables draw under the object's position and angle.
            drawRenderable(*renderable);
            continue;
        }
        // World-space renderables draw under the bare view. The object transform is then restored
        // for the next renderable.
        m_gfx->setTransform(view);
        drawRenderable(*renderable);
        m_gfx->setTransform(objectTransform);
    }
    // Returns the gfx to the view transform for the next object.
    m_gfx->popTransform();
}
