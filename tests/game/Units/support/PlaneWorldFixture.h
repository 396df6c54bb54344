#pragma once
// The level's world with the player's tank of the demo pack (PlayerTankFixture)
// and planes made from definitions compiled from source: still ones (no
// engine push) and a tight circler; planes with their AI told their path
// and zone as the level build does; paths and attack zones; a view 400
// units wide that nothing leaves.

#include "game/Units/support/PlaneTestSupport.h"
#include "game/Units/support/PlayerTankFixture.h"
#include "game/support/DefinitionBuilder.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/planes/cBaddyControllerPlane.h"
#include "Game/Units/planes/cPlaneAttackZone.h"
#include "gla/cGlaElement.h"

#include <memory>
#include <vector>

namespace planetest {

using unittest::PlaneKeys;
using State = cBaddyControllerPlane::State;

inline PlaneKeys stillKeys() {
    PlaneKeys keys;
    keys.maxSpeed = 0.0f;
    return keys;
}

// A plane that circles tightly: 6 units a second, half a turn a second.
inline PlaneKeys circlingKeys() {
    PlaneKeys keys;
    keys.maxSpeed = 3.0f;
    keys.patrolTurnDegrees = 180.0f;
    keys.patrolTurningRadius = 4.0f;
    return keys;
}

class PlaneWorldFixture : public unittest::PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        if (HasFatalFailure())
            return;
        definitions = unittest::planeDefinitions(unittest::planeScene("Still", stillKeys(), unittest::gunAt(0, -1)) +
                                                 unittest::planeScene("Circler", circlingKeys(), unittest::gunAt(0, -1)));
        // A view 400 units wide: nothing here leaves it.
        camera->updateView();
        camera->setZoom((float)camera->getViewport().width / 400.0f);
        camera->updateView();
    }
    void TearDown() override {
        PlayerTankFixture::TearDown();
        zoneElements.clear();
    }

    // A plane of the definition with its AI, told its path and zone as the level build does.
    cBaddyControllerPlane* addAiPlane(const char16_t* definition, const zVec2f& position, float angle = 0.0f,
                                      cPathObject* path = nullptr, const char* zone = nullptr) {
        auto* plane = new cPlane(definitions->scene(definition), angle);
        plane->setTeam(cVorlashObject::TEAM_ENEMY);
        plane->setTransform(position, angle);
        auto* ai = new cBaddyControllerPlane();
        plane->addComponent(ai);
        if (path) {
            cEventSetPatrolPath event(path);
            plane->sendEvent(&event);
        }
        if (zone) {
            cEventSetAttackZone event{zString(zone)};
            plane->sendEvent(&event);
        }
        main->addObject(plane);
        return ai;
    }
    // A closed square path of the half size round the centre.
    cPathObject* addPath(const zVec2f& centre, float half) {
        std::vector<zVec2f> points;
        for (const zVec2f& corner : gametest::DefinitionBuilder::square(half))
            points.push_back(centre + corner);
        auto* path = new cPathObject(points, true);
        main->addObject(path);
        return path;
    }
    cPlaneAttackZone* addZone(const char* name, const zVec2f& position, float half) {
        std::unique_ptr<cGlaElementZone> element(new cGlaElementZone());
        element->setName(zString(name));
        element->position.addKey(0, position);
        element->points = gametest::DefinitionBuilder::square(half);
        element->computeShape();
        auto* zone = new cPlaneAttackZone(*element);
        zoneElements.push_back(std::move(element));
        main->addObject(zone);
        return zone;
    }
    static bool in(const cBaddyControllerPlane* ai, State state) { return ai->flight.getCurrentState() == state; }
    static bool attacking(const cBaddyControllerPlane* ai) {
        return in(ai, &cBaddyControllerPlane::stateAttack) || in(ai, &cBaddyControllerPlane::stateAttackRun);
    }

    std::unique_ptr<unittest::Definitions> definitions;
    std::vector<std::unique_ptr<cGlaElementZone>> zoneElements;
};

} // namespace planetest
