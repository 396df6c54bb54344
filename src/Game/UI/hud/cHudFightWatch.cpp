/*
 * Tracks how long ago the player's tank last lost hit points and judges whether the moment is calm
 * enough for a tutorial page. update is called once a step with the current tank and adds the
 * step's length to the time since the last hit. isCalm reads that time and searches the layer for
 * a nearby live enemy unit.
 */
#include "Game/UI/hud/cHudFightWatch.h"

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "world2D/zWorld2Layer.h"

#include <vector>

void cHudFightWatch::update(const cVorlashObject* tank, float seconds) {
    // The timer runs even with no tank, so the wait for a respawn counts toward calm.
    m_sinceHit += seconds;
    if (!tank) {
        m_tank = nullptr;
        return;
    }
    // A new tank (a respawn) starts whole: no hit.
    if (tank == m_tank && tank->hitPoints < m_hitPoints)
        m_sinceHit = 0.0f;
    m_tank = tank;
    m_hitPoints = tank->hitPoints;
}

bool cHudFightWatch::isCalm(const cVorlashObject* tank, zWorld2Layer* layer) const {
    if (!tank || m_sinceHit < CALM_SECONDS)
        return false;
    // Without a layer, only the hit timer decides.
    if (!layer)
        return true;
    std::vector<zWorld2Obj*> objects;
    layer->getObjectsOfClass(cVorlashObject::getStaticClass(), objects);
    const zVec2f at = tank->getPosition();
    for (zWorld2Obj* found : objects) {
        const auto* object = static_cast<const cVorlashObject*>(found);
        const bool unit = object->isUnit || object->isKindOf(cSoldier::getStaticClass());
        // A unit a level keeps switched off is not in the fight yet.
        if (!unit || object == tank || object->destroyed || !object->isEnabledAndNotDeleted() ||
            object->getTeam() == tank->getTeam())
            continue;
        // Squared distances avoid a square root. An enemy 9 units away gives 81, which is under
        // 100, and keeps the tank in a fight.
        if ((object->getPosition() - at).lengthSq() < ENEMY_NEAR * ENEMY_NEAR)
            return false;
    }
    return true;
}
