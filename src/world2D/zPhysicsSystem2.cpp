#include "world2D/zPhysicsSystem2.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zPrefetch.h"
#include "core/zProfileScope.h"
#include "world2D/zB2FilterTag.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zJoint2.h"
#include "world2D/zPhysicsValues.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Obj.h"

#include <box2d/box2d.h>

#include <algorithm>

Z_DEFINE_CLASS(zPhysicsSystem2, zWorld2LayerComponent)
Z_REGISTER_CLASS(zPhysicsSystem2, nullptr);
Z_DEFINE_CLASS(zEventContact2, zEvent)
Z_REGISTER_CLASS(zEventContact2, nullptr);

namespace {

constexpr const char* kProfileScope = "Physics";

// Sent to both objects of every touching pair after every step.
[[maybe_unused]] const bool s_contactDirectSlot = zEventDispatcher::reserveDirectSlot(zEventContact2::getStaticClass());

zCollisionFixture2* shapeOf(b2Fixture* fixture) {
    return reinterpret_cast<zCollisionFixture2*>(fixture->GetUserData().pointer);
}

zVec2f fromB2(const b2Vec2& v) {
    return zVec2f(v.x, v.y);
}

zVec2f velocityAt(const b2Body* body, const b2Vec2& point) {
    const b2Vec2 arm = point - body->GetWorldCenter();
    const float w = body->GetAngularVelocity();
    return fromB2(body->GetLinearVelocity()) + zVec2f(-w * arm.y, w * arm.x);
}

// Most bodies list no exceptions: the list is not searched for them.
bool hasException(const zRigidBody2* body, const zRigidBody2* other) {
    return !body->getCollisionExceptions().empty() && body->hasCollisionException(other);
}

zJoint2* jointOf(b2Joint* joint) {
    return reinterpret_cast<zJoint2*>(joint->GetUserData().pointer);
}

zWorld2Obj* ownerOf(zRigidBody2* body) {
    return body ? body->getWorldObj() : nullptr;
}

// The event the object on the given side of the record receives.
zEventContact2 makeEvent(const zPhysicsContact& record, bool sideA, int32_t state) {
    zEventContact2 event;
    event.obj = sideA ? record.objectA.get() : record.objectB.get();
    event.otherObj = sideA ? record.objectB.get() : record.objectA.get();
    event.shape = sideA ? record.shapeA.get() : record.shapeB.get();
    event.otherShape = sideA ? record.shapeB.get() : record.shapeA.get();
    event.body = sideA ? record.bodyA.get() : record.bodyB.get();
    event.otherBody = sideA ? record.bodyB.get() : record.bodyA.get();
    event.point = record.point;
    event.normal = sideA ? record.normal : -record.normal;
    event.relativeVelocity = sideA ? record.relativeVelocity : -record.relativeVelocity;
    event.state = state;
    return event;
}

} // namespace

// ---- Box2D callbacks -------------------------------------------------------

class zB2ContactListener : public b2ContactListener {
public:
    explicit zB2ContactListener(zPhysicsSystem2* system) : m_system(system) {}
    void BeginContact(b2Contact* contact) override { m_system->beginContact(contact); }
    void EndContact(b2Contact* contact) override { m_system->endContact(contact); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override { m_system->preSolve(contact); }

private:
    zPhysicsSystem2* m_system;
};

class zB2GridContactFilter : public b2ContactFilter {
public:
    explicit zB2GridContactFilter(zPhysicsSystem2* system) : m_system(system) {}
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        return m_system->shouldCollide(fixtureA, fixtureB);
    }

private:
    zPhysicsSystem2* m_system;
};

class zB2UserContactFilter : public b2ContactFilter {
public:
    explicit zB2UserContactFilter(zPhysicsUserFilter* filter) : m_filter(filter) {}
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        zCollisionFixture2* shapeA = shapeOf(fixtureA);
        zCollisionFixture2* shapeB = shapeOf(fixtureB);
        return shapeA && shapeB && m_filter->shouldCollide(shapeA, shapeB);
    }

private:
    zPhysicsUserFilter* m_filter;
};

// Box2D destroys a body's joints and fixtures with it: their objects forget
// them, and so do destructions still waiting.
class zB2DestructionListener : public b2DestructionListener {
public:
    explicit zB2DestructionListener(zPhysicsSystem2* system) : m_system(system) {}
    void SayGoodbye(b2Joint* joint) override {
        m_system->forgetDestroyed(joint);
        if (zJoint2* owner = jointOf(joint))
            owner->forgetB2Joint();
    }
    void SayGoodbye(b2Fixture* fixture) override { m_system->forgetDestroyed(fixture); }

private:
    zPhysicsSystem2* m_system;
};

