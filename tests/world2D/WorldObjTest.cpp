/*
 * Tests single world objects and their components: starting values, parent and child transforms,
 * physics sync, enabling, component attach and detach notices, input-object listing while in a
 * layer, and sound calls with no audio link. Tests that need world notices build a zWorld2 with
 * one zWorld2Layer, add the object, then initialise the layer. Components whose counters are read
 * after removal take an extra reference with addRef and drop it with releaseRef at the end, so
 * they outlive their container.
 */
#include "support/MathTestSupport.h"
#include "world2D/support/LoggingObject.h"

#include "core/math/zMathUtil.h"
#include "core/zComponent2.h"
#include "core/zInputComponent.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2SoundLink.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mathtest::expectNear;

using worldtest::Log;
using worldtest::LoggingObject;
using worldtest::makeUpdate;

TEST(WorldObj, NewObjectIsEnabledRequestedAndEmpty) {
    zWorld2Obj object;
    EXPECT_EQ(object.getFlags(), 18u);
    EXPECT_EQ(object.getActivationMode(), 0);
    EXPECT_EQ(object.getPosition(), zVec2f(0, 0));
    EXPECT_EQ(object.getAngle(), 0.0f);
    // Min above max means the render bounds start inverted, holding no area.
    EXPECT_GT(object.getRenderBounds().minX, object.getRenderBounds().maxX);
    EXPECT_EQ(object.getLayer(), nullptr);
}

TEST(WorldObj, ChildKeepsItsWorldTransformAndTurnsWithItsParent) {
    zWorld2Obj parent;
    auto* child = new zWorld2Obj;
    parent.setTransform(zVec2f(1, 1), Z_HALF_PI);
    child->setTransform(zVec2f(3, 1), 0.25f);
    // The true argument keeps the child's world position and angle. Example: the parent is at
    // (1,1) facing a quarter turn and the child is at (3,1). The world offset (2,0), turned back
    // by a quarter turn, gives the local offset (0,-2).
    parent.addChild(child, true);
    expectNear(child->getPosition(), zVec2f(3, 1));
    EXPECT_NEAR(child->getAngle(), 0.25f, mathtest::kMathTolerance);
    expectNear(child->getLocalOffset(), zVec2f(0, -2));

    parent.setAngle(Z_HALF_PI * 2); // a quarter turn more
    // The local offset (0,-2), turned by the parent's new half turn, becomes (0,2); adding the
    // parent's (1,1) gives (1,3). The child keeps its angle lead of 0.25 - π/2 over the parent,
    // giving 0.25 + π/2.
    expectNear(child->getPosition(), zVec2f(1, 3));
    EXPECT_NEAR(child->getAngle(), 0.25f + Z_HALF_PI, mathtest::kMathTolerance);
    // Taking the child off first leaves the test to free it by hand.
    parent.removeChild(child);
    delete child;
}

TEST(WorldObj, ChildWithAnOwnedObjectStaysWhereItIs) {
    zWorld2Obj parent;
    auto* child = new zWorld2Obj;
    auto* owned = new zWorld2Obj;
    child->setOwnedObject(owned);
    parent.addChild(child, true);
    parent.setPosition(zVec2f(5, 0));
    // With an owned object set, the child keeps its world position (0,0) when the parent moves to
    // (5,0), where a plain child would follow.
    expectNear(child->getPosition(), zVec2f(0, 0));
    child->deleteObject(); // outside a layer: at once, with its owned object
}

TEST(WorldObj, PhysicsSyncOfARootKeepsItsLocalValues) {
    zWorld2Obj object;
    object.setTransform(zVec2f(1, 2), 0.5f);
    zEventSyncTransformFromPhysics sync;
    sync.position = zVec2f(7, 8);
    sync.angle = 1.0f;
    // The sync writes the world position and angle only; a root's local offset and angle keep the
    // values set before.
    object.sendEvent(&sync);
    EXPECT_EQ(object.getPosition(), zVec2f(7, 8));
    EXPECT_EQ(object.getAngle(), 1.0f);
    EXPECT_EQ(object.getLocalOffset(), zVec2f(1, 2));
    EXPECT_EQ(object.getLocalAngle(), 0.5f);
}

