/*
 * Tests of how the 2D physics system turns Box2D contacts into zEventContact2 events on both
 * objects of a pair, and how it filters contacts and defers changes. ContactObject records each
 * event it receives, so tests compare the sequence of begin, persist and end states after a given
 * number of steps. Other tests cover collision exceptions, the group matrix, user filters and
 * per-body contact callbacks, whose answer decides whether shapes push apart. Changes asked for
 * from a callback, while the Box2D world is locked, must wait until the step returns and then run
 * in the order asked.
 */
#include "world2D/support/PhysicsWorld.h"

#include "world2D/zJoint2.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using physicstest::bodyOf;
using physicstest::ContactAnswer;
using physicstest::ContactObject;
using physicstest::PhysicsWorld;

// Short names for the three states compared in the state sequences.
constexpr int32_t kBegin = zEventContact2::STATE_BEGIN;
constexpr int32_t kPersist = zEventContact2::STATE_PERSIST;
constexpr int32_t kEnd = zEventContact2::STATE_END;
using States = std::vector<int32_t>;

// Each test gets a fresh PhysicsWorld; tests needing several setups build local ones.
class PhysicsContacts : public ::testing::Test {
protected:
    PhysicsWorld world;
};

TEST_F(PhysicsContacts, RestingGivesBeginAfterTheFirstStepAndPersistAfterEachFollowingStep) {
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addRestingBox();
    // Begin arrives after the first step, then one persist per further step, on both objects.
    world.step();
    EXPECT_EQ(box->states(), (States{kBegin}));
    EXPECT_EQ(ground->states(), (States{kBegin}));
    world.step(2);
    EXPECT_EQ(box->states(), (States{kBegin, kPersist, kPersist}));
    EXPECT_EQ(ground->states(), (States{kBegin, kPersist, kPersist}));
    EXPECT_EQ(box->contacts.back().otherObj, ground);
    EXPECT_EQ(box->contacts.back().body, bodyOf(box));
    EXPECT_EQ(box->contacts.back().otherBody, bodyOf(ground));
    // Each event names the receiving side's shape and body first and the partner's as other.
    EXPECT_EQ(box->contacts.back().shape, bodyOf(box)->getShapes()[0]);
    EXPECT_EQ(box->contacts.back().otherShape, bodyOf(ground)->getShapes()[0]);
}

TEST_F(PhysicsContacts, DestroyingABodyOutsideTheStepSendsItsEndsAtOnceAndNothingFollows) {
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addRestingBox();
    world.step(2);
    // Removing the box's body outside a step sends the pending ends at once.
    box->removeComponent(bodyOf(box));
    EXPECT_EQ(box->states(), (States{kBegin, kPersist, kEnd}));
    EXPECT_EQ(ground->states(), (States{kBegin, kPersist, kEnd}));
    world.step(2);
    EXPECT_EQ(box->contacts.size(), 3u);
    EXPECT_EQ(ground->contacts.size(), 3u);
    // No contact record remains afterwards.
    EXPECT_EQ(world.physics->getContactCount(), 0u);
}