// ---- Life ------------------------------------------------------------------

zPhysicsSystem2::zPhysicsSystem2()
    : m_world(new b2World(b2Vec2(0.0f, kDefaultGravityY))), m_listener(new zB2ContactListener(this)),
      m_gridFilter(new zB2GridContactFilter(this)), m_destructionListener(new zB2DestructionListener(this)) {
    m_world->SetAllowSleeping(true);
    m_world->SetDestructionListener(m_destructionListener.get());
    m_world->SetContinuousPhysics(false);
    m_world->SetContactListener(m_listener.get());
    m_world->SetContactFilter(m_gridFilter.get());
    registerEventHandler(addEventHandler(new zEventHandlerT<zPhysicsSystem2, zEventUpdate>(this, &zPhysicsSystem2::step)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zPhysicsSystem2, zEventAddObjectToLayer>(this, &zPhysicsSystem2::onAddObjectToLayer)));
    registerEventHandler(addEventHandler(new zEventHandlerT<zPhysicsSystem2, zEventRemoveObjectFromLayer>(
        this, &zPhysicsSystem2::onRemoveObjectFromLayer)));
}

zPhysicsSystem2::~zPhysicsSystem2() {
    m_ownedObjects.clear();
    freeContacts();
    m_world->SetContactListener(nullptr);
    // Joints and bodies still in the world forget it before it goes.
    for (b2Joint* joint = m_world->GetJointList(); joint; joint = joint->GetNext())
        if (zJoint2* owner = jointOf(joint))
            owner->forgetB2Joint();
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext())
        if (zRigidBody2* owner = reinterpret_cast<zRigidBody2*>(body->GetUserData().pointer))
            owner->forgetB2Body();
    m_deferred.clear();
    m_awaitingDestruction.clear();
    m_world.reset();
}

void zPhysicsSystem2::freeContacts() {
    m_contacts.clear();
    m_spareRecords.clear();
    m_recordOfContact.clear();
    m_removals.clear();
    m_endedOutsideStep.clear();
}

// ---- Settings --------------------------------------------------------------

