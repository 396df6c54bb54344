/*
 * Checks the run-time class records of the core event, handler-object and component types after a
 * one-time registration. A table lists, for each class name, the expected base record name,
 * abstract flag and script parent. One test walks that table through findClass and scriptParentOf.
 * Another checks that findClass returns the same record as each class's getStaticClass, and that
 * handler and dispatcher records exist without being findable by name. The last test checks isA
 * along the record chain.
 */
#include "core/zComponent2.h"
#include "core/zComponentContainer.h"
#include "core/zEventDispatcher.h"
#include "core/zEventHandler.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zInputComponent.h"
#include "support/ScriptBindingSupport.h"

#include <gtest/gtest.h>

namespace {

// One row per registered class: recordBase is compared with the name of getBase, and scriptParent
// with what scriptParentOf returns.
struct Expected {
    const char* name;
    const char* recordBase;
    bool abstract;
    const char* scriptParent; // null when not bound for scripts
};

// The registered classes of events, handler objects and components.
const Expected kCoreClasses[] = {
    {"zEvent", "zObject", false, "zObject"},
    {"zEventHandlerObject", "zObject", false, "zObject"},
    {"zComponent", "zObject", false, "zObject"},
    {"zComponentContainer", "zObject", true, "zObject"},
    {"zComponent2", "zComponent", true, "zComponent"},
    {"zInputComponent", "zComponent2", false, nullptr},
    {"zEventUpdate", "zEvent", false, nullptr},
    {"zEventInputUpdate", "zEventUpdate", false, nullptr},
    {"zEventWorldInitialise", "zEvent", false, nullptr},
    {"zEventAddedToLayer", "zEvent", false, nullptr},
    {"zEventRemovedFromLayer", "zEvent", false, nullptr},
    {"zEventObjectDeleted", "zEvent", false, nullptr},
    {"zEventChildAdded", "zEvent", false, nullptr},
    {"zEventChildRemoved", "zEvent", false, nullptr},
    {"zEventAddObjectToLayer", "zEvent", false, nullptr},
    {"zEventRemoveObjectFromLayer", "zEvent", false, nullptr},
    {"zEventSyncTransformFromPhysics", "zEvent", false, nullptr},
    {"zEventTransformChanged", "zEvent", false, nullptr},
    {"zEventTransformChanged3D", "zEvent", false, nullptr},
    {"zEventRenderableAdded", "zEvent", false, nullptr},
    {"zEventRenderableRemoved", "zEvent", false, nullptr},
    {"zEventRenderablesChanged", "zEvent", false, nullptr},
    {"zEventObjectComponentsChanged", "zEvent", false, nullptr},
};

class CoreClassesTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so every findClass lookup in the tests sees the
    // registered records.
    static void SetUpTestSuite() { zClass::registerAll(); }
};

TEST_F(CoreClassesTest, RegisteredWithTheirBasesAndBindings) {
    for (const Expected& e : kCoreClasses) {
        // Labels any failure inside the loop with the row's class name, since all rows share one
        // test.
        SCOPED_TRACE(e.name);
        zClass* record = zClass::findClass(e.name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getName(), zString(e.name));
        // Asserted rather than expected, so a missing base stops this row before getName would be
        // called through a null pointer.
        ASSERT_NE(record->getBase(), nullptr);
        EXPECT_EQ(record->getBase()->getName(), zString(e.recordBase));
        EXPECT_EQ(record->isAbstract(), e.abstract);
        EXPECT_TRUE(record->isInitialised());
        std::optional<std::string> parent = scriptParentOf(e.name);
        // A null scriptParent in the table means scriptParentOf must return nullopt for that
        // class.
        if (e.scriptParent)
            EXPECT_EQ(parent, std::optional<std::string>(e.scriptParent));
        else
            EXPECT_EQ(parent, std::nullopt);
    }
}

TEST_F(CoreClassesTest, RecordsMatchTheClasses) {
    // Compared by pointer: findClass must return the very record getStaticClass gives, not just
    // one with the same name.
    EXPECT_EQ(zClass::findClass("zEvent"), zEvent::getStaticClass());
    EXPECT_EQ(zClass::findClass("zComponent2"), zComponent2::getStaticClass());
    EXPECT_EQ(zClass::findClass("zInputComponent"), zInputComponent::getStaticClass());
    EXPECT_EQ(zClass::findClass("zEventRenderablesChanged"), zEventRenderablesChanged::getStaticClass());
    // Handlers and dispatchers have records but are not registered.
    EXPECT_EQ(zEventHandler::getStaticClass()->getName(), zString("zEventHandler"));
    // The dispatcher's record still links to zObject as its base, even though findClass cannot
    // reach it.
    EXPECT_EQ(zEventDispatcher::getStaticClass()->getBase(), zObject::getStaticClass());
    EXPECT_EQ(zClass::findClass("zEventHandler"), nullptr);
    EXPECT_EQ(zClass::findClass("zEventDispatcher"), nullptr);
}

TEST_F(CoreClassesTest, ContainerRecordIsNotAnEventHandlerObject) {
    zClass* container = zComponentContainer::getStaticClass();
    // The table gives the container's record zObject as its base, not zEventHandlerObject, so isA
    // is false.
    EXPECT_FALSE(container->isA(zEventHandlerObject::getStaticClass()));
    EXPECT_TRUE(zEventInputUpdate::getStaticClass()->isA(zEvent::getStaticClass()));
    EXPECT_FALSE(zEventInputUpdate::getStaticClass()->isA(zObject::getStaticClass()));
    // isA follows more than one step here: zInputComponent's base is zComponent2, whose base is
    // zComponent.
    EXPECT_TRUE(zInputComponent::getStaticClass()->isA(zComponent::getStaticClass()));
}

} // namespace
