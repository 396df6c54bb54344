/*
 * Draws a shared cFragmentPiece as a textured polygon in local space, and switches blending off
 * while the colour's alpha is full.
 */
#include "Game/Effects/fragments/cFragmentRenderable.h"

#include "Game/Effects/fragments/cFragmentPiece.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"

Z_DEFINE_CLASS(cFragmentRenderable, zRenderable2)
Z_REGISTER_CLASS(cFragmentRenderable, nullptr);

namespace {

constexpr uint8_t kOpaque = 255;
// The batcher's mode that draws without blending.
constexpr int32_t kNoBlending = 0;

} // namespace

cFragmentRenderable::cFragmentRenderable(const cFragmentPiece* piece) : m_piece(piece) {
    setLocalRect(piece->bounds);
}

// cRigidFragment uses this copy as its shadow: it shares the piece and its bounds.
cFragmentRenderable::cFragmentRenderable(const cFragmentRenderable& other) : zRenderable2(), m_piece(other.m_piece) {
    setLocalRect(other.getLocalRect());
}

void cFragmentRenderable::render(zGfx2D* gfx) {
    beginRender(gfx, true);
    // Once a fade drops the alpha below 255, the piece is drawn with alpha blending.
    gfx->setBlendMode(getColour().a == kOpaque ? kNoBlending : BLEND_MODE_ALPHA);
    // cutZone pushes one uv per corner, so both arrays match the point count.
    gfx->implFillPolyTextured(m_piece->points.data(), nullptr, m_piece->uvs.data(), m_piece->texture,
                              (int32_t)m_piece->points.size());
    endRender(gfx, true);
}
