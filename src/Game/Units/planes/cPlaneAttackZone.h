#pragma once
// A "Zone - Plane Attack Zone" of the level: an invisible sensor polygon,
// named as its element, with which enemy planes register at the start of
// the level. While the player's tank stays in it, the zone wakes each
// registered plane still asleep (cEventPlayerEnteredAttackZone with the
// tank's position); while the tank is outside it, or as it leaves, each
// awake plane hears that the player has left. The level layer owns the
// zone; it holds its planes by weak reference.

#include "Game/Base/objects/cVorlashObject.h"

#include <vector>

class cGlaElementZone;
class cPlane;
class zEventContact2;

class cPlaneAttackZone : public cVorlashObject {
    Z_DECLARE_CLASS(cPlaneAttackZone)
public:
    explicit cPlaneAttackZone(const cGlaElementZone& element);

    void addPlane(cPlane* plane);
    void onContact(zEventContact2* event);

    std::vector<zWeakRefT<cPlane>> planes;

private:
    // Drops the planes that are gone, then tells each one left that is
    // (awake) or is not (asleep) active.
    template <typename Event>
    void tellPlanes(Event& event, bool active);
};
