// Props: the definition found by "Scene" or by the template, the keys, the
// body, shadow and debris state they give, the crushing filter and the
// ramming damage of vehicles, and the destruction.

#include "game/Map/support/MapObjectTestSupport.h"

#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Effects/cShadowProjector.h"
#include "Game/Map/cPropObject.h"
#include "support/CapturedStderr.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using mapobjecttest::box;
using mapobjecttest::contactFrom;
using mapobjecttest::definition;
using mapobjecttest::gameObj;
using mapobjecttest::MapObjectWorld;

// Barrel is a dynamic, smashable prop with two states, "Main" and "Fragments". Post and Sack are
// static and smashable with different "Smashable" values; Rock is static and not smashable. Level
// places four objects. B1 comes through the "Prop - Barrel" template at (2, 3), rotated 90. P1 is
// a plain "Prop" that names the "Post" scene through its "Scene" property. Lost and Bare have no
// definition that can be found.
const std::string kProps =
    "template \"Prop - Barrel\"\nend\ntemplate \"Prop - Nothing\"\nend\n" +
    definition("Barrel",
               "    prop enum \"Smashable\" 2\n    prop float \"Armour\" 3\n    prop float \"Shadow Length\" 0.5\n"
               "    prop enum \"Explosion Type\" 3\n    prop enum \"ExplosionSize\" 2\n    prop enum \"Pickup\" 4\n",
               {{"Main", box(0.4f, 0.4f)}, {"Fragments", box(0.2f, 0.2f)}}) +
    definition("Post", "    prop bool \"Static\" true\n    prop enum \"Smashable\" 1\n    prop float \"Armour\" 5\n",
               {{"Main", box(0.3f, 0.3f)}}) +
    definition("Sack", "    prop bool \"Static\" true\n    prop enum \"Smashable\" 3\n    prop float \"Armour\" 2\n",
               {{"Main", box(0.3f, 0.3f)}}) +
    definition("Rock", "    prop bool \"Static\" true\n    prop float \"Armour\" 4\n", {{"Main", box(0.3f, 0.3f)}}) +
    definition("Level", "",
               {{"Main", gameObj("B1", "Prop - Barrel", "            pos 2 3\n            rotation 90\n") +
                             gameObj("P1", "Prop", "            prop scene \"Scene\" \"Post\"\n") +
                             gameObj("Lost", "Prop - Nothing") + gameObj("Bare", "Prop")}});