TEST(WorldObj, DisablingOutsideALayerLeavesChildrenAlone) {
    zWorld2Obj parent;
    auto* child = new zWorld2Obj;
    parent.addChild(child, false);
    // Outside a layer, disabling changes only the parent's own state.
    parent.setEnabled(false);
    EXPECT_FALSE(parent.isEnabled());
    EXPECT_TRUE(child->isEnabled());
    // deleteChildren frees the heap child, so the test does not delete it.
    parent.deleteChildren();
    EXPECT_TRUE(parent.getChildren().empty());
}

// A component that counts what the world tells it.
struct CountingComponent : zComponent2 {
    // Counters of onAddedToWorld, onRemovedFromWorld and zEventWorldInitialise deliveries.
    int added = 0;
    int removed = 0;
    int initialised = 0;
    CountingComponent() {
        // The initialise notice arrives through a registered event handler rather than a virtual,
        // so it is wired here in the constructor.
        registerEventHandler(addEventHandler(
            new zEventHandlerT<CountingComponent, zEventWorldInitialise>(this, &CountingComponent::onInitialise)));
    }
    void onAddedToWorld(zWorld2Obj*) override { ++added; }
    void onRemovedFromWorld(zWorld2Obj*) override { ++removed; }
    void onInitialise(zEventWorldInitialise*) { ++initialised; }
};

TEST(WorldObj, ComponentsKnowTheirObjectLayerAndWorld) {
    zWorld2 world;
    auto* layer = new zWorld2Layer;
    world.addLayer(layer);
    auto* object = new zWorld2Obj;
    auto* component = new CountingComponent;
    // The extra reference keeps the component alive after removeComponent, so its counters can
    // still be read.
    component->addRef();
    EXPECT_EQ(component->getRequiredOwnerClass(), zWorld2Obj::getStaticClass());
    EXPECT_EQ(component->getWorldObj(), nullptr);
    object->addComponent(component);
    EXPECT_EQ(component->getWorldObj(), object);
    // The component is attached to an object that is in no layer yet, so it has no layer.
    EXPECT_EQ(component->getLayer(), nullptr);
    layer->addObject(object);
    // Initialising the layer sends the added and initialise notices, once each, to the component
    // already on the object.
    layer->initialise();
    EXPECT_EQ(component->getLayer(), layer);
    EXPECT_EQ(component->getWorld(), &world);
    EXPECT_EQ(component->added, 1);
    EXPECT_EQ(component->initialised, 1);

    // Added to an object of an initialised layer: attached and told alone.
    auto* late = new CountingComponent;
    // The late component gets its own added and initialise notices at once. The first component is
    // not initialised a second time.
    object->addComponent(late);
    EXPECT_EQ(late->added, 1);
    EXPECT_EQ(late->initialised, 1);
    EXPECT_EQ(component->initialised, 1);

    // Removal notifies the component and clears its world object.
    object->removeComponent(component);
    EXPECT_EQ(component->removed, 1);
    EXPECT_EQ(component->getWorldObj(), nullptr);
    component->releaseRef();
}

// A component that, told its object leaves the world, takes a later
// component off the object (as a building's spawner takes its door).
struct SiblingTakingComponent : CountingComponent {
    // The component to take off when the owner leaves. It is cleared after use, so a second
    // removal notice finds nothing to take.
    zComponent* sibling = nullptr;
    void onRemovedFromWorld(zWorld2Obj* owner) override {
        CountingComponent::onRemovedFromWorld(owner);
        if (sibling)
            owner->removeComponent(sibling);
        sibling = nullptr;
    }
};

// The object leaves its layer: the sibling, freed as it is taken off, is
// told once (by its removal) and never again by the layer's pass.
TEST(WorldObj, AComponentTakenOffByAnotherAsTheObjectLeavesIsToldOnce) {
    zWorld2 world;
    auto* layer = new zWorld2Layer;
    world.addLayer(layer);
    auto* object = new zWorld2Obj;
    auto* taker = new SiblingTakingComponent;
    taker->addRef();
    auto* sibling = new CountingComponent;
    // Both components hold an extra reference, so the sibling can be inspected after it is taken
    // off.
    sibling->addRef();
    object->addComponent(taker);
    object->addComponent(sibling);
    taker->sibling = sibling;
    layer->addObject(object);
    layer->initialise();
    // Removing the object tells the taker, which takes the sibling off; the layer's own pass must
    // then skip the sibling.
    layer->removeObject(object);
    EXPECT_EQ(taker->removed, 1);
    EXPECT_EQ(sibling->removed, 1);
    // Only the taker stays on the object.
    EXPECT_EQ(object->getComponents().size(), 1u);
    EXPECT_EQ(sibling->getWorldObj(), nullptr);
    // The object has left the layer, so the test frees it.
    delete object;
    taker->releaseRef();
    sibling->releaseRef();
}

