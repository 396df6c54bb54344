// The demo pack's soldier definitions build armed, animated soldiers, and
// the demo level places some.

#include "game/Units/support/PackUnitFixture.h"
#include "game/Units/support/SoldierTestSupport.h"

#include "Game/App/cGameWiring.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Units/soldiers/cSoldierWeapons.h"
#include "Game/Units/guns/cWeaponFlameThrower.h"
#include "gla/cGlaSet.h"
#include "support/CapturedStderr.h"
#include "support/LogCapture.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

namespace {

// The fixture adds nothing; the pack fixture supplies the definitions, the layer and the
// definition() lookup.
class DemoPackSoldiers : public unittest::PackUnitFixture {};

TEST_F(DemoPackSoldiers, EveryKindIsArmedAnimatedAndSolid) {
    // The hooks stay for the whole loop, and wireGameLayers lets createBaddyFromDef build real
    // soldiers.
    unittest::SoldierHooks hooks;
    wireGameLayers();
    // One row per pack soldier. type is the soldier type expected from the definition: 0 for each
    // Jerry and 1 for each SS. walkingShooting is true only for "Jerry - Rifle", the one kind
    // expected to have a walking-and-shooting state.
    const struct {
        const char16_t* name;
        int32_t type;
        zClass* weapon;
        bool walkingShooting;
    } kinds[] = {
        {u"Jerry - Rifle", 0, cWeaponRifle::getStaticClass(), true},
        {u"SS - Rifle", 1, cWeaponRifle::getStaticClass(), false},
        {u"Jerry - Grenade", 0, cWeaponThrown::getStaticClass(), false},
        {u"Jerry - Bazooka", 0, cWeaponBazooka::getStaticClass(), false},
        {u"Jerry - Flamethrower", 0, cWeaponFlameThrower::getStaticClass(), false},
        {u"SS - Bazooka", 1, cWeaponBazooka::getStaticClass(), false},
        {u"SS - Dynamite", 1, cWeaponThrown::getStaticClass(), false},
        {u"SS - Flamethrower", 1, cWeaponFlameThrower::getStaticClass(), false},
    };
    for (const auto& kind : kinds) {
        const std::string name = toNarrow(kind.name);
        cGlaScene* scene = definition(kind.name);
        ASSERT_NE(scene, nullptr) << name;
        // A fresh log per kind, so the "Missing animations" count covers only this soldier's
        // creation and its joining the layer.
        testsupport::LogCapture log;
        cVorlashObject* made = nullptr;
        // Anything printed to stderr during creation is captured. A "Creation Error" in it fails
        // that kind, and the text is shown with the failure.
        const std::string boxes = testsupport::capturedStderr(
            [&] { made = createBaddyFromDef(scene, zVec2f(2, 3), 0.5f, cVorlashObject::TEAM_ENEMY); });
        EXPECT_EQ(boxes.find("Creation Error"), std::string::npos) << name << boxes;
        ASSERT_NE(made, nullptr) << name;
        ASSERT_TRUE(made->isKindOf(cSoldier::getStaticClass())) << name;
        auto* soldier = static_cast<cSoldier*>(made);
        layer->addObject(soldier);
        EXPECT_EQ(log.countStartingWith("Missing animations"), 0) << name;
        // The team is compared with the raw value 1, which creation with TEAM_ENEMY is expected to
        // give.
        EXPECT_EQ(soldier->getTeam(), 1);
        EXPECT_EQ(soldier->getPosition(), zVec2f(2, 3));
        EXPECT_EQ(soldier->type, kind.type) << name;
        EXPECT_GT(soldier->hitPoints, 0.0f) << name;
        ASSERT_EQ(soldier->weapons.size(), 1u) << name;
        EXPECT_TRUE(soldier->weapons[0]->isKindOf(kind.weapon)) << name;
        // Each kind carries exactly one weapon, of the class its row names, mounted off the
        // soldier's centre.
        EXPECT_NE(soldier->weapons[0]->getOffset(), zVec2f()) << name << ": the muzzle is off the centre";
        EXPECT_TRUE(soldier->walkingState->isAnimated()) << name;
        EXPECT_TRUE(soldier->runningState->isAnimated()) << name;
        EXPECT_TRUE(soldier->shootingState->isAnimated()) << name;
        EXPECT_EQ(soldier->walkingShootingState != nullptr, kind.walkingShooting) << name;
        ASSERT_NE(soldier->getBody(), nullptr);
        EXPECT_FALSE(soldier->getBody()->getShapes().empty()) << name;
        EXPECT_GT(soldier->pickupDrop.dropHealth, 0) << name;
        // Each soldier is deleted before the next kind is made.
        soldier->deleteObject();
    }
}

} // namespace
