// After each step a body hands its pose to its object's handlers. The
// object's own handler, while it is the only one, is called without the
// dispatcher; every change to the handlers must still be followed as the
// dispatcher would follow it, and the object must outlive its own handler.

#include "world2D/support/PhysicsWorld.h"
#include "support/RunOnce.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace physicstest;
using Log = std::vector<std::string>;

// A handler of the pose event that logs its name and the object's position
// as it finds it, then runs its action once.
class PoseProbe : public zObject {
public:
    PoseProbe(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}
    zEventHandler* makeHandler() {
        return new zEventHandlerT<PoseProbe, zEventSyncTransformFromPhysics>(this, &PoseProbe::onSync);
    }
    zWorld2Obj* watched = nullptr;
    std::function<void()> action;

private:
    void onSync(zEventSyncTransformFromPhysics*) {
        m_log->push_back(m_name + (watched && watched->getPosition().x > 0.0f ? " moved" : " still"));
        testsupport::runOnce(action);
    }
    std::string m_name;
    Log* m_log;
};

// A moving box in a physics layer whose handler hears the object's poses.
class PoseScene {
public:
    PoseScene() {
        world.physics->setGravity(zVec2f(0.0f, 0.0f));
        object = world.addBox("Box", zVec2f(0.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC);
        object->getBody()->setLinearVelocity(zVec2f(6.0f, 0.0f));
        layerProbe.watched = object;
        objectProbe.watched = object;
        addedProbe.watched = object;
        world.layer.registerEventHandler(world.layer.addEventHandler(layerProbe.makeHandler()));
    }
    // Puts the probe's handler into the object's dispatcher after the others.
    void addToObject(PoseProbe& probe) { object->registerEventHandler(object->addEventHandler(probe.makeHandler())); }
    zEventHandler* ownHandler() {
        return object->findEventHandler(object, zEventSyncTransformFromPhysics::getStaticClass());
    }
    Log step() {
        log.clear();
        world.step();
        return log;
    }

    Log log;
    PhysicsWorld world;
    ContactObject* object = nullptr;
    // The object's handler forwards the event to the layer: this one hears it there.
    PoseProbe layerProbe{"layer", &log};
    PoseProbe objectProbe{"object", &log};
    PoseProbe addedProbe{"added", &log};
};

struct ChangeCase {
    const char* what;
    bool objectProbeFirst; // a second handler on the object from the start
    // Run by the layer's handler, inside the object's own handler.
    std::function<void(PoseScene&)> change;
    Log expected;
};

TEST(PoseSync, HandlersChangedDuringTheObjectsOwnHandlerAreFollowedAsTheDispatcherWould) {
    const std::vector<ChangeCase> cases = {
        {"nothing changes", false, [](PoseScene&) {}, {"layer moved"}},
        {"a second handler follows the object's own", true, [](PoseScene&) {}, {"layer moved", "object moved"}},
        {"a handler added meanwhile is reached in the same send", false,
         [](PoseScene& t) { t.addToObject(t.addedProbe); }, {"layer moved", "added moved"}},
        {"the second handler taken out meanwhile is not reached", true,
         [](PoseScene& t) {
             t.object->getDispatcher().removeEventHandler(
                 t.object->findEventHandler(&t.objectProbe, zEventSyncTransformFromPhysics::getStaticClass()));
         },
         {"layer moved"}},
        {"the object's handler taken out and put back is called again", false,
         [](PoseScene& t) {
             zEventHandler* own = t.ownHandler();
             t.object->getDispatcher().removeEventHandler(own);
             t.object->getDispatcher().addEventHandler(own);
         },
         {"layer moved", "layer moved"}},
        {"every handler of the object unregistered", true,
         [](PoseScene& t) { t.object->getDispatcher().unregisterAll(); }, {"layer moved"}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        PoseScene fresh;
        if (c.objectProbeFirst)
            fresh.addToObject(fresh.objectProbe);
        fresh.layerProbe.action = [&fresh, &c] { c.change(fresh); };
        EXPECT_EQ(fresh.step(), c.expected);
    }
}

TEST(PoseSync, TheObjectsOwnHandlerAloneMovesItEveryStep) {
    PoseScene scene;
    const float before = scene.object->getPosition().x;
    EXPECT_EQ(scene.step(), Log{"layer moved"});
    const float after = scene.object->getPosition().x;
    EXPECT_GT(after, before);
    EXPECT_EQ(scene.step(), Log{"layer moved"});
    EXPECT_GT(scene.object->getPosition().x, after);
}

TEST(PoseSync, AnObjectClearedFromItsLayerDuringItsOwnHandlerOutlivesIt) {
    // Outside the layer's pass: nothing but the running handler keeps the
    // object alive while its layer clears.
    PoseScene scene;
    scene.layerProbe.action = [&scene] { scene.world.layer.clear(); };
    zEventSyncTransformFromPhysics sync;
    sync.position = zVec2f(1.0f, 2.0f);
    sync.body = scene.object->getBody();
    scene.object->syncTransformFromPhysics(&sync);
    EXPECT_EQ(scene.log, Log{"layer moved"});
    EXPECT_EQ(scene.world.layer.getObjectCount(), 0);
}

} // namespace
