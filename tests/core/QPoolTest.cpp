/*
 * Tests zQPool, a pool with kSize fixed slots. alloc constructs an element in a free slot from its
 * arguments, or returns null when every slot is taken. free destroys the element and makes its
 * slot available again, and the pool's destructor destroys any element still held. Counted tracks
 * live instances, so each test sees construction and destruction. A bad return is reported on
 * stderr and otherwise ignored: from an empty pool, from outside, from inside an element, or a
 * second time.
 */
#include "core/zQPool.h"

#include "support/CapturedStderr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

using testsupport::capturedStderr;
using testsupport::occurrences;

// Counts its constructions and destructions.
struct Counted {
    // This counter is shared by every test, and each test leaves it at 0 again.
    static int alive;
    explicit Counted(int v = 7) : value(v) { ++alive; }
    ~Counted() { --alive; }
    int value;
    // The padding makes an element large enough that an address 8 bytes in still lies inside it
    // (see inside below).
    double padding[3] = {};
};
int Counted::alive = 0;

constexpr uint32_t kSize = 4;
using Pool = zQPool<Counted, kSize>;

TEST(QPool, HandsOutEachElementOnceAndNoneWhenFull) {
    Pool pool;
    std::set<Counted*> taken;
    for (uint32_t i = 0; i < kSize; ++i) {
        Counted* element = pool.alloc(int(i));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->value, int(i));
        // Each slot handed out is aligned for Counted.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(element) % alignof(Counted), 0u);
        taken.insert(element);
    }
    EXPECT_EQ(taken.size(), kSize);
    EXPECT_EQ(pool.getUsedCount(), kSize);
    EXPECT_EQ(pool.alloc(), nullptr);
    EXPECT_EQ(Counted::alive, int(kSize));

    // A returned element is destroyed, then handed out again, constructed.
    Counted* returned = *taken.begin();
    pool.free(returned);
    EXPECT_EQ(Counted::alive, int(kSize) - 1);
    // With exactly one slot free, alloc must return it, constructed afresh with 42.
    Counted* again = pool.alloc(42);
    EXPECT_EQ(again, returned);
    EXPECT_EQ(again->value, 42);
    for (Counted* element : taken)
        pool.free(element);
    EXPECT_EQ(pool.getUsedCount(), 0u);
    EXPECT_EQ(Counted::alive, 0);
}

TEST(QPool, ElementsStillInUseAreDestroyedWithThePool) {
    {
        Pool pool;
        // The first and third elements stay held, so 2 are alive when the pool's destructor runs.
        pool.alloc();
        pool.free(pool.alloc());
        pool.alloc();
        EXPECT_EQ(Counted::alive, 2);
    }
    EXPECT_EQ(Counted::alive, 0);
}

// Holds in every build: the checks do not depend on assertions being compiled in.
TEST(QPool, ReturnsOfElementsItDidNotHandOutAreReportedAndIgnored) {
    Pool pool;
    Pool other;
    Counted outside;
    Counted* foreign = other.alloc();

    // Empty, and not from this pool either.
    std::string report = capturedStderr([&] { pool.free(foreign); });
    // A free into an empty pool yields two reports: one for the empty-pool check (currentIndex>0)
    // and one for the foreign element. The used count stays 0.
    EXPECT_EQ(occurrences(report, "[ASSERTION FAILED.]"), 2) << report;
    EXPECT_EQ(occurrences(report, "currentIndex>0"), 1) << report;
    EXPECT_EQ(pool.getUsedCount(), 0u);

    Counted* held = pool.alloc();
    // This address is 8 bytes into held: inside a slot, but not at its start.
    Counted* inside = reinterpret_cast<Counted*>(reinterpret_cast<unsigned char*>(held) + 8);
    const struct {
        const char* what;
        Counted* element;
    } cases[] = {
        {"an object outside any pool", &outside},
        {"from another pool", foreign},
        {"inside an element", inside},
    };
    for (const auto& c : cases) {
        report = capturedStderr([&] { pool.free(c.element); });
        EXPECT_EQ(occurrences(report, "[ASSERTION FAILED.]"), 1) << c.what << report;
        EXPECT_EQ(occurrences(report, "Element not from this pool."), 1) << c.what << report;
        // Counted::alive is 3: outside, foreign and held. No rejected free destroyed anything.
        EXPECT_EQ(Counted::alive, 3) << c.what;
        EXPECT_EQ(pool.getUsedCount(), 1u) << c.what;
    }
    pool.free(held);
    other.free(foreign);
}

TEST(QPool, AnElementReturnedTwiceIsDestroyedOnce) {
    Pool pool;
    Counted* first = pool.alloc();
    Counted* second = pool.alloc();
    pool.free(first);
    const std::string report = capturedStderr([&] { pool.free(first); });
    // The second free of first is reported as a duplicate and does not destroy again, so only
    // second remains alive.
    EXPECT_EQ(occurrences(report, "Element returned twice."), 1) << report;
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(pool.getUsedCount(), 1u);
    // The free stack was not corrupted: two distinct elements come out.
    Counted* a = pool.alloc();
    Counted* b = pool.alloc();
    EXPECT_NE(a, b);
    EXPECT_NE(a, second);
    EXPECT_NE(b, second);
    pool.free(a);
    pool.free(b);
    pool.free(second);
}

} // namespace
