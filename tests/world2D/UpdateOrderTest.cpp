// The update order of a layer's active objects: highest priority first, and
// equal priorities taking turns, exactly as a bottom-up merge sort of the
// list before every update gives it, whatever joins, leaves or changes
// priority before or during the pass.

#include "world2D/support/LoggingObject.h"

#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <string>

namespace {

using worldtest::entriesEndingWith;
using worldtest::Log;
using worldtest::LoggingObject;
using worldtest::makeUpdate;

// The reference: runs of 1, 2, 4, ... merged pairwise; the first run's head
// is taken only when its priority is strictly greater.
std::vector<zWorld2Obj*> mergeSorted(std::vector<zWorld2Obj*> items) {
    std::vector<zWorld2Obj*> merged(items.size());
    for (size_t width = 1; width < items.size(); width *= 2) {
        for (size_t low = 0; low < items.size(); low += 2 * width) {
            const size_t middle = std::min(low + width, items.size());
            const size_t high = std::min(low + 2 * width, items.size());
            size_t first = low, second = middle, out = low;
            while (first < middle && second < high)
                merged[out++] = items[first]->getUpdatePriority() > items[second]->getUpdatePriority()
                                    ? items[first++]
                                    : items[second++];
            while (first < middle)
                merged[out++] = items[first++];
            while (second < high)
                merged[out++] = items[second++];
        }
        items.swap(merged);
    }
    return items;
}

class UpdateOrder : public ::testing::Test {
protected:
    LoggingObject* make(int32_t priority) {
        const std::string name = "O" + std::to_string(m_named++);
        return new LoggingObject(name.c_str(), &log, priority);
    }
    LoggingObject* add(int32_t priority) {
        LoggingObject* object = make(priority);
        layer.addObject(object);
        model.push_back(object);
        return object;
    }
    // Runs one update; answers the names in the order they were updated.
    Log update() {
        log.clear();
        zEventUpdate event = makeUpdate();
        layer.update(&event);
        return entriesEndingWith(log, ":update");
    }
    static Log updateLines(const std::vector<zWorld2Obj*>& objects) {
        Log lines;
        for (zWorld2Obj* object : objects)
            lines.push_back(toNarrow(object->getName()) + ":update");
        return lines;
    }
    void removeFromModel(zWorld2Obj* object) { model.erase(std::remove(model.begin(), model.end(), object), model.end()); }

