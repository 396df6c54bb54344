// The level's zones in a world with the game's physics: what a kill zone
// keeps and destroys, what a sensor zone tells its script, where hiding zones
// and areas hide what touches them and how an area fades, and the level
// exit's disc, sensor and event.

#include "game/Level/support/ZoneTestSupport.h"
#include "game/Units/support/PlayerTankFixture.h"
#include "game/support/DefinitionBuilder.h"
#include "game/support/KillZoneTally.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Effects/cScrollingGlowRenderable.h"
#include "Game/Level/cHidingArea.h"
#include "Game/Level/cHidingZone.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/Level/cLevelEndZoneRenderer.h"
#include "Game/Level/cSensorZone.h"
#include "Game/Level/cTimedDestroy.h"
#include "Game/Level/cZone.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaProp.h"
#include "gla/zGlaAnimRenderable.h"
#include "render/zMesh.h"
#include "support/LogCapture.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <algorithm>
#include <memory>

namespace {

using zonetest::Journal;

// Fixture that builds zones from level elements it owns and watches them through journal
// witnesses; each helper adds its object to the main layer, so a test only has to step the world.
class ZonesTest : public unittest::PlayerTankFixture {
protected:
    void TearDown() override {
        // The owned elements are released before the base fixture tears its world down.
        elements.clear();
        PlayerTankFixture::TearDown();
    }

    // A square zone element of the half size at the position.
    cGlaElementZone& squareElement(const char* name, const zVec2f& position, float half) {
        // The element gets a single position key at time 0 and the square's points; computeShape
        // derives the zone outline from those points, so it must follow the points assignment.
        std::unique_ptr<cGlaElementZone> element(new cGlaElementZone());
        element->setName(zString(name));
        element->position.addKey(0, position);
        element->points = gametest::DefinitionBuilder::square(half);
        element->computeShape();
        elements.emplace_back(std::move(element));
        // The reference is to the heap element held by the unique_ptr, so it stays valid when
        // later calls grow the vector.
        return static_cast<cGlaElementZone&>(*elements.back());
    }
    // Position, rotation in degrees and scale each get one key at time 0; scale defaults to (1,
    // 1), which the exit test raises to (4, 4).
    cGlaElementGameObj& gameObjElement(const char* name, const zVec2f& position, float degrees,
                                        const zVec2f& scale = zVec2f(1, 1)) {
        std::unique_ptr<cGlaElementGameObj> element(new cGlaElementGameObj());
        element->setName(zString(name));
        element->position.addKey(0, position);
        element->rotation.addKey(0, degrees);
        element->scaleTrack.addKey(0, scale);
        elements.emplace_back(std::move(element));
        return static_cast<cGlaElementGameObj&>(*elements.back());
    }
    template <typename TZone>
    TZone* addZone(TZone* zone) {
        // The witness writes this zone's events into the fixture's journal; returning the argument
        // keeps its exact type for the test.
        zone->addComponent(new zonetest::Witness(journal));
        main->addObject(zone);
        return zone;
    }
    // An enemy truck of the pack, named, written down when destroyed.
    cVehicleTD* addTruck(const char* name, const zVec2f& position) {
        // Built from the "Truck-01" definition facing angle 0, with a witness so its plain destroy
        // lands in the journal.
        auto* truck = new cVehicleTD(definition(u"Truck-01"), position, 0.0f);
        truck->setName(zString(name));
        truck->addComponent(new zonetest::Witness(journal));
        main->addObject(truck);
        return truck;
    }
    // A dynamic box of the ground group.
    cVorlashObject* addBox(const char* name, const zVec2f& position) {
        auto* box = new cVorlashObject();
        box->setName(zString(name));
        giveBoxBody(*box, position);
        box->addComponent(new zonetest::Witness(journal));
        main->addObject(box);
        return box;
    }
    // The object's body becomes a dynamic box of the ground group at the position.
    static void giveBoxBody(cVorlashObject& object, const zVec2f& position) {
        // Any body already on the object is removed first, so the object ends with exactly this
        // one dynamic body of size vector (0.4, 0.4) in GROUP_GROUND_OTHER.
        object.removeComponentsOfClass(zRigidBody2::getStaticClass());
        object.setPosition(position);
        auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
        auto* shape = new zCollisionBox2(zVec2f(0.4f, 0.4f));
        shape->setGroup(GROUP_GROUND_OTHER);
        body->addShape(shape);
        object.addComponent(body);
    }
    // A player tank touching with its hull alone.
    cPlayerTank* addOneShapeTank(const zVec2f& position) {
        auto* tank = new cPlayerTank(position, 0.0f);
        zRigidBody2* body = tank->getBody();
        // Shapes are taken off from the back until one remains; each removed fixture is deleted by
        // the unique_ptr once removeShape has detached it.
        while (body->getShapes().size() > 1) {
            std::unique_ptr<zCollisionFixture2> removed(body->getShapes().back());
            body->removeShape(removed.get());
        }
        main->addObject(tank);
        return tank;
    }
    // Moves the object and lets the physics see it there.
    void moveTo(zWorld2Obj* object, const zVec2f& position) {
        // The step after the move lets the physics start or end contacts at the new place before
        // the test looks.
        object->setPosition(position);
        step();
    }

