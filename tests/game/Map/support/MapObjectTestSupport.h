#pragma once
// The world of the prop and building tests: the unit tests' world with the
// object definitions compiled from scene source as the level's definitions,
// a level scene whose game-object elements place props and buildings, the
// requests of props and buildings for explosions, debris, smoke and drops
// recorded in place of the real ones, and vehicles of a given ram power.

#include "game/Units/support/UnitTestSupport.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/drops/cPickupDrop.h"
#include "Game/Map/cMapObjectHooks.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "gla/cGlaElement.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mapobjecttest {

// The collision zone of a box of the given half sizes, as scene source.
inline std::string box(float halfWidth, float halfHeight, const std::string& templateName = "Zone - Collision") {
    const std::string w = std::to_string(halfWidth), h = std::to_string(halfHeight);
    return "            zone \"Box\"\n                template \"" + templateName + "\"\n" + "                point -" +
           w + " -" + h + "\n                point " + w + " -" + h + "\n                point " + w + " " + h +
           "\n                point -" + w + " " + h + "\n            end\n";
}

// A scene of states (name, body) with the keys given.
inline std::string definition(const std::string& name, const std::string& keys,
                              const std::vector<std::pair<std::string, std::string>>& states,
                              const std::string& templateName = "") {
    std::string text = "scene \"" + name + "\"\n";
    if (!templateName.empty())
        text += "    template \"" + templateName + "\"\n";
    text += keys;
    for (const auto& state : states)
        text += "    state \"" + state.first + "\"\n" + state.second + "    end\n";
    return text + "end\n";
}

inline std::string gameObj(const std::string& name, const std::string& templateName, const std::string& more = "") {
    return "        gameObj \"" + name + "\"\n            template \"" + templateName + "\"\n" + more + "        end\n";
}

const std::string kTemplates = "template \"Zone - Collision\"\nend\n"
                               "template \"Building - Def\"\nend\n"
                               "template \"Fixed Gun\"\n    scene \"Scene\"\nend\n"
                               "template \"Building - Part\"\n    scene \"Scene\"\nend\n"
                               "template \"Baddy - Spawner\"\nend\n"
                               "template \"Building\"\n    scene \"Scene\"\n    script \"Script\"\nend\n"
                               "template \"Prop\"\n    scene \"Scene\"\n    script \"Script\"\nend\n";

// What props and buildings asked for.
class MapHookRecorder {
public:
    struct Explosion {
        int32_t size;
        cVorlashObject* source;
        int32_t kind;
        bool critical;
    };
    struct Fragments {
        cVorlashObject* object;
        const cGlaSceneState* state;
        zVec2f direction;
    };
    struct Smoke {
        cVorlashObject* object;
        zVec2f size;
        zVec2f firePoint;
    };

    MapHookRecorder() : m_saved(getMapObjectHooks()) {
        cMapObjectHooks& hooks = getMapObjectHooks();
        hooks.createExplosion = [this](int32_t size, cVorlashObject& source, int32_t kind, bool critical) {
            explosions.push_back({size, &source, kind, critical});
        };
        hooks.createFragments = [this](cVorlashObject& object, const cGlaSceneState* state, const zVec2f& direction) {
            fragments.push_back({&object, state, direction});
        };
        hooks.addDamageSmoke = [this](cVorlashObject& object, const zVec2f& size, const zVec2f& firePoint) {
            smoke.push_back({&object, size, firePoint});
        };
        hooks.dropPickupsFor = [this](cVorlashObject& source, const cPickupDrop&) { drops.push_back(&source); };
    }
    ~MapHookRecorder() { getMapObjectHooks() = m_saved; }
    MapHookRecorder(const MapHookRecorder&) = delete;
    MapHookRecorder& operator=(const MapHookRecorder&) = delete;

    std::vector<Explosion> explosions;
    std::vector<Fragments> fragments;
    std::vector<Smoke> smoke;
    std::vector<cVorlashObject*> drops;

private:
    cMapObjectHooks m_saved;
};

// Definitions (and a level scene) compiled from source, installed as the level's object definitions.
class MapObjectWorld : public unittest::UnitWorld {
public:
    // The objects go before the definitions they show.
    ~MapObjectWorld() {
        layer.clear();
        resources().objectsSet = nullptr;
    }
    void load(const std::string& source) {
        definitions.reset(new unittest::Definitions(kTemplates + source));
        ASSERT_TRUE(definitions->set);
        resources().objectsSet = definitions->set.get();
    }
    cGlaScene* scene(const char16_t* name) const { return definitions->scene(name); }
    // A game-object element of the "Level" scene.
    cGlaElementGameObj& element(const char16_t* name) const {
        cGlaElement* found = definitions->scene(u"Level")->getStates().front()->findElement(name);
        EXPECT_NE(found, nullptr) << toNarrow(zString(name));
        return *static_cast<cGlaElementGameObj*>(found);
    }
    // A vehicle of a ram power by its "Mass": 0 none, 1 gives 1, 2 gives 5, 3 gives 10.
    cVehicleTD* addVehicle(int mass, const zVec2f& position) {
        const std::string name = "Mass" + std::to_string(mass);
        vehicleDefinitions.emplace_back(new unittest::Definitions(
            "template \"Zone - Collision\"\nend\n" +
            definition(name, "    prop enum \"Mass\" " + std::to_string(mass) + "\n", {{"Main", box(0.5f, 0.5f)}})));
        auto* vehicle = new cVehicleTD(vehicleDefinitions.back()->scene(toWide(name).c_str()), position, 0.0f);
        layer.addObject(vehicle);
        return vehicle;
    }

    MapHookRecorder hooks;
    std::unique_ptr<unittest::Definitions> definitions;
    std::vector<std::unique_ptr<unittest::Definitions>> vehicleDefinitions;
};

// A contact of the vehicle against the object, the vehicle closing along -normal at the speed given.
inline zEventContact2 contactFrom(cVehicleTD& vehicle, zWorld2Obj& object, float closing,
                                  int32_t state = zEventContact2::STATE_BEGIN) {
    vehicle.getBody()->setLinearVelocity(zVec2f(closing, 0.0f));
    zEventContact2 contact;
    contact.obj = &object;
    contact.otherObj = &vehicle;
    contact.otherBody = vehicle.getBody();
    contact.body = object.getBody();
    contact.normal = zVec2f(-1.0f, 0.0f);
    contact.point = object.getPosition() - zVec2f(0.5f, 0.0f);
    contact.state = state;
    return contact;
}

} // namespace mapobjecttest
