/*
 * Tests the deferred-change machinery that lets a world be changed safely during its update walk.
 * zJobQueue runs its jobs first in, first out, deletes each one right after it executes, and runs
 * jobs appended during a run in that same run call. FakeLayer and FakeObject model a layer whose
 * update sets an iterating flag; while the flag is set, adding objects, changing object state and
 * adding or removing components become jobs on the layer's queue, which update runs once the flag
 * is cleared. Deleting an object always goes through the queue while the object is in a layer. A
 * shared log lets each test check the order of these jobs, what happens to jobs whose target died
 * first, and the reference counts that component jobs hold.
 */
#include "core/zComponent.h"
#include "core/zComponentContainer.h"
#include "core/zJobComponent.h"
#include "core/zJobLayer.h"
#include "core/zJobObject.h"
#include "core/zJobQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class FakeLayer;

// Stand-ins for a world layer and its objects: just the iterating flag, the
// job queue and the operations that defer themselves while it is set.
class FakeObject : public zComponentContainer {
public:
    FakeObject(const char* name, Log* log) : log(log) { setName(zString(name)); }
    // Logs "~name" on destruction, so tests can see exactly when and how often an object is freed.
    ~FakeObject() override { log->push_back("~" + toNarrow(getName())); }

    void setEnabled(bool value);
    void setActive(bool value);
    void setActivationMode(int32_t value);
    void deleteObject();
    void addComponent(zComponent* component) override;
    void removeComponent(zComponent* component) override;

    FakeLayer* layer = nullptr;
    Log* log;
    bool enabled = true;
    bool active = false;
    int32_t mode = 0;
    // Called by FakeLayer::removeObject as its last use of the object, so the callback may delete
    // the object or request further deletions.
    std::function<void()> onRemoved;
};

class FakeLayer : public zObject {
public:
    explicit FakeLayer(Log* log) : log(log) {}
    // Pending jobs are destroyed without running, then any object still listed is freed by the
    // loop below.
    ~FakeLayer() override {
        jobs.deleteAll();
        for (FakeObject* object : objects)
            delete object;
    }

    void addObject(FakeObject* object) {
        // A deferred add leaves the object detached until the job runs: its layer pointer stays
        // null and it is not in objects.
        if (iterating) {
            jobs.append(new zJobAddObjectT<FakeLayer, FakeObject>(this, object));
            return;
        }
        object->layer = this;
        objects.push_back(object);
        log->push_back("add " + toNarrow(object->getName()));
    }
    void removeObject(FakeObject* object) {
        // An object that is not in the list is ignored, with no log entry and no callback.
        auto it = std::find(objects.begin(), objects.end(), object);
        if (it == objects.end())
            return;
        objects.erase(it);
        object->layer = nullptr;
        log->push_back("remove " + toNarrow(object->getName()));
        // The callback comes after the last access to object, so it may destroy the object.
        if (object->onRemoved)
            object->onRemoved();
    }
    // The walk: changes requested inside it become jobs, run after it.
    void update(const std::function<void()>& walk) {
        iterating = true;
        walk();
        iterating = false;
        // The flag is cleared before the jobs run, so changes a job makes apply at once; only
        // deleteObject still queues, and its job lands on the queue that is being run.
        jobs.run();
    }

    Log* log;
    bool iterating = false;
    zJobQueue jobs;
    std::vector<FakeObject*> objects;
};

// False for an object that is in no layer, so that object's changes apply at once.
bool layerIterates(const FakeObject* object) {
    return object->layer && object->layer->iterating;
}

void FakeObject::setEnabled(bool value) {
    // Compares with the current value, not with a value still queued; an unchanged value neither
    // queues a job nor logs.
    if (enabled == value)
        return;
    if (layerIterates(this)) {
        layer->jobs.append(new zJobSetEnabledT<FakeObject>(this, value));
        return;
    }
    enabled = value;
    log->push_back("enable " + toNarrow(getName()) + (value ? " on" : " off"));
}

void FakeObject::setActive(bool value) {
    // There is no equality check here, so every call made during a walk queues a job.
    if (layerIterates(this)) {
        layer->jobs.append(new zJobSetActiveT<FakeObject>(this, value));
        return;
    }
    active = value;
}

void FakeObject::setActivationMode(int32_t value) {
    if (layerIterates(this)) {
        layer->jobs.append(new zJobChangeActivationModeT<FakeObject>(this, value));
        return;
    }
    mode = value;
}

