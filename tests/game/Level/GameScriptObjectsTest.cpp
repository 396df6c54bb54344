// The game's script functions on objects, props, the AI and sound, as level
// scripts call them: delayed and family destruction, kill zones, the train's
// AI switch, gun animations, removing AI components, the moves and gun fire
// handed to the prop mover, activation, building collision, rolling bombs,
// buildings alive, and the level's named sounds. Moves, turns and gun fire
// run on the prop's real mover component.

#include "game/Level/support/ObjectiveTestSupport.h"
#include "game/Level/support/ZoneTestSupport.h"
#include "game/support/GameStep.h"
#include "game/support/InstalledLevelResources.h"
#include "support/LogCapture.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Level/cObjectTree.h"
#include "Game/Level/cTimedDestroy.h"
#include "Game/Level/cZone.h"
#include "Game/Units/cMoverController.h"
#include "Game/Units/guns/cControllerFixedGun.h"
#include "Game/Units/vehicles/cControllerTrain.h"
#include "Game/Units/vehicles/cRollingBomb.h"
#include "Game/Units/vehicles/cTrain.h"
#include "assets/zAssetManager.h"
#include "audio/zSound.h"
#include "audio/zSoundSource.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaElement.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using gametest::kStep;

// A component of a class the game's AI does not know.
class TestController : public zComponent2 {
    // The class declaration gives TestController its own static class, which countComponents and
    // removeFirstComponentInTree match against.
    Z_DECLARE_CLASS(TestController)
};
Z_DEFINE_CLASS(TestController, zComponent2)

class GameScriptObjectsTest : public objectivetest::LevelFixture {
protected:
    // Only r is cleared around each test here; these tests never read n or kept.
    void SetUp() override {
        LevelFixture::SetUp();
        clearGlobals({"r"});
    }
    void TearDown() override {
        clearGlobals({"r"});
        LevelFixture::TearDown();
    }

    void call(zWorld2Obj* caller, const std::string& text) { ASSERT_TRUE(runAs(caller, text)) << text; }

    // A named game object in the level layer whose destroy events and gun animations are written down.
    cVorlashObject* addWitnessed(const char* name, zWorld2Obj* parent = nullptr) {
        // The Witness component writes the object's destroy events and gun animations into the
        // shared journal, as "<name> destroyed" and "<name> anim <x>".
        auto* object = new cVorlashObject();
        object->setName(zString(name));
        object->addComponent(new zonetest::Witness(journal));
        layer->addObject(object);
        if (parent)
            parent->addChild(object, true);
        return object;
    }
    // Builds a 4 by 4 square zone around the origin from an element with one position key at time
    // 0. computeShape must run after the points are set.
    cZone* addKillZone(const char* name) {
        cGlaElementZone element;
        element.setName(zString(name));
        element.position.addKey(0, zVec2f());
        element.points = {zVec2f(-2, -2), zVec2f(2, -2), zVec2f(2, 2), zVec2f(-2, 2)};
        element.computeShape();
        auto* zone = new cZone(element);
        layer->addObject(zone);
        return zone;
    }
    // Quarter seconds add up exactly.
    void quarterSeconds(int count) {
        // 0.25 is exact in binary floating point, so the timers at 0.5 s and 2 s fire exactly on a
        // step boundary.
        for (int i = 0; i < count; ++i)
            step(0.25f);
    }

    // The object whose script calls the functions.
    zWorld2Obj* caller() {
        // The caller is created on first use and then reused, so repeated calls never add a second
        // "Caller" to the layer.
        if (!m_caller)
            m_caller = addTarget("Caller");
        return m_caller;
    }

private:
    zWorld2Obj* m_caller = nullptr;
};

// Counts the finished moves its owner hears.
class MovementWatcher : public zComponent2 {
public:
    // The handler for cEventMovementDone is registered in the constructor, so the watcher counts
    // from the moment it is added to the prop.
    MovementWatcher() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<MovementWatcher, cEventMovementDone>(this, &MovementWatcher::onDone)));
    }
    int done = 0;

private:
    void onDone(cEventMovementDone*) { ++done; }
};

// Returns null when the object has no mover component.
cMoverController* moverOf(zWorld2Obj* object) {
    return static_cast<cMoverController*>(object->findComponent(cMoverController::getStaticClass()));
}

