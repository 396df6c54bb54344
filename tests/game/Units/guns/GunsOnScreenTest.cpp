// What the gun controllers do at the screen's edge, in a real window whose
// camera sees 32 x 18 units around the origin: a mounted gun's first shot at
// a new target waits for its carrier to be 2 units inside the view, a burst
// once begun goes on off screen, and bursts are 3 to 5 s apart; a
// stand-alone gun more than 4 units outside the view stands still.

#include "debug/DrawTestSupport.h"
#include "game/Effects/support/ExplosionTestSupport.h"
#include "game/Units/support/UnitTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Units/guns/cControllerFixedGun.h"
#include "Game/Units/guns/cEnemyGuns.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using unittest::Definitions;

// A single cannon with a full-circle arc, no range key and one muzzle, placed once in Carrier as
// Gun.
const std::string kGunsOnScreenSource = "template \"Fixed Gun\"\nend\ntemplate \"Gun - Muzzle\"\nend\n"
                            "scene \"Cannon\"\n    prop enum \"Weapon Type\" 1\n    prop float \"Max Angle\" 360\n"
                            "    prop float \"Turn Speed\" 40\n    prop float \"Turn Rate While Firing\" 0.5\n"
                            "    prop int \"Burst Size\" 3\n    prop float \"Reload Time\" 0.25\n"
                            "    prop int \"Weapon Level\" 1\n"
                            "    state \"Main\"\n        gameObj \"Muzzle\"\n            template \"Gun - Muzzle\"\n"
                            "            pos 0 -1\n        end\n    end\nend\n"
                            "scene \"Carrier\"\n    state \"Main\"\n        gameObj \"Gun\"\n"
                            "            template \"Fixed Gun\"\n            prop scene \"Scene\" \"Cannon\"\n"
                            "        end\n    end\nend\n";

class GunsOnScreen : public drawtest::DrawFixture {
protected:
    void startWorld() {
        start();
        world = std::make_unique<zWorld2>();
        layer = new zWorld2Layer;
        gametest::addGamePhysics(*layer);
        world->addLayer(layer);
        auto* camera = new zWorld2Camera;
        // Zoom 20 gives the 32 by 18 unit view, whose right edge is at x = 16.
        camera->setZoom(20.0f);
        layer->addObject(camera);
        // These rects are far larger than the view, so every object keeps updating. Only the
        // controllers' own screen checks hold the guns back.
        layer->getActivationRect() = zAABB2f(-1000, -1000, 1000, 1000);
        layer->getDeactivationRect() = zAABB2f(-1000, -1000, 1000, 1000);
        layer->initialise();
        // The view is computed before any gun checks whether it is on screen.
        camera->updateView();
        definitions = std::make_unique<Definitions>(kGunsOnScreenSource);
    }
    void TearDown() override {
        gPlayerTank = nullptr;
        world.reset();
        definitions.reset();
        DrawFixture::TearDown();
    }
    cFixedGun* mount(const zVec2f& at, zComponent2* controller, bool vehicleMounted) {
        carrier = new cVorlashObject();
        auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        body->addShape(new zCollisionSphere2(1.0f));
        carrier->addComponent(body);
        carrier->collisionKind = COLLISION_KIND_STRUCTURE;
        carrier->setPosition(at);
        cGlaSceneState* state = definitions->scene(u"Carrier")->getStates().front().get();
        cFixedGun* gun = createGunForDef(*state->findOther(u"Gun"), vehicleMounted);
        carrier->addChild(gun, false);
        gun->addComponent(controller);
        layer->addObject(carrier);
        carrier->setTeam(1);
        return gun;
    }
    cVorlashObject* addPlayer(const zVec2f& at) {
        auto* player = new explosiontest::StandIn(u"cPlayerTank", 0);
        player->collisionKind = COLLISION_KIND_GROUND;
        auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        body->addShape(new zCollisionSphere2(0.5f));
        player->addComponent(body);
        player->setPosition(at);
        layer->addObject(player);
        player->setTeam(0);
        gPlayerTank = player;
        return player;
    }
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Each update is sent straight to the layer as a test step event.
            zEventUpdate update = gametest::stepEvent();
            layer->update(&update);
        }
    }
    // Steps until the gun has fired that many shots; the updates it took, or -1.
    int stepUntilShots(cFixedGun& gun, int shots, int limit) {
        // The count starts at 1, so the return value is the number of updates taken. It is -1 if
        // the limit passes first.
        for (int i = 1; i <= limit; ++i) {
            step();
            if (gun.shotCount >= shots)
                return i;
        }
        return -1;
    }

    std::unique_ptr<zWorld2> world;
    zWorld2Layer* layer = nullptr;
    std::unique_ptr<Definitions> definitions;
    cVorlashObject* carrier = nullptr;
};

