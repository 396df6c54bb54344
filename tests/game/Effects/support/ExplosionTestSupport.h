#pragma once
// A layer with physics and the game's collision table, game objects that
// record the damage and alerts they receive, an explosion kind that runs a
// damage pass when it is initialised, and stand-ins for the classes the
// passes recognise by name before those classes exist.

#include "world2D/support/PhysicsWorld.h"

#include "Game/Base/collision/cCollisionMatrix.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Effects/explosions/cExplosion.h"
#include "Game/Effects/explosions/cExplosionDamageComponent.h"
#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"

#include <map>
#include <memory>
#include <vector>

namespace explosiontest {

// Damage events in the order every recorder received them.
struct HitLog {
    struct Hit {
        const zWorld2Obj* target;
        cEventTakeDamage event;
    };
    std::vector<Hit> hits;
};

// A game object on a side that records the damage events and alerts it
// receives; its body is added by the world below.
class Target : public cVorlashObject {
public:
    explicit Target(int32_t team, HitLog* log = nullptr) : m_log(log) {
        setTeam(team);
        registerEventHandler(addEventHandler(new zEventHandlerT<Target, cEventTakeDamage>(this, &Target::onDamage)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<Target, cEventAlertToEnemy>(this, &Target::onAlert)));
    }

    std::vector<cEventTakeDamage> hits;
    std::vector<zWorld2Obj*> alerts;

private:
    void onDamage(cEventTakeDamage* event) {
        hits.push_back(*event);
        if (m_log)
            m_log->hits.push_back({this, *event});
    }
    void onAlert(cEventAlertToEnemy* event) { alerts.push_back(event->source); }

    HitLog* m_log;
};

// A record that counts as the named class: the program's own when it has
// one, else one registered here under that name.
inline zClass* classNamed(const char16_t* name) {
    zClass::registerAll();
    if (zClass* known = zClass::findClass(name))
        return known;
    static std::map<zString, std::unique_ptr<zClass>> made;
    std::unique_ptr<zClass>& record = made[name];
    record.reset(new zClass(name, 0, (int32_t)sizeof(cVorlashObject), cVorlashObject::getStaticClass()));
    zClass::registerOne(record.get());
    return record.get();
}

// The explosion damage components on the object.
inline size_t componentsOn(const zWorld2Obj* object) {
    std::vector<zComponent*> found;
    object->findComponents(cExplosionDamageComponent::getStaticClass(), found);
    return found.size();
}

// An object whose class is exactly the planes' class.
class PlaneLike : public cVorlashObject {
public:
    zClass* getClass() const override { return classNamed(u"cPlane"); }
};

// A target whose class derives from the named class.
class StandIn : public Target {
public:
    StandIn(const char16_t* className, int32_t team) : Target(team), m_record(recordDerivedFrom(className)) {}
    zClass* getClass() const override { return m_record; }

private:
    static zClass* recordDerivedFrom(const char16_t* className) {
        static std::map<zString, std::unique_ptr<zClass>> made;
        std::unique_ptr<zClass>& record = made[className];
        if (!record) {
            zString name(u"StandInFor");
            name += className;
            record.reset(new zClass(name, 0, (int32_t)sizeof(StandIn), classNamed(className)));
        }
        return record.get();
    }

    zClass* m_record;
};

// An explosion kind that runs one pass, with its arguments, when it is
// initialised in its layer.
class TestBlast : public cExplosion {
public:
    enum Pass { DELAYED, SHARED };

    TestBlast(Pass pass, bool hitOwnTeam = false, bool reducePlayer = false)
        : m_pass(pass), m_hitOwnTeam(hitOwnTeam), m_reducePlayer(reducePlayer) {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<TestBlast, zEventWorldInitialise>(this, &TestBlast::onInitialise)));
    }

    int passesRun = 0;

private:
    void onInitialise(zEventWorldInitialise*) {
        ++passesRun;
        if (m_pass == DELAYED)
            applyDamage(m_hitOwnTeam, m_reducePlayer);
        else
            applySharedDamage();
    }

    Pass m_pass;
    bool m_hitOwnTeam;
    bool m_reducePlayer;
};

// A layer without gravity whose physics uses the game's collision table.
class BlastWorld {
public:
    BlastWorld() {
        physics.physics->setGravity(zVec2f());
        physics.physics->setCollisionMatrix(&gCollisionMatrix[0][0], kCollisionGroupCount);
    }

    // A target in the layer with a static body of the given shapes.
    Target* addTarget(int32_t team, const zVec2f& position, std::vector<zCollisionFixture2*> shapes,
                      HitLog* log = nullptr) {
        return place(new Target(team, log), position, std::move(shapes));
    }
    Target* addBoxTarget(int32_t team, const zVec2f& position, const zVec2f& halfExtents, HitLog* log = nullptr) {
        return addTarget(team, position, {new zCollisionBox2(halfExtents)}, log);
    }
    Target* addCircleTarget(int32_t team, const zVec2f& position, float radius, HitLog* log = nullptr) {
        return addTarget(team, position, {new zCollisionSphere2(radius)}, log);
    }
    template <typename T>
    T* place(T* object, const zVec2f& position, std::vector<zCollisionFixture2*> shapes) {
        object->setPosition(position);
        if (!shapes.empty()) {
            auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
            for (zCollisionFixture2* shape : shapes)
                body->addShape(shape);
            object->addComponent(body);
        }
        physics.layer.addObject(object);
        return object;
    }
    // A static box of level collision whose shapes have the group.
    zWorld2Obj* addWall(int32_t group, const zVec2f& position, const zVec2f& halfExtents) {
        zWorld2Obj* wall = physics.addBox("Wall", position, halfExtents, zRigidBody2::BODY_STATIC);
        wall->getBody()->getShapes()[0]->setGroup(group);
        return wall;
    }
    // Sets the explosion at the centre and adds it: its pass runs now.
    template <typename Blast>
    Blast* explode(Blast* blast, const zVec2f& centre) {
        blast->setPosition(centre);
        physics.layer.addObject(blast);
        return blast;
    }

    void step(int count = 1) { physics.step(count); }
    zWorld2Layer& layer() { return physics.layer; }

    physicstest::PhysicsWorld physics;
};

} // namespace explosiontest
