#pragma once
// What building a level asks of game classes that the level loader does not
// make itself: the debris manager, segmented walls, the placed game objects,
// the level's water and overhangs, the zone objects, and, for the path grid,
// which objects are buildings and mines. The loader works with the parts it
// is given; the game's are cLevelBuildPartsImpl.

#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <cstdint>
#include <vector>

class cGlaElementGameObj;
class cGlaElementPath;
class cGlaElementZone;
class cLevelLoader;
class cVorlashObject;
class zMultiSprite;
class zWorld2Layer;
class zWorld2Obj;

// The template of the element where the player's tank starts; the loader
// builds the first of a level and warns of any other.
constexpr const char16_t* PLAYER_START_TEMPLATE = u"Player - Start";

// Zone templates that make objects of their own.
enum class cZoneObjectKind : int32_t {
    ARTILLERY_DANGERS, // "Zone - Artillery Dangers": cArtilleryShootingZone
    HIDING,            // "Zone - Hiding": cHidingZone
    SENSOR,            // "Zone - Sensor": cSensorZone
    PLANE_ATTACK,      // "Zone - Plane Attack Zone": cPlaneAttackZone
    ENEMY_DROP,        // "Zone - Enemy Drop": cEnemyDropZone
    KILL,              // "Zone - Kill": a plain cZone
};

class cLevelBuildParts {
public:
    virtual ~cLevelBuildParts() = default;

    // The level's debris manager, to be added to the layer; none when there is none.
    virtual zWorld2Obj* createFragmentManager() = 0;
    // A path element whose template is "Segmented Structure": its wall pieces, added to the layer.
    // Answers the load warning of a structure that cannot be built, else an empty text.
    virtual zString buildSegments(cGlaElementPath& path, zWorld2Layer& layer) = 0;
    // One game-object element: the object its template names, added to the loader's layer.
    virtual void spawnLevelObjects(cLevelLoader& loader, cGlaElementGameObj& element) = 0;

    // The level's water and overhangs, laid over the ground's tile grid (none without ground tiles).
    virtual void addWaterZone(cGlaElementZone& zone, zMultiSprite* groundImage, zWorld2Layer& layer) = 0;
    virtual void addWaterPolygon(zMultiSprite* groundImage, zWorld2Layer& layer,
                                 const std::vector<zVec2f>& points) = 0;
    // Flag 1 with length 0 fills the polygon; flag 0 with a length lays a band of that width along its outline.
    virtual void addOverhangPolygon(zMultiSprite* groundImage, zWorld2Layer& layer, const std::vector<zVec2f>& points,
                                    int32_t flag, float length) = 0;

    // The zone object of that kind built from the element, to be added to the layer; none when there is none.
    virtual zWorld2Obj* createZoneObject(cZoneObjectKind kind, cGlaElementZone& zone) = 0;

    // Appends what is drawn blocked into the path grid after the ground: the
    // layer's buildings, then its mines, each in layer order.
    virtual void collectPathGridBlockers(zWorld2Layer& layer, std::vector<cVorlashObject*>& out) = 0;
};