// Unlike the other operations this does not test iterating: an object in a layer is always deleted
// by a job, even outside a walk, and only an object with no layer is deleted at once.
void FakeObject::deleteObject() {
    if (layer)
        layer->jobs.append(new zJobDeleteObjectT<FakeLayer, FakeObject>(layer, this));
    else
        delete this;
}

// Component adds and removals defer during a walk like the state setters; otherwise the base
// container does the work directly.
void FakeObject::addComponent(zComponent* component) {
    if (layerIterates(this)) {
        layer->jobs.append(new zJobAddComponent(this, component));
        return;
    }
    zComponentContainer::addComponent(component);
}

void FakeObject::removeComponent(zComponent* component) {
    if (layerIterates(this)) {
        layer->jobs.append(new zJobRemoveComponent(this, component));
        return;
    }
    zComponentContainer::removeComponent(component);
}

// Logs "~component" when destroyed, which shows when the last reference count was given back.
struct LoggedComponent : zComponent {
    explicit LoggedComponent(Log* log) : log(log) {}
    ~LoggedComponent() override { log->push_back("~component"); }
    Log* log;
};

// A job that logs when it runs and when it dies.
struct RecordJob : zJob {
    // then runs after the job logs its name, letting a test append more jobs from inside a run.
    RecordJob(zObject* target, std::string name, Log* log, std::function<void()> then = nullptr)
        : zJob(target), name(std::move(name)), log(log), then(std::move(then)) {}
    ~RecordJob() override { log->push_back("~" + name); }
    void execute() override {
        // getTarget is null once the target has been destroyed, so a job for a dead target still
        // executes but logs "(dead)".
        log->push_back(getTarget() ? name : name + " (dead)");
        if (then)
            then();
    }
    std::string name;
    Log* log;
    std::function<void()> then;
};

TEST(JobQueueTest, RunsFirstInFirstOutPassAfterPass) {
    Log log;
    zObject target;
    zJobQueue queue;
    queue.run(); // empty: nothing
    EXPECT_TRUE(log.empty());

    // While it executes, a appends c to the queue that is running.
    queue.append(new RecordJob(&target, "a", &log, [&] { queue.append(new RecordJob(&target, "c", &log)); }));
    queue.append(new RecordJob(&target, "b", &log));
    queue.run();
    // Each job is destroyed right after it executes, and c, appended during the run, runs in the
    // same call after b.
    EXPECT_EQ(log, (Log{"a", "~a", "b", "~b", "c", "~c"}));
    EXPECT_TRUE(queue.isEmpty());
}

TEST(JobQueueTest, DeadTargetsAndDiscardedJobs) {
    Log log;
    zJobQueue queue;
    zObject* target = new zObject();
    queue.append(new RecordJob(target, "late", &log));
    delete target;
    // The job still executes against its destroyed target, then is deleted.
    queue.run();
    EXPECT_EQ(log, (Log{"late (dead)", "~late"}));

    log.clear();
    zObject alive;
    queue.append(new RecordJob(&alive, "x", &log));
    queue.append(new RecordJob(&alive, "y", &log));
    // deleteAll destroys pending jobs without executing them.
    queue.deleteAll();
    EXPECT_EQ(log, (Log{"~x", "~y"}));
    queue.append(new RecordJob(&alive, "z", &log)); // the queue's destructor deletes it
}

TEST(JobTest, ObjectsAddedDuringTheWalkJoinAfterItInRequestOrder) {
    Log log;
    FakeLayer layer(&log);
    FakeObject* first = new FakeObject("first", &log);
    FakeObject* second = new FakeObject("second", &log);
    layer.update([&] {
        layer.addObject(first);
        layer.addObject(second);
        // Both adds are still queued, because nothing joins the layer while the walk runs.
        EXPECT_TRUE(layer.objects.empty());
    });
    EXPECT_EQ(layer.objects, (std::vector<FakeObject*>{first, second}));

    // An add job whose object died first does nothing.
    FakeObject* gone = new FakeObject("gone", &log);
    layer.update([&] {
        layer.addObject(gone);
        delete gone;
    });
    // The add job found its object dead and skipped it, so only first and second remain.
    EXPECT_EQ(layer.objects.size(), 2u);
}

