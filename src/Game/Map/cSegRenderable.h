#pragma once
// The picture of one wall piece (or of its shadow): four sprites for its
// ends, intact, next end open, previous end open and both open, of which it
// shows one. When a neighbour breaks, the piece's dispatcher brings
// cEventNeighbourDestroyed and the shown end opens on that side; ends never
// close again. A missing sprite for the new state keeps the one shown.

#include "Game/Map/cQuadRenderable.h"

class cEventNeighbourDestroyed;

class cSegRenderable : public cQuadRenderable {
    Z_DECLARE_CLASS(cSegRenderable)
public:
    enum Shown : int32_t { INTACT, NEXT_OPEN, PREVIOUS_OPEN, BOTH_OPEN, SHOWN_COUNT };

    // The sprites in the order of Shown; borrowed. Starts intact.
    cSegRenderable(zSprite* intact, zSprite* nextOpen, zSprite* previousOpen, zSprite* bothOpen);

    Shown getShown() const { return m_shown; }
    zSprite* getStateSprite(Shown shown) const { return m_sprites[shown]; }

    void onNeighbourDestroyed(cEventNeighbourDestroyed* event);

private:
    zSprite* m_sprites[SHOWN_COUNT];
    Shown m_shown = INTACT;
};