TEST_F(GameScriptObjectsTest, DestroyObjectReachesTheWholeFamilyAtOnceOrAfterItsDelay) {
    cVorlashObject* parent = addWitnessed("Parent");
    addWitnessed("Child", parent);
    cVorlashObject* lone = addWitnessed("Lone");
    zWorld2Obj* script = caller();

    // Destroying a child reaches the whole family from the root down: Parent is journalled first,
    // then Child.
    call(script, "destroyObject(getObjectByName('Child'))");
    EXPECT_EQ(journal, (objectivetest::Journal{"Parent destroyed", "Child destroyed"})) << "from a child: the family";
    journal.clear();

    // Two delayed calls attach two timers that fire on their own.
    call(script, "destroyObject(getObjectByName('Lone'), 0.5) destroyObject(getObjectByName('Lone'), 2)");
    EXPECT_EQ(countComponents(lone, cTimedDestroy::getStaticClass()), 2);
    // Trace: after 0.25 s nothing has fired. At 0.5 s the first timer fires and removes itself. At
    // 1.75 s there is still one event. At 2.0 s the second timer fires, and no timer is left.
    quarterSeconds(1);
    EXPECT_TRUE(journal.empty()) << "nothing before the delay";
    quarterSeconds(1);
    EXPECT_EQ(journal, (objectivetest::Journal{"Lone destroyed"}));
    EXPECT_EQ(countComponents(lone, cTimedDestroy::getStaticClass()), 1) << "the first timer removed itself";
    quarterSeconds(5);
    EXPECT_EQ(journal.size(), 1u);
    quarterSeconds(1);
    EXPECT_EQ(journal, (objectivetest::Journal{"Lone destroyed", "Lone destroyed"}));
    EXPECT_EQ(countComponents(lone, cTimedDestroy::getStaticClass()), 0);

    journal.clear();
    // nil, or an unknown name even with a delay, journals nothing.
    call(script, "destroyObject(nil) destroyObject(getObjectByName('Nobody'), 1)");
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameScriptObjectsTest, KillAllInZoneDestroysVehiclesInsideAtOnceOrOnTheNextUpdate) {
    cZone* zone = addKillZone("Pit");
    auto* truck = new cVehicleTD(nullptr, zVec2f(), 0.0f);
    truck->setName(u"Truck");
    truck->addComponent(new zonetest::Witness(journal));
    layer->addObject(truck);
    cVorlashObject* crate = addWitnessed("Crate");
    // The contact list holds the truck twice and a crate, which is not a vehicle.
    zone->contacts.emplace_back(truck);
    zone->contacts.emplace_back(crate);
    zone->contacts.emplace_back(truck);
    zWorld2Obj* script = caller();

    call(script, "killAllInZone(getObjectByName('Pit'))");
    // The immediate kill acts once per contact entry, so the truck is destroyed twice and the
    // crate is skipped.
    EXPECT_EQ(journal, (objectivetest::Journal{"Truck destroyed", "Truck destroyed"})) << "once per entry; no crate";
    journal.clear();

    // A delay, even 0, attaches a cTimedKillAll and kills nothing yet. One quarter second later
    // both kills happen and the component has removed itself.
    call(script, "killAllInZone(getObjectByName('Pit'), 0)");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(countComponents(zone, cTimedKillAll::getStaticClass()), 1);
    quarterSeconds(1);
    EXPECT_EQ(journal.size(), 2u) << "a delay of 0 kills on the next update";
    EXPECT_EQ(countComponents(zone, cTimedKillAll::getStaticClass()), 0);

    journal.clear();
    // A crate passed as the zone does nothing, with or without a delay, and gets no timer.
    call(script, "killAllInZone(getObjectByName('Crate')) killAllInZone(getObjectByName('Crate'), 0)");
    quarterSeconds(1);
    EXPECT_TRUE(journal.empty()) << "only kill zones";
    EXPECT_EQ(countComponents(crate, cTimedKillAll::getStaticClass()), 0);
}

TEST_F(GameScriptObjectsTest, EnableAiSwitchesTheTrainsControllerAndItsHitPoints) {
    auto* train = new cTrain(nullptr, zVec2f(), 0.0f);
    train->setName(u"Train");
    // The train has 50 maximum and 20 current hit points, so each switch shows in hitPoints.
    train->maxHitPoints = 50.0f;
    train->hitPoints = 20.0f;
    layer->addObject(train);
    auto* controller = static_cast<cControllerTrain*>(train->findComponent(cControllerTrain::getStaticClass()));
    ASSERT_NE(controller, nullptr) << "every car carries one";
    addTarget("NotATrain");
    zWorld2Obj* script = caller();

    // A single argument, or a second argument on an object that is not a train, changes nothing:
    // the controller stays enabled and the hit points stay 20.
    call(script, "enableAI(getObjectByName('Train'))");
    call(script, "enableAI(getObjectByName('NotATrain'), true)");
    EXPECT_TRUE(controller->enabled) << "one argument, or no train: nothing";
    EXPECT_FLOAT_EQ(train->hitPoints, 20.0f);

    // Disabling sets the hit points to 0, and enabling restores the maximum of 50.
    call(script, "enableAI(getObjectByName('Train'), false)");
    EXPECT_FALSE(controller->enabled);
    EXPECT_FLOAT_EQ(train->hitPoints, 0.0f);
    call(script, "enableAI(getObjectByName('Train'), true)");
    EXPECT_TRUE(controller->enabled);
    EXPECT_FLOAT_EQ(train->hitPoints, 50.0f);

    // removeAI takes the controller; a train without one keeps its hit points.
    call(script, "removeAI(getObjectByName('Train'))");
    EXPECT_EQ(train->findComponent(cControllerTrain::getStaticClass()), nullptr);
    call(script, "enableAI(getObjectByName('Train'), false)");
    EXPECT_FLOAT_EQ(train->hitPoints, 50.0f);
}

