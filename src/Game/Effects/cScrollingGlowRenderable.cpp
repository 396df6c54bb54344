/*
 * The glow component builds its mesh once, on the world-initialise event, from its object's
 * outline, and removes itself when no mesh can be built. The update handler then shifts every
 * vertex's v down by the time step times the scroll speed. render draws the mesh at the
 * component's offset on its sort layer. The material's texture and shader come from the level
 * resources and the asset manager when those exist.
 */
#include "Game/Effects/cScrollingGlowRenderable.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Effects/cScrollingGlow.h"
#include "assets/zAssetManager.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zGfx2D.h"
#include "render/zMesh.h"
#include "render/zVertexFormat.h"

Z_DEFINE_CLASS(cScrollingGlowRenderable, zRenderable2)
Z_REGISTER_CLASS(cScrollingGlowRenderable, nullptr);

const char16_t* const cScrollingGlowRenderable::EFFECT_NAME = u"zGfx2D.pfx";

namespace {

constexpr uint32_t kGlowSlot = 0;
constexpr int32_t kBlendingOn = 1;

} // namespace

cScrollingGlowRenderable::cScrollingGlowRenderable(const zRGBA& innerColour, const zRGBA& outerColour, float width)
    : m_innerColour(innerColour), m_outerColour(outerColour), m_width(width) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cScrollingGlowRenderable, zEventWorldInitialise>(
        this, &cScrollingGlowRenderable::onWorldInitialise)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cScrollingGlowRenderable, zEventUpdate>(this, &cScrollingGlowRenderable::onUpdate)));
    if (gLevelResources)
        m_material.setTexture(kGlowSlot, gLevelResources->objectiveGlowTexture);
    if (zAssetManager* assets = zAssetManager::getCurrent())
        m_material.setShader(assets->getShader(EFFECT_NAME));
    // A non-negative width glows additively; an inward band blends by alpha.
    m_material.setBlendMode(width >= 0.0f ? BLEND_MODE_ADDITIVE : BLEND_MODE_ALPHA);
    m_material.setRenderState(RENDER_STATE_BLEND, kBlendingOn);
    setSortLayer(SORT_LAYER);
}

cScrollingGlowRenderable::~cScrollingGlowRenderable() = default;

void cScrollingGlowRenderable::onWorldInitialise(zEventWorldInitialise*) {
    // A second world initialise keeps the mesh built the first time.
    if (m_mesh)
        return;
    if (cVorlashObject* object = castToVorlashObject(getWorldObj()))
        m_mesh.reset(cScrollingGlow::buildGlowMesh(*object, m_innerColour, m_outerColour, m_width));
    if (!m_mesh) {
        removeFromOwner();
        return;
    }
    // The local rectangle follows the mesh bounds, which are in the object's own coordinates.
    setLocalRect(m_mesh->computeBounds());
}

void cScrollingGlowRenderable::onUpdate(zEventUpdate* event) {
    if (!m_mesh)
        return;
    const float shift = -event->timeStep * m_scrollSpeed;
    auto* vertices = reinterpret_cast<zVertex2D*>(m_mesh->getVertexData());
    const int32_t count = m_mesh->getVertexCount();
    for (int32_t i = 0; i < count; ++i) {
        float v = vertices[i].v + shift;
        // Example with a shift of -0.02: v = -0.99 becomes -1.01, which is below -1, so it and
        // every other vertex move up by 2, to 0.99 here; the strip keeps its v spacing.
        if (v < V_LIMIT) {
            v += V_WRAP;
            for (int32_t k = 0; k < count; ++k)
                vertices[k].v += V_WRAP;
        }
        vertices[i].v = v;
    }
}

void cScrollingGlowRenderable::render(zGfx2D* gfx) {
    if (!m_mesh)
        return;
    // Translation and layer are pushed and popped around the draw, so the caller's state is
    // restored afterwards.
    gfx->pushTransform();
    gfx->translate(getOffset().x, getOffset().y);
    gfx->pushLayer();
    gfx->layer = getSortLayer();
    gfx->implDrawMesh(m_mesh.get(), &m_material);
    gfx->popLayer();
    gfx->popTransform();
}
