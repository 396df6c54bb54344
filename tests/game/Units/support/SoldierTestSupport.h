#pragma once
// Soldier definitions compiled from scene source, the unit world they are
// made in and the soldier's hooks: his controller is counted and what his
// weapons throw or drop from planes is recorded.

#include "game/Units/support/UnitTestSupport.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Units/guns/cWeapon.h"
#include "Game/Units/soldiers/cSoldier.h"

#include <memory>
#include <string>
#include <vector>

namespace unittest {

// "Weapon" values of the definitions.
constexpr int kGrenade = 3;
constexpr int kDynamite = 4;
constexpr int kRifle = 5;
constexpr int kBazooka = 6;
constexpr int kFlamethrower = 10;

const std::string kSoldierTemplates = "template \"Zone - Collision\"\nend\n"
                                      "template \"Gun - Muzzle\"\n    int \"FireFrame\"\nend\n"
                                      "template \"Soldier - Def\"\nend\n";

// A state of the frames with an optional muzzle at the position.
inline std::string soldierState(const std::string& name, int frames, const std::string& muzzles = "") {
    return "    state \"" + name + "\"\n        frames " + std::to_string(frames) +
           "\n        bounds -12 -12 12 12\n" + muzzles + "    end\n";
}

inline std::string muzzleAt(float x, float y) {
    return "        gameObj \"Muzzle\"\n            template \"Gun - Muzzle\"\n            pos " + std::to_string(x) +
           " " + std::to_string(y) + "\n        end\n";
}

// A soldier of the type with the weapon, its collision circle-ish box, the
// four states (the shooting one animated for the given frames) and the extra text.
inline std::string soldierScene(const std::string& name, int type, int weapon, const std::string& extraStates = "",
                                const std::string& muzzles = muzzleAt(0.0f, -0.5f), int shootingFrames = 6) {
    return "scene \"" + name + "\"\n    template \"Soldier - Def\"\n    prop int \"Armour\" 3\n    prop enum \"Type\" " +
           std::to_string(type) + "\n    prop enum \"Weapon\" " + std::to_string(weapon) + "\n" +
           "    state \"Idle\"\n        frames 4\n        bounds -12 -12 12 12\n"
           "        zone \"Body\"\n            template \"Zone - Collision\"\n"
           "            point -0.25 -0.25\n            point 0.25 -0.25\n            point 0.25 0.25\n"
           "            point -0.25 0.25\n        end\n    end\n" +
           soldierState("Walking", 4) + soldierState("Running", 4) +
           soldierState("Shooting", shootingFrames, muzzles) + extraStates + "end\n";
}

class SoldierHooks : public HookRecorder {
public:
    struct Thrown {
        int32_t kind;
        zVec2f start, target;
        int32_t level;
    };

    SoldierHooks() {
        cUnitTestSeam& hooks = unitTestSeam();
        hooks.createSoldierController = [this](cSoldier&) -> zComponent2* {
            ++soldierControllers;
            return nullptr;
        };
        hooks.createThrownItem = [this](int32_t kind, const zVec2f& start, const zVec2f& target, int32_t level) {
            thrown.push_back({kind, start, target, level});
            return new cVorlashObject();
        };
    }

    int soldierControllers = 0;
    std::vector<Thrown> thrown;
};

// Player stats of a difficulty, current while the scope lives.
class DifficultyScope {
public:
    explicit DifficultyScope(int32_t difficulty) : m_stats(new cPlayerStats()) {
        m_stats->difficulty = difficulty;
        gPlayerStats = m_stats.get();
    }
    ~DifficultyScope() { gPlayerStats = nullptr; }
    DifficultyScope(const DifficultyScope&) = delete;
    DifficultyScope& operator=(const DifficultyScope&) = delete;

private:
    std::unique_ptr<cPlayerStats> m_stats;
};

inline std::unique_ptr<Definitions> soldierDefinitions(const std::string& scenes) {
    return std::make_unique<Definitions>(kSoldierTemplates + scenes);
}

// A soldier of the definition in the world's layer, on the enemy side.
inline cSoldier* addSoldier(UnitWorld& world, cGlaScene* definition, const zVec2f& position = zVec2f(),
                            float angle = 0.0f) {
    auto* soldier = new cSoldier(definition, angle);
    soldier->setTeam(cVorlashObject::TEAM_ENEMY);
    soldier->setTransform(position, angle);
    world.layer.addObject(soldier);
    return soldier;
}

} // namespace unittest
