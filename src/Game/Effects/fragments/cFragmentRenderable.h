#pragma once
// Draws one debris piece: its polygon filled with its part of the object's
// picture, as a triangle fan, unblended while fully opaque. The piece
// belongs to the level's cFragmentManager, whose cache outlives every piece
// of its level.

#include "world2D/zRenderable2.h"

struct cFragmentPiece;

class cFragmentRenderable : public zRenderable2 {
    Z_DECLARE_CLASS(cFragmentRenderable)
public:
    // The local bounds are the piece's.
    explicit cFragmentRenderable(const cFragmentPiece* piece);
    // Another renderable of the same piece and bounds; the rest at the defaults.
    cFragmentRenderable(const cFragmentRenderable& other);
    cFragmentRenderable& operator=(const cFragmentRenderable&) = delete;

    void render(zGfx2D* gfx) override;

    const cFragmentPiece* getPiece() const { return m_piece; }

private:
    const cFragmentPiece* m_piece;
};
