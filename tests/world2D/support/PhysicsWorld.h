#pragma once
// A layer with a physics system, and world objects that record the contact
// events they receive, for tests of bodies, shapes and contacts.

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <functional>
#include <string>
#include <vector>

namespace physicstest {

class ContactObject : public zWorld2Obj {
public:
    explicit ContactObject(const char* name) {
        setName(zString(name));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<ContactObject, zEventContact2>(this, &ContactObject::onContact)));
    }

    std::vector<zEventContact2> contacts;

    std::vector<int32_t> states() const {
        std::vector<int32_t> out;
        for (const zEventContact2& contact : contacts)
            out.push_back(contact.state);
        return out;
    }

private:
    void onContact(zEventContact2* event) { contacts.push_back(*event); }
};

// Answers contact callbacks with a fixed value and counts the asks.
class ContactAnswer {
public:
    explicit ContactAnswer(bool answer) : answer(answer) {}
    bool ask(const zEventContact2& event) {
        ++asks;
        lastState = event.state;
        if (onAsk)
            onAsk(event);
        return answer;
    }
    bool answer;
    int asks = 0;
    int32_t lastState = -1;
    std::function<void(const zEventContact2&)> onAsk;
};

class PhysicsWorld {
public:
    static constexpr float kStepsPerSecond = 60.0f;

    PhysicsWorld() : physics(new zPhysicsSystem2) {
        layer.addLayerComponent(physics);
        layer.initialise();
    }

    // An object at the position with a body of one box shape; added to the
    // layer unless asked not to.
    ContactObject* addBox(const char* name, const zVec2f& position, const zVec2f& halfExtents, int32_t type,
                          bool add = true) {
        auto* object = new ContactObject(name);
        object->setPosition(position);
        auto* body = new zRigidBody2(type);
        body->addShape(new zCollisionBox2(halfExtents));
        object->addComponent(body);
        if (add)
            layer.addObject(object);
        return object;
    }
    // A static ground box whose top edge lies at y = 0.5.
    ContactObject* addGround() { return addBox("Ground", zVec2f(0.0f, 1.0f), zVec2f(5.0f, 0.5f), zRigidBody2::BODY_STATIC); }
    // A dynamic unit box resting on the ground.
    ContactObject* addRestingBox() {
        return addBox("Box", zVec2f(0.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC);
    }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            zEventUpdate update;
            update.timeStep = 1.0f / kStepsPerSecond;
            update.stepsPerSecond = kStepsPerSecond;
            update.timeScale = 1.0f;
            layer.update(&update);
        }
    }

    zWorld2Layer layer;
    zPhysicsSystem2* physics;
};

// Counts the physics syncs that objects forward to their layer, by body.
class SyncCounter : public zObject {
public:
    explicit SyncCounter(zWorld2Layer& layer) {
        layer.registerEventHandler(layer.addEventHandler(
            new zEventHandlerT<SyncCounter, zEventSyncTransformFromPhysics>(this, &SyncCounter::onSync)));
    }
    int countFor(const zRigidBody2* body) const {
        int count = 0;
        for (const zRigidBody2* synced : bodies)
            count += synced == body ? 1 : 0;
        return count;
    }
    std::vector<const zRigidBody2*> bodies;

private:
    void onSync(zEventSyncTransformFromPhysics* event) { bodies.push_back(event->body); }
};

inline zRigidBody2* bodyOf(zWorld2Obj* object) {
    return object->getBody();
}

} // namespace physicstest