TEST_F(GameScriptObjectsTest, PlayGunAnimTellsTheObjectThenItsDescendantsAndNeedsAName) {
    cVorlashObject* tower = addWitnessed("Tower");
    cVorlashObject* gun = addWitnessed("Gun", tower);
    addWitnessed("Barrel", gun);
    zWorld2Obj* script = caller();

    call(script, "playGunAnim(getObjectByName('Tower'), 'Raise')");
    // The animation goes to the object itself first, then down its descendants: Tower, then Gun,
    // then Barrel.
    EXPECT_EQ(journal, (objectivetest::Journal{"Tower anim Raise", "Gun anim Raise", "Barrel anim Raise"}));
    journal.clear();
    // A table as the name, or no name, sends no animation.
    call(script, "playGunAnim(getObjectByName('Gun'), {}) playGunAnim(getObjectByName('Gun'))");
    EXPECT_TRUE(journal.empty()) << "a name that is no text sends nothing";
}

TEST_F(GameScriptObjectsTest, RemoveAiTakesTheFirstControllerOfAClassFromEachObjectOfTheTree) {
    cVorlashObject* tower = addWitnessed("Tower");
    cVorlashObject* gun = addWitnessed("Gun", tower);
    cVorlashObject* barrel = addWitnessed("Barrel", gun);
    tower->addComponent(new TestController());
    tower->addComponent(new TestController());
    barrel->addComponent(new TestController());
    // Direct call: Tower loses one of its two TestControllers, Barrel loses its only one, and Gun
    // had none.
    removeFirstComponentInTree(*tower, TestController::getStaticClass());
    EXPECT_EQ(countComponents(tower, TestController::getStaticClass()), 1) << "the first one only";
    EXPECT_EQ(countComponents(barrel, TestController::getStaticClass()), 0) << "down the tree";

    // The script function takes only the game's AI classes, one of each class per object.
    tower->addComponent(new cControllerFixedGun());
    tower->addComponent(new cControllerFixedGun());
    gun->addComponent(new cControllerVehicleFixedGun());
    barrel->addComponent(new cControllerTrain());
    call(caller(), "removeAI(getObjectByName('Tower')) removeAI(nil)");
    // The script function leaves the unknown class alone. It takes one fixed-gun controller from
    // Tower and the single controller from each of the other two. removeAI(nil) does nothing.
    EXPECT_EQ(countComponents(tower, TestController::getStaticClass()), 1);
    EXPECT_EQ(countComponents(tower, cControllerFixedGun::getStaticClass()), 1);
    EXPECT_EQ(countComponents(gun, cControllerVehicleFixedGun::getStaticClass()), 0);
    EXPECT_EQ(countComponents(barrel, cControllerTrain::getStaticClass()), 0);
}

