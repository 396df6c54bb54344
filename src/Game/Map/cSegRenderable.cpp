/*
 * Shows one of four sprites of a wall piece and moves to a more open one as
 * cEventNeighbourDestroyed arrives. kOpenedEnds gives the next state from the state shown now and
 * the side that went.
 */
#include "Game/Map/cSegRenderable.h"

#include "Game/Base/events/cDamageEvents.h"
#include "core/zEventHandlerT.h"

Z_DEFINE_CLASS(cSegRenderable, cQuadRenderable)
Z_REGISTER_CLASS(cSegRenderable, nullptr);

namespace {

// The state after a neighbour on one side is gone, by the state shown now.
struct OpenedEnds {
    cSegRenderable::Shown nextGone;
    cSegRenderable::Shown previousGone;
};

// Rows follow the order of Shown. Opening a side that is already open keeps the state: NEXT_OPEN
// with the next neighbour gone stays NEXT_OPEN.
const OpenedEnds kOpenedEnds[cSegRenderable::SHOWN_COUNT] = {
    {cSegRenderable::NEXT_OPEN, cSegRenderable::PREVIOUS_OPEN}, // intact
    {cSegRenderable::NEXT_OPEN, cSegRenderable::BOTH_OPEN},     // next open
    {cSegRenderable::BOTH_OPEN, cSegRenderable::PREVIOUS_OPEN}, // previous open
    {cSegRenderable::BOTH_OPEN, cSegRenderable::BOTH_OPEN},     // both open
};

} // namespace

cSegRenderable::cSegRenderable(zSprite* intact, zSprite* nextOpen, zSprite* previousOpen, zSprite* bothOpen)
    : m_sprites{intact, nextOpen, previousOpen, bothOpen} {
    setSprite(intact);
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cSegRenderable, cEventNeighbourDestroyed>(this, &cSegRenderable::onNeighbourDestroyed)));
}

void cSegRenderable::onNeighbourDestroyed(cEventNeighbourDestroyed* event) {
    const OpenedEnds& opened = kOpenedEnds[m_shown];
    // The sender passes true when the piece after this one is gone.
    const Shown next = event->side ? opened.nextGone : opened.previousGone;
    // Without a sprite for the new state, m_shown is kept too, so a later break starts from the
    // state still on screen.
    if (next == m_shown || !m_sprites[next])
        return;
    m_shown = next;
    setSprite(m_sprites[next]);
}