    // Kept for the test's whole run and cleared in TearDown.
    std::vector<std::unique_ptr<cGlaElement>> elements;
    // Shared by every witness the helpers attach, in the order events arrive.
    Journal journal;
};

TEST_F(ZonesTest, AKillZoneDestroysTheVehiclesInsideOnlyAndForgetsWhatLeft) {
    // Half size 3 makes the pit span -3 to 3 on both axes.
    cZone* zone = addZone(new cZone(squareElement("Pit", zVec2f(0, 0), 3.0f)));
    EXPECT_EQ(zone->getName(), u"Pit");
    zRigidBody2* body = zone->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getBodyType(), zRigidBody2::BODY_STATIC);
    ASSERT_EQ(body->getShapes().size(), 1u);
    const zCollisionFixture2& shape = *body->getShapes()[0];
    EXPECT_TRUE(shape.isSensor());
    EXPECT_EQ(shape.getGroup(), GROUP_SENSOR);
    EXPECT_FLOAT_EQ(shape.friction, 0.1f);
    EXPECT_FLOAT_EQ(shape.getRestitution(), 0.1f);
    EXPECT_FLOAT_EQ(shape.density, 1.0f);

    addTruck("Inside", zVec2f(0, 0));
    // Passer starts inside at (1, 0), then is moved far out, so the zone must drop it from its
    // contacts.
    cVehicleTD* passer = addTruck("Passer", zVec2f(1, 0));
    // The crate is a plain box, not a vehicle; it stays among the contacts but killAll leaves it,
    // as the journal shows.
    addBox("Crate", zVec2f(-1, 1));
    step();
    moveTo(passer, zVec2f(30, 30));
    // A further step after leaving, before the contact count is read.
    step();
    ASSERT_EQ(zone->contacts.size(), 2u) << "the truck inside and the crate";

    zone->killAll();
    // Only the truck still inside is destroyed: the crate is not a vehicle and Passer was
    // forgotten when it left.
    EXPECT_EQ(journal, (Journal{"Inside destroyed"}));
}

