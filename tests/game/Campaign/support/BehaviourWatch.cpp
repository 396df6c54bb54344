#include "game/Campaign/support/BehaviourWatch.h"

#include "Game/Base/Stats/cPlayerStats.h"
#include "Game/Base/cPlayerTankLink.h"
#include "Game/Base/cVorlashObject.h"
#include "Game/Effects/explosions/cExplosion.h"
#include "Game/Level/cObjective.h"
#include "Game/Units/guns/cEnemyGuns.h"
#include "Game/Units/soldiers/cCommandoDrop.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>

namespace campaigntest {

namespace {

const zString kBarrierSuffix = u" Barrier";
// c08: the soldiers who follow the tank onto the bridge, and the objective that blows it.
const zString kRearguardPrefix = u"Rearguard ";
const zString kBridgeObjective = u"BlowTheBridge";
const zString kCommandoLevel = u"c13";

bool standingUnit(const zObject* object) {
    const cVorlashObject* unit = castToVorlashObject(const_cast<zObject*>(object));
    return unit && !unit->destroyed && !unit->isDeleted() && unit->hitPoints > 0.0f;
}

bool namedBarrier(const zObject& object) {
    const zString& name = object.getName();
    return name.size() > kBarrierSuffix.size() &&
           name.compare(name.size() - kBarrierSuffix.size(), kBarrierSuffix.size(), kBarrierSuffix) == 0;
}

} // namespace

void BehaviourWatch::look(const zWorld2& world) {
    m_barriers.erase(std::remove_if(m_barriers.begin(), m_barriers.end(),
                                    [](const Barrier& barrier) { return !barrier.object.get(); }),
                     m_barriers.end());
    for (zWorld2Layer* layer : world.getLayers())
        layer->forEachObject([&](zWorld2Obj* object) {
            if (namedBarrier(*object))
                lookAtBarrier(*object, object->getPosition().x, object->getPosition().y, object->getAngle());
            if (object->isKindOf(cGunFlameThrower::getStaticClass()))
                lookAtFlameTurret(*object);
            if (object->isKindOf(cSoldier::getStaticClass()) &&
                object->getName().compare(0, kRearguardPrefix.size(), kRearguardPrefix) == 0)
                lookAtRearguard(*object);
            if (object->isKindOf(cExplosion::getStaticClass()))
                m_explosionKinds.insert((int32_t)static_cast<const cExplosion*>(object)->getKind());
            if (object->isKindOf(cCommandoDrop::getStaticClass()) && static_cast<const cCommandoDrop*>(object)->landed &&
                gPlayerStats && gPlayerStats->getCurrentLevelName() == kCommandoLevel)
                m_commandosLandedInC13 = true;
        });
    lookAtTheBridgeObjective();
}

void BehaviourWatch::lookAtRearguard(zWorld2Obj& object) {
    if (std::none_of(m_rearguards.begin(), m_rearguards.end(),
                     [&](const zWeakRef& seen) { return seen.get() == &object; }))
        m_rearguards.emplace_back(&object);
}

// The charges go, and the zone kills, before the objective completes: those
// then still standing were spared by it.
void BehaviourWatch::lookAtTheBridgeObjective() {
    const auto bridge = std::find_if(gObjectives.begin(), gObjectives.end(), [](const cObjective* objective) {
        return objective->getName() == kBridgeObjective;
    });
    const bool complete = bridge != gObjectives.end() && (*bridge)->state == cObjective::STATE_COMPLETE;
    if (complete && !m_bridgeObjectiveSeenComplete && !m_rearguards.empty()) {
        const int32_t standing = (int32_t)std::count_if(m_rearguards.begin(), m_rearguards.end(),
                                                        [](const zWeakRef& seen) { return standingUnit(seen.get()); });
        m_rearguardsStandingAtTheBlast = standing;
        m_killZoneActed = m_killZoneActed || standing == 0;
    }
    m_bridgeObjectiveSeenComplete = complete;
    if (!complete && bridge == gObjectives.end())
        m_rearguards.clear();
}

void BehaviourWatch::lookAtFlameTurret(zWorld2Obj& object) {
    const auto* gun = static_cast<const cGunFlameThrower*>(&object);
    m_flameTurretFired = m_flameTurretFired || (gun->firing && gun->stream.get() != nullptr);
    const cVorlashObject* tank = gPlayerTank.get();
    const cVorlashObject* tower = castToVorlashObject(object.getParent());
    if (!tank || (tower && (tower->destroyed || tower->isDeleted())))
        return;
    const float apart = (tank->getPosition() - object.getPosition()).length();
    if (m_nearestFlameTurret < 0.0f || apart < m_nearestFlameTurret)
        m_nearestFlameTurret = apart;
}

void BehaviourWatch::lookAtBarrier(zObject& object, float x, float y, float angle) {
    auto known = std::find_if(m_barriers.begin(), m_barriers.end(),
                              [&](const Barrier& barrier) { return barrier.object.get() == &object; });
    if (known == m_barriers.end()) {
        m_barriers.emplace_back();
        known = m_barriers.end() - 1;
        known->object = &object;
    } else if (known->x != x || known->y != y || known->angle != angle) {
        ++known->moveUpdates;
        m_mostMoveUpdates = std::max(m_mostMoveUpdates, known->moveUpdates);
    }
    known->x = x;
    known->y = y;
    known->angle = angle;
}

} // namespace campaigntest