// The world object is remembered per owner: every move asks again.
TEST(WorldObj, AComponentMovedBetweenContainersNamesItsCurrentOwner) {
    zWorld2Layer layer;
    zWorld2Obj first;
    auto* second = new zWorld2Obj;
    auto* component = new CountingComponent;
    component->addRef();
    first.addComponent(component);
    EXPECT_EQ(component->getWorldObj(), &first);
    // Adding the component to a second object moves it there, and getWorldObj follows the current
    // owner.
    second->addComponent(component);
    EXPECT_EQ(component->getWorldObj(), second);
    // A layer holds components but is no world object.
    layer.addComponent(component);
    EXPECT_EQ(component->getWorldObj(), nullptr);
    EXPECT_EQ(component->getLayer(), nullptr);
    second->addComponent(component);
    EXPECT_EQ(component->getWorldObj(), second);
    // The owner dies holding it: detached, it names no one.
    delete second;
    EXPECT_EQ(component->getOwner(), nullptr);
    EXPECT_EQ(component->getWorldObj(), nullptr);
    component->releaseRef();
}

TEST(WorldObj, InputObjectsJoinTheWorldsListWhileInALayer) {
    zWorld2 world;
    auto* layer = new zWorld2Layer;
    world.addLayer(layer);
    auto* input = new zWorld2InputObj;
    auto* carrier = new zWorld2Obj;
    // This plain object counts as an input object only because it carries a zInputComponent.
    carrier->addComponent(new zInputComponent);
    layer->addObject(input);
    layer->addObject(carrier);
    // The world lists input objects in the order they joined the layer.
    EXPECT_EQ(world.getInputObjects(), (std::vector<zWorld2Obj*>{input, carrier}));
    layer->removeObject(input);
    EXPECT_EQ(world.getInputObjects(), (std::vector<zWorld2Obj*>{carrier}));
    delete input;
    input = nullptr;
    // Clearing the layer also drops the carrier from the world's input list.
    layer->clear();
    EXPECT_TRUE(world.getInputObjects().empty());
}

TEST(WorldObj, SoundWithoutTheAudioLayerDoesNothing) {
    // The installed link is saved here and restored at the end, so later tests keep it.
    zWorld2SoundLink* installed = getWorld2SoundLink();
    setWorld2SoundLink(nullptr);
    zWorld2Layer layer;
    auto* object = new zWorld2Obj;
    layer.addObject(object);
    // With no link installed, both sound calls return null and add no component to the object.
    EXPECT_EQ(object->playSound(nullptr, 0, 1.0f, 1.0f, true), nullptr);
    EXPECT_EQ(object->spawnSoundObject(nullptr, 0, 1.0f, 1.0f, true), nullptr);
    EXPECT_TRUE(object->getComponents().empty());
    setWorld2SoundLink(installed);
}

} // namespace

namespace {

// Notes its own destruction.
class MortalComponent : public zComponent2 {
public:
    // deaths points to a counter that outlives the component; each destruction adds one.
    explicit MortalComponent(int* deaths) : m_deaths(deaths) {}
    ~MortalComponent() override { ++*m_deaths; }

private:
    int* m_deaths;
};

TEST(WorldObj, RemoveAllComponentsReleasesEveryComponent) {
    int deaths = 0;
    zWorld2Obj object;
    object.addComponent(new MortalComponent(&deaths));
    object.addComponent(new MortalComponent(&deaths));
    object.addComponent(new MortalComponent(&deaths));
    // Each of the three components is destroyed here, as the death count shows, not later when the
    // object goes out of scope.
    object.removeAllComponents();
    EXPECT_TRUE(object.getComponents().empty());
    EXPECT_EQ(deaths, 3);
}

} // namespace
