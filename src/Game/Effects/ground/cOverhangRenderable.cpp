/*
 * Builds overhang meshes from a closed outline and turns them into one renderable per ground cell
 * they cover. addPolygon makes either a band along the outline (buildBand) or the filled outline,
 * with every vertex opaque white. cGroundCells::slice then cuts that builder into a column-by-row
 * grid. Each non-empty cell becomes a cOverhangRenderable using the cell's tile sprite and offset,
 * carried by a holder object that is added to the layer. The constructor chooses blending from the
 * opaque flag, and mapToCell hands the mesh to cGroundCells with 2D vertices.
 */
#include "Game/Effects/ground/cOverhangRenderable.h"

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Effects/ground/cGroundCells.h"
#include "assets/zAssetManager.h"
#include "core/math/zPolygonOffset.h"
#include "render/zMesh.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cOverhangRenderable, cGroundCellRenderable)
Z_REGISTER_CLASS(cOverhangRenderable, nullptr);

const char16_t* const cOverhangRenderable::EFFECT_NAME = u"zGfx2D.pfx";

namespace {

// Both mesh kinds are tinted with this, so vertex colour never fades anything here; whether the
// pieces blend is decided only by the material set up in the constructor.
const uint32_t kOpaqueWhite = zRGBA(255, 255, 255, 255).toPacked();

// The band: pairs of outline and outer points, closed by the first pair once more.
void buildBand(zMeshBuilder& builder, const std::vector<zVec2f>& outline, float width) {
    zPolygonOffset offset;
    // The loop below reads offset.outline[i] for every index of the outline, so the offset polygon
    // must have at least as many points as the outline.
    offsetPolygon(offset, outline, width);
    builder.begin(MESH_BUILDER_STRIP);
    for (size_t i = 0; i < outline.size(); ++i) {
        appendMeshVertex(outline[i], builder);
        appendMeshVertex(offset.outline[i], builder);
    }
    // Repeating the first pair closes the strip: a four-point outline gives 10 strip vertices and
    // so 8 triangles.
    appendMeshVertex(outline[0], builder);
    appendMeshVertex(offset.outline[0], builder);
    builder.end();
    builder.last = 0;
    setMeshVertexColours(builder, kOpaqueWhite);
}

} // namespace

cOverhangRenderable::cOverhangRenderable(zMesh* mesh, zSprite* cellSprite, const zVec2f& cellCentre, bool opaque)
    : cGroundCellRenderable(mesh, cellSprite, cellCentre) {
    // Opaque pieces keep the destination blend mode with the blend state off; the others use alpha
    // blending with the blend state on.
    m_material.setBlendMode(opaque ? BLEND_MODE_KEEP : BLEND_MODE_ALPHA);
    m_material.setRenderState(RENDER_STATE_BLEND, opaque ? 0 : 1);
    // The shader is set only while an asset manager is current; otherwise the material keeps
    // whatever shader it already had.
    if (zAssetManager* assets = zAssetManager::getCurrent())
        m_material.setShader(assets->getShader(EFFECT_NAME));
}

void cOverhangRenderable::addPolygon(zMultiSprite* ground, zWorld2Layer& layer, const std::vector<zVec2f>& outline,
                                     bool opaque, float width) {
    // Fewer than three points encloses no area, and without a ground map there is no cell grid to
    // cut against, so nothing is added.
    if (!ground || outline.size() < 3)
        return;
    zMeshBuilder builder;
    // Any width of 0 or below picks the filled interior; its colours are set only when
    // addFilledPolygon reports success.
    if (width > 0.0f)
        buildBand(builder, outline, width);
    else if (builder.addFilledPolygon(outline))
        setMeshVertexColours(builder, kOpaqueWhite);

    // The grid is indexed [column][row], matching the loops below.
    cGroundCells::Grid<zVertex2D> cells = cGroundCells::slice(builder, *ground);
    const int32_t columns = ground->getColumns();
    for (int32_t column = 0; column < columns; ++column)
        for (int32_t row = 0; row < ground->getRows(); ++row) {
            const zMeshBuilder& cell = cells[(size_t)column][(size_t)row];
            if (cell.indices.empty())
                continue;
            // Tiles and offsets are stored row by row: with 4 columns, column 2 of row 1 uses k =
            // 1 * 4 + 2 = 6.
            const size_t k = (size_t)(row * columns + column);
            auto* renderable = new cOverhangRenderable(createMesh(cell), ground->getTiles()[k],
                                                       ground->getOffsets()[k], opaque);
            renderable->setSortLayer(SORT_LAYER);
            auto* holder = new cVorlashObject();
            // The holder is marked never to activate; it only carries the renderable in the layer.
            holder->setActivationMode(zWorld2Obj::ACTIVATION_NEVER);
            holder->addComponent(renderable);
            layer.addObject(holder);
        }
}

void cOverhangRenderable::mapToCell(zMesh& mesh, const zSprite& sprite, const zVec2f& centre) {
    cGroundCells::mapToCell<zVertex2D>(mesh, sprite, centre);
}
