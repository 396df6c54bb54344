// The delayed damage component: its countdown, its one event, its removal,
// its end with its owner, and the pool of blocks it lives in.

#include "game/Effects/support/ExplosionTestSupport.h"

#include "Game/Effects/explosions/cExplosionDamageComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using explosiontest::BlastWorld;
using explosiontest::Target;

using explosiontest::componentsOn;

// The constructor takes hit position, direction, amount and flags in that order, as the event
// fields checked below show. A fresh component starts with a 0.2 s timer and takes a block from
// the shared pool at once, before any owner holds it.
TEST(ExplosionDamageComponent, CountsDownThenSendsOneEventAndRemovesItself) {
    BlastWorld world;
    Target* target = world.addCircleTarget(cVorlashObject::TEAM_ENEMY, zVec2f(5.0f, 5.0f), 1.0f);
    const size_t used = cExplosionDamageComponent::getPoolUsedCount();
    auto* component = new cExplosionDamageComponent(zVec2f(1.0f, 2.0f), zVec2f(0.0f, 1.0f), 7.5f, 4 | 16);
    EXPECT_FLOAT_EQ(component->timer, 0.2f);
    EXPECT_EQ(component->kind, cEventTakeDamage::KIND_EXPLOSION);
    EXPECT_EQ(component->getRequiredOwnerClass(), zWorld2Obj::getStaticClass());
    EXPECT_EQ(toNarrow(component->getClass()->getName()), "cExplosionDamageComponent");
    EXPECT_EQ(cExplosionDamageComponent::getPoolUsedCount(), used + 1);
    // The timer is shortened so delivery falls within a few steps. At 1/60 s, two updates make
    // 0.033 s, short of 0.04, and the third makes 0.05.
    component->timer = 0.04f;
    target->addComponent(component);

    // 0.04 s at 1/60 s a step: the third update.
    world.step(2);
    EXPECT_TRUE(target->hits.empty());
    world.step();
    ASSERT_EQ(target->hits.size(), 1u);
    const cEventTakeDamage& hit = target->hits[0];
    EXPECT_FLOAT_EQ(hit.amount, 7.5f);
    EXPECT_EQ(hit.direction, zVec2f(0.0f, 1.0f));
    EXPECT_EQ(hit.hitPosition, zVec2f(1.0f, 2.0f));
    EXPECT_EQ(hit.extra1, 0.0f);
    EXPECT_EQ(hit.extra2, 0.0f);
    EXPECT_EQ(hit.damageKind, cEventTakeDamage::KIND_EXPLOSION);
    // The flags are passed through unchanged: 4 | 16 = 20.
    EXPECT_EQ(hit.flags, 20);
    EXPECT_EQ(componentsOn(target), 0u);
    EXPECT_EQ(cExplosionDamageComponent::getPoolUsedCount(), used) << "its memory is back in the pool";
    // Thirty more updates show that the component fired once and did not rearm.
    world.step(30);
    EXPECT_EQ(target->hits.size(), 1u);
}

// A target whose damage handler deletes it, as destroyed objects do.
class Fragile : public Target {
public:
    Fragile() : Target(cVorlashObject::TEAM_ENEMY) {
        // The handler is registered in the constructor, so it is live before the object is placed
        // in a world.
        registerEventHandler(
            addEventHandler(new zEventHandlerT<Fragile, cEventTakeDamage>(this, &Fragile::onDamage)));
    }
    // This must point at a live counter before any damage arrives, since onDamage increments
    // through it without a check.
    int* deliveries = nullptr;

private:
    void onDamage(cEventTakeDamage*) {
        ++*deliveries;
        // The owner deletes itself from inside the handler, so the second test can check
        // components that are still delivering while their owner dies.
        deleteObject();
    }
};

TEST(ExplosionDamageComponent, DiesUndeliveredWithItsOwnerAndSurvivesAnOwnerThatDiesOfIt) {
    BlastWorld world;
    const size_t used = cExplosionDamageComponent::getPoolUsedCount();
    int deliveries = 0;
    Fragile* doomed = world.place(new Fragile, zVec2f(), {new zCollisionSphere2(1.0f)});
    doomed->deliveries = &deliveries;
    Fragile* killedByIt = world.place(new Fragile, zVec2f(5.0f, 0.0f), {new zCollisionSphere2(1.0f)});
    killedByIt->deliveries = &deliveries;
    auto* late = new cExplosionDamageComponent(zVec2f(), zVec2f(), 1.0f, 0);
    // One second is far past the thirty steps below, so this component can only leave along with
    // its owner.
    late->timer = 1.0f;
    doomed->addComponent(late);
    for (int i = 0; i < 2; ++i)
        killedByIt->addComponent(new cExplosionDamageComponent(zVec2f(), zVec2f(), 1.0f, 0));
    EXPECT_EQ(cExplosionDamageComponent::getPoolUsedCount(), used + 3);

    // Deleting the owner must take its pending component with it and return that block, with no
    // event delivered.
    doomed->deleteObject();
    world.step(30);
    // Both of the second object's components fell due in one update; the
    // first delivery deleted it, the second still arrived.
    EXPECT_EQ(deliveries, 2);
    EXPECT_EQ(world.layer().getObjectCount(), 0);
    // All three blocks are back, including the one whose owner died before it fired.
    EXPECT_EQ(cExplosionDamageComponent::getPoolUsedCount(), used);
}

TEST(ExplosionDamageComponent, ThePoolGrowsByABlockWhenFullAndKeepsItsBlocks) {
    BlastWorld world;
    // The pool count is global, so this test relies on earlier tests leaving no component alive.
    ASSERT_EQ(cExplosionDamageComponent::getPoolUsedCount(), 0u);
    const size_t blocks = cExplosionDamageComponent::getPoolBlockCount();
    ASSERT_GE(blocks, 1u) << "a block from program start";
    // One more than fits: 65 at the start of a program.
    const size_t alive = blocks * 64 + 1;
    std::vector<Target*> targets;
    for (size_t i = 0; i < alive; ++i) {
        targets.push_back(world.addCircleTarget(cVorlashObject::TEAM_ENEMY, zVec2f(3.0f * (float)i, 0.0f), 1.0f));
        // Each component keeps the default 0.2 s timer, so all of them deliver within the thirty
        // steps below.
        targets.back()->addComponent(new cExplosionDamageComponent(zVec2f(), zVec2f(), 1.0f, 0));
    }
    EXPECT_EQ(cExplosionDamageComponent::getPoolUsedCount(), alive);
    // A single component past capacity adds exactly one block.
    EXPECT_EQ(cExplosionDamageComponent::getPoolBlockCount(), blocks + 1);
    world.step(30);
    for (Target* target : targets)
        EXPECT_EQ(target->hits.size(), 1u);
    // The used count falls to zero while the block count stays where it grew.
    EXPECT_EQ(cExplosionDamageComponent::getPoolUsedCount(), 0u);
    EXPECT_EQ(cExplosionDamageComponent::getPoolBlockCount(), blocks + 1) << "never given back while running";
}

} // namespace
