// Alerts of nearby enemies: who is alerted, who is not, and the families
// that hear of it.

#include "world2D/support/PhysicsWorld.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "core/zEventHandlerT.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A game object on a side that counts the alerts it hears and their sources.
class Alertable : public cVorlashObject {
public:
    explicit Alertable(int32_t team) {
        setTeam(team);
        registerEventHandler(
            addEventHandler(new zEventHandlerT<Alertable, cEventAlertToEnemy>(this, &Alertable::onAlert)));
    }
    std::vector<zWorld2Obj*> sources;

private:
    void onAlert(cEventAlertToEnemy* event) { sources.push_back(event->source); }
};

class AlertTest : public ::testing::Test {
protected:
    // An object at the position with a small circle body, in the layer.
    Alertable* add(int32_t team, const zVec2f& position, bool withBody = true) {
        auto* object = new Alertable(team);
        object->setPosition(position);
        if (withBody) {
            auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
            body->addShape(new zCollisionSphere2(0.25f));
            object->addComponent(body);
        }
        world.layer.addObject(object);
        return object;
    }

    physicstest::PhysicsWorld world;
};

TEST_F(AlertTest, EnemiesStrictlyInsideTheRadiusAndTheirFamiliesHearItOnce) {
    Alertable* gun = add(0, zVec2f(10.0f, 10.0f));
    Alertable* ally = add(0, zVec2f(11.0f, 10.0f));
    Alertable* near = add(1, zVec2f(12.9f, 10.0f));
    Alertable* onTheEdge = add(1, zVec2f(10.0f, 13.0f));
    Alertable* corner = add(1, zVec2f(12.5f, 12.5f)); // in the square, outside the circle
    Alertable* far = add(1, zVec2f(20.0f, 10.0f));
    // The near enemy's family: a parent far away and a bodiless child.
    Alertable* parent = add(1, zVec2f(30.0f, 30.0f), false);
    Alertable* sibling = add(1, zVec2f(31.0f, 30.0f), false);
    parent->addChild(near, true);
    parent->addChild(sibling, true);

    gun->alertEnemiesInRadius(3.0f);
    for (Alertable* object : {near, parent, sibling}) {
        ASSERT_EQ(object->sources.size(), 1u);
        EXPECT_EQ(object->sources[0], gun);
    }
    for (Alertable* object : {gun, ally, onTheEdge, corner, far})
        EXPECT_TRUE(object->sources.empty());
}

TEST_F(AlertTest, TheOwnerIsNeverAlertedNorIsAnythingOutsideALayerWithPhysics) {
    Alertable* shell = add(1, zVec2f(0.0f, 0.0f));
    Alertable* shooter = add(0, zVec2f(1.0f, 0.0f));
    Alertable* other = add(0, zVec2f(0.0f, 1.0f));
    shell->owner = shooter;
    shell->alertEnemiesInRadius(5.0f);
    EXPECT_TRUE(shooter->sources.empty());
    EXPECT_EQ(other->sources.size(), 1u);

    Alertable loose(1);
    loose.alertEnemiesInRadius(100.0f);
    EXPECT_EQ(other->sources.size(), 1u);
}

} // namespace