TEST_F(GunsOnScreen, AMountedGunOpensFireOnlyWellOnScreenAndFinishesItsBurstOffIt) {
    startWorld();
    ASSERT_FALSE(HasFatalFailure());
    // x = 15 is 1 unit inside the edge at 16. The player is 7 units to the left, within the
    // default range of 10.
    cFixedGun* gun = mount(zVec2f(15, 0), new cControllerVehicleFixedGun(), true);
    cVorlashObject* player = addPlayer(zVec2f(8, 0));
    step();
    cEventSetEnemy enemy(player);
    gun->sendEvent(&enemy);
    step(120);
    EXPECT_EQ(gun->shotCount, 0) << "1 unit from the edge: no first shot";

    // At x = 12 the carrier is 4 units inside the edge, past the 2-unit margin.
    carrier->setPosition(zVec2f(12, 0));
    player->setPosition(zVec2f(5, 0));
    ASSERT_GT(stepUntilShots(*gun, 1, 120), 0) << "4 units inside: it opens fire";
    // Now off screen, with the player kept 7 units away.
    carrier->setPosition(zVec2f(25, 0));
    player->setPosition(zVec2f(18, 0));
    EXPECT_GT(stepUntilShots(*gun, 3, 60), 0) << "the burst goes on off screen";
    // The fourth shot opens the second burst, so its count measures the pause after the third
    // shot.
    const int pause = stepUntilShots(*gun, 4, 60 * 6);
    ASSERT_GT(pause, 0) << "later bursts do not wait for the screen";
    // Bursts are 3 to 5 s apart, with 0.1 s of slack for update rounding.
    EXPECT_GE(pause / 60.0f, 3.0f);
    EXPECT_LE(pause / 60.0f, 5.1f);
}

TEST_F(GunsOnScreen, AStandAloneGunFarOutsideTheViewStandsStill) {
    startWorld();
    ASSERT_FALSE(HasFatalFailure());
    auto* controller = new cControllerFixedGun();
    // At x = 21 the carrier is 5 units beyond the edge at 16.
    cFixedGun* gun = mount(zVec2f(21, 0), controller, false);
    cVorlashObject* player = addPlayer(zVec2f(14, 0));
    step();
    // The sweep phase and aim are read after one update, to compare against later.
    const float sweep = controller->sweepPhase;
    const float aim = gun->targetAngle;
    step(60);
    EXPECT_EQ(controller->sweepPhase, sweep) << "5 units outside: no sweep";
    cEventSetEnemy enemy(player);
    gun->sendEvent(&enemy);
    step(120);
    EXPECT_EQ(gun->shotCount, 0);
    EXPECT_EQ(gun->targetAngle, aim) << "nor a new aim";
    // unseenTime does not grow while the gun stands still.
    EXPECT_EQ(controller->unseenTime, 0.0f);

    // At x = 19 the carrier is 3 units outside, within the 4-unit margin.
    carrier->setPosition(zVec2f(19, 0));
    player->setPosition(zVec2f(12, 0));
    EXPECT_GT(stepUntilShots(*gun, 1, 120), 0) << "3 units outside it fights";
}

} // namespace
