#pragma once
// Base of every game object in a world layer: the side it is on, its hit
// points and the factors that scale damage and speed, the object that made
// it, the collision kind that decides its fixtures' groups, and the flags
// the AI, the level statistics and homing weapons read. It applies damage,
// builds collision fixtures from object definition scenes, tests whether a
// hidden object can be seen, alerts nearby enemies and draws its shapes into
// the path grid. Nothing makes one by class name.

#include "Game/Base/collision/cCollisionTemplate.h"
#include "Game/Base/collision/collisionBuildParams.h"
#include "core/math/zVec2f.h"
#include "world2D/zWorld2Obj.h"

#include <cstdint>

class cEventTakeDamage;
class cGlaElement;
class cGlaSceneState;
class cMapControl;
class zCollisionFixture2;
class zRigidBody2;

class cVorlashObject : public zWorld2Obj {
    Z_DECLARE_CLASS(cVorlashObject)
public:
    static constexpr int32_t TEAM_PLAYER = 0;
    static constexpr int32_t TEAM_ENEMY = 1;
    // heightLayer values.
    static constexpr int32_t HEIGHT_GROUND = 0;
    static constexpr int32_t HEIGHT_AIR = 1;
    // The damage kind of ramming and crushing, and the critical-hit flag.
    static constexpr int32_t DAMAGE_KIND_RAM = 4;
    static constexpr int32_t DAMAGE_FLAG_CRITICAL = 8;
    static constexpr float CRITICAL_FACTOR = 4.0f;
    // A hit pushes a dynamic body by direction x amount x this.
    static constexpr float HIT_FORCE_SCALE = 10.0f;
    // Body groups of the static-physics builders.
    static constexpr int32_t STATIC_BODY_GROUP = 13;

    cVorlashObject();
    ~cVorlashObject() override;

    // The damage rule: answers the damage applied (0 once the hit points
    // are gone); reports it and, at 0 hit points, sends the destruction.
    float takeDamage(const cEventTakeDamage& event);
    // The plain handler of props and mines.
    void onTakeDamage(cEventTakeDamage* event);
    // Capped at maxHitPoints, no lower bound; sends nothing.
    void setHitPoints(float value);

    int32_t getTeam() const { return m_team; }
    // Sets team and attackTeam and filters every fixture of the body again.
    void setTeam(int32_t team);
    // The fixture's group from collisionKind, the team and its tag.
    void applyCollisionFilter(zCollisionFixture2* fixture);

    // The fixtures of one collision template of the definition.
    void addFixturesOfKind(const collisionBuildParams& params, cCollisionTemplate kind, int32_t defaultTag);
    // Kind 1, every template, then the body's group.
    void buildPhysicsFromScene(const collisionBuildParams& params, int32_t bodyGroup);
    void buildCollisionFromScene(const collisionBuildParams& params, int32_t kind);
    void buildStaticPhysics(cGlaSceneState* definition);
    void buildCollision(cGlaSceneState* definition, int32_t kind);

    // On the object and each parent while the parent is a game object.
    void setUnitFlag(bool unit);
    // On every game-object ancestor, outermost first, then on the object.
    void markTargetable();
    // Whether the observer can see and target this object.
    bool canReach(cVorlashObject* observer);
    // Sends cEventAlertToEnemy to the family of every other-side object
    // strictly within the radius, except this object's owner.
    void alertEnemiesInRadius(float radius);

    int32_t attackTeam = 0;
    float hitPoints = 0.0f;
    float maxHitPoints = 0.0f;
    bool reportDamage = true;
    bool destroyed = false;
    bool targetable = false;
    float armourFactor = 1.0f;
    float speedFactor = 1.0f;
    zWeakRefT<zWorld2Obj> owner;
    bool isUnit = false;
    bool rocketTarget = false;
    int32_t collisionKind = 0;
    float radius = 0.0f;
    int32_t heightLayer = HEIGHT_GROUND;
    // Concealment of the hiding zone the object stands in; 0 outside.
    int32_t hideLevel = 0;
    zVec2f lastSafePosition;

private:
    void addZoneFixtures(const collisionBuildParams& params, cCollisionTemplate kind, int32_t defaultTag);
    void addMarkerFixtures(const collisionBuildParams& params, cCollisionTemplate kind, int32_t defaultTag);
    zRigidBody2* ensureBody();
    // Material, sensor flag, tag and group of a new fixture built from the
    // element; then it joins the body, or is logged and deleted when Box2D
    // could not take it.
    void finishFixture(zCollisionFixture2* fixture, const collisionBuildParams& params, cCollisionTemplate kind,
                       const cGlaElement& element, int32_t defaultTag);

    int32_t m_team = TEAM_PLAYER;
};

// The object as a game object, or none.
cVorlashObject* castToVorlashObject(zObject* object);
// Whether the direction, in the body's object's frame, lies in the weak-point sector.
bool isDirectionInSector(const zVec2f& direction, zRigidBody2* body, int32_t sector);
// Ramming damage by the rammed object's size class (1 to 3; others none).
float ramDamageScale(int32_t sizeClass, float amount);
