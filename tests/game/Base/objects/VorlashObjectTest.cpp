// The game object's record, defaults and flags, the hit-point setter, the
// weak-point sectors, ramming scale and the concealment test.

#include "support/ScriptBindingSupport.h"

#include "Game/Base/debug/cDbgShowHealth.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Registers every class record once, before the first test of the suite, so that findClass and
// createByName in the test below can find the game's records by name.
class GameClassesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zClass::registerAll(); }
};

// Each game class has a record under its own name that names the expected base and is not
// abstract, yet neither createInstance nor createByName makes an instance of it. Only
// cVorlashObject has a script parent; for the other two the table's null means there must be no
// parent at all.
TEST_F(GameClassesTest, RecordsNameTheirBasesHaveNoFactoryAndGameObjectsAreWorldObjectsToScripts) {
    struct Expected {
        const char* name;
        const char* base;
        const char* scriptParent;
    } expected[] = {
        {"cVorlashObject", "zWorld2Obj", "zWorld2Obj"},
        {"cVorlashGlaRenderable", "zGlaAnimRenderable", nullptr},
        {"cDbgShowHealth", "zRenderable2", nullptr},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        zClass* record = zClass::findClass(e.name);
        // ASSERT returns from the whole test, so a missing record skips the classes after it
        // instead of dereferencing null on the next line.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getBase()->getName(), zString(e.base));
        EXPECT_FALSE(record->isAbstract());
        EXPECT_EQ(record->createInstance(), nullptr);
        EXPECT_EQ(zClass::createByName(zString(e.name)), nullptr);
        const std::optional<std::string> parent = scriptParentOf(e.name);
        if (e.scriptParent)
            EXPECT_EQ(parent, std::optional<std::string>(e.scriptParent));
        else
            EXPECT_EQ(parent, std::nullopt);
    }
}

// A default-built object sits on team 0 with zero hit points and zero maximum. Its armour and
// speed factors are 1, damage reporting is on, and every other flag is off. It has no owner, and
// its class record is the static one.
TEST(VorlashObject, StartsOnThePlayersSideWithNeutralFactorsAndNoHitPoints) {
    cVorlashObject object;
    EXPECT_EQ(object.getTeam(), 0);
    EXPECT_EQ(object.attackTeam, 0);
    EXPECT_EQ(object.hitPoints, 0.0f);
    EXPECT_EQ(object.maxHitPoints, 0.0f);
    EXPECT_TRUE(object.reportDamage);
    EXPECT_FALSE(object.destroyed);
    EXPECT_FALSE(object.targetable);
    EXPECT_EQ(object.armourFactor, 1.0f);
    EXPECT_EQ(object.speedFactor, 1.0f);
    EXPECT_EQ(object.owner.get(), nullptr);
    EXPECT_FALSE(object.isUnit);
    EXPECT_FALSE(object.rocketTarget);
    EXPECT_EQ(object.collisionKind, 0);
    EXPECT_EQ(object.radius, 0.0f);
    EXPECT_EQ(object.heightLayer, 0);
    EXPECT_EQ(object.hideLevel, 0);
    EXPECT_EQ(object.lastSafePosition, zVec2f());
    EXPECT_EQ(object.getClass(), cVorlashObject::getStaticClass());
}

// Each case uses a fresh object with a maximum of 100. A value of 150 is cut to 100, while 40 and
// 0 pass unchanged and -25 is stored as it is, so the setter clamps from above only.
TEST(VorlashObject, SetHitPointsIsCappedAtTheMaximumAndHasNoLowerBound) {
    struct Case {
        float value, expected;
    } cases[] = {{150.0f, 100.0f}, {40.0f, 40.0f}, {0.0f, 0.0f}, {-25.0f, -25.0f}};
    for (const Case& c : cases) {
        cVorlashObject object;
        object.maxHitPoints = 100.0f;
        object.setHitPoints(c.value);
        EXPECT_EQ(object.hitPoints, c.expected) << c.value;
    }
}

