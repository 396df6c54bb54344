/*
 * Draws one textured quad whose four corners, texture coordinates and colours are stored
 * separately, so any of them can change without touching the others. render passes all three
 * arrays with the blend mode to the 2D batcher in one polygon call. zTracerSprite registers two
 * handlers: world initialisation records the owner's position once as the start, and every update
 * rebuilds the quad through setFromLine from that start's distance. Until a quad is set, the local
 * rectangle stays empty.
 */
#include "world2D/zStretchedSprite.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zGfx2D.h"
#include "render/zSprite.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(zStretchedSprite, zRenderable2)
Z_REGISTER_CLASS(zStretchedSprite, nullptr);
Z_DEFINE_CLASS(zTracerSprite, zStretchedSprite)
Z_REGISTER_CLASS(zTracerSprite, nullptr);

namespace {

const zVec2f kWholeTexture[zStretchedSprite::CORNERS] = {zVec2f(0, 1), zVec2f(1, 1), zVec2f(1, 0), zVec2f(0, 0)};
const zRGBA kOpaqueWhite(255, 255, 255, 255);
const zRGBA kClearWhite(255, 255, 255, 0);

} // namespace

zStretchedSprite::zStretchedSprite() {
    // A zero rectangle keeps the bounds empty until setFromLine places the corners.
    setLocalRect(zAABB2f(0.0f, 0.0f, 0.0f, 0.0f));
}

void zStretchedSprite::setSprite(zSprite* sprite) {
    // A null sprite clears the texture but leaves the previous corner coordinates in place.
    m_texture = sprite ? sprite->getTexture() : nullptr;
    if (sprite)
        std::copy(sprite->getCorners(), sprite->getCorners() + CORNERS, m_uvs);
}

void zStretchedSprite::setTexture(zTexture* texture) {
    m_texture = texture;
    std::copy(kWholeTexture, kWholeTexture + CORNERS, m_uvs);
}

void zStretchedSprite::setCornerColours(const zRGBA& c0, const zRGBA& c1, const zRGBA& c2, const zRGBA& c3) {
    m_cornerColours[0] = c0;
    m_cornerColours[1] = c1;
    m_cornerColours[2] = c2;
    m_cornerColours[3] = c3;
}

void zStretchedSprite::setColours(const zRGBA& head, const zRGBA& tail) {
    setCornerColours(head, head, tail, tail);
}

void zStretchedSprite::setFromLine(const zVec2f& start, const zVec2f& end, float width) {
    const zVec2f d = end - start;
    const float lengthSquared = d.dot(d);
    // The negated test also rejects a NaN length, so a degenerate segment leaves the corners and
    // bounds as they were.
    if (!(lengthSquared > 0.0f))
        return;
    const zVec2f n = d / std::sqrt(lengthSquared);
    // The half-width offset is perpendicular to the segment: start (0,0), end (0,10), width 2
    // gives n (0,1) and e (-1,0), so the corners are (1,0), (-1,0), (-1,10), (1,10).
    const zVec2f e(-n.y * width * 0.5f, n.x * width * 0.5f);
    m_corners[0] = start - e;
    m_corners[1] = start + e;
    m_corners[2] = end + e;
    m_corners[3] = end - e;
    zAABB2f box;
    for (const zVec2f& corner : m_corners)
        box.extend(corner);
    // The bounds come from all four corners, so a slanted quad gets its full enclosing box.
    setLocalRect(box);
}

void zStretchedSprite::render(zGfx2D* gfx) {
    beginRender(gfx, false);
    gfx->setBlendMode(m_blendMode);
    gfx->implFillPolyTextured(m_corners, m_cornerColours, m_uvs, m_texture, CORNERS);
    endRender(gfx, false);
}

zTracerSprite::zTracerSprite(float width, float maxLength) : m_maxLength(maxLength), m_width(width) {
    // Corners 0 and 1 sit at the owner's origin, so the streak is opaque there and fades toward
    // the far end.
    setCornerColours(kOpaqueWhite, kOpaqueWhite, kClearWhite, kClearWhite);
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zTracerSprite, zEventWorldInitialise>(this, &zTracerSprite::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<zTracerSprite, zEventUpdate>(this, &zTracerSprite::onUpdate)));
}

void zTracerSprite::onWorldInitialise(zEventWorldInitialise*) {
    if (const zWorld2Obj* owner = getWorldObj())
        m_traceStart = owner->getPosition();
}

void zTracerSprite::onUpdate(zEventUpdate*) {
    const zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    // An owner 30 units from the start with a maximum of 20 gives a streak 20 long.
    const float length = std::min((owner->getPosition() - m_traceStart).length(), m_maxLength);
    setFromLine(zVec2f(0.0f, 0.0f), zVec2f(0.0f, length), m_width);
}
