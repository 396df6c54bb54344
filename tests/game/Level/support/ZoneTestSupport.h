#pragma once
// What the zone and script tests watch: the zone events a zone tells its own
// handlers, and the destroy events and gun animations an object receives,
// written into a journal.

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cObjectiveEvents.h"
#include "core/zComponent2.h"
#include "core/zEventHandlerT.h"
#include "core/zString.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zonetest {

using Journal = std::vector<std::string>;

// On a zone: "player in", "player out", "convoy in", "convoy out"; on any
// object: "NAME destroyed" for the plain destroy event of scripts and kill
// zones (checked), "NAME anim X" for a gun animation.
class Witness : public zComponent2 {
public:
    explicit Witness(Journal& journal) : m_journal(journal) {
        watch<cEventPlayerEnteredZone>("player in");
        watch<cEventPlayerLeftZone>("player out");
        watch<cEventConvoyEnteredZone>("convoy in");
        watch<cEventConvoyLeftZone>("convoy out");
        registerEventHandler(
            addEventHandler(new zEventHandlerT<Witness, cEventDestroy>(this, &Witness::onDestroy)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<Witness, cEventPlayGunAnim>(this, &Witness::onGunAnim)));
    }

private:
    template <typename TEvent>
    void watch(const char* line) {
        registerEventHandler(
            addEventHandler(new zEventHandlerGeneric<Witness>(this, TEvent::getStaticClass(), &Witness::note)));
        m_lines.emplace_back(TEvent::getStaticClass(), line);
    }
    void note(zEvent* event) {
        for (const auto& entry : m_lines)
            if (entry.first == event->getClass())
                m_journal.push_back(entry.second);
    }
    void onDestroy(cEventDestroy* event) {
        const zWorld2Obj* object = getWorldObj();
        m_journal.push_back(toNarrow(object->getName()) + " destroyed");
        EXPECT_EQ(event->direction, zVec2f());
        EXPECT_EQ(event->position, object->getPosition());
        EXPECT_EQ(event->damageKind, 1);
        EXPECT_FALSE(event->critical);
    }
    void onGunAnim(cEventPlayGunAnim* event) {
        m_journal.push_back(toNarrow(getWorldObj()->getName()) + " anim " + toNarrow(event->animationName));
    }

    Journal& m_journal;
    std::vector<std::pair<const zClass*, std::string>> m_lines;
};

} // namespace zonetest
