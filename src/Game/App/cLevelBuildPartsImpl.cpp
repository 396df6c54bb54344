/*
 * Passes each of the level loader's build requests to the game class that does the work. Segments
 * and placed objects go to free functions, and water and overhangs go to static calls on their
 * renderables. Zone kinds map to zone classes through a switch, and path-grid blockers come from a
 * class search of the layer. Made objects are returned new for the caller to add to the layer.
 */
#include "Game/App/cLevelBuildPartsImpl.h"

#include "Game/App/cLevelLoader.h"
#include "Game/App/cLevelObjectSpawner.h"
#include "Game/Effects/fragments/cFragmentManager.h"
#include "Game/Effects/ground/cOverhangRenderable.h"
#include "Game/Effects/ground/cWaterRenderable.h"
#include "Game/Effects/projectiles/cMine.h"
#include "Game/Level/cHidingZone.h"
#include "Game/Level/cSensorZone.h"
#include "Game/Level/cTroopDrops.h"
#include "Game/Level/cZone.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cSegmentedStructure.h"
#include "Game/Units/artillery/cArtilleryShootingZone.h"
#include "Game/Units/planes/cPlaneAttackZone.h"
#include "core/zLog.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2Layer.h"

zWorld2Obj* cLevelBuildPartsImpl::createFragmentManager() { return new cFragmentManager(); }

zString cLevelBuildPartsImpl::buildSegments(cGlaElementPath& path, zWorld2Layer& layer) {
    return ::buildSegments(path, layer);
}

void cLevelBuildPartsImpl::spawnLevelObjects(cLevelLoader& loader, cGlaElementGameObj& element) {
    // A loader without a layer spawns nothing and reports nothing.
    if (loader.getLayer())
        ::spawnLevelObjects(*loader.getLayer(), element);
}

void cLevelBuildPartsImpl::addWaterZone(cGlaElementZone& zone, zMultiSprite* groundImage, zWorld2Layer& layer) {
    cWaterRenderable::addZone(zone, groundImage, layer);
}

void cLevelBuildPartsImpl::addWaterPolygon(zMultiSprite* groundImage, zWorld2Layer& layer,
                                              const std::vector<zVec2f>& points) {
    cWaterRenderable::addPolygon(groundImage, layer, points);
}

void cLevelBuildPartsImpl::addOverhangPolygon(zMultiSprite* groundImage, zWorld2Layer& layer,
                                                 const std::vector<zVec2f>& points, int32_t flag, float length) {
    // Any nonzero flag counts as set, so a flag of 2 acts like a flag of 1.
    cOverhangRenderable::addPolygon(groundImage, layer, points, flag != 0, length);
}

zWorld2Obj* cLevelBuildPartsImpl::createZoneObject(cZoneObjectKind kind, cGlaElementZone& zone) {
    // Each of the enum's six kinds has its own case and class.
    switch (kind) {
    case cZoneObjectKind::ARTILLERY_DANGERS:
        return new cArtilleryShootingZone(zone);
    case cZoneObjectKind::KILL:
        return new cZone(zone);
    case cZoneObjectKind::SENSOR:
        return new cSensorZone(zone);
    case cZoneObjectKind::HIDING:
        return new cHidingZone(zone);
    case cZoneObjectKind::PLANE_ATTACK:
        return new cPlaneAttackZone(zone);
    case cZoneObjectKind::ENEMY_DROP:
        return new cEnemyDropZone(zone);
    default:
        break;
    }
    // Reached only by a value outside the enumerators, such as a kind cast from 6. The zone then
    // makes nothing, and the caller gets null after this log line.
    logPrintf(u"Level build: zone kind %d is unknown, zone [%s] makes nothing", (int)kind, zone.getName().c_str());
    return nullptr;
}

void cLevelBuildPartsImpl::collectPathGridBlockers(zWorld2Layer& layer, std::vector<cVorlashObject*>& out) {
    // Buildings are searched before mines, so all buildings come ahead of all mines. out is
    // appended to and not cleared, so anything the caller put there stays in front.
    for (const zClass* record : {cBuildingBit::getStaticClass(), cMine::getStaticClass()}) {
        std::vector<zWorld2Obj*> found;
        layer.getObjectsOfClass(record, found);
        for (zWorld2Obj* object : found)
            out.push_back(static_cast<cVorlashObject*>(object));
    }
}