TEST_F(GameScriptObjectsTest, MoversStartFromTheCurrentPoseTowardTheirTarget) {
    const float quarter = 1.5707964f;
    // The prop starts at (1, 2) facing π/2, and no step runs between the cases, so every case
    // starts from that pose.
    cVorlashObject* prop = addTarget("Prop");
    prop->setTransform(zVec2f(1, 2), quarter);
    zWorld2Obj* script = caller();

    struct Case {
        const char* call;
        zVec2f position;
        float angle;
        // Plain calls take the rate directly. The T variants take a time and use its reciprocal: 4
        // s gives 0.25. Positions are divided by 32, so (320, 64) becomes (10, 2). Relative angles
        // add to π/2: +90 gives π, and −90 over 4 s gives 0.
        float rate;
    } cases[] = {
        {"movePropTo(getObjectByName('Prop'), 320, 64, 0.5)", zVec2f(10, 2), quarter, 0.5f},
        {"movePropToT(getObjectByName('Prop'), 320, 64, 4)", zVec2f(10, 2), quarter, 0.25f},
        // (32, 0) in the prop's frame, turned a quarter: one unit down the world's y.
        {"movePropToRel(getObjectByName('Prop'), 32, 0, 2)", zVec2f(1, 3), quarter, 2.0f},
        {"movePropToRelT(getObjectByName('Prop'), 32, 0, 0.5)", zVec2f(1, 3), quarter, 2.0f},
        {"rotatePropTo(getObjectByName('Prop'), 180, 1)", zVec2f(1, 2), 3.1415927f, 1.0f},
        {"rotatePropToT(getObjectByName('Prop'), 180, 2)", zVec2f(1, 2), 3.1415927f, 0.5f},
        {"rotatePropToRel(getObjectByName('Prop'), 90, 1)", zVec2f(1, 2), 2.0f * quarter, 1.0f},
        {"rotatePropToRelT(getObjectByName('Prop'), -90, 4)", zVec2f(1, 2), 0.0f, 0.25f},
    };
    for (const Case& c : cases) {
        call(script, c.call);
        const cMoverController* move = moverOf(prop);
        ASSERT_NE(move, nullptr) << c.call;
        EXPECT_EQ(move->startPosition, zVec2f(1, 2)) << c.call;
        EXPECT_FLOAT_EQ(move->startAngle, quarter) << c.call;
        EXPECT_NEAR(move->targetPosition.x, c.position.x, 1e-5f) << c.call;
        EXPECT_NEAR(move->targetPosition.y, c.position.y, 1e-5f) << c.call;
        EXPECT_NEAR(move->targetAngle, c.angle, 1e-5f) << c.call;
        EXPECT_FLOAT_EQ(move->rate, c.rate) << c.call;
        EXPECT_EQ(move->progress, 0.0f) << c.call;
        EXPECT_EQ(move->moving, 1) << c.call;
    }
    EXPECT_EQ(countComponents(prop, cMoverController::getStaticClass()), 1) << "one mover, made once";
    // Stopping the last rotation keeps the prop at its pose for the timed move below.
    moverOf(prop)->moving = 0;

    // Four seconds along an eased path: half-way at 2 s, there at 4 s, told once.
    auto* watcher = new MovementWatcher();
    prop->addComponent(watcher);
    // The prop moves from (1, 2) to (10, 2) over 4 s. At 2 s, x is the midpoint, (1 + 10) / 2 =
    // 5.5. At 4 s it arrives and the watcher hears one finish; two more steps add no further
    // event.
    call(script, "movePropToT(getObjectByName('Prop'), 320, 64, 4)");
    quarterSeconds(8);
    EXPECT_NEAR(prop->getPosition().x, 5.5f, 1e-4f);
    EXPECT_EQ(watcher->done, 0);
    quarterSeconds(8);
    EXPECT_NEAR(prop->getPosition().x, 10.0f, 1e-5f);
    EXPECT_NEAR(prop->getPosition().y, 2.0f, 1e-5f);
    EXPECT_EQ(watcher->done, 1);
    quarterSeconds(2);
    EXPECT_EQ(watcher->done, 1);

    // A second relative turn at half time ends 90 degrees beyond the angle at the second call.
    call(script, "rotatePropToRel(getObjectByName('Prop'), 90, 1)");
    quarterSeconds(2);
    const float halfway = prop->getAngle();
    EXPECT_NEAR(halfway, quarter * 1.5f, 1e-4f);
    // The second call restarts from 3π/4 and targets 3π/4 + π/2. wrapAngle compares the two angles
    // modulo a full turn, and the replaced turn reports no finish, so done goes from 1 to 2.
    call(script, "rotatePropToRel(getObjectByName('Prop'), 90, 1)");
    quarterSeconds(4);
    EXPECT_NEAR(wrapAngle(prop->getAngle() - (halfway + quarter)), 0.0f, 1e-4f);
    EXPECT_EQ(watcher->done, 2) << "the replaced move never finished";

    // No time at all: the move ends at the next update, finite and forward.
    for (const char* text : {"movePropToT(getObjectByName('Prop'), 0, 0, 0)",
                             "rotatePropToRelT(getObjectByName('Prop'), 10, -3)"}) {
        const int before = watcher->done;
        call(script, text);
        EXPECT_TRUE(std::isfinite(moverOf(prop)->rate)) << text;
        step(kStep);
        EXPECT_EQ(watcher->done, before + 1) << text;
        EXPECT_EQ(moverOf(prop)->moving, 0) << text;
    }
    EXPECT_EQ(prop->getPosition(), zVec2f(0, 0));

    // A nil or unknown object leaves the single mover in place and creates no new one.
    call(script, "movePropTo(nil, 1, 2, 3) rotatePropToT(getObjectByName('Nobody'), 1, 2)");
    EXPECT_EQ(countComponents(prop, cMoverController::getStaticClass()), 1);
}

