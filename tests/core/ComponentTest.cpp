/*
 * Tests zComponentContainer with NamedComponent, a component that logs its update handler and its
 * destructor into a shared Log. A container keeps its components in descending priority, stable
 * among equal priorities, but delivers events in handler registration order. Adding a component
 * takes one reference and links its handlers into the container's dispatcher. Removal, a move to
 * another container, or destruction of the container unlinks them and releases that reference. A
 * component whose count reaches zero is deleted at once, which is what the "~name" log entries
 * show.
 */
#include "core/zComponent.h"
#include "core/zComponentContainer.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace comptest {

using Log = std::vector<std::string>;

// A component with one update handler made by the constructor idiom; it logs
// its name when it hears an update and when it dies.
class NamedComponent : public zComponent {
    // The class is defined below but never registered, so name lookups cannot find it.
    Z_DECLARE_CLASS(NamedComponent)
public:
    // The update handler is created here, before any owner exists, and is kept in handler so tests
    // can read its priority and dispatcher.
    NamedComponent(const char* name, int priority, Log* log) : name(name), log(log) {
        setPriority(priority);
        handler = registerEventHandler(
            addEventHandler(new zEventHandlerT<NamedComponent, zEventUpdate>(this, &NamedComponent::onUpdate)));
    }
    // The destructor's log entry is how the tests see when the last reference went.
    ~NamedComponent() override { log->push_back("~" + name); }
    void onUpdate(zEventUpdate*) { log->push_back(name); }
    void onEvent(zEvent*) { log->push_back(name + ":event"); }

    std::string name;
    Log* log;
    zEventHandler* handler;
};

// This class inherits the constructor, so it logs exactly like NamedComponent while being a
// distinct class that findComponent can tell apart.
class SpecialComponent : public NamedComponent {
    Z_DECLARE_CLASS(SpecialComponent)
public:
    using NamedComponent::NamedComponent;
};

class Container : public zComponentContainer {};

} // namespace comptest

using namespace comptest;

// SpecialComponent's base is NamedComponent, so a search by NamedComponent also matches
// SpecialComponent instances.
Z_DEFINE_CLASS(NamedComponent, zComponent)
Z_DEFINE_CLASS(SpecialComponent, NamedComponent)