// What the campaign counts as a kill zone's own: the enemies its timed kill
// destroyed when it acted; not one shot dead while it waited, nor one of the
// player's side caught in it, nor anything while it has not acted.
TEST_F(ZonesTest, TheKillTallyCountsTheEnemiesTheZoneItselfDestroyed) {
    // kActsAfter is the delay given to cTimedKillAll; kMostSteps only bounds the wait loop so a
    // zone that never acts fails instead of hanging.
    constexpr float kActsAfter = 0.5f;
    constexpr int32_t kMostSteps = 60;
    const std::string pit = "pit";
    cZone* zone = addZone(new cZone(squareElement("Pit", zVec2f(0, 0), 3.0f)));
    cVehicleTD* stays = addTruck("Stays", zVec2f(-1, 0));
    // Its witness would take its death by damage for a plain destroy: none.
    auto* shot = new cVehicleTD(definition(u"Truck-01"), zVec2f(1, 0), 0.0f);
    main->addObject(shot);
    // Both the witnessed truck and the shot truck are enemies, so only how each died separates
    // them in the tally.
    for (cVehicleTD* truck : {stays, shot})
        truck->setTeam(cVorlashObject::TEAM_ENEMY);
    // At y = -1.5 the player-side truck is inside the half-size 3 pit.
    addTruck("Ours", zVec2f(0, -1.5f))->setTeam(cVorlashObject::TEAM_PLAYER);
    zone->addComponent(new cTimedKillAll(kActsAfter));
    gametest::KillZoneTally tally;
    // Each update steps the world, settles the tally, then has it look at the zone under the key
    // "pit"; every check below goes through this one path.
    const auto update = [&] {
        step();
        tally.settle();
        tally.look(*zone, pit);
    };
    update();
    ASSERT_EQ(zone->contacts.size(), 3u) << "the three trucks";
    // Damage of 1e6 by bullet kills the shot truck long before the zone's timer runs out.
    cEventTakeDamage lethal(1.0e6f, zVec2f(1, 0), shot->getPosition(), cEventTakeDamage::KIND_BULLET, 0);
    shot->sendEvent(&lethal);
    update();
    EXPECT_EQ(tally.acts(pit), 0);
    // Zero acts and zero kills: the truck died by damage while the zone had not acted.
    EXPECT_EQ(tally.kills(pit), 0) << "the shot truck is not the zone's";
    // Stops at the first step on which the tally records an act.
    for (int32_t i = 0; i < kMostSteps && tally.acts(pit) == 0; ++i)
        update();
    EXPECT_EQ(tally.acts(pit), 1);
    EXPECT_EQ(tally.kills(pit), 1) << "the truck that stood until the zone acted";
    // Sorted so the check does not depend on the order in which the zone destroyed the two trucks.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (Journal{"Ours destroyed", "Stays destroyed"})) << "ours went too, uncounted";
}

TEST_F(ZonesTest, ASensorZoneTellsItsHandlersOfThePlayerAndOfConvoysOnly) {
    // Half size 2: the gate spans -2 to 2, and the starting spots at distance 20 are all well
    // outside it.
    addZone(new cSensorZone(squareElement("Gate", zVec2f(0, 0), 2.0f)));
    cPlayerTank* tank = addOneShapeTank(zVec2f(0, 20));
    cVehicleTD* enemy = addTruck("Enemy", zVec2f(-20, 0));
    // A convoy with a box's body: its own is a sensor, which another sensor never touches.
    unittest::BareConvoy convoys;
    // The lambda swaps the convoy's own body for a ground box at (20, 0) before the convoy is
    // used.
    cConvoyManager* convoy =
        convoys.add(*main, [](cConvoyManager& made) { giveBoxBody(made, zVec2f(20, 0)); });
    step();
    EXPECT_TRUE(journal.empty());

    moveTo(tank, zVec2f(0, 0));
    // Three steps while inside add no lines: entering is told once, not on every step.
    step(3);
    moveTo(tank, zVec2f(0, -20));
    EXPECT_EQ(journal, (Journal{"player in", "player out"})) << "one of each per crossing";

    journal.clear();
    // The enemy truck goes in and out with no line, since only the player and convoys are told.
    moveTo(enemy, zVec2f(0, 0));
    moveTo(enemy, zVec2f(-20, 0));
    EXPECT_TRUE(journal.empty()) << "a lone enemy vehicle tells nothing";

    moveTo(convoy, zVec2f(0, 0));
    moveTo(convoy, zVec2f(20, 0));
    EXPECT_EQ(journal, (Journal{"convoy in", "convoy out"}));
}