// B1 is resolved through its template name. The element's rotation of 90 reads back as -π/2
// radians, and the hit points start from Armour 3.
TEST(PropObject, ReadsTheDefinitionItsElementNames) {
    MapObjectWorld world;
    world.load(kProps);

    cPropObject barrel(world.element(u"B1"));
    EXPECT_EQ(barrel.getName(), zString(u"B1"));
    EXPECT_EQ(barrel.getPosition(), zVec2f(2, 3));
    EXPECT_FLOAT_EQ(barrel.getAngle(), -1.5707964f);
    EXPECT_FLOAT_EQ(barrel.getActivationRadius(), 4.0f);
    EXPECT_EQ(barrel.getActivationMode(), 1);
    EXPECT_FLOAT_EQ(barrel.radius, 1.0f);
    EXPECT_EQ(barrel.getTeam(), 1);
    EXPECT_FALSE(barrel.isUnit);
    EXPECT_EQ(barrel.collisionKind, 2);
    EXPECT_FLOAT_EQ(barrel.hitPoints, 3.0f);
    EXPECT_FLOAT_EQ(barrel.maxHitPoints, 3.0f);
    EXPECT_EQ(barrel.smashable, 2);
    EXPECT_EQ(barrel.explosionType, 3);
    EXPECT_EQ(barrel.explosionSize, 2);
    EXPECT_EQ(barrel.pickupDrop.pickup, 4);
    EXPECT_FALSE(barrel.isStatic);
    ASSERT_NE(barrel.getBody(), nullptr);
    // Without "Static" the body is dynamic, and both its dampings are 1.5. Being smashable also
    // installs a contact callback.
    EXPECT_EQ(barrel.getBody()->getBodyType(), zRigidBody2::BODY_DYNAMIC) << "no \"Static\": a damped dynamic body";
    EXPECT_FLOAT_EQ(barrel.getBody()->getLinearDamping(), 1.5f);
    EXPECT_FLOAT_EQ(barrel.getBody()->getAngularDamping(), 1.5f);
    EXPECT_NE(barrel.getBody()->getContactCallback(), nullptr) << "smashable: the crushing filter";
    ASSERT_NE(barrel.fragmentsState, nullptr);
    EXPECT_EQ(barrel.fragmentsState->getName(), zString(u"Fragments"));
    ASSERT_NE(barrel.renderable, nullptr);
    EXPECT_EQ(barrel.renderable->getState(), world.scene(u"Barrel")->getStates().front().get());
    // The shadow is a cShadowProjector on sort layer 52, with its length from "Shadow Length".
    // Because the barrel can move, the shadow keeps updating.
    auto* shadow = dynamic_cast<cShadowProjector*>(barrel.shadowProjector);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getSortLayer(), 52);
    EXPECT_FLOAT_EQ(shadow->getLength(), 0.5f);
    EXPECT_TRUE(shadow->areUpdatesEnabled()) << "a dynamic prop's shadow follows it";

    // P1 finds its definition through the "Scene" property. Its static body, missing "Fragments"
    // state and missing "Shadow Length" leave it without debris or a shadow.
    cPropObject post(world.element(u"P1"));
    EXPECT_TRUE(post.isStatic);
    ASSERT_NE(post.getBody(), nullptr);
    EXPECT_EQ(post.getBody()->getBodyType(), zRigidBody2::BODY_STATIC);
    EXPECT_EQ(post.fragmentsState, nullptr);
    EXPECT_EQ(post.shadowProjector, nullptr) << "no shadow length, no shadow";

}

// Lost names a template that has no definition, and Bare names nothing. Each one writes exactly
// one warning to stderr and still yields a named prop with no renderable, no body and zero hit
// points.
TEST(PropObject, AMissingDefinitionGivesOneWarningAndAnInertProp) {
    MapObjectWorld world;
    world.load(kProps);
    for (const char16_t* name : {u"Lost", u"Bare"}) {
        std::unique_ptr<cPropObject> prop;
        const std::string output =
            testsupport::capturedStderr([&] { prop.reset(new cPropObject(world.element(name))); });
        const std::string fullName = toNarrow(world.element(name).getFullName());
        EXPECT_EQ(testsupport::occurrences(output, "Load Level Warning"), 1) << output;
        EXPECT_EQ(testsupport::occurrences(output, "Prop [" + fullName +
                                                       "] has invalid scene ref and cannot be found in [objects.cgla]."),
                  1)
            << output;
        EXPECT_EQ(prop->getName(), zString(name));
        EXPECT_EQ(prop->renderable, nullptr);
        EXPECT_EQ(prop->getBody(), nullptr);
        EXPECT_FLOAT_EQ(prop->hitPoints, 0.0f);
    }

    std::unique_ptr<cPropObject> made;
    // createFromDef with an unknown name also warns once, but it still returns an object, just
    // without a body.
    const std::string output = testsupport::capturedStderr([&] { made.reset(cPropObject::createFromDef(u"Nope")); });
    EXPECT_EQ(testsupport::occurrences(output, "Prop [Nope] has invalid scene ref"), 1) << output;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getBody(), nullptr);
}

// A prop made from a definition name has no name, sits at the origin with angle 0 and activation
// radius 0, but it still gets the definition's hit points, body and renderable.
TEST(PropObject, FromADefinitionNameIsUnnamedAndUnplaced) {
    MapObjectWorld world;
    world.load(kProps);
    std::unique_ptr<cPropObject> crate(cPropObject::createFromDef(u"Barrel"));
    EXPECT_TRUE(crate->getName().empty());
    EXPECT_EQ(crate->getPosition(), zVec2f());
    EXPECT_FLOAT_EQ(crate->getAngle(), 0.0f);
    EXPECT_FLOAT_EQ(crate->getActivationRadius(), 0.0f) << "the caller places it";
    EXPECT_FLOAT_EQ(crate->hitPoints, 3.0f);
    EXPECT_NE(crate->getBody(), nullptr);
    EXPECT_NE(crate->renderable, nullptr);
}

