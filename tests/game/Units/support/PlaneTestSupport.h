#pragma once
// Plane definitions compiled from scene source (world units), planes made
// from them in a unit world, and what their bomb bays drop recorded.

#include "game/Units/support/UnitTestSupport.h"

#include "Game/Units/planes/cPlane.h"
#include "world2D/zRigidBody2.h"

#include <memory>
#include <string>
#include <vector>

namespace unittest {

constexpr int kPlaneGun = 2;
constexpr int kPlaneBombs = 7;
constexpr int kPlaneSupply = 11;
constexpr int kPlaneCommandos = 12;

const std::string kPlaneTemplates = "template \"Zone - Collision\"\nend\n"
                                    "template \"Gun - Muzzle\"\nend\n"
                                    "template \"Gun - ItemDrop\"\nend\n"
                                    "template \"Plane - Def\"\nend\n";

// The flight keys of a definition.
struct PlaneKeys {
    float maxSpeed = 3.0f;
    float attackTurnDegrees = 90.0f;
    float attackTurningRadius = 8.0f;
    float patrolTurnDegrees = 45.0f;
    float patrolTurningRadius = 12.0f;
    int armour = 10;
};

// A weapon marker ("marker" or "gameObj") of the template at the position.
inline std::string planeMarker(const std::string& templateName, int weapon, float x, float y,
                               const std::string& element = "marker", const std::string& extraProps = "") {
    return "        " + element + " \"Gun\"\n            template \"" + templateName + "\"\n            pos " +
           std::to_string(x) + " " + std::to_string(y) + "\n            prop enum \"Weapon\" " +
           std::to_string(weapon) + "\n" + extraProps + "        end\n";
}
inline std::string gunAt(float x, float y) { return planeMarker("Gun - Muzzle", kPlaneGun, x, y); }
inline std::string bayOf(int weapon, float x, float y, float timeBetweenDrops = 0.2f, int items = 1) {
    return planeMarker("Gun - ItemDrop", weapon, x, y, "marker",
                       "            prop float \"Time Between Drops\" " + std::to_string(timeBetweenDrops) +
                           "\n            prop int \"Amount Of Items\" " + std::to_string(items) + "\n");
}

// A plane of the keys with a body one unit across and the markers in its
// "Flying" state (none: a definition without the state).
inline std::string planeScene(const std::string& name, const PlaneKeys& keys, const std::string& markers,
                              bool flying = true) {
    std::string scene = "scene \"" + name + "\"\n    template \"Plane - Def\"\n" +
                        "    prop float \"MaxSpeed\" " + std::to_string(keys.maxSpeed) + "\n" +
                        "    prop float \"MaxAttackTurningSpeed\" " + std::to_string(keys.attackTurnDegrees) + "\n" +
                        "    prop float \"AttackTurningRadius\" " + std::to_string(keys.attackTurningRadius) + "\n" +
                        "    prop float \"MaxPatrolTurningSpeed\" " + std::to_string(keys.patrolTurnDegrees) + "\n" +
                        "    prop float \"PatrolTurningRadius\" " + std::to_string(keys.patrolTurningRadius) + "\n" +
                        "    prop int \"Armour\" " + std::to_string(keys.armour) + "\n";
    scene += flying ? "    state \"Flying\"\n" : "    state \"Parked\"\n";
    scene += "        bounds -1 -1 1 1\n"
             "        zone \"Body\"\n            template \"Zone - Collision\"\n"
             "            point -0.5 -0.5\n            point 0.5 -0.5\n            point 0.5 0.5\n"
             "            point -0.5 0.5\n        end\n" +
             markers + "    end\nend\n";
    return scene;
}

inline std::unique_ptr<Definitions> planeDefinitions(const std::string& scenes) {
    return std::make_unique<Definitions>(kPlaneTemplates + scenes);
}

// A plane of the definition in the world's layer, placed, on the side.
inline cPlane* addPlane(UnitWorld& world, cGlaScene* definition, const zVec2f& position = zVec2f(), float angle = 0.0f,
                        int32_t team = cVorlashObject::TEAM_ENEMY) {
    auto* plane = new cPlane(definition, angle);
    plane->setTeam(team);
    plane->setTransform(position, angle);
    world.layer.addObject(plane);
    return plane;
}

// Records what the planes' bomb bays drop: plain objects in their place.
class DropRecorder : public HookRecorder {
public:
    struct Drop {
        int32_t kind;
        int32_t detail; // the commando type
        cVorlashObject* item;
    };
    DropRecorder() {
        cUnitTestSeam& hooks = unitTestSeam();
        hooks.createPlaneBomb = [this](int32_t, const zVec2f&) { return record(kPlaneBombs, 0); };
        hooks.createSupplyDrop = [this](int32_t) { return record(kPlaneSupply, 0); };
        hooks.createCommandoDrop = [this](int32_t, int32_t type) { return record(kPlaneCommandos, type); };
    }
    std::vector<Drop> drops;

private:
    cVorlashObject* record(int32_t kind, int32_t detail) {
        drops.push_back({kind, detail, new cVorlashObject()});
        return drops.back().item;
    }
};

} // namespace unittest
