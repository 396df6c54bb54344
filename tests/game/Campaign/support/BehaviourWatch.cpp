/*
 * Walks every object of every layer on each call to look and feeds each watch the object fits:
 * barriers picked out by name suffix, flame turrets, kill zones, convoys with a train, power
 * drops, explosions and commando drops. Objects are held by weak reference across calls, so ones
 * gone from the world drop out at the next look. Barrier moves, the nearest turret distance and
 * the power counts keep their most, least or running total, so they cover the run up to the last
 * look.
 */
#include "game/Campaign/support/BehaviourWatch.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Effects/explosions/cExplosion.h"
#include "Game/Effects/projectiles/cBomb.h"
#include "Game/Level/cZone.h"
#include "Game/Units/guns/cEnemyGuns.h"
#include "Game/Units/powers/cGoodyPlaneAttack.h"
#include "Game/Units/soldiers/cCommandoDrop.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>

namespace campaigntest {

namespace {

const zString kBarrierSuffix = u" Barrier";
const zString kCommandoLevel = u"c13";

// The name must be longer than the suffix and end with it: "Gate Barrier" matches on its last 8
// characters, while a name that is only " Barrier" does not.
bool namedBarrier(const zObject& object) {
    const zString& name = object.getName();
    return name.size() > kBarrierSuffix.size() &&
           name.compare(name.size() - kBarrierSuffix.size(), kBarrierSuffix.size(), kBarrierSuffix) == 0;
}

} // namespace

int32_t BehaviourWatch::zoneActs(const std::string& key) const { return m_killZones.acts(key); }

int32_t BehaviourWatch::zoneKills(const std::string& key) const { return m_killZones.kills(key); }

void BehaviourWatch::CountedOnce::count(zObject& object) {
    // Dead references go first, so an object already listed was counted on an earlier update and
    // is skipped; a strike or bomb seen over many updates stays at one count.
    live.erase(std::remove_if(live.begin(), live.end(), [](const zWeakRef& seen) { return !seen.get(); }), live.end());
    if (std::any_of(live.begin(), live.end(), [&](const zWeakRef& seen) { return seen.get() == &object; }))
        return;
    live.emplace_back(&object);
    ++counted;
}

void BehaviourWatch::look(const zWorld2& world) {
    m_killZones.settle();
    const std::string level = gPlayerStats ? toNarrow(gPlayerStats->getCurrentLevelName()) : "";
    m_barriers.erase(std::remove_if(m_barriers.begin(), m_barriers.end(),
                                    [](const Barrier& barrier) { return !barrier.object.get(); }),
                     m_barriers.end());
    for (zWorld2Layer* layer : world.getLayers())
        layer->forEachObject([&](zWorld2Obj* object) {
            // The checks are separate ifs, not a chain, so one object can feed several watches in
            // the same update.
            if (namedBarrier(*object))
                lookAtBarrier(*object, object->getPosition().x, object->getPosition().y, object->getAngle());
            if (object->isKindOf(cGunFlameThrower::getStaticClass()))
                lookAtFlameTurret(*object);
            if (object->isKindOf(cZone::getStaticClass()))
                m_killZones.look(*static_cast<cZone*>(object), zoneKey(level, toNarrow(object->getName())));
            if (const cConvoyManager* convoy = asConvoy(object); convoy && convoy->train)
                m_trains.look(*convoy, level);
            lookAtPower(*object);
            if (object->isKindOf(cExplosion::getStaticClass()))
                m_explosionKinds.insert((int32_t)static_cast<const cExplosion*>(object)->getKind());
            if (object->isKindOf(cCommandoDrop::getStaticClass()) && static_cast<const cCommandoDrop*>(object)->landed &&
                gPlayerStats && gPlayerStats->getCurrentLevelName() == kCommandoLevel)
                m_commandosLandedInC13 = true;
        });
}

// The air strike counts once the HUD committed it (released over the bar);
// the plain bomb once it falls (the power lets it go only after a commit).
void BehaviourWatch::lookAtPower(zWorld2Obj& object) {
    if (object.isKindOf(cGoodyPlaneAttack::getStaticClass())) {
        auto& strike = static_cast<cGoodyPlaneAttack&>(object);
        if (strike.itemKind == cPowerAttack::ITEM_AIR_STRIKE && strike.committed && !strike.cancelled)
            m_airStrikes.count(object);
    } else if (object.isKindOf(cBomb::getStaticClass())) {
        const auto& bomb = static_cast<const cBomb&>(object);
        if (bomb.getBombType() == cPowerAttack::ITEM_BOMB && bomb.falling && !bomb.isDeleted())
            m_plainBombs.count(object);
    }
}

void BehaviourWatch::lookAtFlameTurret(zWorld2Obj& object) {
    const auto* gun = static_cast<const cGunFlameThrower*>(&object);
    // Latches: once any turret is seen firing with a live stream, the flag stays true.
    m_flameTurretFired = m_flameTurretFired || (gun->firing && gun->stream.get() != nullptr);
    const cVorlashObject* tank = gPlayerTank.get();
    const cVorlashObject* tower = castToVorlashObject(object.getParent());
    // No distance without the player's tank, or when the turret's parent is a destroyed or deleted
    // vorlash object; a turret whose parent is not one is still measured.
    if (!tank || (tower && (tower->destroyed || tower->isDeleted())))
        return;
    const float apart = (tank->getPosition() - object.getPosition()).length();
    // The starting -1 means no measurement yet, so the first distance always replaces it; after
    // 12, then 8, then 15, it holds 8.
    if (m_nearestFlameTurret < 0.0f || apart < m_nearestFlameTurret)
        m_nearestFlameTurret = apart;
}

void BehaviourWatch::lookAtBarrier(zObject& object, float x, float y, float angle) {
    auto known = std::find_if(m_barriers.begin(), m_barriers.end(),
                              [&](const Barrier& barrier) { return barrier.object.get() == &object; });
    // A barrier seen for the first time is recorded without a move, so moveUpdates counts only
    // later looks where its place or angle changed.
    if (known == m_barriers.end()) {
        m_barriers.emplace_back();
        known = m_barriers.end() - 1;
        known->object = &object;
    } else if (known->x != x || known->y != y || known->angle != angle) {
        // A barrier at x 4, then 4.5, then 4.5 again gets one move update; the most over all
        // barriers survives their pruning.
        ++known->moveUpdates;
        m_mostMoveUpdates = std::max(m_mostMoveUpdates, known->moveUpdates);
    }
    known->x = x;
    known->y = y;
    known->angle = angle;
}

} // namespace campaigntest
