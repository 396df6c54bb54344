// Plane attack zones in the game's physics: the planes bound to a zone
// sleep until the player's tank stays in it; the zone wakes only the
// sleeping ones, 60 units short of him, tells only the awake ones when he
// is outside, hears no first touch and no other object, and forgets
// planes that are gone.

#include "game/Units/support/PlaneWorldFixture.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "core/math/zMathUtil.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

namespace {

using planetest::PlaneWorldFixture;
using unittest::EventCounter;

class PlaneAttackZones : public PlaneWorldFixture {
protected:
    // A plane bound to "Zone", with counters of what the zone tells it.
    struct Bound {
        cPlane* plane;
        EventCounter<cEventPlayerEnteredAttackZone>* entered;
        EventCounter<cEventPlayerLeftAttackZone>* left;
    };
    Bound addBound(const zVec2f& position) {
        cPlane* plane = addAiPlane(u"Still", position, 0.0f, nullptr, "Zone")->getPlane();
        Bound bound{plane, new EventCounter<cEventPlayerEnteredAttackZone>(),
                    new EventCounter<cEventPlayerLeftAttackZone>()};
        plane->addComponent(bound.entered);
        plane->addComponent(bound.left);
        return bound;
    }
    // Steps until the zone has heard its first contact.
    void stepToFirstContact(EventCounter<zEventContact2>& contacts) {
        for (int i = 0; i < 10 && contacts.heard == 0; ++i)
            step();
        ASSERT_GT(contacts.heard, 0);
    }
};

TEST_F(PlaneAttackZones, ThePlayerStayingInsideWakesOnlyTheSleepersAndOutsideTellsOnlyTheAwake) {
    cPlaneAttackZone* zone = addZone("Zone", zVec2f(), 10.0f);
    auto* contacts = new EventCounter<zEventContact2>();
    zone->addComponent(contacts);
    Bound awake = addBound(zVec2f(100, 0));
    Bound asleep = addBound(zVec2f(120, 0));
    step();
    ASSERT_EQ(zone->planes.size(), 2u);
    ASSERT_FALSE(awake.plane->isActive());
    awake.plane->setEnabled(true);
    ASSERT_TRUE(awake.plane->isActive());
    ASSERT_FALSE(asleep.plane->isActive());

    cPlayerTank* tank = addTank(zVec2f(0, 2));
    stepToFirstContact(*contacts);
    EXPECT_EQ(asleep.entered->heard, 0) << "a first touch says nothing";
    step();
    // Once per persisting contact (one per touching shape of the tank) until it is awake.
    EXPECT_GE(asleep.entered->heard, 1);
    EXPECT_EQ(awake.entered->heard, 0) << "the awake plane is left alone";
    EXPECT_TRUE(asleep.plane->isActive());
    // On the line from where it slept toward him.
    const zVec2f player = tank->getPosition();
    const zVec2f toward = (player - zVec2f(120, 0)).normalised();
    const zVec2f expected = player - toward * 60.0f;
    EXPECT_NEAR((asleep.plane->getPosition() - expected).length(), 0.0f, 1e-3f) << "60 units short of the player";
    EXPECT_NEAR(asleep.plane->getAngle(), toward.angle(), 1e-4f) << "facing him";
    const int enteredWhileAsleep = asleep.entered->heard;
    step(5);
    EXPECT_EQ(asleep.entered->heard, enteredWhileAsleep) << "awake now";
    EXPECT_EQ(awake.left->heard + asleep.left->heard, 0);

    // The tank's centre out of the zone while its hull still touches it.
    tank->setPosition(zVec2f(10.3f, 2.0f));
    step(2);
    EXPECT_GE(awake.left->heard, 2) << "on every persisting contact outside";
    EXPECT_GE(asleep.left->heard, 2);
    EXPECT_EQ(awake.entered->heard, 0);
    const int leftWhileTouching = awake.left->heard;
    tank->setPosition(zVec2f(60.0f, 60.0f));
    step(2);
    EXPECT_GT(awake.left->heard, leftWhileTouching) << "the contact's end outside";
    const int leftAtTheEnd = awake.left->heard;
    step(3);
    EXPECT_EQ(awake.left->heard, leftAtTheEnd) << "no contact, nothing more";
}

TEST_F(PlaneAttackZones, OtherObjectsAreNotHeardAndGonePlanesAreForgotten) {
    cPlaneAttackZone* zone = addZone("Zone", zVec2f(), 10.0f);
    EXPECT_EQ(toNarrow(zone->getName()), "Zone");
    ASSERT_NE(zone->getBody(), nullptr);
    EXPECT_EQ(zone->getBody()->getBodyType(), zRigidBody2::BODY_STATIC);
    ASSERT_EQ(zone->getBody()->getShapes().size(), 1u);
    EXPECT_TRUE(zone->getBody()->getShapes()[0]->isSensor());
    EXPECT_EQ(zone->getBody()->getShapes()[0]->getGroup(), GROUP_SENSOR);
    auto* contacts = new EventCounter<zEventContact2>();
    zone->addComponent(contacts);
    Bound first = addBound(zVec2f(100, 0));
    Bound second = addBound(zVec2f(120, 0));

    auto* box = new cVorlashObject();
    box->setPosition(zVec2f(1, 1));
    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    auto* shape = new zCollisionBox2(zVec2f(0.5f, 0.5f));
    shape->setGroup(GROUP_GROUND_OTHER);
    body->addShape(shape);
    box->addComponent(body);
    main->addObject(box);
    stepToFirstContact(*contacts);
    step(5);
    EXPECT_EQ(first.entered->heard + second.entered->heard, 0) << "only the player's tank counts";

    first.plane->deleteObject();
    step();
    addTank(zVec2f(-2, 0));
    step(3);
    ASSERT_EQ(zone->planes.size(), 1u) << "the gone plane dropped on the next walk";
    EXPECT_EQ(zone->planes[0].get(), second.plane);
    EXPECT_GE(second.entered->heard, 1);
}

} // namespace