// The record of an ended contact serves the next one: its events name the
// new pair, never the one that left (deleted) before it.
TEST_F(PhysicsContacts, AContactAfterOneThatEndedNamesOnlyItsOwnPair) {
    ContactObject* ground = world.addGround();
    ContactObject* first = world.addRestingBox();
    world.step(2);
    // Deleted at the end of the next update, after its step.
    first->deleteObject();
    world.step();
    EXPECT_EQ(ground->states(), (States{kBegin, kPersist, kPersist, kEnd}));
    // The ended record leaves at the next report, without events.
    world.step();
    EXPECT_EQ(ground->states().size(), 4u);
    ASSERT_EQ(world.physics->getContactCount(), 0u);

    ContactObject* second = world.addBox("Second", zVec2f(2.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC);
    world.step(2);
    EXPECT_EQ(second->states(), (States{kBegin, kPersist}));
    EXPECT_EQ(ground->states(), (States{kBegin, kPersist, kPersist, kEnd, kBegin, kPersist}));
    // Checks the new box's first event and the ground's latest event from each side.
    for (const zEventContact2& event : {second->contacts.front(), ground->contacts.back()}) {
        const bool fromSecond = event.obj == second;
        EXPECT_EQ(event.otherObj, fromSecond ? ground : second);
        EXPECT_EQ(event.body, bodyOf(fromSecond ? second : ground));
        EXPECT_EQ(event.otherBody, bodyOf(fromSecond ? ground : second));
        EXPECT_EQ(event.shape, bodyOf(fromSecond ? second : ground)->getShapes()[0]);
        EXPECT_EQ(event.otherShape, bodyOf(fromSecond ? ground : second)->getShapes()[0]);
    }
}

// A contact that ends inside the step in which it began reaches the report
// ended: only its end is sent.
TEST_F(PhysicsContacts, ARecordEndedInsideTheStepOfItsBeginReportsOnlyItsEnd) {
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addRestingBox();
    // Answering true lets the shapes collide; onAsk runs on every ask.
    ContactAnswer answer(true);
    zPhysicsSystem2* physics = world.physics;
    b2Body* b2box = bodyOf(box)->getB2Body();
    // On the first ask, inside the locked step, the contact is ended before it is ever reported.
    answer.onAsk = [&](const zEventContact2&) {
        ASSERT_TRUE(physics->isLocked());
        if (answer.asks == 1)
            physics->endContact(b2box->GetContactList()->contact);
    };
    bodyOf(box)->setContactCallback(new zMemFunc<bool, ContactAnswer, const zEventContact2&>(&answer, &ContactAnswer::ask));
    world.step();
    EXPECT_GE(answer.asks, 1);
    // Only the end reaches each object, with no begin before it.
    EXPECT_EQ(box->states(), (States{kEnd}));
    EXPECT_EQ(ground->states(), (States{kEnd}));
    // Later steps send nothing more for the box.
    world.step(2);
    EXPECT_EQ(box->states(), (States{kEnd}));
}

TEST_F(PhysicsContacts, ABodyInAnExceptionListNeverCollidesWithIt) {
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addRestingBox();
    // The ground lists the box before any step, so no contact ever forms.
    bodyOf(ground)->addCollisionException(bodyOf(box));
    world.step(30);
    EXPECT_TRUE(box->contacts.empty());
    EXPECT_TRUE(ground->contacts.empty());
    // With y pointing down, a y past 1 after 30 steps means the box went through the ground.
    EXPECT_GT(box->getPosition().y, 1.0f) << "the box fell through the ground";
}

TEST_F(PhysicsContacts, AnExceptionHoldsWhicheverBodyListsItAndWheneverItWasListed) {
    struct Case {
        const char* what;
        bool boxLists;
        bool beforeJoining;
        bool freshShape;
    };
    // Cases vary which body lists the exception, whether the box is outside the layer when it is
    // listed, and whether the box's shape is replaced afterwards.
    const Case cases[] = {
        {"the box lists the ground", true, false, false},
        {"the ground lists the box before the box joins", false, true, false},
        {"the box lists the ground before it joins", true, true, false},
        {"the box lists the ground, then takes a new shape", true, false, true},
    };
    for (const Case& c : cases) {
        // A fresh world per case, so earlier cases leave no bodies or contacts.
        PhysicsWorld local;
        ContactObject* ground = local.addGround();
        ContactObject* box =
            local.addBox("Box", zVec2f(0.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC, !c.beforeJoining);
        bodyOf(c.boxLists ? box : ground)->addCollisionException(bodyOf(c.boxLists ? ground : box));
        if (c.beforeJoining)
            local.layer.addObject(box);
        // A shape made after the exception was listed must obey it too.
        if (c.freshShape) {
            zCollisionFixture2* old = bodyOf(box)->getShapes()[0];
            bodyOf(box)->removeShape(old);
            delete old;
            bodyOf(box)->addShape(new zCollisionBox2(zVec2f(0.5f, 0.5f)));
        }
        local.step(30);
        EXPECT_TRUE(box->contacts.empty()) << c.what;
        EXPECT_GT(box->getPosition().y, 1.0f) << c.what << ": the box rests on the ground";
    }
}

// Listing an exception does not make Box2D filter the pair's contacts again.
TEST_F(PhysicsContacts, AnExceptionListedWhileTouchingLeavesTheRunningContact) {
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addRestingBox();
    world.step(2);
    ASSERT_EQ(box->states(), (States{kBegin, kPersist}));
    // Listed after the contact has begun; Box2D keeps the running contact.
    bodyOf(box)->addCollisionException(bodyOf(ground));
    world.step(2);
    EXPECT_EQ(box->states(), (States{kBegin, kPersist, kPersist, kPersist}));
    EXPECT_EQ(ground->states(), box->states());
}

TEST_F(PhysicsContacts, ACallbackAnsweringFalseLetsTheShapesPassWhileEventsAreStillReported) {
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addRestingBox();
    // Answering false on every ask stops the shapes from pushing apart, so the box falls through.
    ContactAnswer answer(false);
    bodyOf(box)->setContactCallback(new zMemFunc<bool, ContactAnswer, const zEventContact2&>(&answer, &ContactAnswer::ask));
    world.step(90);
    EXPECT_GT(answer.asks, 1);
    // The last ask comes from the presolve stage.
    EXPECT_EQ(answer.lastState, zEventContact2::STATE_PRESOLVE);
    EXPECT_GT(box->getPosition().y, 2.0f) << "the box fell through the ground";
    const States states = box->states();
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), kBegin);
    EXPECT_EQ(states[1], kPersist);
    // Begin, persist, and an end once the box has passed through; the ground sees the same
    // sequence.
    EXPECT_EQ(states.back(), kEnd);
    EXPECT_EQ(ground->states(), states);
}

