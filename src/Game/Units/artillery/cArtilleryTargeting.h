#pragma once
// What the artillery's callers share: the vehicle of another side that a
// contact reports as their target, and the marks they place.

#include "core/zObject.h"

class cDistanceArtilleryShot;
class cVehicleTD;
class cVorlashObject;
class zEventContact2;
class zVec2f;

struct cArtilleryTarget {
    // A vehicle of another team that begins or stays in contact becomes the
    // target; its leaving clears it; anything else changes nothing.
    void onContact(const cVorlashObject& caller, const zEventContact2& contact);

    zWeakRefT<cVehicleTD> vehicle;
    bool inRange = false;
};

// A random value between the two, from the program's one generator.
float randomBetween(float low, float high);
// A mark of the flight time at the point, added to the caller's layer.
cDistanceArtilleryShot* placeArtilleryShot(cVorlashObject& caller, const zVec2f& point, float flightTime);