    Log log;
    zWorld2Layer layer;
    // The active list as the reference keeps it, oldest first.
    std::vector<zWorld2Obj*> model;

private:
    int m_named = 0;
};

TEST_F(UpdateOrder, AStepInWhichNothingChangedSortsNothingAndKeepsTheOrder) {
    for (int32_t priority : {0, 5, 0, 5, -1, 0, 5, 0})
        add(priority);
    model = mergeSorted(model);
    EXPECT_EQ(update(), updateLines(model));
    const int32_t sorts = layer.getSortCount();
    EXPECT_GE(sorts, 1);
    for (int step = 0; step < 4; ++step) {
        model = mergeSorted(model);
        EXPECT_EQ(update(), updateLines(model)) << step;
        EXPECT_EQ(layer.getSortCount(), sorts) << step;
    }
    // A change of priority is sorted in; the order after it is still the reference's.
    model.back()->setUpdatePriority(INT_MAX);
    model = mergeSorted(model);
    EXPECT_EQ(update(), updateLines(model));
    EXPECT_EQ(layer.getSortCount(), sorts + 1);
    add(5);
    model = mergeSorted(model);
    EXPECT_EQ(update(), updateLines(model));
    EXPECT_EQ(layer.getSortCount(), sorts + 2);
}

// Objects taken out between unchanged steps, while their runs are turned
// round, leave exactly their own places: first, middle and last of a run,
// a whole run, and an object of the last run, after an odd and an even
// number of unchanged steps.
TEST_F(UpdateOrder, ObjectsLeavingTurnedRunsLeaveOnlyTheirOwnPlace) {
    struct Case {
        int unchangedSteps;
        std::vector<size_t> leaving; // indexes into the objects as added
    };
    const int32_t priorities[] = {5, 0, 5, 0, 5, 0, -3, 5, 0, -3};
    const Case cases[] = {
        {1, {0}}, {2, {0}}, {1, {1, 3}}, {3, {9}}, {1, {6, 9}}, {2, {2, 4, 7, 0}}, {5, {8}},
    };
    for (const Case& c : cases) {
        layer.clear();
        model.clear();
        std::vector<LoggingObject*> added;
        for (int32_t priority : priorities)
            added.push_back(add(priority));
        model = mergeSorted(model);
        ASSERT_EQ(update(), updateLines(model));
        const int32_t sorts = layer.getSortCount();
        for (int step = 0; step < c.unchangedSteps; ++step) {
            model = mergeSorted(model);
            ASSERT_EQ(update(), updateLines(model)) << c.unchangedSteps << " step " << step;
        }
        for (size_t index : c.leaving) {
            layer.removeObject(added[index]);
            removeFromModel(added[index]);
            delete added[index];
        }
        for (int step = 0; step < 3; ++step) {
            model = mergeSorted(model);
            ASSERT_EQ(update(), updateLines(model)) << c.unchangedSteps << " after step " << step;
        }
        EXPECT_EQ(layer.getSortCount(), sorts) << c.unchangedSteps;
        EXPECT_EQ(layer.getActiveCount(), (int32_t)model.size());
    }
}

// Seeded random churn before and during the pass, against the reference.
// A driver of the highest priority updates first and, from its handler,
// changes priorities, takes objects out at once, deletes them (they leave in
// the job phase) and adds new ones (they join in the job phase).
TEST_F(UpdateOrder, ChangesBeforeAndDuringThePassKeepTheReferenceOrder) {
    std::mt19937 random(9173u);
    const int32_t priorities[] = {-1, 0, 0, 0, 1, 5};
    auto randomPriority = [&] { return priorities[random() % (sizeof(priorities) / sizeof(priorities[0]))]; };
    LoggingObject* driver = add(INT_MAX);
    for (int i = 0; i < 12; ++i)
        add(randomPriority());
    // Any object but the driver.
    auto pick = [&]() -> zWorld2Obj* { return model.size() < 2 ? nullptr : model[1 + random() % (model.size() - 1)]; };

    std::vector<zWorld2Obj*> takenOutDuringPass;
    std::vector<zWorld2Obj*> deletedDuringPass;
    std::vector<zWorld2Obj*> addedDuringPass;
    driver->onEachUpdate = [&] {
        for (int change = 0; change < 3; ++change) {
            zWorld2Obj* object = pick();
            if (!object)
                break;
            switch (random() % 4) {
            case 0:
                object->setUpdatePriority(randomPriority());
                break;
            case 1:
                layer.removeObject(object);
                object->deleteObject();
                removeFromModel(object);
                takenOutDuringPass.push_back(object);
                break;
            case 2:
                if (!object->isDeleted()) {
                    object->deleteObject();
                    deletedDuringPass.push_back(object);
                }
                break;
            default: {
                LoggingObject* spawned = make(randomPriority());
                layer.addObject(spawned);
                addedDuringPass.push_back(spawned);
                break;
            }
            }
        }
    };

    for (int step = 0; step < 200; ++step) {
        for (int change = 0; change < 2; ++change) {
            const unsigned action = random() % 4;
            zWorld2Obj* object = pick();
            if (action == 0 && object) {
                object->setUpdatePriority(randomPriority());
            } else if (action == 1 && object && model.size() > 4) {
                layer.removeObject(object);
                removeFromModel(object);
                object->deleteObject();
            } else {
                add(randomPriority());
            }
        }
        takenOutDuringPass.clear();
        deletedDuringPass.clear();
        addedDuringPass.clear();
        model = mergeSorted(model);
        // The driver's removals are taken out after the pass, by name: they
        // are destroyed in its job phase.
        const std::vector<zWorld2Obj*> walk = model;
        const Log walkLines = updateLines(walk);
        const Log updated = update();

        Log expected;
        for (size_t i = 0; i < walk.size(); ++i)
            if (std::find(takenOutDuringPass.begin(), takenOutDuringPass.end(), walk[i]) == takenOutDuringPass.end())
                expected.push_back(walkLines[i]);
        ASSERT_EQ(updated, expected) << "step " << step;
        for (zWorld2Obj* object : deletedDuringPass)
            removeFromModel(object);
        model.insert(model.end(), addedDuringPass.begin(), addedDuringPass.end());
        ASSERT_EQ(layer.getActiveCount(), (int32_t)model.size()) << "step " << step;
    }
}

} // namespace
