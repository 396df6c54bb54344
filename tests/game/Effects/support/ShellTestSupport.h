#pragma once
// Shells in a level: the explosion level with the shell tuning set, a
// player tank stand-in whose two weapon boosts the test switches, and
// contact events as the physics delivers them to a shell.

#include "game/Effects/support/ExplosionKindsSupport.h"

#include "gla/support/GlaSceneBuilder.h"

#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/weapons/cPlayerWeaponBoosts.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

namespace effectstest {

// A player-side object of the player tank's class with switchable boosts.
class BoostingTank : public explosiontest::StandIn, public cPlayerWeaponBoosts {
public:
    BoostingTank() : StandIn(u"cPlayerTank", cVorlashObject::TEAM_PLAYER) {}
    bool isCannonBoostRunning() const override { return cannonBoost; }
    bool isMultiBoostRunning() const override { return multiBoost; }

    bool cannonBoost = false;
    bool multiBoost = false;
};

class ShellLevelFixture : public ExplosionLevelFixture {
protected:
    void SetUp() override {
        ExplosionLevelFixture::SetUp();
        // Shell explosions last as long as their scene plays: 15 updates.
        effects.addSceneState(u"Explosion", 15);
        resources().effectsSet = &effects.set;
        for (cWeaponStats::LevelTable* table :
             {&gWeaponStats.player_cannon_speed, &gWeaponStats.enemy_cannon_speed, &gWeaponStats.enemy_big_cannon_speed,
              &gWeaponStats.enemy_rocket_speed, &gWeaponStats.enemy_bazooka_speed})
            for (uint32_t level = 0; level < cWeaponStats::kLevels; ++level)
                (*table)[level] = 10.0f + (float)level;
        for (cWeaponStats::LevelTable* table :
             {&gWeaponStats.player_cannon_damage, &gWeaponStats.enemy_cannon_damage,
              &gWeaponStats.enemy_big_cannon_damage, &gWeaponStats.enemy_rocket_damage,
              &gWeaponStats.enemy_bazooka_damage})
            for (uint32_t level = 0; level < cWeaponStats::kLevels; ++level)
                (*table)[level] = 20.0f + 10.0f * (float)level;
        for (cWeaponStats::LevelTable* table :
             {&gWeaponStats.player_cannon_radius, &gWeaponStats.enemy_cannon_radius,
              &gWeaponStats.enemy_big_cannon_radius, &gWeaponStats.enemy_rocket_radius,
              &gWeaponStats.enemy_bazooka_radius})
            for (uint32_t level = 0; level < cWeaponStats::kLevels; ++level)
                (*table)[level] = 1.0f + 0.5f * (float)level;
    }
    void TearDown() override {
        gPlayerTank = nullptr;
        world.reset();
        resources().effectsSet = nullptr;
        ExplosionLevelFixture::TearDown();
    }

    glatest::SceneBuilder effects;

    BoostingTank* playerTank() {
        auto* tank = world->place(new BoostingTank(), zVec2f(-50.0f, -50.0f), {new zCollisionSphere2(1.0f)});
        gPlayerTank = tank;
        return tank;
    }
    // A shell of the team at the point, owned by the shooter, in the layer.
    template <typename T>
    T* fire(T* shell, int32_t team, const zVec2f& at, zWorld2Obj* shooter = nullptr) {
        shell->setTeam(team);
        shell->owner = shooter;
        shell->setPosition(at);
        world->layer().addObject(shell);
        return shell;
    }
    // A contact begin (or another state) as the shell receives it: the
    // normal points from the shell into the other shape.
    static zEventContact2 contact(zWorld2Obj* shell, zWorld2Obj* other, const zVec2f& point, const zVec2f& normal,
                                  const zVec2f& relativeVelocity, int32_t state = zEventContact2::STATE_BEGIN) {
        zEventContact2 event;
        event.obj = shell;
        event.otherObj = other;
        event.body = shell->getBody();
        event.shape = shell->getBody() ? shell->getBody()->getShapes().front() : nullptr;
        event.otherBody = other ? other->getBody() : nullptr;
        event.otherShape = event.otherBody ? event.otherBody->getShapes().front() : nullptr;
        event.point = point;
        event.normal = normal;
        event.relativeVelocity = relativeVelocity;
        event.state = state;
        return event;
    }
};

} // namespace effectstest
