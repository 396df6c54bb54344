// The demo pack's prop and building definitions build what they describe.

#include "game/Map/support/MapObjectTestSupport.h"
#include "game/Units/support/PackUnitFixture.h"

#include "Game/App/cGameWiring.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cPropObject.h"
#include "Game/Units/guns/cControllerFixedGun.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class DemoPackMapObjects : public unittest::PackUnitFixture {};

// Each case builds one prop from its definition and checks it against the row; the streamed name
// labels any failing expectation with the prop it came from.
TEST_F(DemoPackMapObjects, ThePropsSlideStandAndDrop) {
    testsupport::LogCapture log;
    // One row per prop definition: whether the built prop is static, its smashable value, whether
    // it has a fragments state and a shadow projector, and whether it drops loot.
    const struct {
        const char16_t* name;
        bool isStatic;
        int32_t smashable;
        bool fragments;
        bool shadow;
        bool drops;
    } cases[] = {
        {u"Barrel", false, 2, true, true, false},
        {u"FencePost", true, 1, false, false, false},
        {u"Canister", false, 1, true, true, true},
    };
    for (const auto& c : cases) {
        cPropObject* prop = cPropObject::createFromDef(c.name);
        layer->addObject(prop);
        const std::string name = toNarrow(zString(c.name));
        EXPECT_EQ(prop->isStatic, c.isStatic) << name;
        EXPECT_EQ(prop->smashable, c.smashable) << name;
        EXPECT_GT(prop->hitPoints, 0.0f) << name;
        EXPECT_EQ(prop->fragmentsState != nullptr, c.fragments) << name;
        EXPECT_EQ(prop->shadowProjector != nullptr, c.shadow) << name;
        // ASSERT ends the test here so the next line never dereferences a null body.
        ASSERT_NE(prop->getBody(), nullptr) << name;
        EXPECT_FALSE(prop->getBody()->getShapes().empty()) << name;
        // A prop counts as dropping only when both its health and its gold amount are positive, so
        // a drop with just one of them reads as false.
        EXPECT_EQ(prop->pickupDrop.dropHealth > 0 && prop->pickupDrop.goldAmount > 0, c.drops) << name;
    }
    // The capture spans the whole loop, so this one count covers all three props.
    EXPECT_EQ(log.countStartingWith("WARNING: Missing"), 0) << "every picture is in the pack";
}

TEST_F(DemoPackMapObjects, TheBuildingsHaveTheirStatesGunPartsAndShield) {
    testsupport::LogCapture log;
    wireGameLayers();
    std::vector<cGlaElement*> gunsAsked;
    unittest::HookRecorder unitHooks;
    // The seam stands in for gun creation: it records the element each building asks a gun for and
    // builds nothing, so the tower test below can inspect that element's scene without a real gun.
    unitTestSeam().createGunForDef = [&](cGlaElement& element, bool) -> cFixedGun* {
        gunsAsked.push_back(&element);
        return nullptr;
    };
    // Builds an enemy at the origin with no rotation, adds it to the layer and hands it back as a
    // building; the cast does not check the type.
    const auto make = [&](const char16_t* name) {
        cVorlashObject* made = createBaddyFromDef(definition(name), zVec2f(), 0.0f, cVorlashObject::TEAM_ENEMY);
        EXPECT_NE(made, nullptr) << toNarrow(zString(name));
        layer->addObject(made);
        return static_cast<cBuildingBit*>(made);
    };

    cBuildingBit* house = make(u"House-01");
    EXPECT_EQ(house->damageStates.size(), 2u);
    EXPECT_NE(house->destroyedState, nullptr);
    EXPECT_NE(house->fragmentsState, nullptr);
    EXPECT_TRUE(house->countsForDestruction());
    // The destroyed state keeps no zone made from the collision template.
    EXPECT_TRUE(house->destroyedState->findZoneByTemplate(u"Zone - Collision") == nullptr)
        << "the rubble no longer blocks";

    make(u"GunTower-01");
    // The tower asks for exactly one gun; the ASSERT guards the index on the next line.
    ASSERT_EQ(gunsAsked.size(), 1u);
    cGlaScene* gun = gunsAsked[0]->getSceneProp(u"Scene");
    ASSERT_NE(gun, nullptr);
    EXPECT_GT(gun->getFloatProp(u"AI Detection Range"), 0.0f);

    // The flag is read from the definition itself, before any depot is built.
    EXPECT_TRUE(definition(u"Depot-01")->getBoolProp(u"DestroyWhenPartsDestroyed"));
    cBuildingBit* depot = make(u"Depot-01");
    EXPECT_EQ(depot->partCount, 2);
    EXPECT_TRUE(depot->countsForDestruction());

    cBuildingBit* bunker = make(u"Shield-Bunker");
    EXPECT_TRUE(bunker->rocketTarget);
    EXPECT_TRUE(bunker->bombOnly);
    EXPECT_EQ(log.countStartingWith("WARNING: Missing"), 0) << "every picture is in the pack";
}

// With no seam installed, the tower builds a real gun as its only child, and that gun's controller
// component carries the detection and extended ranges.
TEST_F(DemoPackMapObjects, TheGunTowersGunIsDrivenByItsAiWithTheGunsRanges) {
    wireGameLayers();
    cVorlashObject* made = createBaddyFromDef(definition(u"GunTower-01"), zVec2f(), 0.0f, cVorlashObject::TEAM_ENEMY);
    ASSERT_NE(made, nullptr);
    layer->addObject(made);
    ASSERT_EQ(made->getChildren().size(), 1u);
    // dynamic_cast yields null if the child is not a fixed gun, which the ASSERT then catches.
    auto* gun = dynamic_cast<cFixedGun*>(made->getChildren()[0]);
    ASSERT_NE(gun, nullptr);
    // static_cast relies on findComponent returning a component of the class it was asked for.
    auto* controller = static_cast<cControllerFixedGun*>(gun->findComponent(cControllerFixedGun::getStaticClass()));
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->detectionRange, 10.0f);
    EXPECT_FLOAT_EQ(controller->extendedRange, 15.0f);
    EXPECT_TRUE(made->isUnit);
}

} // namespace
