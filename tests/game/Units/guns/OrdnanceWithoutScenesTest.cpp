// Ordnance whose scenes the level lacks: a mine without "mine cluster" says
// so once and still goes off without a look or a body to lose; a rolling
// bomb whose scene lacks its ball texture or highlight says so and rolls
// on without scrolling them.

#include "game/Units/support/UnitTestSupport.h"

#include "Game/Effects/explosions/cGroundBlastExplosions.h"
#include "Game/Effects/projectiles/cMine.h"
#include "Game/Units/vehicles/cRollingBomb.h"
#include "gla/cGlaElement.h"
#include "support/LogCapture.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

namespace {

TEST(OrdnanceWithoutScenes, AMineWithoutItsSceneHasNoLookYetGoesOffOnce) {
    unittest::UnitWorld world;
    testsupport::LogCapture log;
    cGlaElementGameObj element;
    element.position.addKey(0, zVec2f(2, 3));
    auto* mine = new cMine(element);
    world.layer.addObject(mine);
    EXPECT_EQ(log.countStartingWith("Mines: no object scene [mine cluster]"), 1);
    EXPECT_EQ(mine->look, nullptr);
    ASSERT_NE(mine->getBody(), nullptr);
    EXPECT_TRUE(mine->getBody()->getShapes().empty());
    mine->explode(zVec2f(0, 1));
    mine->explode(zVec2f(0, 1));
    world.step();
    EXPECT_TRUE(mine->exploded);
    EXPECT_EQ(mine->look, nullptr);
    EXPECT_EQ(world.objectsOf<cExplosionMine>().size(), 1u);
}

TEST(OrdnanceWithoutScenes, ABallWithoutItsTextureRollsWithoutScrolling) {
    unittest::UnitWorld world;
    testsupport::LogCapture log;
    unittest::Definitions definitions("template \"Def\"\n    int \"Armour\"\nend\n"
                                      "scene \"RollingBomb\"\n    template \"Def\"\n    prop int \"Armour\" 5\n    state \"Idle\"\n"
                                      "        rectangle \"Body\"\n            size 8 8\n        end\n    end\nend\n");
    world.resources().rollingBombScene = definitions.scene(u"RollingBomb");
    ASSERT_NE(world.resources().rollingBombScene, nullptr);
    auto* ball = new cRollingBomb();
    world.layer.addObject(ball);
    EXPECT_EQ(log.countStartingWith("Rolling bomb: the scene [RollingBomb] lacks"), 1);
    EXPECT_EQ(ball->ballTexture, nullptr);
    EXPECT_FLOAT_EQ(ball->hitPoints, 5.0f);
    ball->getBody()->setLinearVelocity(zVec2f(3, 0));
    world.step(10);
    EXPECT_GT(ball->getPosition().x, 0.0f) << "it still moves";
}

} // namespace
