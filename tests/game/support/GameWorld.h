#pragma once
// A level's world as the game lays it out: the level layer "Main" first and
// the "HUD" layer second, with what game tests put in them: the game's
// physics and a camera on the level layer, and the player tank. Fixtures
// hold it as a base or a member; the window and engine stay theirs to share.

#include "game/support/GameStep.h"

#include "Game/UI/hud/cHud.h"
#include "Game/Units/player/cPlayerTank.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <memory>

namespace gametest {

struct GameWorld {
    // A new world in place of the last: the given level layer (the world
    // takes it) or a new one, named "Main", then the "HUD" layer.
    void buildWorld(zWorld2Layer* level = nullptr) {
        world.reset();
        world = std::make_unique<zWorld2>();
        main = level ? level : new zWorld2Layer();
        main->setName(u"Main");
        world->addLayer(main);
        hud = new zWorld2Layer();
        hud->setName(u"HUD");
        world->addLayer(hud);
    }
    // The level layer, made by another owner, leaves the world before it goes.
    void dropWorld(bool keepLevelLayer = false) {
        if (world && keepLevelLayer && main)
            world->removeLayer(main);
        world.reset();
        main = nullptr;
        hud = nullptr;
    }

    // The game's physics on the level layer.
    zPhysicsSystem2* addLevelPhysics() { return addGamePhysics(*main); }
    // A camera on the level layer at the zoom (pixels per world unit); an
    // anchored one has its top-left corner at the world's origin.
    zWorld2Camera* addLevelCamera(float zoom = 1.0f, bool anchored = false) {
        auto* camera = new zWorld2Camera();
        if (anchored)
            camera->setAnchor(0.0f, 0.0f);
        camera->setZoom(zoom);
        main->addObject(camera);
        return camera;
    }
    // The player tank at the point in the level layer; named, the HUD finds it.
    cPlayerTank* addPlayerTank(const zVec2f& at = zVec2f(), float angle = 0.0f, bool named = false) {
        auto* tank = new cPlayerTank(at, angle);
        if (named)
            tank->setName(cHud::PLAYER_TANK_NAME);
        main->addObject(tank);
        return tank;
    }

    std::unique_ptr<zWorld2> world;
    zWorld2Layer* main = nullptr; // owned by the world
    zWorld2Layer* hud = nullptr;  // owned by the world
};

} // namespace gametest
