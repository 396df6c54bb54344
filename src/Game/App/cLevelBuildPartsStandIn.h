#pragma once
// The level build's parts as far as their classes exist today: the debris
// manager, the segmented walls, the water and overhangs, the kill, sensor,
// hiding and plane attack zones, and of the placed objects objectives, placed vehicles
// and train cars, enemies made from definitions, hiding areas and the level
// exit; none of the other classes behind the parts has been written yet
// (the other placed objects and zone objects, buildings, mines and
// props). Each request that would make something of
// those makes nothing and logs one line naming what is missing; the
// questions of the path grid and the destructible count answer
// as a level without such objects does. The issues that write those classes
// connect them here.

#include "Game/App/cLevelBuildParts.h"

class cLevelBuildPartsStandIn : public cLevelBuildParts {
public:
    zWorld2Obj* createFragmentManager() override;
    zString buildSegments(cGlaElementPath& path, zWorld2Layer& layer) override;
    void spawnLevelObjects(cLevelLoader& loader, cGlaElementGameObj& element) override;

    void addWaterZone(cGlaElementZone& zone, zMultiSprite* groundImage, zWorld2Layer& layer) override;
    void addWaterPolygon(zMultiSprite* groundImage, zWorld2Layer& layer, const std::vector<zVec2f>& points) override;
    void addOverhangPolygon(zMultiSprite* groundImage, zWorld2Layer& layer, const std::vector<zVec2f>& points,
                            int32_t flag, float length) override;

    zWorld2Obj* createZoneObject(cZoneObjectKind kind, cGlaElementZone& zone) override;

    // The layer's buildings; there are no mines yet.
    void collectPathGridBlockers(zWorld2Layer& layer, std::vector<cVorlashObject*>& out) override;

    // Enemy drop zones, soldiers, vehicles (train cars and the player tank included), buildings and props are
    // told apart; the rest are other.
    cDestructibleKind classifyDestructible(cVorlashObject& object) override;
    // An enemy drop zone's troop total.
    int32_t getEnemyDropAmount(cVorlashObject& zone) override;
    // A building's placement, whether it counts, and what its spawners have still to make.
    cBuildingCount describeBuilding(cVorlashObject& building) override;
};
