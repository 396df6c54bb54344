/*
 * Tests the zClass registry built by Z_DECLARE_CLASS, Z_DEFINE_CLASS and Z_REGISTER_CLASS. Every
 * record exists and is initialised, but only registered records can be found by name or created
 * through zClass::createByName, and creation also needs a constructor installed by a hook.
 * zClass::registerAll runs once for the suite. It runs base hooks before derived ones regardless
 * of declaration order, and a later call runs no hook again. These tests share the registry and
 * the global hook counters, so SecondRegistrationRunCallsNoHook depends on SetUpTestSuite having
 * been the only earlier registerAll call.
 */
#include "core/zObject.h"
#include "support/ScriptBindingSupport.h"

#include <gtest/gtest.h>

namespace classtest {

// These count how many times each hook ran. childHook sets g_orderCheck to 1 and grandchildHook
// checks it, which shows the base hook ran first.
int g_baseHookRuns = 0;
int g_derivedHookRuns = 0;
int g_orderCheck = 0;

// A base with a record but no registrar, a registered concrete child with a
// factory, and an abstract registered grandchild.
class TestUnregisteredBase : public zObject {
    Z_DECLARE_CLASS(TestUnregisteredBase)
};
class TestRegisteredChild : public TestUnregisteredBase {
    Z_DECLARE_CLASS(TestRegisteredChild)
};
class TestAbstractGrandchild : public TestRegisteredChild {
    Z_DECLARE_CLASS(TestAbstractGrandchild)
};
class TestOtherObject : public zObject {
    Z_DECLARE_CLASS(TestOtherObject)
};

} // namespace classtest

using namespace classtest;

// Only TestAbstractGrandchild is defined abstract. TestUnregisteredBase gets a record here but is
// never registered below.
Z_DEFINE_CLASS(TestUnregisteredBase, zObject)
Z_DEFINE_CLASS(TestRegisteredChild, TestUnregisteredBase)
Z_DEFINE_ABSTRACT_CLASS(TestAbstractGrandchild, TestRegisteredChild)
Z_DEFINE_CLASS(TestOtherObject, zObject)

namespace {

// Installing a constructor here is what lets createByName build TestRegisteredChild.
void childHook(zClass* record) {
    ++g_baseHookRuns;
    g_orderCheck = 1;
    record->setConstructor(new zConstructor<TestRegisteredChild>());
}
void grandchildHook(zClass*) {
    ++g_derivedHookRuns;
    EXPECT_EQ(g_orderCheck, 1) << "base hooks run before derived hooks";
}

} // namespace

// Declared child-last so the derived registrar runs first in the list.
Z_REGISTER_CLASS(TestAbstractGrandchild, grandchildHook);
// Registering the child with a hook is what makes it findable by name.
Z_REGISTER_CLASS(TestRegisteredChild, childHook);
// With no hook, TestOtherObject never gets a constructor, so createByName returns null for it.
Z_REGISTER_CLASS(TestOtherObject, nullptr);

namespace {

class ClassTest : public ::testing::Test {
protected:
    // Registration runs once, before any test in the suite.
    static void SetUpTestSuite() { zClass::registerAll(); }
};

TEST_F(ClassTest, FindIsExact) {
    EXPECT_EQ(zClass::findClass("zObject"), zObject::getStaticClass());
    // Lookup matches case exactly, so "zobject" finds nothing.
    EXPECT_EQ(zClass::findClass("zobject"), nullptr);
    EXPECT_EQ(zClass::findClass("TestUnregisteredBase"), nullptr);
    EXPECT_EQ(zClass::findClass(""), nullptr);
}

TEST_F(ClassTest, RecordsDescribeTheirClass) {
    zClass* child = TestRegisteredChild::getStaticClass();
    EXPECT_EQ(child->getName(), zString("TestRegisteredChild"));
    EXPECT_EQ(child->getBase(), TestUnregisteredBase::getStaticClass());
    EXPECT_EQ(child->getInstanceSize(), (int32_t)sizeof(TestRegisteredChild));
    EXPECT_FALSE(child->isAbstract());
    EXPECT_TRUE(TestAbstractGrandchild::getStaticClass()->isAbstract());
    zClass* root = zObject::getStaticClass();
    EXPECT_EQ(root->getBase(), nullptr);
    // zObject's record has no base and counts as abstract.
    EXPECT_TRUE(root->isAbstract());
    EXPECT_EQ(child, TestRegisteredChild::getStaticClass());
}

TEST_F(ClassTest, UnregisteredBaseIsInitialisedButNotFindable) {
    EXPECT_TRUE(TestUnregisteredBase::getStaticClass()->isInitialised());
    EXPECT_TRUE(TestRegisteredChild::getStaticClass()->isInitialised());
    EXPECT_EQ(zClass::findClass("TestUnregisteredBase"), nullptr);
}

TEST_F(ClassTest, CreateByName) {
    zObject* created = zClass::createByName("TestRegisteredChild");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->getClass(), TestRegisteredChild::getStaticClass());
    delete created;
    EXPECT_EQ(zClass::createByName("TestAbstractGrandchild"), nullptr);
    EXPECT_EQ(zClass::createByName("TestOtherObject"), nullptr); // no factory
    EXPECT_EQ(zClass::createByName("NoSuchClass"), nullptr);
}