namespace {

// The cast holds only because every container in these tests holds NamedComponent objects or
// subclasses of it.
std::vector<std::string> namesOf(const zComponentContainer& container) {
    std::vector<std::string> names;
    for (zComponent* c : container.getComponents())
        names.push_back(static_cast<NamedComponent*>(c)->name);
    return names;
}

// The update event lives on the stack and is only sent through the target's own sendEvent.
void sendUpdate(zEventHandlerObject& target) {
    zEventUpdate update;
    target.sendEvent(&update);
}

TEST(ComponentTest, PriorityOrderIsHighestFirstAndStable) {
    Log log;
    Container container;
    container.addComponent(new NamedComponent("first0", 0, &log));
    container.addComponent(new NamedComponent("p100", 100, &log));
    container.addComponent(new NamedComponent("second0", 0, &log));
    container.addComponent(new NamedComponent("p200", 200, &log));
    // The list runs 200, 100, then the two priority-0 components in the order they were added.
    EXPECT_EQ(namesOf(container), (Log{"p200", "p100", "first0", "second0"}));
    // Delivery follows registration order, not priority.
    sendUpdate(container);
    // The updates arrive in the order the components were added, not in priority order.
    EXPECT_EQ(log, (Log{"first0", "p100", "second0", "p200"}));
}

TEST(ComponentTest, HandlersFollowAttachment) {
    Log log;
    Container container;
    NamedComponent* component = new NamedComponent("c", 5, &log);
    // The extra count keeps the component alive after removal, so the test can still inspect it.
    component->addRef(); // a second holder, so removal does not destroy it
    EXPECT_EQ(component->handler->getPriority(), 5);
    // A NamedComponent must be owned by a zComponentContainer.
    EXPECT_EQ(component->getRequiredOwnerClass(), zComponentContainer::getStaticClass());

    sendUpdate(container);
    EXPECT_TRUE(log.empty()) << "a detached component hears nothing";

    container.addComponent(component);
    EXPECT_EQ(component->getOwner(), &container);
    // The container's reference plus the extra one make a count of 2.
    EXPECT_EQ(component->getRefCount(), 2);
    sendUpdate(container);
    EXPECT_EQ(log, (Log{"c"}));

    // Registered while attached: straight into the owner's dispatcher.
    component->registerEventHandler(
        component->addEventHandler(new zEventHandlerT<NamedComponent, zEvent>(component, &NamedComponent::onEvent)));
    zEvent event;
    container.sendEvent(&event);
    EXPECT_EQ(log, (Log{"c", "c:event"}));

    container.removeComponent(component);
    EXPECT_EQ(component->getOwner(), nullptr);
    // Removal drops the container's reference and unlinks the handler from the dispatcher. The
    // handler still stays in the component's own table under zEventUpdate.
    EXPECT_EQ(component->getRefCount(), 1);
    EXPECT_EQ(component->handler->getDispatcher(), nullptr);
    EXPECT_EQ(component->getHandlerTable().at(zEventUpdate::getStaticClass()).front(), component->handler);
    log.clear();
    sendUpdate(container);
    container.sendEvent(&event);
    EXPECT_TRUE(log.empty());

    // This releases the last count, so the component is deleted and logs "~c".
    component->releaseRef();
    EXPECT_EQ(log, (Log{"~c"}));
}

// Covers removal of a component whose only reference is the container's, and removal of one the
// container does not hold.
TEST(ComponentTest, RemovalReleasesTheLastCount) {
    Log log;
    Container container;
    NamedComponent* component = new NamedComponent("c", 0, &log);
    container.addComponent(component);
    container.removeComponent(component);
    EXPECT_EQ(log, (Log{"~c"}));
    EXPECT_TRUE(container.getComponents().empty());

    // Removing a component that is not attached here changes nothing.
    NamedComponent stranger("s", 0, &log);
    container.removeComponent(&stranger);
    // The stranger was never added, so its count stays 0. It is a stack object, so nothing deletes
    // it.
    EXPECT_EQ(stranger.getRefCount(), 0);
}

TEST(ComponentTest, RemoveFromOwner) {
    Log log;
    Container container;
    NamedComponent* attached = new NamedComponent("attached", 0, &log);
    container.addComponent(attached);
    attached->removeFromOwner();
    NamedComponent* detached = new NamedComponent("detached", 0, &log);
    // With no owner to remove it from, removeFromOwner deletes the component at once.
    detached->removeFromOwner();
    EXPECT_EQ(log, (Log{"~attached", "~detached"}));
    EXPECT_TRUE(container.getComponents().empty());
}

TEST(ComponentTest, AddingToAnotherContainerMovesTheComponent) {
    Log log;
    Container* first = new Container();
    Container* second = new Container();
    NamedComponent* component = new NamedComponent("c", 0, &log);
    first->addComponent(component);
    second->addComponent(component);

    EXPECT_TRUE(first->getComponents().empty());
    EXPECT_EQ(second->getComponents(), (std::vector<zComponent*>{component}));
    EXPECT_EQ(component->getOwner(), second);
    // The first container gives its reference up in the move, so the count stays 1.
    EXPECT_EQ(component->getRefCount(), 1) << "only the new container counts it";
    EXPECT_EQ(component->handler->getDispatcher(), &second->getDispatcher());
    sendUpdate(*first);
    EXPECT_TRUE(log.empty()) << "the old container no longer dispatches to it";
    sendUpdate(*second);
    EXPECT_EQ(log, (Log{"c"}));

    delete first;
    // Deleting the old container leaves the moved component alone. Deleting the new one destroys
    // it.
    EXPECT_EQ(log, (Log{"c"}));
    delete second;
    EXPECT_EQ(log, (Log{"c", "~c"}));
}

TEST(ComponentTest, RemovalAfterAMoveLeavesTheOldContainerClean) {
    Log log;
    Container* first = new Container();
    Container second;
    NamedComponent* component = new NamedComponent("c", 0, &log);
    // The weak reference lets the test look at the component after it may have been destroyed,
    // without holding a count.
    zWeakRefT<NamedComponent> watch(component);
    first->addComponent(component);
    second.addComponent(component);
    second.removeComponent(component);
    EXPECT_EQ(log, (Log{"~c"})) << "the second container held the last count";
    // The component is touched only if the weak reference still yields it.
    if (NamedComponent* survivor = watch.get())
        survivor->removeFromOwner();
    sendUpdate(*first);
    // After the move and removal, the first container holds nothing and deleting it logs nothing
    // more.
    EXPECT_TRUE(first->getComponents().empty());
    delete first;
    EXPECT_EQ(log, (Log{"~c"}));
}

TEST(ComponentTest, FindByClass) {
    Log log;
    Container container;
    container.addComponent(new NamedComponent("plain", 0, &log));
    container.addComponent(new SpecialComponent("special", 10, &log));
    container.addComponent(new SpecialComponent("special2", 0, &log));

    // The components are ordered special (10), plain, special2, and a SpecialComponent is a
    // NamedComponent. So the first NamedComponent match is "special", the priority-10 component.
    EXPECT_EQ(container.findComponent(NamedComponent::getStaticClass()), container.getComponents()[0]);
    zComponent* special = container.findComponent(SpecialComponent::getStaticClass());
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(static_cast<NamedComponent*>(special)->name, "special");
    // No component matches zObject, which is consistent with isA answering false for the root.
    EXPECT_EQ(container.findComponent(zObject::getStaticClass()), nullptr);
    EXPECT_EQ(container.findComponent(zEventUpdate::getStaticClass()), nullptr);

    // The vector starts with a null entry to show that findComponents only appends.
    std::vector<zComponent*> found{nullptr};
    container.findComponents(SpecialComponent::getStaticClass(), found);
    ASSERT_EQ(found.size(), 3u) << "appends without clearing";
    EXPECT_EQ(found[0], nullptr);
    EXPECT_EQ(static_cast<NamedComponent*>(found[1])->name, "special");
    EXPECT_EQ(static_cast<NamedComponent*>(found[2])->name, "special2");

    zClass::registerAll();
    // After registerAll, "zComponent" resolves and matches the first component. NamedComponent is
    // never registered, so its name matches nothing.
    EXPECT_EQ(container.findComponentByClassName("zComponent"), container.getComponents()[0]);
    EXPECT_EQ(container.findComponentByClassName("NamedComponent"), nullptr); // not registered
    EXPECT_EQ(container.findComponentByClassName("NoSuchClass"), nullptr);
}

// Covers destroying a container: components whose count reaches zero die in priority order, and a
// component holding another reference survives, detached.
TEST(ComponentTest, DestroyingAContainerReleasesEachComponentOnce) {
    Log log;
    Container* container = new Container();
    container->addComponent(new NamedComponent("low", -5, &log));
    container->addComponent(new NamedComponent("high", 50, &log));
    NamedComponent* kept = new NamedComponent("kept", 10, &log);
    container->addComponent(kept);
    kept->addRef();
    delete container;
    // Components die in priority order, high (50) then low (-5), and kept survives because of its
    // extra reference.
    EXPECT_EQ(log, (Log{"~high", "~low"}));
    // The survivor is detached, with its handlers unlinked.
    EXPECT_EQ(kept->getOwner(), nullptr);
    EXPECT_EQ(kept->handler->getDispatcher(), nullptr);
    // After the container goes, only the extra count remains.
    EXPECT_EQ(kept->getRefCount(), 1);
    kept->removeFromOwner(); // detached: deleted at once
    EXPECT_EQ(log, (Log{"~high", "~low", "~kept"}));
}

} // namespace
