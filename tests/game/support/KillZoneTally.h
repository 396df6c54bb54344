#pragma once
// What kill zones destroy themselves, as opposed to what merely lies dead
// when they act. Shown every kill zone after each update, it puts a witness
// on each enemy soldier and vehicle in a zone whose timed kill is pending
// (the player's tank caught in one is no kill to count). Once the timed
// kill has gone from its zone (it acted), the units it destroyed are those
// whose first destroy came in that update with hit points left: damage
// destroys a unit only once its hit points are spent. A unit destroyed
// while the kill was still pending went to something else. Tallied by a
// key the caller gives each zone.

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Level/cTimedDestroy.h"
#include "Game/Level/cZone.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/zComponent2.h"
#include "core/zEventHandlerT.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

class KillZoneTally {
public:
    // Before the zones are shown again: the timed kills that acted since are tallied.
    void settle() {
        for (auto kill = m_pending.begin(); kill != m_pending.end();) {
            const auto* timedKill = static_cast<const zComponent*>(kill->timedKill.get());
            const bool stillPending = timedKill && static_cast<const zObject*>(timedKill->getOwner()) == kill->zone.get();
            std::vector<Witnessed>& units = kill->units;
            if (stillPending) {
                units.erase(std::remove_if(units.begin(), units.end(),
                                           [](const Witnessed& seen) { return seen.note->destroyed; }),
                            units.end());
                ++kill;
                continue;
            }
            if (kill->zone.get()) {
                ++m_acts[kill->key];
                m_kills[kill->key] += (int32_t)std::count_if(units.begin(), units.end(), [](const Witnessed& seen) {
                    return seen.note->destroyed && seen.note->withHitPointsLeft;
                });
            }
            kill = m_pending.erase(kill);
        }
    }

    // A kill zone as it stands after an update.
    void look(cZone& zone, const std::string& key) {
        zComponent* timedKill = zone.findComponent(cTimedKillAll::getStaticClass());
        if (!timedKill)
            return;
        auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                    [&](const PendingKill& kill) { return kill.timedKill.get() == timedKill; });
        if (pending == m_pending.end()) {
            m_pending.push_back(PendingKill{key, zWeakRef(&zone), zWeakRef(timedKill), {}});
            pending = m_pending.end() - 1;
        }
        std::vector<Witnessed>& units = pending->units;
        for (const zWeakRefT<zWorld2Obj>& entry : zone.contacts) {
            zWorld2Obj* unit = entry.get();
            if (!standingEnemy(unit) ||
                std::any_of(units.begin(), units.end(), [&](const Witnessed& seen) { return seen.unit.get() == unit; }))
                continue;
            auto note = std::make_shared<DestroyNote>();
            unit->addComponent(new DestroyWitness(note));
            units.push_back({zWeakRef(unit), note});
        }
    }

    // The timed kills of the key that acted, and the units they destroyed.
    int32_t acts(const std::string& key) const { return countOf(m_acts, key); }
    int32_t kills(const std::string& key) const { return countOf(m_kills, key); }

private:
    struct DestroyNote {
        bool destroyed = false;
        bool withHitPointsLeft = false;
    };
    // Notes the first destroy its unit hears, after the unit's own handlers.
    class DestroyWitness : public zComponent2 {
    public:
        explicit DestroyWitness(std::shared_ptr<DestroyNote> note) : m_note(std::move(note)) {
            registerEventHandler(
                addEventHandler(new zEventHandlerT<DestroyWitness, cEventDestroy>(this, &DestroyWitness::onDestroy)));
        }

    private:
        void onDestroy(cEventDestroy*) {
            if (m_note->destroyed)
                return;
            const cVorlashObject* unit = castToVorlashObject(getWorldObj());
            m_note->destroyed = true;
            m_note->withHitPointsLeft = unit && unit->hitPoints > 0.0f;
        }

        std::shared_ptr<DestroyNote> m_note;
    };
    struct Witnessed {
        zWeakRef unit;
        std::shared_ptr<DestroyNote> note;
    };
    struct PendingKill {
        std::string key;
        zWeakRef zone;
        zWeakRef timedKill;
        std::vector<Witnessed> units;
    };

    // What a kill zone destroys are soldiers and vehicles.
    static bool standingEnemy(zWorld2Obj* object) {
        if (!object || !(object->isKindOf(cSoldier::getStaticClass()) || object->isKindOf(cVehicleTD::getStaticClass())))
            return false;
        const cVorlashObject* unit = castToVorlashObject(object);
        return unit && unit->getTeam() == cVorlashObject::TEAM_ENEMY && !unit->destroyed && !unit->isDeleted() &&
               unit->hitPoints > 0.0f;
    }
    static int32_t countOf(const std::map<std::string, int32_t>& counts, const std::string& key) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    }

    std::vector<PendingKill> m_pending;
    std::map<std::string, int32_t> m_acts;
    std::map<std::string, int32_t> m_kills;
};

} // namespace gametest