TEST_F(GameScriptObjectsTest, FireGunsFiresForItsDurationOrWithoutEndWhenTheDurationIsZero) {
    const struct {
        const char* call;
        float delay;
        float duration;
        int32_t mode;
        // Quarter seconds after which the mover still fires, and after which it has stopped (0: never).
        int firingAt;
        int stoppedAt;
    } cases[] = {
        {"fireGuns(getObjectByName('Battery'), 1, 3)", 1.0f, 3.0f, cMoverController::FIRE_TIMED, 15, 17},
        {"fireGuns(getObjectByName('Battery'), 1, 0)", 1.0f, 0.0f, cMoverController::FIRE_UNTIL_REMOVED, 40, 0},
        {"fireGuns(getObjectByName('Battery'), 2)", 2.0f, 0.0f, cMoverController::FIRE_UNTIL_REMOVED, 40, 0},
    };
    for (const auto& c : cases) {
        zWorld2Obj* battery = addTarget("Battery");
        call(caller(), c.call);
        const cMoverController* mover = moverOf(battery);
        ASSERT_NE(mover, nullptr) << c.call;
        EXPECT_FLOAT_EQ(mover->fireDelay, c.delay) << c.call;
        EXPECT_FLOAT_EQ(mover->fireTime, c.duration) << c.call;
        EXPECT_EQ(mover->fireMode, c.mode) << c.call;
        quarterSeconds(c.firingAt);
        EXPECT_EQ(mover->fireMode, c.mode) << c.call;
        if (c.stoppedAt) {
            quarterSeconds(c.stoppedAt - c.firingAt);
            EXPECT_EQ(mover->fireMode, cMoverController::FIRE_NONE) << c.call;
        }
        // Each case deletes its Battery and steps, so the next addTarget("Battery") is the only
        // object with that name.
        battery->deleteObject();
        step(kStep);
    }
    // A nil target must not fail the chunk.
    call(caller(), "fireGuns(nil, 1, 1)");
}

TEST_F(GameScriptObjectsTest, AutoActivationAndBuildingCollisionChangeTheObjectAndItsParts) {
    cVorlashObject* house = addTarget("House");
    call(caller(), "setAutoActivation(getObjectByName('House'), true)");
    // true selects area activation and false selects ACTIVATION_ALWAYS.
    EXPECT_EQ(house->getActivationMode(), zWorld2Obj::ACTIVATION_AREA);
    call(caller(), "setAutoActivation(getObjectByName('House'), false)");
    EXPECT_EQ(house->getActivationMode(), zWorld2Obj::ACTIVATION_ALWAYS);

    // A wall of the ground kind with a fixture; after the call its fixture has the structure's group.
    auto* wall = new cVorlashObject();
    wall->setName(u"Wall");
    wall->collisionKind = COLLISION_KIND_GROUND;
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    auto* shape = new zCollisionBox2(zVec2f(1, 1));
    body->addShape(shape);
    wall->addComponent(body);
    layer->addObject(wall);
    house->addChild(wall, true);
    // The fixture's group is recorded while the wall is of the ground kind, so the change of group
    // can be seen after the call.
    wall->applyCollisionFilter(shape);
    const int32_t groundGroup = shape->getGroup();

    // The call turns both the house and its child wall into structures, and it reapplies the
    // filter to the existing fixture.
    call(caller(), "setBuildingCollision(getObjectByName('House'))");
    EXPECT_EQ(house->collisionKind, COLLISION_KIND_STRUCTURE);
    EXPECT_EQ(wall->collisionKind, COLLISION_KIND_STRUCTURE);
    // The probe shows the group a structure's fixture gets, so the test needs no raw group value.
    cVorlashObject probe;
    probe.collisionKind = COLLISION_KIND_STRUCTURE;
    zCollisionBox2 expected(zVec2f(1, 1));
    probe.applyCollisionFilter(&expected);
    EXPECT_EQ(shape->getGroup(), expected.getGroup());
    EXPECT_NE(shape->getGroup(), groundGroup);
}