// Vehicle mass 0 to 3 gives ram power 0, 1, 5 or 10. Damage is that power times the prop's crush
// factor, capped at its hit points. The factor is 1 for the post and 0.3333 for the sack, per the
// case notes. The filter lets the vehicle through, answering false, once the damage covers the hit
// points. Contact deals nothing unless the closing speed is above 0.5, and an ending contact deals
// nothing.
TEST(PropObject, VehiclesRamByTheirPowerTimesTheCrushFactorAndCrushThroughWhenItCovers) {
    const struct {
        const char16_t* prop;
        int mass; // ram power 0, 1, 5, 10
        float closing;
        int32_t state;
        float damage;    // dealt by the contact event
        bool collides;   // the filter's answer before the contact
    } cases[] = {
        {u"P1", 1, 2.0f, zEventContact2::STATE_BEGIN, 1.0f, true},      // 1 x 1 against 5: blocked
        {u"P1", 1, 2.0f, zEventContact2::STATE_PERSIST, 1.0f, true},    // every pushing contact event
        {u"P1", 2, 2.0f, zEventContact2::STATE_BEGIN, 5.0f, false},     // 5 x 1 covers 5: through
        {u"P1", 3, 2.0f, zEventContact2::STATE_BEGIN, 5.0f, false},     // capped at the hit points
        {u"P1", 1, 0.5f, zEventContact2::STATE_BEGIN, 0.0f, true},      // not faster than 0.5
        {u"P1", 2, -3.0f, zEventContact2::STATE_BEGIN, 0.0f, true},     // moving away
        {u"P1", 2, 2.0f, zEventContact2::STATE_END, 0.0f, false},       // the end of a contact rams nothing
        {u"P1", 0, 2.0f, zEventContact2::STATE_BEGIN, 0.0f, true},      // no ram power
        {u"Sack", 2, 2.0f, zEventContact2::STATE_BEGIN, 1.6665f, true}, // 5 x 0.3333 against 2
        {u"Rock", 3, 9.0f, zEventContact2::STATE_BEGIN, 0.0f, true},    // not smashable
    };
    // Each case uses a fresh world, so no damage carries over. P1 is built from its level element,
    // and the others from their definition names. The prop sits 10 units ahead of the vehicle.
    for (const auto& c : cases) {
        MapObjectWorld world;
        world.load(kProps);
        cPropObject* prop =
            zString(c.prop) == u"P1" ? new cPropObject(world.element(u"P1")) : cPropObject::createFromDef(c.prop);
        prop->setPosition(zVec2f(5.0f, 0.0f));
        world.layer.addObject(prop);
        cVehicleTD* vehicle = world.addVehicle(c.mass, zVec2f(-5.0f, 0.0f));
        const float before = prop->hitPoints;
        zEventContact2 contact = contactFrom(*vehicle, *prop, c.closing, c.state);
        // The filter is asked before the event is sent, so it judges the full hit points.
        EXPECT_EQ(prop->shouldCollide(contact), c.collides)
            << toNarrow(zString(c.prop)) << " mass " << c.mass << " closing " << c.closing;
        prop->sendEvent(&contact);
        EXPECT_NEAR(before - prop->hitPoints, c.damage, 1e-5f)
            << toNarrow(zString(c.prop)) << " mass " << c.mass << " closing " << c.closing << " state " << c.state;
    }
}

