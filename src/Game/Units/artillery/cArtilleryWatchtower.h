#pragma once
// A building that calls long-range shells onto vehicles of the other side
// within its target radius: while one is in range it counts toward its next
// shot, every Min to Max seconds, and marks where the vehicle will be when
// the shell lands (or, with the target gone, a random point around
// itself). It is damaged and destroyed as a building; its update,
// initialisation and contacts are its own.

#include "Game/Map/cBuildingBit.h"
#include "Game/Units/artillery/cArtilleryTargeting.h"

class cArtilleryWatchtower : public cBuildingBit {
    Z_DECLARE_CLASS(cArtilleryWatchtower)
public:
    // Random points without a target lie between this share of the radius and the radius.
    static constexpr float NEAREST_RANDOM_SHARE = 0.33f;

    explicit cArtilleryWatchtower(cGlaElementGameObj& element);

    // In place of the building's update, initialisation and contacts.
    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onContact(zEventContact2* event);

    float maxSecsBetweenShots = 0.0f;
    float minSecsBetweenShots = 0.0f;
    float shotTimer = 0.0f;
    float nextInterval = 0.0f;
    float targetRadius = 0.0f;
    cArtilleryTarget target;

private:
    void addSensor();
    void fire();

    float m_secsUntilShotHits = 0.0f;
};