// A family three deep under a plain world object: root (plain) > top > middle > leaf.
struct Family {
    // Links each child under its parent from the root down. The false argument is passed the same
    // way on every link.
    Family() {
        root.addChild(&top, false);
        top.addChild(&middle, false);
        middle.addChild(&plain, false);
        plain.addChild(&leaf, false);
    }
    // The destructor body runs before any member is destroyed, so every link is removed, innermost
    // first, while all five objects still exist.
    ~Family() {
        plain.removeChild(&leaf);
        middle.removeChild(&plain);
        top.removeChild(&middle);
        root.removeChild(&top);
    }
    zWorld2Obj root;
    cVorlashObject top;
    cVorlashObject middle;
    // A plain world object between middle and leaf. It breaks the chain of game-object parents
    // above leaf.
    zWorld2Obj plain;
    cVorlashObject leaf;
};

// Setting the flag on middle also sets it on top, whose parent is the plain root, but not on leaf
// below.
TEST(VorlashObject, TheUnitFlagClimbsWhileParentsAreGameObjects) {
    Family family;
    family.middle.setUnitFlag(true);
    EXPECT_TRUE(family.middle.isUnit);
    EXPECT_TRUE(family.top.isUnit);
    EXPECT_FALSE(family.leaf.isUnit);
    // The plain object between the leaf and the middle stops the climb.
    family.middle.setUnitFlag(false);
    family.leaf.setUnitFlag(true);
    EXPECT_TRUE(family.leaf.isUnit);
    EXPECT_FALSE(family.middle.isUnit);
    EXPECT_FALSE(family.top.isUnit);
}

// Unlike the unit flag, marking leaf as targetable reaches middle and top past the plain object
// between them. The cast gives the object back for a game object, and null for a plain world
// object or for null.
TEST(VorlashObject, MarkTargetableReachesEveryGameObjectAncestor) {
    Family family;
    family.leaf.markTargetable();
    EXPECT_TRUE(family.leaf.targetable);
    EXPECT_TRUE(family.middle.targetable);
    EXPECT_TRUE(family.top.targetable);
    EXPECT_EQ(castToVorlashObject(&family.leaf), &family.leaf);
    EXPECT_EQ(castToVorlashObject(&family.plain), nullptr);
    EXPECT_EQ(castToVorlashObject(nullptr), nullptr);
}

TEST(VorlashObject, SectorsAreTestedInTheBodysFrame) {
    cVorlashObject object;
    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    object.addComponent(body);
    // A quarter turn in radians, the float nearest pi/2.
    const float quarterTurn = 1.5707964f;
    struct Case {
        float angle;
        zVec2f direction;
        int32_t sector;
        bool inside;
    } cases[] = {
        {0.0f, zVec2f(0, 1), 1, true},      {0.0f, zVec2f(1, 0), 1, true},
        {0.0f, zVec2f(0, 1), 2, true},      {0.0f, zVec2f(0.7f, 0.71f), 2, true},
        {0.0f, zVec2f(0.71f, 0.7f), 2, false}, {0.0f, zVec2f(0, -1), 3, true},
        {0.0f, zVec2f(-1, 0), 4, true},     {0.0f, zVec2f(1, 0), 5, true},
        {0.0f, zVec2f(1, 0), 4, false},     {0.0f, zVec2f(0, 1), 0, false},
        {0.0f, zVec2f(0, 1), 6, false},
        // Turned a quarter: the world's +x is the body's -y, the world's +y its +x.
        {quarterTurn, zVec2f(1, 0), 3, true}, {quarterTurn, zVec2f(1, 0), 2, false},
        {quarterTurn, zVec2f(0, 1), 5, true}, {quarterTurn, zVec2f(0, 1), 2, false},
    };
    for (const Case& c : cases) {
        // The body is what gets tested, but the angle is set on the object, so the body's frame
        // has to follow the object's angle for the turned cases to pass.
        object.setAngle(c.angle);
        EXPECT_EQ(isDirectionInSector(c.direction, body, c.sector), c.inside)
            << "angle " << c.angle << " direction " << c.direction.x << ", " << c.direction.y << " sector "
            << c.sector;
    }
}