TEST_F(ZonesTest, AHidingZoneHidesWhatStandsInItsBoundingBoxOnly) {
    // Centred at (5, 5) with half size 2, the zone's bounding box spans 3 to 7 on both axes.
    cHidingZone* zone = addZone(new cHidingZone(squareElement("Grass", zVec2f(5, 5), 2.0f)));
    EXPECT_EQ(zone->getTeam(), cVorlashObject::TEAM_ENEMY);
    EXPECT_EQ(zone->hideValue, 1);
    EXPECT_EQ(zone->points.size(), 4u);
    EXPECT_EQ(zone->triangles.size(), 6u);
    ASSERT_NE(zone->getBody(), nullptr);
    EXPECT_TRUE(zone->getBody()->getShapes()[0]->isSensor());

    cPlayerTank* tank = addTank(zVec2f(5, 30));
    step();
    moveTo(tank, zVec2f(5, 5));
    EXPECT_EQ(tank->hideLevel, 1);
    // Just beyond the box's edge, the hull still overlapping the zone.
    moveTo(tank, zVec2f(7.2f, 5));
    ASSERT_TRUE(tank->getBody()->overlaps(zone->getBody()));
    EXPECT_EQ(tank->hideLevel, 0) << "out of the box while still touching";
    // Back inside the box while the same contact lasts, so the hide level returns without a new
    // contact.
    moveTo(tank, zVec2f(6, 5));
    EXPECT_EQ(tank->hideLevel, 1);
    moveTo(tank, zVec2f(5, 30));
    EXPECT_EQ(tank->hideLevel, 0) << "the contact ended";
}

TEST_F(ZonesTest, AHidingAreaShowsItsSceneHidesWhatEntersAndFades) {
    // Rotated 30 degrees; the area's angle comes out as -30 degrees in radians, so the rotation is
    // negated.
    cGlaElementGameObj& element = gameObjElement("Thicket", zVec2f(0, 0), 30.0f);
    std::unique_ptr<cGlaPropString> scene(new cGlaPropString());
    scene->setName(u"Scene");
    scene->value = u"HidingBush";
    element.addProp(std::move(scene));
    // The "Scene" string prop names the scene that supplies both the picture and the collision
    // body.
    cHidingArea* area = addZone(new cHidingArea(element));
    ASSERT_NE(area->renderable, nullptr);
    EXPECT_EQ(area->renderable->getSortLayer(), 23);
    EXPECT_NEAR(area->getAngle(), -30.0f * 0.017453293f, 1e-6f);
    ASSERT_NE(area->getBody(), nullptr) << "the scene's collision";
    EXPECT_FALSE(area->occupied);

    cVehicleTD* enemy = addTruck("Enemy", zVec2f(0, 30));
    step();
    // An enemy entering is hidden at level 1 and marks the area occupied.
    moveTo(enemy, zVec2f(0, 0));
    EXPECT_EQ(enemy->hideLevel, 1);
    EXPECT_TRUE(area->occupied);

    // Occupied at 255: 245, 235, ..., 135, then 128 after 13 updates.
    area->renderable->setColour(zRGBA(255, 255, 255, 255));
    for (int i = 1; i <= 12; ++i) {
        step();
        EXPECT_EQ(area->renderable->getColour().a, 255 - 10 * i) << i;
    }
    step();
    // A thirteenth step of 10 would reach 125, but the alpha stops at 128.
    EXPECT_EQ(area->renderable->getColour().a, 128);

    moveTo(enemy, zVec2f(0, 30));
    EXPECT_EQ(enemy->hideLevel, 0);
    EXPECT_FALSE(area->occupied);
    // Empty at 200: 210, ..., 250, then 255 after 6 updates.
    area->renderable->setColour(zRGBA(255, 255, 255, 200));
    for (int i = 1; i <= 5; ++i) {
        step();
        EXPECT_EQ(area->renderable->getColour().a, 200 + 10 * i) << i;
    }
    step();
    // From 250 another 10 would pass 255, so the full colour is reached and held.
    EXPECT_EQ(area->renderable->getColour(), zRGBA(255, 255, 255, 255));
}

