#include "game/Campaign/support/BehaviourWatch.h"

#include "Game/Base/cPlayerTankLink.h"
#include "Game/Base/cVorlashObject.h"
#include "Game/Units/guns/cEnemyGuns.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>

namespace campaigntest {

namespace {

const zString kBarrierSuffix = u" Barrier";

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
        });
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