TEST_F(GameScriptObjectsTest, SpawnRollingBombPlacesItInTheCallersLayerRollingAlongItsAngle) {
    // The position divides by 32, giving (10, 2), and 90 degrees becomes π/2. The speed of 5 is
    // not divided, and it gives a velocity of (−5, 0).
    call(caller(), "spawnRollingBomb(320, 64, 90, 5)");
    std::vector<zWorld2Obj*> made;
    layer->getObjectsOfClass(cRollingBomb::getStaticClass(), made);
    ASSERT_EQ(made.size(), 1u);
    auto* bomb = static_cast<cRollingBomb*>(made[0]);
    EXPECT_EQ(bomb->getLayer(), layer.get());
    EXPECT_NEAR(bomb->getPosition().x, 10.0f, 1e-5f);
    EXPECT_NEAR(bomb->getPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(bomb->getAngle(), 1.5707964f, 1e-6f);
    ASSERT_NE(bomb->getBody(), nullptr);
    EXPECT_NEAR(bomb->getBody()->getLinearVelocity().x, -5.0f, 1e-5f);
    EXPECT_NEAR(bomb->getBody()->getLinearVelocity().y, 0.0f, 1e-5f);
}

// Made outside the area where objects are active, in a layer with physics,
// the bomb keeps the velocity it was given while it sleeps and rolls off
// with it when it wakes.
TEST_F(GameScriptObjectsTest, ARollingBombSpawnedAsleepKeepsItsVelocityUntilItWakes) {
    // Zero gravity means only the given velocity moves the bomb.
    auto* physics = new zPhysicsSystem2();
    physics->setGravity(zVec2f());
    layer->addLayerComponent(physics);
    // The activation rectangles lie far from (10, 2), so the bomb is made inactive, yet its Box2D
    // body already exists.
    layer->getActivationRect() = zAABB2f(100.0f, 100.0f, 110.0f, 110.0f);
    layer->getDeactivationRect() = zAABB2f(90.0f, 90.0f, 120.0f, 120.0f);
    call(caller(), "spawnRollingBomb(320, 64, 90, 5)");
    auto* bomb = static_cast<cRollingBomb*>(layer->getFirstObjectOfClass(cRollingBomb::getStaticClass()));
    ASSERT_NE(bomb, nullptr);
    ASSERT_FALSE(bomb->isActive());
    zRigidBody2* body = bomb->getBody();
    ASSERT_NE(body->getB2Body(), nullptr);
    EXPECT_NEAR(body->getLinearVelocity().x, -5.0f, 1e-5f);
    step();
    EXPECT_NEAR(body->getLinearVelocity().x, -5.0f, 1e-5f) << "kept while asleep";

    // The rectangles are moved to cover the bomb. One step activates it, and the next step shows
    // it already moving left with the kept velocity.
    layer->getActivationRect() = zAABB2f(0.0f, -10.0f, 20.0f, 10.0f);
    layer->getDeactivationRect() = zAABB2f(-10.0f, -20.0f, 30.0f, 20.0f);
    step();
    ASSERT_TRUE(bomb->isActive());
    step();
    EXPECT_LT(bomb->getPosition().x, 10.0f) << "rolling from the start";
    EXPECT_LT(body->getB2Body()->GetLinearVelocity().x, -1.0f);
}

TEST_F(GameScriptObjectsTest, IsBuildingAliveAnswersFalseForOtherCallers) {
    // With a plain target as the caller and no argument, the function answers false.
    call(caller(), "r = isBuildingAlive()");
    EXPECT_EQ(global("r"), "false");
}

class GameScriptSoundsTest : public GameScriptObjectsTest {
protected:
    void SetUp() override {
        // The asset manager is pushed as current before the level resources are made, and popped
        // only after they are reset. The name "door_unlock_1" maps to the fixture-owned sound
        // door.
        GameScriptObjectsTest::SetUp();
        assets.reset(new zAssetManager());
        assets->pushCurrent();
        resources.reset(new gametest::InstalledLevelResources());
        resources->record->namedSounds[u"door_unlock_1"] = &door;
    }
    void TearDown() override {
        resources.reset();
        assets->popCurrent();
        assets.reset();
        GameScriptObjectsTest::TearDown();
    }
    static zSoundSource* sourceOf(zWorld2Obj* object) {
        return static_cast<zSoundSource*>(object->findComponent(zSoundSource::getStaticClass()));
    }

    zSound door;
    std::unique_ptr<zAssetManager> assets;
    std::unique_ptr<gametest::InstalledLevelResources> resources;
};

TEST_F(GameScriptSoundsTest, PlaySoundNeedsFiveArgumentsAndAKnownName) {
    cVorlashObject* door1 = addTarget("Door");
    zWorld2Obj* script = caller();
    // Four arguments, an unknown name and six arguments each play nothing and add no source to the
    // door.
    call(script, "playSound(getObjectByName('Door'), 'door_unlock_1', 0.5, 1)");
    call(script, "playSound(getObjectByName('Door'), 'door_unlock_9', 0.5, 1, true)");
    call(script, "playSound(getObjectByName('Door'), 'door_unlock_1', 0.5, 1, true, 7)");
    EXPECT_EQ(sourceOf(door1), nullptr) << "nothing played";

    // Five arguments with a known name make a one-shot source at priority 5 that does not loop.
    call(script, "playSound(getObjectByName('Door'), 'door_unlock_1', 0.5, 1.5, true)");
    zSoundSource* source = sourceOf(door1);
    ASSERT_NE(source, nullptr) << "a source is made for the one-shot";
    EXPECT_EQ(source->getPriority(), 5);
    EXPECT_FALSE(source->isLooping());
}

TEST_F(GameScriptSoundsTest, PlaySoundLoopingLoopsAKnownSoundAndStopsOtherwise) {
    cVorlashObject* engine = addTarget("Engine");
    zWorld2Obj* script = caller();
    // Five arguments start a loop of door with volume 0.25 and pitch 2 on a new source at priority
    // 5.
    call(script, "playSoundLooping(getObjectByName('Engine'), 'door_unlock_1', 0.25, 2, 0)");
    zSoundSource* source = sourceOf(engine);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->getPriority(), 5);
    EXPECT_TRUE(source->isLooping());
    EXPECT_EQ(source->getSound(), &door);
    EXPECT_FLOAT_EQ(source->getPitch(), 2.0f);
    EXPECT_FLOAT_EQ(source->getBaseVolume(), 0.25f);

    // Four arguments, or an unknown name, stop the loop by clearing the sound on the same source.
    // The object keeps one source throughout.
    call(script, "playSoundLooping(getObjectByName('Engine'), 'door_unlock_1', 0.25, 2)");
    EXPECT_EQ(source->getSound(), nullptr) << "four arguments stop the loop";
    call(script, "playSoundLooping(getObjectByName('Engine'), 'door_unlock_1', 0.25, 2, 0)");
    EXPECT_EQ(source->getSound(), &door);
    call(script, "playSoundLooping(getObjectByName('Engine'), 'no_such_sound', 0.25, 2, 0)");
    EXPECT_EQ(source->getSound(), nullptr) << "an unknown name stops the loop";
    EXPECT_EQ(countComponents(engine, zSoundSource::getStaticClass()), 1);

    addTarget("Quiet");
    // Stopping on an object that has no source does not create one.
    call(script, "playSoundLooping(getObjectByName('Quiet'), 'nothing', 1, 1, 0)");
    EXPECT_EQ(sourceOf(layer->getObjectByName(u"Quiet")), nullptr) << "stopping makes no source";
}

