/*
 * Builds, once at construction, a triangle-fan mesh for the exit's disc and a material with the 2D
 * shader, the exit texture and additive blending. render then draws that mesh on the renderer's
 * sort layer.
 */
#include "Game/Level/cLevelEndZoneRenderer.h"

#include "Game/Base/resources/cLevelResources.h"
#include "assets/zAssetManager.h"
#include "gfx2d/zGfx2D.h"
#include "render/zMesh.h"
#include "render/zMeshBuilder.h"

#include <cmath>

Z_DEFINE_CLASS(cLevelEndZoneRenderer, zRenderable2)
Z_REGISTER_CLASS(cLevelEndZoneRenderer, nullptr);

const char16_t* const cLevelEndZoneRenderer::TEXTURE_NAME = u"res/textures/levelEnd.pvr";
const char16_t* const cLevelEndZoneRenderer::EFFECT_NAME = u"zGfx2D.pfx";

namespace {

constexpr uint32_t kDiscSlot = 0;
constexpr int32_t kBlendingOn = 1;
constexpr float kTextureCentre = 0.5f;

// Appends a vertex, colours it, then writes its texture coordinates; the uv is written only when
// the builder's last index lies inside its vertex list.
void appendTexturedVertex(zMeshBuilder& builder, const zVec2f& point, const zVec2f& uv, uint32_t colour) {
    appendMeshVertex(point, builder);
    setMeshVertexColours(builder, colour);
    if (builder.last < (int32_t)builder.vertices.size()) {
        builder.vertices.back().u = uv.x;
        builder.vertices.back().v = uv.y;
    }
}

} // namespace

cLevelEndZoneRenderer::cLevelEndZoneRenderer(float radius) : m_radius(radius) { buildMesh(); }

cLevelEndZoneRenderer::~cLevelEndZoneRenderer() = default;

void cLevelEndZoneRenderer::buildMesh() {
    // The level resources' shared shader comes first; otherwise the shader is loaded by name from
    // the current asset manager. With neither available, the material gets a null shader.
    zShader* shader = gLevelResources ? gLevelResources->gfx2DShader : nullptr;
    zAssetManager* assets = zAssetManager::getCurrent();
    if (!shader && assets)
        shader = assets->getShader(EFFECT_NAME);
    m_material.setShader(shader);
    if (assets)
        m_material.setTexture(kDiscSlot, assets->getTexture(TEXTURE_NAME));
    m_material.setBlendMode(BLEND_MODE_ADDITIVE);
    m_material.setRenderState(RENDER_STATE_BLEND, kBlendingOn);

    // An alpha of 64 out of 255 is about a quarter, which with additive blending gives a faint
    // disc.
    const uint32_t colour = zRGBA(255, 255, 255, DISC_ALPHA).toPacked();
    const zVec2f centre = getOffset();
    zMeshBuilder builder;
    builder.begin(MESH_BUILDER_FAN);
    appendTexturedVertex(builder, centre, zVec2f(kTextureCentre, kTextureCentre), colour);
    // The rim from (0, -radius), turning counter-clockwise; the last point
    // closes the circle on the first.
    zVec2f direction(0.0f, -1.0f);
    // Each pass rotates the direction by RIM_STEP using the precomputed cosine and sine. 40 steps
    // of about 0.15708 make a full turn, so the 41st point lands on the first. After 10 steps, (0,
    // -1) has become (1, 0).
    const float cosStep = std::cos(RIM_STEP), sinStep = std::sin(RIM_STEP);
    for (int32_t i = 0; i < RIM_POINTS; ++i) {
        // Maps the direction's -1..1 range onto the texture's 0..1, so the rim point (0, -1)
        // samples uv (0.5, 0) and the centre samples (0.5, 0.5).
        const zVec2f uv(kTextureCentre + kTextureCentre * direction.x, kTextureCentre + kTextureCentre * direction.y);
        appendTexturedVertex(builder, centre + direction * m_radius, uv, colour);
        direction = zVec2f(direction.x * cosStep - direction.y * sinStep, direction.y * cosStep + direction.x * sinStep);
    }
    builder.end();
    m_mesh.reset(createMesh(builder));
    // The mesh's bounds become the renderable's local rectangle.
    setLocalRect(m_mesh->computeBounds());
}

void cLevelEndZoneRenderer::render(zGfx2D* gfx) {
    if (!m_mesh)
        return;
    // Pushing and popping the layer keeps the sort layer set here from carrying over to later
    // drawing.
    gfx->pushLayer();
    gfx->layer = getSortLayer();
    gfx->implDrawMesh(m_mesh.get(), &m_material);
    gfx->popLayer();
}
