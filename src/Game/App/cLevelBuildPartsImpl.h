#pragma once
// The game's level build parts: the debris manager, the segmented walls,
// the water and overhangs, the zone objects, the placed game objects, and
// for the path grid which objects are buildings and mines.

#include "Game/App/cLevelBuildParts.h"

class cLevelBuildPartsImpl : public cLevelBuildParts {
public:
    zWorld2Obj* createFragmentManager() override;
    zString buildSegments(cGlaElementPath& path, zWorld2Layer& layer) override;
    void spawnLevelObjects(cLevelLoader& loader, cGlaElementGameObj& element) override;

    void addWaterZone(cGlaElementZone& zone, zMultiSprite* groundImage, zWorld2Layer& layer) override;
    void addWaterPolygon(zMultiSprite* groundImage, zWorld2Layer& layer, const std::vector<zVec2f>& points) override;
    void addOverhangPolygon(zMultiSprite* groundImage, zWorld2Layer& layer, const std::vector<zVec2f>& points,
                            int32_t flag, float length) override;

    zWorld2Obj* createZoneObject(cZoneObjectKind kind, cGlaElementZone& zone) override;

    // The layer's buildings, then its mines, each in layer order.
    void collectPathGridBlockers(zWorld2Layer& layer, std::vector<cVorlashObject*>& out) override;
};
