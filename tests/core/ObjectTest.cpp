/*
 * Tests zObject lifetime. An intrusive reference count destroys the object when releaseRef takes
 * it to zero. Each zWeakRef threads itself into a list on its target, newest first, and is nulled
 * when the target dies. Cloning, copy construction and assignment carry only the name, never
 * counts or links. Objects go on the heap where a test checks destruction, and on the stack where
 * it only inspects links.
 */
#include "core/zObject.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions so tests can see when an object dies.
struct Tracked : zObject {
    explicit Tracked(int* deaths) : deaths(deaths) {}
    ~Tracked() override { ++*deaths; }
    int* deaths;
};

TEST(ObjectTest, ReleaseOfLastCountDestroys) {
    int deaths = 0;
    // A new object starts at zero; two addRefs and two releaseRefs go 0→1→2→1→0, and only the step
    // to zero destroys it, so the test never deletes t itself.
    Tracked* t = new Tracked(&deaths);
    EXPECT_EQ(t->getRefCount(), 0);
    t->addRef();
    t->addRef();
    t->releaseRef();
    EXPECT_EQ(deaths, 0);
    t->releaseRef();
    EXPECT_EQ(deaths, 1);
}

TEST(ObjectTest, WeakRefsListNewestFirstAndClearOnDeath) {
    zObject* obj = new zObject();
    // Each weak reference links in at the head, so building a, b, c in that order gives the chain
    // c→b→a→null.
    zWeakRef a(obj), b(obj), c(obj);
    EXPECT_EQ(obj->getWeakRefCount(), 3);
    const zWeakRef* r = obj->getWeakRefHead();
    EXPECT_EQ(r, &c);
    EXPECT_EQ(r->getNext(), &b);
    EXPECT_EQ(r->getNext()->getNext(), &a);
    EXPECT_EQ(r->getNext()->getNext()->getNext(), nullptr);
    // Destroying the target walks its chain and nulls every link, so a, b and c stay valid objects
    // that now report null.
    delete obj;
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(b.get(), nullptr);
    EXPECT_EQ(c.get(), nullptr);
}

TEST(ObjectTest, WeakRefReassignAndUnlinkFromMiddle) {
    zObject x, y;
    zWeakRef a(&x);
    {
        zWeakRef b(&x), c(&x);
        // Reassigning the current target leaves the list unchanged, so after b leaves, the order
        // from the head is still c then a.
        a.assign(&x); // same target: keeps its place
        EXPECT_EQ(x.getWeakRefCount(), 3);
        // Moving b unlinks it from the middle of x's list and pushes it onto y's.
        b.assign(&y);
        EXPECT_EQ(x.getWeakRefCount(), 2);
        EXPECT_EQ(y.getWeakRefCount(), 1);
        EXPECT_EQ(x.getWeakRefHead(), &c);
        EXPECT_EQ(x.getWeakRefHead()->getNext(), &a);
    } // b and c die before their targets
    // The destructors of b and c unlinked them from y and x, leaving only a.
    EXPECT_EQ(x.getWeakRefCount(), 1);
    EXPECT_EQ(y.getWeakRefCount(), 0);
    EXPECT_EQ(x.getWeakRefHead(), &a);
}

TEST(ObjectTest, TypedWeakRefAndCopies) {
    zObject* obj = new zObject();
    zWeakRefT<zObject> typed(obj);
    // Copying a typed reference into an untyped one registers a second, independent link on the
    // target.
    zWeakRef copy(typed);
    EXPECT_EQ(typed.get(), obj);
    EXPECT_EQ(copy.get(), obj);
    EXPECT_EQ(obj->getWeakRefCount(), 2);
    delete obj;
    // The typed reference converts to false once its target is gone.
    EXPECT_FALSE(typed);
    EXPECT_EQ(copy.get(), nullptr);
}

TEST(ObjectTest, CloneAndCopyKeepNameOnly) {
    zObject source;
    source.setName("tank");
    source.addRef();
    zWeakRef w(&source);
    // The clone has its own zero counts, even though source holds one reference and one weak link.
    zObject* clone = source.clone();
    EXPECT_EQ(clone->getName(), zString("tank"));
    EXPECT_EQ(clone->getRefCount(), 0);
    EXPECT_EQ(clone->getWeakRefCount(), 0);
    EXPECT_EQ(clone->getClass(), zObject::getStaticClass());
    zObject copy(source);
    EXPECT_EQ(copy.getName(), zString("tank"));
    EXPECT_EQ(copy.getRefCount(), 0);
    EXPECT_EQ(copy.getWeakRefCount(), 0);
    zObject assigned;
    zWeakRef w2(&assigned);
    // Assignment copies the name but keeps the target's own weak link w2, so its count stays 1 and
    // is not taken from source.
    assigned = source;
    EXPECT_EQ(assigned.getWeakRefCount(), 1); // assignment keeps its own references
    // The clone was never addRef'd, so it is deleted directly instead of through releaseRef.
    delete clone;
}

} // namespace