TEST_F(ClassTest, IsAStopsAtTheRoot) {
    zClass* root = zObject::getStaticClass();
    zClass* grand = TestAbstractGrandchild::getStaticClass();
    EXPECT_TRUE(grand->isA(grand));
    EXPECT_TRUE(grand->isA(TestRegisteredChild::getStaticClass()));
    EXPECT_TRUE(grand->isA(TestUnregisteredBase::getStaticClass()));
    // The chain reaches the unregistered base, but isA still answers false for zObject. Only
    // zObject itself is a zObject.
    EXPECT_FALSE(grand->isA(root));
    EXPECT_FALSE(grand->isA(TestOtherObject::getStaticClass()));
    EXPECT_TRUE(root->isA(root));

    TestRegisteredChild child;
    zObject plain;
    // By the same rule, an instance of the child is not a kind of zObject, while a plain zObject
    // is.
    EXPECT_FALSE(child.isKindOf(root));
    EXPECT_TRUE(plain.isKindOf(root));
    EXPECT_TRUE(child.isKindOfClassName("TestRegisteredChild"));
    // isKindOfClassName goes through name lookup, so the unregistered base's name matches nothing.
    EXPECT_FALSE(child.isKindOfClassName("TestUnregisteredBase")); // not registered
    EXPECT_FALSE(child.isKindOfClassName("NoSuchClass"));
}

TEST_F(ClassTest, SecondRegistrationRunCallsNoHook) {
    int base = g_baseHookRuns, derived = g_derivedHookRuns;
    // Each hook has run exactly once, from SetUpTestSuite.
    EXPECT_EQ(base, 1);
    EXPECT_EQ(derived, 1);
    // A hook that ran again would replace the class's static table.
    const void* rootTable = scriptStaticTableOf("zObject");
    ASSERT_NE(rootTable, nullptr);
    zClass::registerAll();
    EXPECT_EQ(g_baseHookRuns, 1);
    EXPECT_EQ(g_derivedHookRuns, 1);
    // The script table pointer is the same one as before the second registerAll.
    EXPECT_EQ(scriptStaticTableOf("zObject"), rootTable);
    EXPECT_NE(zClass::findClass("TestRegisteredChild"), nullptr);
}

TEST_F(ClassTest, RootClassIsBoundForScripts) {
    // The root is bound for scripts with an empty parent name.
    EXPECT_EQ(scriptParentOf("zObject"), std::optional<std::string>(""));
}

TEST_F(ClassTest, CollectDerivedInNameOrder) {
    std::vector<zClass*> derived;
    // The result includes the class itself and is sorted by name, so TestAbstractGrandchild comes
    // before TestRegisteredChild.
    zClass::collectDerived(TestRegisteredChild::getStaticClass(), derived);
    ASSERT_EQ(derived.size(), 2u);
    EXPECT_EQ(derived[0], TestAbstractGrandchild::getStaticClass());
    EXPECT_EQ(derived[1], TestRegisteredChild::getStaticClass());

    std::vector<zClass*> abstract;
    // A null base takes every registered class. The loop checks that the names rise strictly, and
    // the count is checked against the abstract entries in the class map.
    zClass::collectDerivedWithFlags(nullptr, zClass::FLAG_ABSTRACT, abstract);
    for (size_t i = 0; i < abstract.size(); ++i) {
        EXPECT_TRUE(abstract[i]->isAbstract());
        if (i > 0) {
            EXPECT_LT(abstract[i - 1]->getName(), abstract[i]->getName());
        }
    }
    size_t expected = 0;
    for (auto& entry : zClass::getClassMap())
        expected += entry.second->isAbstract() ? 1 : 0;
    EXPECT_EQ(abstract.size(), expected);
    EXPECT_NE(std::find(abstract.begin(), abstract.end(), zObject::getStaticClass()), abstract.end());

    std::vector<zClass*> none;
    // TestOtherObject is not abstract, and none of its registered descendants are, so nothing is
    // collected.
    zClass::collectDerivedWithFlags(TestOtherObject::getStaticClass(), zClass::FLAG_ABSTRACT, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(ClassTest, LaterRecordOfSameNameWins) {
    // Registering a second record under an existing name replaces the map entry. Registering the
    // real record again restores it, so later tests still find the real class.
    zClass impostor(zString("TestOtherObject"), 0, 0, zObject::getStaticClass());
    zClass::registerOne(&impostor);
    EXPECT_EQ(zClass::findClass("TestOtherObject"), &impostor);
    zClass::registerOne(TestOtherObject::getStaticClass());
    EXPECT_EQ(zClass::findClass("TestOtherObject"), TestOtherObject::getStaticClass());
}

} // namespace