TEST_F(PhysicsContacts, TheTwoEventsOfAContactMirrorEachOther) {
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addBox("Box", zVec2f(0.0f, -1.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC);
    // Moving toward the ground, with y growing downward, the box meets it within 60 steps.
    bodyOf(box)->setLinearVelocity(zVec2f(0.0f, 5.0f));
    for (int i = 0; i < 60 && box->contacts.empty(); ++i)
        world.step();
    ASSERT_FALSE(box->contacts.empty());
    // One more step gives both objects a latest event of the same contact.
    world.step();
    ASSERT_EQ(box->contacts.size(), ground->contacts.size());
    const zEventContact2& mine = box->contacts.back();
    const zEventContact2& theirs = ground->contacts.back();
    // The ground lies below the box (y points down the screen).
    EXPECT_NEAR(mine.normal.x, 0.0f, 1e-5f);
    EXPECT_NEAR(mine.normal.y, 1.0f, 1e-5f);
    // The ground's event is the box's seen from the other side: normal and relative velocity
    // negated, the point shared.
    EXPECT_EQ(theirs.normal, -mine.normal);
    EXPECT_EQ(theirs.relativeVelocity, -mine.relativeVelocity);
    EXPECT_EQ(theirs.point, mine.point);
    EXPECT_NEAR(mine.point.y, 0.5f, 0.05f);
    EXPECT_EQ(theirs.obj, ground);
    EXPECT_EQ(theirs.otherObj, box);
}

TEST_F(PhysicsContacts, ASensorReportsZeroPointNormalAndRelativeVelocity) {
    ContactObject* ground = world.addGround();
    // The ground's shape becomes a sensor, so it reports overlap without a contact point or
    // normal.
    bodyOf(ground)->getShapes()[0]->setSensor(true);
    ContactObject* box = world.addBox("Box", zVec2f(0.0f, 0.6f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC);
    bodyOf(box)->setLinearVelocity(zVec2f(1.0f, 2.0f));
    world.step(3);
    ASSERT_FALSE(box->contacts.empty());
    // Every event the box got, not only the last, carries zero point, normal and relative
    // velocity.
    for (const zEventContact2& contact : box->contacts) {
        EXPECT_EQ(contact.point, zVec2f());
        EXPECT_EQ(contact.normal, zVec2f());
        EXPECT_EQ(contact.relativeVelocity, zVec2f());
    }
}

// Groups 2 and 3 are kept apart by zeros in both halves of a 4 x 4 matrix;
// group 4 lies outside it, and so do groups that a 16-bit copy would turn
// into group 0.
TEST_F(PhysicsContacts, TheGroupMatrixDecidesWhichShapesTouch) {
    // Row-major: the zeros at row 2 column 3 and row 3 column 2, counting from 0, keep groups 2
    // and 3 apart.
    const uint8_t matrix[16] = {
        1, 1, 1, 1, //
        1, 1, 1, 1, //
        1, 1, 1, 0, //
        1, 1, 0, 1, //
    };
    struct Case {
        int32_t groundGroup;
        int32_t boxGroup;
        bool touch;
    };
    // Groups outside the matrix, negative or 65536 and beyond, touch nothing, not even group 0.
    const Case cases[] = {{0, 0, true},      {2, 3, false},     {3, 2, false},      {2, 2, true},
                          {1, 3, true},      {0, 4, false},     {4, 0, false},      {0, 65536, false},
                          {65536, 0, false}, {-65536, 0, false}, {0, -32768, false}};
    for (const Case& c : cases) {
        PhysicsWorld local;
        // Set before the bodies exist, so their shapes are filtered from creation.
        local.physics->setCollisionMatrix(matrix, 4);
        ContactObject* ground = local.addGround();
        ContactObject* box = local.addRestingBox();
        bodyOf(ground)->setGroup(c.groundGroup);
        bodyOf(box)->setGroup(c.boxGroup);
        local.step(2);
        EXPECT_EQ(!box->contacts.empty(), c.touch) << c.groundGroup << " " << c.boxGroup;
    }
}

TEST_F(PhysicsContacts, SettingTheGroupOfACreatedShapeTakesEffectAtOnce) {
    // A 2 x 2 matrix in which only group 0 meets group 0.
    const uint8_t matrix[4] = {1, 0, 0, 0};
    world.physics->setCollisionMatrix(matrix, 2);
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addRestingBox();
    world.step(2);
    ASSERT_EQ(box->states(), (States{kBegin, kPersist}));
    // Moving the box's shape to group 1 ends the contact in the next step, and the box then falls
    // through.
    bodyOf(box)->getShapes()[0]->setGroup(1);
    world.step();
    EXPECT_EQ(box->states(), (States{kBegin, kPersist, kEnd}));
    EXPECT_EQ(ground->states(), (States{kBegin, kPersist, kEnd}));
    world.step(30);
    EXPECT_EQ(box->contacts.size(), 3u);
    EXPECT_GT(box->getPosition().y, 1.0f);
}

TEST_F(PhysicsContacts, AUserFilterDecidesInsteadOfTheGroups) {
    struct Refuse : zPhysicsUserFilter {
        bool shouldCollide(zCollisionFixture2*, zCollisionFixture2*) override {
            ++asks;
            return false;
        }
        int asks = 0;
    };
    auto* filter = new Refuse;
    // The user filter is asked for each pair, and its false answer prevents any contact whatever
    // the groups.
    world.physics->setUserContactFilter(filter);
    world.addGround();
    ContactObject* box = world.addRestingBox();
    world.step(2);
    EXPECT_GT(filter->asks, 0);
    EXPECT_TRUE(box->contacts.empty());

    // Without any filter the group matrix no longer applies.
    world.physics->setCollisionMatrix(nullptr, 0);
    world.physics->setUserContactFilter(nullptr);
    // Placed at x = 20, away from the pair the filter refused.
    ContactObject* ground2 = world.addBox("Ground2", zVec2f(20.0f, 1.0f), zVec2f(5.0f, 0.5f), zRigidBody2::BODY_STATIC);
    world.addBox("Box2", zVec2f(20.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC);
    world.step(2);
    EXPECT_FALSE(ground2->contacts.empty());
}

TEST_F(PhysicsContacts, ChangingTheOffsetOfATouchingShapeEndsTheContactAtOnceAndItBeginsAgain) {
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addRestingBox();
    world.step(2);
    // Moving a touching shape sends the end at once, and the next step begins the contact again.
    bodyOf(box)->getShapes()[0]->setOffset(zVec2f(0.0f, 0.001f));
    EXPECT_EQ(box->states(), (States{kBegin, kPersist, kEnd}));
    EXPECT_EQ(ground->states(), (States{kBegin, kPersist, kEnd}));
    world.step();
    EXPECT_EQ(box->states(), (States{kBegin, kPersist, kEnd, kBegin}));
}

// Box2D aborts on changes made while its world steps: callbacks that destroy
// or rebuild bodies and shapes have them done after the step.
TEST_F(PhysicsContacts, DestructionAskedForInsideTheStepWaitsUntilTheStepHasReturned) {
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addRestingBox();
    ContactObject* other = world.addBox("Other", zVec2f(3.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC);
    ContactAnswer answer(true);
    // On the first ask, inside the locked step, the callback moves a shape, disables another body,
    // changes a body type, removes all shapes and moves an object; each must wait until the step
    // returns.
    answer.onAsk = [&](const zEventContact2& event) {
        if (answer.asks != 1)
            return;
        event.body->getShapes()[0]->setOffset(zVec2f(0.0f, 0.01f));
        bodyOf(other)->setEnabled(false);
        bodyOf(ground)->setBodyType(zRigidBody2::BODY_KINEMATIC);
        event.body->removeAllShapes();
        event.obj->setPosition(zVec2f(0.0f, -0.2f));
    };
    bodyOf(box)->setContactCallback(new zMemFunc<bool, ContactAnswer, const zEventContact2&>(&answer, &ContactAnswer::ask));
    world.step();
    EXPECT_EQ(answer.asks, 1);
    // After the step each change shows in Box2D: the other body gone, the box without fixtures,
    // the ground kinematic, the box moved to y = -0.2.
    EXPECT_EQ(bodyOf(other)->getB2Body(), nullptr);
    EXPECT_EQ(bodyOf(box)->getB2Body()->GetFixtureList(), nullptr);
    EXPECT_EQ(bodyOf(ground)->getB2Body()->GetType(), b2_kinematicBody);
    EXPECT_NEAR(bodyOf(box)->getB2Body()->GetPosition().y, -0.2f, 1e-6f);
    world.step(2);
    // With no shapes left, the box's contact ends.
    EXPECT_EQ(box->states().back(), kEnd);
}

// Changes asked for inside the step wait for its end and then run in the
// order asked, each on the state the earlier ones left.
TEST_F(PhysicsContacts, ChangesInsideTheStepRunInOrderOnTheStateTheEarlierOnesLeave) {
    // Each case gives a change made from the callback, whether the other body starts enabled, and
    // the expected body, fixture and joint counts after the step.
    struct Case {
        const char* title;
        bool enabledBefore;
        std::function<void(zRigidBody2& body, zWeldJoint2& weld)> change;
        bool builtAfter;
        int fixturesAfter;
        int jointsAfter;
    };
    auto takeShapeOff = [](zRigidBody2& body) {
        zCollisionFixture2* shape = body.getShapes()[0];
        body.removeShape(shape);
        delete shape;
    };
    const Case cases[] = {
        {"disable, then take a shape off", true,
         [&](zRigidBody2& body, zWeldJoint2&) {
             body.setEnabled(false);
             takeShapeOff(body);
         },
         false, 0, 0},
        {"disable, then enable", true,
         [](zRigidBody2& body, zWeldJoint2&) {
             body.setEnabled(false);
             body.setEnabled(true);
         },
         true, 1, 0},
        {"enable, then disable", false,
         [](zRigidBody2& body, zWeldJoint2&) {
             body.setEnabled(true);
             body.setEnabled(false);
         },
         false, 0, 0},
        {"disable, enable, then take a shape off", true,
         [&](zRigidBody2& body, zWeldJoint2&) {
             body.setEnabled(false);
             body.setEnabled(true);
             takeShapeOff(body);
         },
         true, 0, 0},
        {"disable, then drop a weld of the body", true,
         [](zRigidBody2& body, zWeldJoint2& weld) {
             body.setEnabled(false);
             // Dropping the weld after disabling its body must still leave no joint.
             weld.setCreated(false);
         },
         false, 0, 0},
        {"drop a weld, then disable its body", true,
         [](zRigidBody2& body, zWeldJoint2& weld) {
             weld.setCreated(false);
             body.setEnabled(false);
         },
         false, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        PhysicsWorld local;
        local.physics->setGravity(zVec2f(0.0f, 0.0f));
        local.addGround();
        ContactObject* box = local.addRestingBox();
        ContactObject* other = local.addBox("Other", zVec2f(3.0f, -3.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC);
        ContactObject* anchor = local.addBox("Anchor", zVec2f(5.0f, -3.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_STATIC);
        // A weld from the static anchor to other, anchored at other's position, gives the cases a
        // joint that can be lost.
        auto* weld = new zWeldJoint2;
        weld->setBodyA(bodyOf(anchor));
        weld->setBodyB(bodyOf(other));
        weld->setLocalAnchorA(zVec2f(-2.0f, 0.0f));
        local.layer.addObject(weld);
        ASSERT_NE(weld->getB2Joint(), nullptr);
        // Disabled before the step for the case that starts by enabling.
        if (!test.enabledBefore)
            bodyOf(other)->setEnabled(false);
        ContactAnswer answer(true);
        answer.onAsk = [&](const zEventContact2&) {
            // The change runs on the first ask only, while the world is locked.
            if (answer.asks == 1)
                test.change(*bodyOf(other), *weld);
        };
        bodyOf(box)->setContactCallback(
            new zMemFunc<bool, ContactAnswer, const zEventContact2&>(&answer, &ContactAnswer::ask));
        local.step();
        ASSERT_EQ(answer.asks, 1);
        // Null when the deferred changes left the body disabled.
        b2Body* built = bodyOf(other)->getB2Body();
        EXPECT_EQ(built != nullptr, test.builtAfter);
        int fixtures = 0;
        for (b2Fixture* fixture = built ? built->GetFixtureList() : nullptr; fixture; fixture = fixture->GetNext())
            ++fixtures;
        EXPECT_EQ(fixtures, test.fixturesAfter);
        EXPECT_EQ(local.physics->getB2World()->GetJointCount(), test.jointsAfter);
        // Two more steps run on the state the changes left.
        local.step(2);
    }
}

// The harshest case: the component itself dies inside the step (taken out
// of its container directly, not through the object's deferred removal).
TEST_F(PhysicsContacts, ABodyDestroyedInsideTheStepLeavesBox2DAfterIt) {
    ContactObject* ground = world.addGround();
    ContactObject* box = world.addRestingBox();
    b2World* b2world = world.physics->getB2World();
    ContactAnswer answer(true);
    answer.onAsk = [&](const zEventContact2&) {
        if (answer.asks == 1)
            ground->zComponentContainer::removeComponent(bodyOf(ground));
    };
    bodyOf(box)->setContactCallback(new zMemFunc<bool, ContactAnswer, const zEventContact2&>(&answer, &ContactAnswer::ask));
    ASSERT_EQ(b2world->GetBodyCount(), 2);
    world.step();
    EXPECT_EQ(answer.asks, 1);
    // The ground's Box2D body leaves once the step returns.
    EXPECT_EQ(b2world->GetBodyCount(), 1);
    // No event reaches the ground, not even an end.
    EXPECT_TRUE(ground->contacts.empty());
    world.step(2);
    EXPECT_EQ(world.physics->getContactCount(), 0u);
}

TEST_F(PhysicsContacts, DestroyingTheLayerSendsNoEndEvents) {
    struct EndCounter : zObject {
        // Counts only the end events sent to the ground.
        void onContact(zEventContact2* event) { ends += event->state == kEnd ? 1 : 0; }
        int ends = 0;
    } counter;
    auto local = std::make_unique<PhysicsWorld>();
    ContactObject* ground = local->addGround();
    local->addRestingBox();
    local->step(2);
    ASSERT_EQ(ground->states(), (States{kBegin, kPersist}));
    // Registered after two steps, so only events from this point on are counted.
    ground->registerEventHandler(
        ground->addEventHandler(new zEventHandlerT<EndCounter, zEventContact2>(&counter, &EndCounter::onContact)));
    // Destroying the whole world and its layer must send no end to the ground's handler.
    local.reset();
    EXPECT_EQ(counter.ends, 0);
}

} // namespace
