#pragma once
// A renderable that draws a mesh with a material under its transform; the
// mesh keeps its own vertex colours. It counts both.

#include "world2D/zRenderable2.h"

class zMaterial;
class zMesh;

class zRenderableMesh : public zRenderable2 {
    Z_DECLARE_CLASS(zRenderableMesh)
public:
    zRenderableMesh() = default;
    // The local rectangle becomes the mesh's bounds.
    zRenderableMesh(zMesh* mesh, zMaterial* material);
    ~zRenderableMesh() override;

    zMesh* getMesh() const { return m_mesh; }
    zMaterial* getMaterial() const { return m_material; }

    void render(zGfx2D* gfx) override;

private:
    zMesh* m_mesh = nullptr;         // counted
    zMaterial* m_material = nullptr; // counted
};
