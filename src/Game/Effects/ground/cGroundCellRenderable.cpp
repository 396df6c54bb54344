/*
 * Holds a ground cell's mesh and a counted reference to its sprite. The texture coordinates are
 * written by the subclass's mapToCell, and the sprite's texture is bound to the material, only
 * when the world-initialise event arrives. render draws the mesh on the sort layer inside a pushed
 * gfx state, after the prepareDraw hook.
 */
#include "Game/Effects/ground/cGroundCellRenderable.h"

#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"
#include "gfx2d/zGfx2D.h"
#include "render/zMesh.h"
#include "render/zSprite.h"

Z_DEFINE_ABSTRACT_CLASS(cGroundCellRenderable, zRenderable2)
Z_REGISTER_CLASS(cGroundCellRenderable, nullptr);

namespace {

constexpr uint32_t kGroundSlot = 0;

} // namespace

cGroundCellRenderable::cGroundCellRenderable(zMesh* mesh, zSprite* cellSprite, const zVec2f& cellCentre)
    : m_mesh(mesh), m_sprite(cellSprite), m_cellCentre(cellCentre) {
    // The reference is held for the object's life and released in the destructor.
    if (m_sprite)
        m_sprite->addRef();
    // Bounds come from the mesh's positions as they stand at construction.
    if (m_mesh)
        setLocalRect(m_mesh->computeBounds());
    registerEventHandler(addEventHandler(new zEventHandlerT<cGroundCellRenderable, zEventWorldInitialise>(
        this, &cGroundCellRenderable::onWorldInitialise)));
}

cGroundCellRenderable::~cGroundCellRenderable() {
    if (m_sprite)
        m_sprite->releaseRef();
}

void cGroundCellRenderable::onWorldInitialise(zEventWorldInitialise*) {
    // Without a mesh or a sprite, nothing is mapped and the material gets no texture.
    if (!m_mesh || !m_sprite)
        return;
    mapToCell(*m_mesh, *m_sprite, m_cellCentre);
    m_material.setTexture(kGroundSlot, m_sprite->getTexture());
}

void cGroundCellRenderable::render(zGfx2D* gfx) {
    if (!m_mesh)
        return;
    // The push and pop keep the layer change from reaching later draws.
    gfx->pushState();
    gfx->layer = getSortLayer();
    prepareDraw();
    gfx->implDrawMesh(m_mesh.get(), &m_material);
    gfx->popState();
}
