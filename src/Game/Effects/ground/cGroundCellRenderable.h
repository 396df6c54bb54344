#pragma once
// Base of the renderables that redraw one ground cell's image over a static
// mesh (the water and the overhangs): it owns the mesh, keeps the cell's
// sprite and centre, takes its bounds from the mesh, maps the vertices into
// the cell's image when the world initialises it, and draws the mesh with
// its material on its sort layer.

#include "render/zMaterial.h"
#include "world2D/zRenderable2.h"

#include <memory>

class zEventWorldInitialise;
class zMesh;
class zSprite;

class cGroundCellRenderable : public zRenderable2 {
    Z_DECLARE_CLASS(cGroundCellRenderable)
public:
    ~cGroundCellRenderable() override;

    void render(zGfx2D* gfx) override;

    zMesh* getMesh() const { return m_mesh.get(); }
    const zMaterial& getMaterial() const { return m_material; }
    zSprite* getCellSprite() const { return m_sprite; }
    const zVec2f& getCellCentre() const { return m_cellCentre; }

protected:
    // Takes the mesh; the cell centre is in pixels.
    cGroundCellRenderable(zMesh* mesh, zSprite* cellSprite, const zVec2f& cellCentre);

    // Writes the vertices' coordinates into the cell's image.
    virtual void mapToCell(zMesh& mesh, const zSprite& sprite, const zVec2f& centre) = 0;
    // Called before each draw.
    virtual void prepareDraw() {}

    zMaterial m_material;

private:
    void onWorldInitialise(zEventWorldInitialise* event);

    std::unique_ptr<zMesh> m_mesh;
    zSprite* m_sprite; // counted
    zVec2f m_cellCentre;
};
