#pragma once
// A level area under enemy artillery: random shells fall on the parts of it
// the view covers, and while a vehicle of the other side is inside, aimed
// shells follow it with a random error (landing at a random point of the
// area when the error takes them outside). Made by the level's zone
// builder from a "Zone - Artillery Dangers" zone.

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Units/artillery/cArtilleryTargeting.h"

#include <cstdint>
#include <vector>

class cGlaElementZone;
class zEventContact2;
class zEventUpdate;
class zEventWorldInitialise;

class cArtilleryShootingZone : public cVorlashObject {
    Z_DECLARE_CLASS(cArtilleryShootingZone)
public:
    static constexpr int32_t SENSOR_GROUP = 13;
    // Shots without a target fall only this close to the camera's view.
    static constexpr float VIEW_MARGIN = 4.0f;

    explicit cArtilleryShootingZone(cGlaElementZone& zone);

    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);

    // A random point of the area, in the layer: a random triangle, a random point in it.
    zVec2f randomPoint() const;

    std::vector<uint32_t> triangles;
    // Infinite without random shots.
    float randomInterval = 0.0f;
    cArtilleryTarget target;

private:
    void buildSensor();
    void fireAimed();
    void fireRandom();
    // Whether the point lies within the view's margin; false without a camera.
    bool isNearView(const zVec2f& point) const;

    std::vector<zVec2f> m_points;
    float m_aimedTimer = 0.0f;
    float m_aimedInterval = 0.0f;
    float m_randomTimer = 0.0f;
    float m_maxSecsBetweenAccurateShots = 0.0f;
    float m_minSecsBetweenAccurateShots = 0.0f;
    float m_maxOffsetFromPlayer = 0.0f;
    float m_secondsUntilShotLands = 0.0f;
};