// Sizes 1, 2 and 3 scale 30 to 30, 19.998 and 9.999. Size 0, size 4 and negative sizes give 0.
// EXPECT_FLOAT_EQ allows only a few ulps, so the factors must be 0.6666 and 0.3333 exactly as
// written.
TEST(VorlashObject, RammingDamageShrinksWithTheSizeClass) {
    struct Case {
        int32_t sizeClass;
        float expected;
    } cases[] = {{1, 30.0f}, {2, 30.0f * 0.6666f}, {3, 30.0f * 0.3333f}, {0, 0.0f}, {4, 0.0f}, {-1, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ramDamageScale(c.sizeClass, 30.0f), c.expected) << c.sizeClass;
}

// A target and an observer each with a unit box (diagonal sqrt 2).
class CanReachTest : public ::testing::Test {
protected:
    // Gives the object its own dynamic body holding one box with half-extents 0.5. That body is
    // what canReach measures.
    static void giveBox(cVorlashObject& object) {
        auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
        body->addShape(new zCollisionBox2(zVec2f(0.5f, 0.5f)));
        object.addComponent(body);
    }
    // Runs before each test, so each test starts with new, boxed objects.
    void SetUp() override {
        giveBox(target);
        giveBox(observer);
    }

    cVorlashObject target;
    cVorlashObject observer;
};

// Traced per case: hide 0 is reached at 50. Hide 1 is reached from height 0 only up close (1 is
// within the squared limit 2.83 + 1.5, 50 is not), and from height 1 not even at 0. Hide 2 is
// reached from height 0 at 50 but never from height 1. Hide 3 is reached from height 1 at 50.
TEST_F(CanReachTest, HideLevelsAgainstTheObserversHeight) {
    struct Case {
        int32_t hideLevel;
        int32_t observerHeight;
        float distance;
        bool reached;
    } cases[] = {
        {0, 1, 50.0f, true},  {2, 0, 50.0f, true},  {2, 1, 0.0f, false}, {3, 1, 50.0f, true},
        {1, 1, 0.0f, false},  {1, 0, 50.0f, false}, {1, 0, 1.0f, true},
    };
    for (const Case& c : cases) {
        target.hideLevel = c.hideLevel;
        observer.heightLayer = c.observerHeight;
        observer.setPosition(zVec2f(c.distance, 0.0f));
        EXPECT_EQ(target.canReach(&observer), c.reached)
            << "hide " << c.hideLevel << " height " << c.observerHeight << " at " << c.distance;
    }
}

TEST_F(CanReachTest, CloseEnoughComparesTheSquaredDistanceWithTheDiagonalsAndTheTargetsSpeed) {
    // With hide level 3 and the observer at its default height, only closeness decides the result.
    target.hideLevel = 3;
    // The limit is the two boxes' diagonals, 2.83, plus 5 times 0.3 for a still target (4.33 in
    // all) or 5 times 1.0 for a moving one (7.83). A speed of 0.09 counts as still and 0.1 as
    // moving, and the cases test 0.05 on either side of each limit.
    const float diagonals = 2.0f * std::sqrt(2.0f);
    struct Case {
        zVec2f velocity;
        float distanceSquared;
        bool reached;
    } cases[] = {
        // Still (slower than 0.1): 5 x 0.3 on top of the diagonals.
        {zVec2f(0.0f, 0.0f), diagonals + 1.5f - 0.05f, true},
        {zVec2f(0.09f, 0.0f), diagonals + 1.5f + 0.05f, false},
        // Moving: 5 x 1.0.
        {zVec2f(0.1f, 0.0f), diagonals + 5.0f - 0.05f, true},
        {zVec2f(0.0f, -2.0f), diagonals + 5.0f + 0.05f, false},
    };
    for (const Case& c : cases) {
        target.getBody()->setLinearVelocity(c.velocity);
        // Placing the observer at the square root of the case's value on the y axis makes the
        // squared distance equal to that value, since the target is not moved.
        observer.setPosition(zVec2f(0.0f, std::sqrt(c.distanceSquared)));
        EXPECT_EQ(target.canReach(&observer), c.reached) << c.velocity.x << ", " << c.velocity.y << " at d2 "
                                                         << c.distanceSquared;
    }
}

// With hide level 1, a missing body on either side means the target is not reached. The target is
// checked without a body first, then the observer.
TEST(CanReach, AHiddenTargetOrObserverWithoutABodyIsNotReached) {
    cVorlashObject target;
    cVorlashObject observer;
    target.hideLevel = 1;
    observer.addComponent(new zRigidBody2(zRigidBody2::BODY_DYNAMIC));
    EXPECT_FALSE(target.canReach(&observer)) << "the target has no body to measure";
    cVorlashObject bare;
    bare.hideLevel = 1;
    target.addComponent(new zRigidBody2(zRigidBody2::BODY_DYNAMIC));
    EXPECT_FALSE(target.canReach(&bare)) << "the observer has no body";
}

} // namespace