// The first contact costs 1.6665, leaving 2 - 1.6665 = 0.3335. That remainder is covered by the
// next crush, so the same contact is now let through.
TEST(PropObject, ASackLetsTheVehicleThroughOnceItsHitPointsFallToTheCrush) {
    MapObjectWorld world;
    world.load(kProps);
    cPropObject* sack = cPropObject::createFromDef(u"Sack");
    world.layer.addObject(sack);
    cVehicleTD* vehicle = world.addVehicle(2, zVec2f(-5.0f, 0.0f));
    zEventContact2 contact = contactFrom(*vehicle, *sack, 2.0f);
    EXPECT_TRUE(sack->shouldCollide(contact));
    sack->sendEvent(&contact);
    EXPECT_NEAR(sack->hitPoints, 2.0f - 1.6665f, 1e-5f);
    EXPECT_FALSE(sack->shouldCollide(contact)) << "1.6665 now covers what is left";
}

// The vehicle is pushed at 3 units per second for up to 90 steps. Mass 1 rams with power 1 against
// the post's 5 and is held to below 1 unit per second. Mass 2 rams with power 5, which covers the
// post.
TEST(PropObject, ACrushingVehicleDrivesThroughWhereAWeakOneIsStopped) {
    const struct {
        int mass;
        bool stopped;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        MapObjectWorld world;
        world.load(kProps);
        auto* post = new cPropObject(world.element(u"P1"));
        post->setPosition(zVec2f(2.0f, 0.0f));
        world.layer.addObject(post);
        zWeakRefT<cPropObject> alive(post);
        cVehicleTD* vehicle = world.addVehicle(c.mass, zVec2f(0.0f, 0.0f));
        // The slowest the vehicle went while the post stood, pushed at 3 units per second.
        float slowest = 3.0f;
        // The weak reference is tested first: the loop stops once the post is gone or marked
        // deleted.
        for (int i = 0; i < 90 && alive && !alive->isDeleted(); ++i) {
            vehicle->getBody()->setLinearVelocity(zVec2f(3.0f, 0.0f));
            world.step();
            slowest = std::min(slowest, vehicle->getBody()->getLinearVelocity().x);
        }
        EXPECT_EQ(slowest < 1.0f, c.stopped) << "mass " << c.mass << " slowed to " << slowest;
    }
}

// A critical hit of 10 exceeds the barrel's 3 and the post's 5 hit points. Only the barrel throws
// debris, along the hit direction (0, 1). Both props explode, both drop their pickups, and both
// are marked deleted. The step that follows removes them from the layer.
TEST(PropObject, DestructionThrowsDebrisExplodesDropsAndDeletes) {
    MapObjectWorld world;
    world.load(kProps);
    auto* barrel = new cPropObject(world.element(u"B1"));
    auto* post = new cPropObject(world.element(u"P1"));
    world.layer.addObject(barrel);
    world.layer.addObject(post);
    // The critical flag on the damage event is carried into the explosion record.
    cEventTakeDamage hit(10.0f, zVec2f(0.0f, 1.0f), zVec2f(2.0f, 3.0f), cEventTakeDamage::KIND_SHELL_IMPACT,
                         cEventTakeDamage::FLAG_CRITICAL);
    barrel->sendEvent(&hit);
    post->sendEvent(&hit);
    auto& record = world.hooks;
    ASSERT_EQ(record.fragments.size(), 1u) << "only the barrel has a \"Fragments\" state";
    EXPECT_EQ(record.fragments[0].object, barrel);
    EXPECT_EQ(record.fragments[0].state, barrel->fragmentsState);
    EXPECT_EQ(record.fragments[0].direction, zVec2f(0.0f, 1.0f));
    ASSERT_EQ(record.explosions.size(), 2u) << "a prop without debris still explodes";
    EXPECT_EQ(record.explosions[0].source, barrel);
    EXPECT_EQ(record.explosions[0].size, 2);
    EXPECT_EQ(record.explosions[0].kind, 3);
    EXPECT_TRUE(record.explosions[0].critical);
    EXPECT_EQ(record.explosions[1].source, post);
    ASSERT_EQ(record.drops.size(), 2u) << "and drops";
    EXPECT_EQ(record.drops[1], post);
    EXPECT_TRUE(barrel->isDeleted());
    EXPECT_TRUE(post->isDeleted());
    world.step();
    EXPECT_TRUE(world.objectsOf<cPropObject>().empty());
}

} // namespace
