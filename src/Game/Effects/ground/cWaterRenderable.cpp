/*
 * Draws one ground cell's piece of water. The constructor turns blending off and, when an asset
 * manager is current, binds the water shader and the two normal maps in texture slots 1 and 2.
 * mapToCell hands the mesh to cGroundCells using the water vertex type. Before each draw,
 * prepareDraw sets the material's time from the layer's update count.
 */
#include "Game/Effects/ground/cWaterRenderable.h"

#include "Game/Effects/ground/cGroundCells.h"
#include "Game/Effects/ground/cWaterVertex.h"
#include "assets/zAssetManager.h"
#include "render/zMesh.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cWaterRenderable, cGroundCellRenderable)
Z_REGISTER_CLASS(cWaterRenderable, nullptr);

const char16_t* const cWaterRenderable::EFFECT_NAME = u"water.pfx";
const char16_t* const cWaterRenderable::NORMAL_MAP_NAME = u"res/textures/waterNormalMap.pvr";
const char16_t* const cWaterRenderable::SECOND_NORMAL_MAP_NAME = u"res/textures/water2_nrml.pvr";

namespace {

constexpr uint32_t kNormalMapSlot = 1;
constexpr uint32_t kSecondNormalMapSlot = 2;
constexpr int32_t kBlendingOff = 0;

} // namespace

cWaterRenderable::cWaterRenderable(zMesh* mesh, zSprite* cellSprite, const zVec2f& cellCentre)
    : cGroundCellRenderable(mesh, cellSprite, cellCentre) {
    m_material.setRenderState(RENDER_STATE_BLEND, kBlendingOff);
    m_material.setBlendMode(BLEND_MODE_KEEP);
    if (zAssetManager* assets = zAssetManager::getCurrent()) {
        m_material.setShader(assets->getShader(EFFECT_NAME));
        m_material.setTexture(kNormalMapSlot, assets->getTexture(NORMAL_MAP_NAME));
        m_material.setTexture(kSecondNormalMapSlot, assets->getTexture(SECOND_NORMAL_MAP_NAME));
    }
}

void cWaterRenderable::mapToCell(zMesh& mesh, const zSprite& sprite, const zVec2f& centre) {
    cGroundCells::mapToCell<cWaterVertex>(mesh, sprite, centre);
}

void cWaterRenderable::prepareDraw() {
    if (const zWorld2Layer* layer = getLayer())
        m_material.time = (float)((double)(uint32_t)layer->getUpdateCount() / (double)UPDATES_PER_SECOND);
}