TEST(JobTest, DeletionRunsAfterAnEarlierJobOfTheSameWalk) {
    Log log;
    FakeLayer layer(&log);
    FakeObject* object = new FakeObject("obj", &log);
    layer.addObject(object);
    layer.update([&] {
        object->setEnabled(false);
        object->setActive(true);
        object->setActivationMode(2);
        object->deleteObject();
        EXPECT_TRUE(object->enabled); // nothing changed during the walk
    });
    // Only the enable job logs. The delete job runs after it, removing and then destroying the
    // object; the active and mode jobs write nothing to the log.
    EXPECT_EQ(log, (Log{"add obj", "enable obj off", "remove obj", "~obj"}));
    EXPECT_TRUE(layer.objects.empty());
}

TEST(JobTest, ObjectStateJobsApplyTheirValues) {
    Log log;
    FakeLayer layer(&log);
    FakeObject* object = new FakeObject("obj", &log);
    layer.addObject(object);
    layer.update([&] {
        object->setActive(true);
        object->setActivationMode(1);
        // Neither value changes until the walk ends.
        EXPECT_FALSE(object->active);
        EXPECT_EQ(object->mode, 0);
    });
    EXPECT_TRUE(object->active);
    EXPECT_EQ(object->mode, 1);
}

TEST(JobTest, DeletionRequestedByAJobRunsInAFurtherPass) {
    Log log;
    FakeLayer layer(&log);
    FakeObject* a = new FakeObject("a", &log);
    FakeObject* b = new FakeObject("b", &log);
    layer.addObject(a);
    layer.addObject(b);
    // Removing a requests b's deletion from inside a's delete job.
    a->onRemoved = [b] { b->deleteObject(); };
    layer.update([&] { a->deleteObject(); });
    // b's delete job is appended while the queue is running, so it runs in the same pass, after
    // a's job has finished.
    EXPECT_EQ(log, (Log{"add a", "add b", "remove a", "~a", "remove b", "~b"}));
    EXPECT_TRUE(layer.jobs.isEmpty());
}

TEST(JobTest, DeleteJobKeepsTheNameAndSurvivesADeathDuringRemoval) {
    Log log;
    FakeLayer layer(&log);
    FakeObject* object = new FakeObject("named", &log);
    layer.addObject(object);
    // Built and executed by hand, outside any queue.
    zJobDeleteObjectT<FakeLayer, FakeObject> job(&layer, object);
    EXPECT_EQ(job.getName(), zString("named"));
    object->onRemoved = [object] { delete object; }; // removal destroys it
    // Removal frees the object through onRemoved, and the job does not free it again, so "~named"
    // appears once.
    job.execute();
    EXPECT_EQ(log, (Log{"add named", "remove named", "~named"}));
}

TEST(JobTest, ComponentAddedToAnObjectDeletedFirstIsNeverAdded) {
    Log log;
    FakeLayer layer(&log);
    FakeObject* object = new FakeObject("obj", &log);
    layer.addObject(object);
    LoggedComponent* component = new LoggedComponent(&log);
    layer.update([&] {
        object->deleteObject();
        // Queued after the delete job, so it runs against an object that is already destroyed.
        object->addComponent(component);
    });
    // The object went first; the add job found it dead and its release
    // destroyed the component, which outlived the object.
    EXPECT_EQ(log, (Log{"add obj", "remove obj", "~obj", "~component"}));
}

TEST(JobTest, ComponentJobsHoldTheirComponent) {
    Log log;
    FakeLayer layer(&log);
    FakeObject* object = new FakeObject("obj", &log);
    layer.addObject(object);
    LoggedComponent* component = new LoggedComponent(&log);
    layer.update([&] {
        object->addComponent(component);
        EXPECT_EQ(component->getRefCount(), 1); // the job's count
        EXPECT_EQ(component->getOwner(), nullptr);
    });
    EXPECT_EQ(component->getOwner(), object);
    EXPECT_EQ(component->getRefCount(), 1); // the container's count

    layer.update([&] {
        object->removeComponent(component);
        // The container's count plus the remove job's.
        EXPECT_EQ(component->getRefCount(), 2);
    });
    // Removed by the job, destroyed when the job gave back its count.
    EXPECT_TRUE(object->getComponents().empty());
    // The object is still alive and has not logged; only the component is gone.
    EXPECT_EQ(log, (Log{"add obj", "~component"}));
}

} // namespace