void zPhysicsSystem2::setGravity(const zVec2f& gravity) {
    if (!acceptFinite("zPhysicsSystem2::setGravity", {gravity.x, gravity.y}))
        return;
    m_gravity = gravity;
    m_world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

void zPhysicsSystem2::setTimeScale(float scale) {
    if (acceptFiniteNonNegative("zPhysicsSystem2::setTimeScale", {scale}))
        m_timeScale = scale;
}

void zPhysicsSystem2::setIterations(int32_t velocityIterations, int32_t positionIterations) {
    m_velocityIterations = velocityIterations;
    m_positionIterations = positionIterations;
}

void zPhysicsSystem2::setCollisionMatrix(const uint8_t* matrix, int32_t count) {
    if (!matrix || count < 0)
        count = 0;
    m_groupCount = count;
    m_matrix.assign(matrix, matrix + (size_t)count * (size_t)count);
}

bool zPhysicsSystem2::groupsCollide(int32_t groupA, int32_t groupB) const {
    if (groupA < 0 || groupA >= m_groupCount || groupB < 0 || groupB >= m_groupCount)
        return false;
    return m_matrix[(size_t)groupB * (size_t)m_groupCount + (size_t)groupA] != 0;
}

void zPhysicsSystem2::setUserContactFilter(zPhysicsUserFilter* filter) {
    m_world->SetContactFilter(nullptr);
    m_gridFilter.reset();
    m_userContactFilter.reset();
    m_userFilter.reset(filter);
    if (filter) {
        m_userContactFilter.reset(new zB2UserContactFilter(filter));
        m_world->SetContactFilter(m_userContactFilter.get());
    }
}

void zPhysicsSystem2::setContactListenerEnabled(bool enabled) {
    if (enabled) {
        if (!m_listener) {
            m_listener.reset(new zB2ContactListener(this));
            m_world->SetContactListener(m_listener.get());
        }
        return;
    }
    if (!m_listener)
        return;
    m_world->SetContactListener(nullptr);
    m_listener.reset();
    if (m_processing) {
        // The running report holds the records: it drops them without events.
        for (std::unique_ptr<zPhysicsContact>& record : m_contacts)
            record->dead = true;
        m_endedOutsideStep.clear();
    } else {
        freeContacts();
    }
}

void zPhysicsSystem2::setOwnedObject(zObject* object, int32_t slot) {
    if (slot < 0)
        return;
    if ((size_t)slot >= m_ownedObjects.size())
        m_ownedObjects.resize((size_t)slot + 1);
    m_ownedObjects[(size_t)slot].reset(object);
}

zObject* zPhysicsSystem2::getOwnedObject(int32_t slot) const {
    return slot >= 0 && (size_t)slot < m_ownedObjects.size() ? m_ownedObjects[(size_t)slot].get() : nullptr;
}

// ---- Stepping --------------------------------------------------------------

bool zPhysicsSystem2::isLocked() const {
    return m_world->IsLocked();
}

void zPhysicsSystem2::runUnlocked(zObject* target, std::function<void()> action) {
    if (!isLocked()) {
        action();
        return;
    }
    m_deferred.push_back(Deferred{target != nullptr, zWeakRef(target), std::move(action)});
}

void zPhysicsSystem2::destroyFixturesUnlocked(const std::vector<b2Fixture*>& fixtures) {
    if (!isLocked()) {
        for (b2Fixture* fixture : fixtures)
            fixture->GetBody()->DestroyFixture(fixture);
        reportEndedContacts();
        return;
    }
    m_awaitingDestruction.insert(fixtures.begin(), fixtures.end());
    runUnlocked(nullptr, [this, fixtures] {
        for (b2Fixture* fixture : fixtures)
            if (m_awaitingDestruction.erase(fixture) != 0)
                fixture->GetBody()->DestroyFixture(fixture);
        reportEndedContacts();
    });
}

void zPhysicsSystem2::destroyJointUnlocked(b2Joint* joint) {
    if (!isLocked()) {
        m_world->DestroyJoint(joint);
        return;
    }
    m_awaitingDestruction.insert(joint);
    runUnlocked(nullptr, [this, joint] {
        if (m_awaitingDestruction.erase(joint) != 0)
            m_world->DestroyJoint(joint);
    });
}

void zPhysicsSystem2::forgetDestroyed(const void* fixtureOrJoint) {
    m_awaitingDestruction.erase(fixtureOrJoint);
}

void zPhysicsSystem2::runDeferred() {
    // Actions run unlocked, so none queues another; the loop still takes
    // whatever arrives while it runs.
    for (size_t i = 0; i < m_deferred.size(); ++i) {
        Deferred deferred = std::move(m_deferred[i]);
        if (!deferred.hasTarget || deferred.target.get())
            deferred.action();
    }
    m_deferred.clear();
}

void zPhysicsSystem2::step(zEventUpdate* event) {
    zProfileScope scope(kProfileScope);
    // A step of no finite length leaves the bodies where they are.
    float timeStep = m_timeScale * event->timeStep;
    if (!acceptFinite("zPhysicsSystem2::step", {timeStep}))
        timeStep = 0.0f;
    // The order of a step's events: Box2D steps with the world locked, and its
    // contact callbacks only record (begin, end, the contact's data); nothing
    // may create or destroy bodies, fixtures or joints then. Changes asked for
    // inside the step wait in m_deferred and run once the world unlocks, for
    // targets still alive. Only then are the recorded contacts delivered to
    // the objects as events, so a handler that destroys a body or spawns an
    // explosion finds an unlocked world and acts at once.
    m_world->Step(timeStep, m_velocityIterations, m_positionIterations);
    runDeferred();
    processContacts();
}

// ---- Objects joining and leaving -------------------------------------------

void zPhysicsSystem2::onAddObjectToLayer(zEventAddObjectToLayer* event) {
    zWorld2Obj* object = event->object;
    if (!object)
        return;
    if (object->isKindOf(zJoint2::getStaticClass()))
        static_cast<zJoint2*>(object)->setCreated(true);
    else if (zRigidBody2* body = object->getBody())
        body->setEnabled(true);
}

void zPhysicsSystem2::onRemoveObjectFromLayer(zEventRemoveObjectFromLayer* event) {
    zWorld2Obj* object = event->object;
    if (!object)
        return;
    if (object->isKindOf(zJoint2::getStaticClass()))
        static_cast<zJoint2*>(object)->setCreated(false);
    else if (zRigidBody2* body = object->getBody())
        removeBody(body);
}

void zPhysicsSystem2::removeBody(zRigidBody2* body) {
    runUnlocked(body, [this, body] {
        body->setEnabled(false);
        markContactsDead(body);
    });
}

void zPhysicsSystem2::markContactsDead(const zRigidBody2* body) {
    for (std::unique_ptr<zPhysicsContact>& record : m_contacts)
        if (record->bodyA.get() == body || record->bodyB.get() == body)
            record->dead = true;
}

// ---- Contacts --------------------------------------------------------------

bool zPhysicsSystem2::shouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) const {
    const zCollisionFixture2* shapeA = shapeOf(fixtureA);
    const zCollisionFixture2* shapeB = shapeOf(fixtureB);
    if (!shapeA || !shapeB)
        return false;
    // The fixtures' tags answer without reading the shapes or bodies, unless
    // a group is out of the tag's range or a body lists exceptions.
    const b2Filter& tagA = fixtureA->GetFilterData();
    const b2Filter& tagB = fixtureB->GetFilterData();
    const int32_t groupA = tagA.groupIndex != zB2FilterTag::kGroupInShape ? tagA.groupIndex : shapeA->getGroup();
    const int32_t groupB = tagB.groupIndex != zB2FilterTag::kGroupInShape ? tagB.groupIndex : shapeB->getGroup();
    if (!groupsCollide(groupA, groupB))
        return false;
    if (!zB2FilterTag::hasExceptions(tagA) && !zB2FilterTag::hasExceptions(tagB))
        return true;
    const zRigidBody2* bodyA = shapeA->getBody();
    const zRigidBody2* bodyB = shapeB->getBody();
    if (bodyA && bodyB && (hasException(bodyA, bodyB) || hasException(bodyB, bodyA)))
        return false;
    return true;
}