class GameScriptNumbersTest : public GameScriptSoundsTest {
protected:
    void SetUp() override {
        GameScriptSoundsTest::SetUp();
        // Every numbers test gets an objective A, a witnessed prop P and a kill zone Z, which the
        // cases fetch by name.
        objective = addObjective("A");
        prop = addWitnessed("P");
        zone = addKillZone("Z");
    }
    // What a script call can change, for telling whether a call did anything.
    std::vector<float> effects() {
        // A snapshot compared before and after a call: timer, tick, pending destroys and kills,
        // bombs and journal size. The mover and sound values are appended only when those
        // components exist, so creating either one also changes the vector's length.
        std::vector<zWorld2Obj*> bombs;
        layer->getObjectsOfClass(cRollingBomb::getStaticClass(), bombs);
        std::vector<float> seen = {objective->timerLimit,
                                   objective->hasTimer() ? 1.0f : 0.0f,
                                   (float)countComponents(prop, cTimedDestroy::getStaticClass()),
                                   (float)countComponents(zone, cTimedKillAll::getStaticClass()),
                                   (float)bombs.size(),
                                   (float)journal.size()};
        if (const cMoverController* mover = moverOf(prop))
            seen.insert(seen.end(), {mover->targetPosition.x, mover->targetPosition.y, mover->targetAngle,
                                     mover->rate, (float)mover->fireMode, mover->fireDelay, mover->fireTime});
        if (const zSoundSource* source = sourceOf(prop))
            seen.insert(seen.end(), {source->isLooping() ? 2.0f : 1.0f});
        return seen;
    }

    cObjective* objective = nullptr;
    cVorlashObject* prop = nullptr;
    cZone* zone = nullptr;
};

