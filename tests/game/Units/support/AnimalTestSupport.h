#pragma once
// The world of the animal tests: the map-object world (vehicles of a given
// side, definitions installed as the level's) with animal definitions whose
// two states carry boxes of different sizes, sounds in the sheep and
// chicken call lists, a camera whose view is the point it stands on, and
// counts of the remains that squashed and bleeding animals leave.

#include "game/Map/support/MapObjectTestSupport.h"

#include "Game/Effects/cBloodEffects.h"
#include "Game/Units/animals/cAnimal.h"
#include "Game/Units/animals/cBird.h"
#include "Game/Units/animals/cFlightlessBirdController.h"
#include "Game/Units/animals/cFlyingBirdController.h"
#include "Game/Units/animals/cGrazingAnimalController.h"
#include "world2D/zWorld2Camera.h"

#include <string>
#include <vector>

namespace animaltest {

using mapobjecttest::box;
using mapobjecttest::definition;

// Boxes in world units: the "Fleeing" one is narrower and longer.
constexpr float kIdleHalfWidth = 0.25f, kIdleHalfHeight = 0.375f;
constexpr float kFleeingHalfWidth = 0.2f, kFleeingHalfHeight = 0.5f;

inline std::string twoStateAnimal(const std::string& name) {
    return definition(name, "",
                      {{"Idle", box(kIdleHalfWidth, kIdleHalfHeight)},
                       {"Fleeing", box(kFleeingHalfWidth, kFleeingHalfHeight)}});
}

const std::string kAnimals = twoStateAnimal("Sheep") + twoStateAnimal("Bird") +
                             definition("NoFleeing", "", {{"Idle", box(0.25f, 0.25f)}});

class AnimalWorld : public mapobjecttest::MapObjectWorld {
public:
    AnimalWorld() {
        load(kAnimals);
        resources().sheepSounds = sounds.list(3);
        resources().chickenSounds = sounds.list(3);
    }

    // A camera without a renderer: its view is the point it stands on.
    zWorld2Camera* lookAt(const zVec2f& point) {
        if (!camera) {
            camera = new zWorld2Camera();
            layer.addObject(camera);
        }
        camera->setPosition(point);
        camera->updateView();
        return camera;
    }

    // An enemy-side animal of the definition with the controller (none: no controller).
    template <typename Animal>
    Animal* add(const char16_t* definitionName, const zVec2f& position, zComponent2* controller,
                int32_t kind = cAnimal::KIND_SHEEP, float angle = 0.0f) {
        auto* animal = new Animal(scene(definitionName));
        if (controller)
            animal->addComponent(controller);
        animal->setTransform(position, angle);
        animal->setTeam(cVorlashObject::TEAM_ENEMY);
        animal->animalKind = kind;
        layer.addObject(animal);
        return animal;
    }
    cAnimal* sheep(const zVec2f& position, bool controlled = true) {
        return add<cAnimal>(u"Sheep", position, controlled ? new cGrazingAnimalController() : nullptr);
    }
    cBird* flyingBird(const zVec2f& position) {
        return add<cBird>(u"Bird", position, new cFlyingBirdController(), cAnimal::KIND_FLYING_BIRD);
    }
    cBird* hen(const zVec2f& position, float angle = 0.0f) {
        return add<cBird>(u"Bird", position, new cFlightlessBirdController(), cAnimal::KIND_FLIGHTLESS_BIRD, angle);
    }

    // The plain objects holding a part of the class, alive.
    template <typename Part>
    std::vector<Part*> remains() {
        std::vector<Part*> found;
        for (cVorlashObject* object : objectsOf<cVorlashObject>())
            if (zComponent* part = object->findComponent(Part::getStaticClass()))
                found.push_back(static_cast<Part*>(part));
        return found;
    }
    // Sends one update of the time step to the object alone (no physics step).
    static void update(zWorld2Obj& object, float seconds = unittest::kStep) {
        zEventUpdate event = unittest::stepEvent(seconds);
        object.sendEvent(&event);
    }

    zWorld2Camera* camera = nullptr;
};

template <typename Controller>
Controller* controllerOf(cAnimal& animal) {
    return static_cast<Controller*>(animal.findComponent(Controller::getStaticClass()));
}

} // namespace animaltest