zPhysicsContact* zPhysicsSystem2::findContact(b2Contact* contact) const {
    auto entry = m_recordOfContact.find(contact);
    return entry == m_recordOfContact.end() ? nullptr : entry->second;
}

void zPhysicsSystem2::beginContact(b2Contact* contact) {
    zCollisionFixture2* shapeA = shapeOf(contact->GetFixtureA());
    zCollisionFixture2* shapeB = shapeOf(contact->GetFixtureB());
    // Fixtures that wait for their destruction lead nowhere.
    if (!shapeA || !shapeB)
        return;
    // Every target is read before the references join their lists, so that
    // the loads overlap.
    zRigidBody2* bodyA = shapeA->getBody();
    zRigidBody2* bodyB = shapeB->getBody();
    zWorld2Obj* objectA = ownerOf(bodyA);
    zWorld2Obj* objectB = ownerOf(bodyB);
    std::unique_ptr<zPhysicsContact> record = takeRecord();
    record->contact = contact;
    record->shapeA = shapeA;
    record->shapeB = shapeB;
    record->bodyA = bodyA;
    record->bodyB = bodyB;
    record->objectA = objectA;
    record->objectB = objectB;
    record->hasCallback = (bodyA && bodyA->getContactCallback()) || (bodyB && bodyB->getContactCallback());
    m_recordOfContact[contact] = record.get();
    m_contacts.push_back(std::move(record));
}

std::unique_ptr<zPhysicsContact> zPhysicsSystem2::takeRecord() {
    if (m_spareRecords.empty())
        return std::unique_ptr<zPhysicsContact>(new zPhysicsContact);
    std::unique_ptr<zPhysicsContact> record = std::move(m_spareRecords.back());
    m_spareRecords.pop_back();
    return record;
}

void zPhysicsSystem2::recycleRecord(std::unique_ptr<zPhysicsContact> record) {
    // The weak references let go of their targets; the rest is fresh.
    *record = zPhysicsContact();
    m_spareRecords.push_back(std::move(record));
}

void zPhysicsSystem2::endContact(b2Contact* contact) {
    zPhysicsContact* record = findContact(contact);
    if (!record)
        return;
    record->state = zPhysicsContact::ENDED;
    record->contact = nullptr;
    m_recordOfContact.erase(contact);
    if (isLocked() || record->dead)
        return;
    // Outside the step Box2D is in the middle of a change: the events go out
    // once it is complete (reportEndedContacts).
    record->dead = true;
    m_endedOutsideStep.push_back(*record);
}

void zPhysicsSystem2::reportEndedContacts() {
    std::vector<zPhysicsContact> ended;
    ended.swap(m_endedOutsideStep);
    for (const zPhysicsContact& record : ended)
        sendContactEvent(record, zEventContact2::STATE_END);
}