// Every number a game script function takes is checked before the function
// acts: a number that is not finite, out of range, or negative where a time,
// a rate, a volume or a pitch is meant refuses the whole call with one log
// line naming the function and the argument.
TEST_F(GameScriptNumbersTest, NumbersOutOfTheirRangeRefuseTheCallWithOneLine) {
    const struct {
        const char* call;
        const char* function;
        int argument;
        const char* reason;
    } cases[] = {
        {"setObjectiveTimer(4294967296)", "setObjectiveTimer", 1, "is longer than a day"},
        {"setObjectiveTimer(0/0)", "setObjectiveTimer", 1, "is no finite number"},
        {"setObjectiveTimer(1/0)", "setObjectiveTimer", 1, "is no finite number"},
        {"setObjectiveTimer('1e400')", "setObjectiveTimer", 1, "is no finite number"},
        {"setObjectiveTimer(-5)", "setObjectiveTimer", 1, "is a negative time"},
        {"destroyObject(P, 0/0)", "destroyObject", 2, "is no finite number"},
        {"destroyObject(P, -1)", "destroyObject", 2, "is a negative time"},
        {"destroyObject(P, 1e9)", "destroyObject", 2, "is longer than a day"},
        {"killAllInZone(Z, 1/0)", "killAllInZone", 2, "is no finite number"},
        {"killAllInZone(Z, -2)", "killAllInZone", 2, "is a negative time"},
        {"fireGuns(P, 0/0, 1)", "fireGuns", 2, "is no finite number"},
        {"fireGuns(P, 1, -3)", "fireGuns", 3, "is a negative time"},
        {"fireGuns(P, 1, 1e300)", "fireGuns", 3, "is beyond the float range"},
        {"movePropTo(P, 0/0, 0, 1)", "movePropTo", 2, "is no finite number"},
        {"movePropTo(P, 0, 1e7, 1)", "movePropTo", 3, "lies more than a million pixels out"},
        {"movePropTo(P, 0, 0, -1)", "movePropTo", 4, "is negative"},
        {"movePropTo(P, 0, 0, 1/0)", "movePropTo", 4, "is no finite number"},
        {"movePropToRel(P, 1/0, 0, 1)", "movePropToRel", 2, "is no finite number"},
        {"movePropToRel(P, 0, 0, -0.5)", "movePropToRel", 4, "is negative"},
        {"rotatePropTo(P, 0/0, 1)", "rotatePropTo", 2, "is no finite number"},
        {"rotatePropTo(P, 90, -1)", "rotatePropTo", 3, "is negative"},
        {"rotatePropToRel(P, -1/0, 1)", "rotatePropToRel", 2, "is no finite number"},
        {"movePropToT(P, 0, 0, 1/0)", "movePropToT", 4, "is no finite number"},
        {"movePropToT(P, 0, 0, 0/0)", "movePropToT", 4, "is no finite number"},
        {"movePropToT(P, 0, 0, 1e6)", "movePropToT", 4, "is longer than a day"},
        {"movePropToRelT(P, 2e6, 0, 1)", "movePropToRelT", 2, "lies more than a million pixels out"},
        {"rotatePropToT(P, 90, 0/0)", "rotatePropToT", 3, "is no finite number"},
        {"rotatePropToRelT(P, 1/0, 1)", "rotatePropToRelT", 2, "is no finite number"},
        {"spawnRollingBomb(0/0, 0, 0, 1)", "spawnRollingBomb", 1, "is no finite number"},
        {"spawnRollingBomb(0, -2e6, 0, 1)", "spawnRollingBomb", 2, "lies more than a million pixels out"},
        {"spawnRollingBomb(0, 0, 1/0, 1)", "spawnRollingBomb", 3, "is no finite number"},
        {"spawnRollingBomb(0, 0, 0, -1/0)", "spawnRollingBomb", 4, "is no finite number"},
        {"playSound(P, 'door_unlock_1', 0/0, 1, true)", "playSound", 3, "is no finite number"},
        {"playSound(P, 'door_unlock_1', 1, -1, true)", "playSound", 4, "is negative"},
        {"playSoundLooping(P, 'door_unlock_1', -1, 1, 0)", "playSoundLooping", 3, "is negative"},
        {"playSoundLooping(P, 'door_unlock_1', 1, 1/0, 0)", "playSoundLooping", 4, "is no finite number"},
    };
    // This prefix binds P and Z as locals so that each case can name them directly.
    const std::string names = "local P, Z = getObjectByName('P'), getObjectByName('Z') ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const std::vector<float> before = effects();
        testsupport::LogCapture log;
        call(objective, names + c.call);
        // A step runs after the call so that a delayed effect accepted by mistake would show in
        // effects().
        step(kStep);
        EXPECT_EQ(effects(), before) << "the call did something";
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string& line = log.lines[0];
        // Only the head (function and argument number) and the tail (reason) are compared; the
        // value printed between the parentheses is left unchecked.
        const std::string head =
            std::string("Script: ") + c.function + " refused: argument " + std::to_string(c.argument) + " (";
        const std::string tail = std::string(") ") + c.reason;
        EXPECT_EQ(line.compare(0, head.size(), head), 0) << line;
        EXPECT_TRUE(line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            << line;
    }
    EXPECT_FALSE(prop->isDeleted());

    // A refused limit never reaches the HUD's countdown.
    testsupport::LogCapture log;
    // The refused limit leaves 0, so activation gives no timer and the new-objective banner has no
    // countdown.
    call(objective, "setObjectiveTimer(4294967296) activateObjective() showNewObjective()");
    EXPECT_EQ(log.countStartingWith("Script: setObjectiveTimer refused"), 1);
    EXPECT_EQ(objective->timerLimit, 0.0f);
    EXPECT_FALSE(objective->hasTimer());
}

// The edges of each range, and what is no number at all, are taken as before.
TEST_F(GameScriptNumbersTest, NumbersAtTheEdgesOfTheirRangeAreTaken) {
    // 86400 s is exactly a day and ±1e6 lies exactly on the position limit. Non-numbers such as
    // 'x' and {} are read as before. Negative T-times, huge relative angles and rates, negative
    // bomb angles and speeds, and zero volume or pitch pass too. Each call must change something
    // in effects() and log nothing.
    const char* const calls[] = {
        "setObjectiveTimer(86400)",
        "destroyObject(P, 0)",
        "destroyObject(P, 86400)",
        "killAllInZone(Z, 0)",
        "fireGuns(P, 'x', {})",
        "movePropTo(P, 1e6, -1e6, 0)",
        "movePropToT(P, 0, 0, -3)",
        "rotatePropToRel(P, 1e9, 1e30)",
        "spawnRollingBomb(0, 0, -720, -5)",
        "playSound(P, 'door_unlock_1', 0, 0, true)",
        "playSoundLooping(P, 'door_unlock_1', 0, 0, 0)",
    };
    const std::string names = "local P, Z = getObjectByName('P'), getObjectByName('Z') ";
    for (const char* text : calls) {
        SCOPED_TRACE(text);
        const std::vector<float> before = effects();
        testsupport::LogCapture log;
        call(objective, names + text);
        // The streamed front() is evaluated only when the check fails, which means a line was
        // logged.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_NE(effects(), before) << "the call was not taken";
    }
}

} // namespace
