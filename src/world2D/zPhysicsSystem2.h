#pragma once
// The layer component that gives one layer rigid-body physics: it owns the
// Box2D world, steps it on each layer update, builds and drops the bodies of
// objects as they join and leave the layer, decides which shapes may collide
// (a matrix of collision groups and per-body exception lists), keeps a
// record per touching pair of fixtures and, after each step, reports every
// contact to both objects as a zEventContact2.
// Nothing is created or destroyed in Box2D while its world steps: such
// changes wait until the step has returned (runUnlocked).

#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"
#include "core/zObject.h"
#include "world2D/zWorld2Layer.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_set>
#include <vector>

class b2Contact;
class b2Fixture;
class b2Joint;
class b2World;
class zB2ContactListener;
class zB2DestructionListener;
class zB2GridContactFilter;
class zB2UserContactFilter;
class zCollisionFixture2;
class zEventAddObjectToLayer;
class zEventContact2;
class zEventRemoveObjectFromLayer;
class zEventUpdate;
class zRigidBody2;
class zWorld2Obj;

// One touching pair of Box2D fixtures.
struct zPhysicsContact {
    enum State : int32_t { BEGUN = 0, PERSISTING = 1, ENDED = 2 };

    bool hasCallback = false;
    int32_t state = BEGUN;
    zWeakRefT<zWorld2Obj> objectA;
    zWeakRefT<zWorld2Obj> objectB;
    zWeakRefT<zRigidBody2> bodyA;
    zWeakRefT<zRigidBody2> bodyB;
    zWeakRefT<zCollisionFixture2> shapeA;
    zWeakRefT<zCollisionFixture2> shapeB;
    zVec2f point;
    // From A toward B.
    zVec2f normal;
    // B's velocity minus A's, at the point.
    zVec2f relativeVelocity;
    // Dropped at the next report without events.
    bool dead = false;
    // Leaves the list at the end of the running report.
    bool leaving = false;
    b2Contact* contact = nullptr;
};

// Decides for a candidate pair of shapes whether they may collide; installed
// by zPhysicsSystem2::setUserContactFilter in place of the group matrix.
class zPhysicsUserFilter {
public:
    virtual ~zPhysicsUserFilter() = default;
    virtual bool shouldCollide(zCollisionFixture2* shapeA, zCollisionFixture2* shapeB) = 0;
};

class zGfx2D;
class zPhysicsDebugCanvas;

class zPhysicsSystem2 : public zWorld2LayerComponent {
    Z_DECLARE_CLASS(zPhysicsSystem2)
public:
    static constexpr float kDefaultGravityY = 10.0f;
    static constexpr int32_t kDefaultVelocityIterations = 10;
    static constexpr int32_t kDefaultPositionIterations = 10;

    zPhysicsSystem2();
    ~zPhysicsSystem2() override;

    void setGravity(const zVec2f& gravity);
    const zVec2f& getGravity() const { return m_gravity; }
    void setIterations(int32_t velocityIterations, int32_t positionIterations);
    // A scale that is not finite, or negative, is refused with a log line.
    void setTimeScale(float scale);
    float getTimeScale() const { return m_timeScale; }
    // The matrix becomes a copy of the count x count bytes, row-major; row
    // is the group of Box2D's fixture B, column that of fixture A.
    void setCollisionMatrix(const uint8_t* matrix, int32_t count);
    // Whether shapes of the two groups may touch (row b, column a).
    bool groupsCollide(int32_t groupA, int32_t groupB) const;
    // Takes ownership; none removes every filter, so that only Box2D's own
    // body rules decide.
    void setUserContactFilter(zPhysicsUserFilter* filter);
    void setContactListenerEnabled(bool enabled);
    bool isContactListenerEnabled() const { return m_listener != nullptr; }
    // Grows the slots to hold the index; the slot's previous object is deleted.
    void setOwnedObject(zObject* object, int32_t slot);
    zObject* getOwnedObject(int32_t slot) const;

    b2World* getB2World() const { return m_world.get(); }
    // True while Box2D steps.
    bool isLocked() const;
    // Runs the action now, or after the step when the world is locked. A
    // deferred action is dropped when its target (if one is given) is gone.
    // Deferred actions run in the order they were asked for, each on the
    // state the earlier ones left.
    void runUnlocked(zObject* target, std::function<void()> action);
    // Destroys Box2D fixtures (of any bodies) or a joint, after the step when
    // the world is locked. One that Box2D destroys with its body before then
    // is not destroyed again.
    void destroyFixturesUnlocked(const std::vector<b2Fixture*>& fixtures);
    void destroyJointUnlocked(b2Joint* joint);
    // Box2D destroyed the fixture or joint with its body.
    void forgetDestroyed(const void* fixtureOrJoint);

