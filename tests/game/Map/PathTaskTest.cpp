// The path task: its record, its flags and the look-ahead point that path
// followers steer at.

#include "Game/Map/cPathTask.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A default task has neither flag set, no path and a null reference. Its class record has zObject
// as its base and is not abstract, yet it has no factory.
TEST(PathTask, ANewTaskIsIdleWithoutAPath) {
    cPathTask task;
    EXPECT_FALSE(task.isDone());
    EXPECT_FALSE(task.isPending());
    EXPECT_FALSE(task.hasPath());
    EXPECT_EQ(task.getReference().get(), nullptr);
    zClass* record = cPathTask::getStaticClass();
    EXPECT_EQ(task.getClass(), record);
    EXPECT_EQ(toNarrow(record->getName()), "cPathTask");
    EXPECT_EQ(record->getBase(), zObject::getStaticClass());
    EXPECT_EQ(record->getFlags() & zClass::FLAG_ABSTRACT, 0u);
    EXPECT_EQ(record->createInstance(), nullptr) << "no factory";

    // While a path is held, getLastPoint answers its last point, (7, 8). Once the path is emptied
    // it falls back to the end point, (3, 4).
    task.setStart(zVec2f(1.0f, 2.0f));
    task.setEnd(zVec2f(3.0f, 4.0f));
    task.setDone(true);
    task.setPending(true);
    task.getPath() = {zVec2f(5.0f, 6.0f), zVec2f(7.0f, 8.0f)};
    EXPECT_FLOAT_EQ(task.getStart().y, 2.0f);
    EXPECT_FLOAT_EQ(task.getEnd().x, 3.0f);
    EXPECT_TRUE(task.hasPath());
    EXPECT_FLOAT_EQ(task.getLastPoint().x, 7.0f);
    task.clearFlags();
    EXPECT_FALSE(task.isDone());
    EXPECT_FALSE(task.isPending());
    EXPECT_TRUE(task.hasPath()) << "clearing the flags keeps the path";
    task.getPath().clear();
    EXPECT_FLOAT_EQ(task.getLastPoint().x, 3.0f) << "without a path: the end point";
}

// lookAhead finds the nearest segment and the parameter t along it, then returns the point at the
// same t two segments further on. When no segment exists there, it returns the last point. For
// example, (12.5, -3) is nearest segment 1 at t 0.25; segment 3 runs (30, 0)-(30, 10), so the
// result is (30, 2.5). With two or three points there is no segment 2, so the last point is
// returned.
TEST(PathTask, LooksAheadTwoSegmentsPastTheNearestAtTheSameParameter) {
    // Six points along x, then up: segments 0..4 of length 10.
    const std::vector<zVec2f> six = {zVec2f(0, 0), zVec2f(10, 0), zVec2f(20, 0),
                                     zVec2f(30, 0), zVec2f(30, 10), zVec2f(30, 20)};
    const std::vector<zVec2f> bend = {zVec2f(0, 0),   zVec2f(10, 0),  zVec2f(10, 10),
                                      zVec2f(20, 10), zVec2f(30, 10), zVec2f(40, 10)};
    const std::vector<zVec2f> four = {zVec2f(0, 0), zVec2f(10, 0), zVec2f(10, 10), zVec2f(20, 10)};
    // In the bend case, (5, 5) ties between segments 0 and 1 at t 0.5. Segment 0 wins, so the
    // answer lies on segment 2, (10, 10)-(20, 10), at t 0.5, which is (15, 10).
    struct Case {
        const char* name;
        std::vector<zVec2f> path;
        zVec2f position;
        zVec2f expected;
    } cases[] = {
        {"no path: the position", {}, zVec2f(4, 5), zVec2f(4, 5)},
        {"one point", {zVec2f(3, 3)}, zVec2f(0, 0), zVec2f(3, 3)},
        {"two points", {zVec2f(0, 0), zVec2f(10, 0)}, zVec2f(1, 1), zVec2f(10, 0)},
        {"three points", {zVec2f(0, 0), zVec2f(10, 0), zVec2f(10, 10)}, zVec2f(1, 1), zVec2f(10, 10)},
        {"four points, first segment at t 0.5", four, zVec2f(5, 2), zVec2f(15, 10)},
        {"six points, segment 1 at t 0.25", six, zVec2f(12.5f, -3), zVec2f(30, 2.5f)},
        {"six points, segment 2 at t 0.8: on the last segment", six, zVec2f(28, 1), zVec2f(30, 18)},
        {"six points, segment 3: the last point", six, zVec2f(31, 4), zVec2f(30, 20)},
        {"before the start: t 0", six, zVec2f(-5, 0), zVec2f(20, 0)},
        // (5, 5) lies 5 from segment 0 and from segment 1, both at t 0.5.
        {"a tie keeps the earlier segment", bend, zVec2f(5, 5), zVec2f(15, 10)},
    };
    // A fresh task is built for each case, so no earlier path or flag carries over.
    for (const Case& c : cases) {
        cPathTask task;
        task.getPath() = c.path;
        const zVec2f point = task.lookAhead(c.position);
        EXPECT_FLOAT_EQ(point.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(point.y, c.expected.y) << c.name;
    }
}

} // namespace