TEST_F(ZonesTest, AHidingAreaWithoutASceneIsLoggedAndHasNoBodyOrPicture) {
    testsupport::LogCapture log;
    // The element has no "Scene" prop; the area is still added and stepped.
    cHidingArea* area = addZone(new cHidingArea(gameObjElement("Bare", zVec2f(0, 0), 0.0f)));
    EXPECT_EQ(area->renderable, nullptr);
    EXPECT_EQ(area->getBody(), nullptr);
    // Exactly one log line names the bare area.
    EXPECT_EQ(log.countStartingWith("Hiding Area [Bare]"), 1);
    // Two steps check that an area with no body or picture still updates.
    step(2);
}

TEST_F(ZonesTest, TheLevelExitIsADiscThatTellsOfThePlayerOnceEnabled) {
    // Scale (4, 4) gives the disc radius 2, half the scale, as the radius and circle checks show.
    cLevelEndZone* exit = addZone(new cLevelEndZone(gameObjElement("Exit", zVec2f(0, 0), 0.0f, zVec2f(4, 4))));
    EXPECT_EQ(exit->getName(), u"Exit");
    EXPECT_FLOAT_EQ(exit->radius, 2.0f);
    EXPECT_FALSE(exit->isEnabled());
    ASSERT_NE(exit->getBody(), nullptr);
    const auto* circle = dynamic_cast<const zCollisionSphere2*>(exit->getBody()->getShapes()[0]);
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->getRadius(), 2.0f);
    EXPECT_TRUE(circle->isSensor());
    EXPECT_EQ(circle->getGroup(), GROUP_SENSOR);
    EXPECT_NE(exit->findComponent(cScrollingGlowRenderable::getStaticClass()), nullptr);

    // The renderer is found by class among the exit's components.
    auto* disc = static_cast<cLevelEndZoneRenderer*>(exit->findComponent(cLevelEndZoneRenderer::getStaticClass()));
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->getSortLayer(), 57);
    ASSERT_NE(disc->getMesh(), nullptr);
    EXPECT_EQ(disc->getMesh()->getVertexCount(), 42);
    // 120 indices make 40 triangles over the 42 vertices; the local rect reaches to the radius, 2,
    // on each side.
    EXPECT_EQ(disc->getMesh()->getIndexCount(), 120) << "40 triangles";
    EXPECT_NEAR(disc->getLocalRect().minX, -2.0f, 1e-4f);
    EXPECT_NEAR(disc->getLocalRect().maxY, 2.0f, 1e-4f);
    EXPECT_EQ(disc->getMaterial().getBlendMode(), BLEND_MODE_ADDITIVE);

    // The tank starts inside the disc while the exit is still disabled.
    cPlayerTank* tank = addOneShapeTank(zVec2f(0, 0));
    cVehicleTD* enemy = addTruck("Enemy", zVec2f(0, 20));
    step(3);
    EXPECT_TRUE(journal.empty()) << "disabled";

    exit->setEnabled(true);
    // After enabling, the tank already standing inside is told once, with no move needed.
    step(3);
    moveTo(enemy, zVec2f(0.5f, 0));
    // The enemy truck moved into the disc adds nothing.
    step(3);
    EXPECT_EQ(journal, (Journal{"player in"})) << "once for the tank, none while staying, none for the enemy";
    moveTo(tank, zVec2f(0, 30));
    // Going out gives no line, coming back gives a second "player in"; the exit tells entries
    // only.
    moveTo(tank, zVec2f(0, 0));
    EXPECT_EQ(journal, (Journal{"player in", "player in"}));

    cLevelEndZone* other = addZone(new cLevelEndZone(gameObjElement("Exit2", zVec2f(40, 0), 0.0f, zVec2f(4, 4))));
    // Two exits built alike are expected to get different angles.
    EXPECT_NE(other->getAngle(), exit->getAngle()) << "random angles";
}

} // namespace