    // The distinct, not deleted objects with a shape whose Box2D broad-phase
    // box (enlarged beyond the shape) overlaps the rectangle, appended in
    // report order. A rectangle whose minimum exceeds its maximum on either
    // axis (an empty box, or one of negative reach) holds nothing and finds
    // nothing; one with a non-finite corner is refused with a log line.
    void queryObjects(float minX, float minY, float maxX, float maxY, std::list<zWorld2Obj*>& out) const;
    void queryObjectsVector(float minX, float minY, float maxX, float maxY, std::vector<zWorld2Obj*>& out) const;
    // Every fixture with a broad-phase box overlapping the rectangle, once.
    void queryFixtures(const zAABB2f& rect, std::vector<b2Fixture*>& out) const;
    // Whether the body's shapes, posed at the position and angle, would lie
    // nearer than the clearance (0: overlap) to a shape of another body that
    // they collide with, as the step's own rules decide; sensors count for
    // nothing. False for a body not in this world; a non-finite or negative
    // value is refused with a log line and gives false.
    bool isPoseBlocked(const zRigidBody2& body, const zVec2f& position, float angle, float clearance) const;
    // Draws the shapes and joints in view onto the canvas ("Visualize Physics").
    void drawDebug(zPhysicsDebugCanvas& canvas, const zAABB2f& view) const;
    // The same onto the batcher under its current transform, for the world
    // debug view with its camera's view box: debug font, sort layer lowered,
    // additive blending; afterwards flushed, layer restored, alpha blending
    // and white.
    void drawDebug(zGfx2D& gfx, const zAABB2f& view) const;

    // One step and the contact reports; the handler of the layer's update.
    void step(zEventUpdate* event);
    // Disables the body and drops its contact records without events.
    void removeBody(zRigidBody2* body);
    // Every record of the body is dropped at the next report without events.
    void markContactsDead(const zRigidBody2* body);

    // Box2D's contact callbacks.
    void beginContact(b2Contact* contact);
    void endContact(b2Contact* contact);
    void preSolve(b2Contact* contact);
    // Box2D's contact filter by groups and exception lists.
    bool shouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) const;
    // Reports each record by its state and drops ended and dead records.
    void processContacts();
    // Sends the end events of contacts that ended outside a step; called
    // once the Box2D change that ended them is complete.
    void reportEndedContacts();
    size_t getContactCount() const { return m_contacts.size(); }

private:
    void onAddObjectToLayer(zEventAddObjectToLayer* event);
    void onRemoveObjectFromLayer(zEventRemoveObjectFromLayer* event);
    zPhysicsContact* findContact(b2Contact* contact) const;
    // Whether Box2D's step would let the two fixtures of different bodies touch.
    bool fixturesMayTouch(b2Fixture* fixture, b2Fixture* other) const;
    // A cleared record from the pool, or a new one.
    std::unique_ptr<zPhysicsContact> takeRecord();
    // Clears the record's references and keeps it for the next contact.
    void recycleRecord(std::unique_ptr<zPhysicsContact> record);
    void sendContactEvent(const zPhysicsContact& record, int32_t state);
    void runDeferred();
    void freeContacts();

    struct Deferred {
        bool hasTarget;
        zWeakRef target;
        std::function<void()> action;
    };

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<zB2ContactListener> m_listener;
    std::unique_ptr<zB2GridContactFilter> m_gridFilter;
    std::unique_ptr<zB2UserContactFilter> m_userContactFilter;
    std::unique_ptr<zPhysicsUserFilter> m_userFilter;
    std::unique_ptr<zB2DestructionListener> m_destructionListener;
    std::vector<std::unique_ptr<zPhysicsContact>> m_contacts;
    // Records of ended contacts, cleared, for the contacts that begin next.
    std::vector<std::unique_ptr<zPhysicsContact>> m_spareRecords;
    // Scratch of processContacts: the records as the report began.
    std::vector<zPhysicsContact*> m_reportRecords;
    // The record of each Box2D contact that has one.
    std::unordered_map<const b2Contact*, zPhysicsContact*> m_recordOfContact;
    std::vector<zPhysicsContact*> m_removals;
    // Copies of records that ended outside a step, to report.
    std::vector<zPhysicsContact> m_endedOutsideStep;
    std::vector<Deferred> m_deferred;
    // Fixtures and joints whose destruction waits for the step's end.
    std::unordered_set<const void*> m_awaitingDestruction;
    zVec2f m_gravity{0.0f, kDefaultGravityY};
    std::vector<uint8_t> m_matrix{1};
    int32_t m_groupCount = 1;
    int32_t m_velocityIterations = kDefaultVelocityIterations;
    int32_t m_positionIterations = kDefaultPositionIterations;
    float m_timeScale = 1.0f;
    std::vector<std::unique_ptr<zObject>> m_ownedObjects;
    bool m_processing = false;
};
