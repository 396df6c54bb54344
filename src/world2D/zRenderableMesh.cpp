/*
 * Takes a reference on the mesh and the material when constructed and releases both on
 * destruction. It draws the mesh under the renderable's transform without touching the batcher's
 * colour.
 */
#include "world2D/zRenderableMesh.h"

#include "gfx2d/zGfx2D.h"
#include "render/zMaterial.h"
#include "render/zMesh.h"

Z_DEFINE_CLASS(zRenderableMesh, zRenderable2)
Z_REGISTER_CLASS(zRenderableMesh, nullptr);

zRenderableMesh::zRenderableMesh(zMesh* mesh, zMaterial* material) : m_mesh(mesh), m_material(material) {
    if (m_material)
        m_material->addRef();
    // The material is counted even without a mesh; then nothing is bounded and render draws
    // nothing.
    if (!m_mesh)
        return;
    m_mesh->addRef();
    setLocalRect(m_mesh->computeBounds());
}

zRenderableMesh::~zRenderableMesh() {
    if (m_mesh)
        m_mesh->releaseRef();
    if (m_material)
        m_material->releaseRef();
}

void zRenderableMesh::render(zGfx2D* gfx) {
    if (!m_mesh)
        return;
    beginRender(gfx, false);
    gfx->implDrawMesh(m_mesh, m_material);
    endRender(gfx, false);
}