void zPhysicsSystem2::preSolve(b2Contact* contact) {
    if (contact->GetManifold()->pointCount == 0)
        return;
    zPhysicsContact* record = findContact(contact);
    if (!record)
        return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 point = manifold.points[0];
    record->point = fromB2(point);
    record->normal = fromB2(manifold.normal);
    const b2Body* b2BodyA = contact->GetFixtureA()->GetBody();
    const b2Body* b2BodyB = contact->GetFixtureB()->GetBody();
    record->relativeVelocity = velocityAt(b2BodyB, point) - velocityAt(b2BodyA, point);
    if (!record->hasCallback)
        return;
    // A callback may end the record's life (and the list's) through
    // deferred changes only, so the record stays valid between the two asks.
    if (zRigidBody2* bodyA = record->bodyA.get())
        if (zContactCallback* callback = bodyA->getContactCallback())
            if (!callback->call(makeEvent(*record, true, zEventContact2::STATE_PRESOLVE)))
                contact->SetEnabled(false);
    if (zRigidBody2* bodyB = record->bodyB.get())
        if (zContactCallback* callback = bodyB->getContactCallback())
            if (!callback->call(makeEvent(*record, false, zEventContact2::STATE_PRESOLVE)))
                contact->SetEnabled(false);
}

namespace {

// How far the report looks ahead to start loading the records, and then
// what delivering to their objects reads.
constexpr size_t kPrefetchRecordAhead = 8;
constexpr size_t kPrefetchReceiversAhead = 4;

void prefetchReceivers(const zPhysicsContact& record) {
    for (zWorld2Obj* receiver : {record.objectA.get(), record.objectB.get()})
        if (receiver)
            receiver->getDispatcher().prefetchCalls();
}

} // namespace

void zPhysicsSystem2::processContacts() {
    if (m_contacts.empty())
        return;
    m_processing = true;
    // Handlers may add records (through deferred changes only) and mark
    // them dead; the report walks the records as they were when it began.
    // The scratch is lent out, so that a report inside a handler takes its own.
    std::vector<zPhysicsContact*> records;
    records.swap(m_reportRecords);
    for (std::unique_ptr<zPhysicsContact>& record : m_contacts)
        records.push_back(record.get());
    for (size_t i = 0; i < records.size(); ++i) {
        if (i + kPrefetchRecordAhead < records.size())
            zPrefetch(records[i + kPrefetchRecordAhead]);
        if (i + kPrefetchReceiversAhead < records.size())
            prefetchReceivers(*records[i + kPrefetchReceiversAhead]);
        zPhysicsContact* record = records[i];
        if (record->dead) {
            m_removals.push_back(record);
            continue;
        }
        switch (record->state) {
        case zPhysicsContact::BEGUN:
            sendContactEvent(*record, zEventContact2::STATE_BEGIN);
            record->state = zPhysicsContact::PERSISTING;
            break;
        case zPhysicsContact::PERSISTING:
            sendContactEvent(*record, zEventContact2::STATE_PERSIST);
            break;
        default:
            sendContactEvent(*record, zEventContact2::STATE_END);
            m_removals.push_back(record);
            break;
        }
    }
    records.clear();
    m_reportRecords.swap(records);
    m_processing = false;
    // One pass over the list, keeping the order of the records that stay.
    for (zPhysicsContact* removal : m_removals) {
        removal->leaving = true;
        auto entry = m_recordOfContact.find(removal->contact);
        if (entry != m_recordOfContact.end() && entry->second == removal)
            m_recordOfContact.erase(entry);
    }
    size_t kept = 0;
    for (size_t i = 0; i < m_contacts.size(); ++i)
        if (!m_contacts[i]->leaving) {
            if (kept != i)
                std::swap(m_contacts[kept], m_contacts[i]);
            ++kept;
        }
    for (size_t i = kept; i < m_contacts.size(); ++i)
        recycleRecord(std::move(m_contacts[i]));
    m_contacts.resize(kept);
    m_removals.clear();
    // Switched off meanwhile: nothing is left to report.
    if (!m_listener)
        freeContacts();
}

void zPhysicsSystem2::sendContactEvent(const zPhysicsContact& record, int32_t state) {
    for (bool sideA : {true, false}) {
        zWorld2Obj* receiver = sideA ? record.objectA.get() : record.objectB.get();
        if (!receiver || receiver->isDeleted())
            continue;
        zEventContact2 event = makeEvent(record, sideA, state);
        zWorld2Obj* parent = receiver->getParent();
        if (parent && (receiver->getFlags() & zWorld2Obj::FLAG_FORWARD_TO_PARENT))
            parent->sendEvent(&event);
        else
            receiver->sendEvent(&event);
    }
}
