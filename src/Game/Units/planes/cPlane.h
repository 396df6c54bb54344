#pragma once
// A flying plane built from a "Plane - Def" object definition: a dynamic
// body that always flies forward at the speed its engine push settles to,
// turning toward the heading its controller sets, with a shadow cast down
// and right on the ground, its weapons (machine guns and bomb bays) at the
// markers of its "Flying" state, fired in turn, and an engine loop. Blast
// never hurts it; destroyed, it bursts into a vehicle explosion and goes.
// The plane decides nothing: a controller component (the enemy plane AI or
// the delivery pilot) steers it and fires. The caller places it, sets its
// side and adds the controller.

#include "Game/Base/objects/cVorlashObject.h"

#include <cstdint>
#include <vector>

class cEventDestroy;
class cGlaElement;
class cGlaScene;
class cGlaSceneState;
class cWeapon;
class zEventContact2;
class zEventUpdate;
class zGlaAnimRenderable;
class zSound;

class cPlane : public cVorlashObject {
    Z_DECLARE_CLASS(cPlane)
public:
    static const char16_t* const CREATION_ERROR_CAPTION;
    static constexpr float MASS = 3.0f;
    static constexpr float INERTIA = 1.5f;
    static constexpr float RADIUS = 1.0f;
    static constexpr float SPEED_CAP = 10.0f;
    static constexpr float TURN_GAIN = 5.0f;
    // Each update keeps this share of the speed and of the commanded turn.
    static constexpr float SPEED_RETAINED = 0.9f;
    // Share of the velocity taken off when it runs with the push, and against it.
    static constexpr float DRAG_WITH_PUSH = 0.25f;
    static constexpr float DRAG_AGAINST_PUSH = 0.5f;
    static constexpr float ANGULAR_DRAG = 0.25f;
    // The turning radii of the definition are diameters.
    static constexpr float TURNING_RADIUS_SCALE = 0.5f;
    static constexpr int32_t SORT_LAYER = 0;
    static constexpr int32_t SHADOW_SORT_LAYER = 8;
    static constexpr float SHADOW_SCALE = 0.5f;
    static constexpr uint8_t SHADOW_ALPHA = 64;
    // Where the shadow falls, on screen, whatever the heading.
    static constexpr float SHADOW_DROP = 7.0f;
    static constexpr float ANIMATION_SPEED = 1.0f;
    // The lead time lies between these.
    static constexpr float LEAD_TIME_BASE = 4.0f;
    static constexpr float LEAD_TIME_SPREAD = 2.0f;
    static constexpr float EXPLOSION_SIZE = 4.0f;
    // "Weapon" values of the markers.
    static constexpr int32_t WEAPON_MINIGUN = 2;
    static constexpr int32_t WEAPON_BOMBS = 7;
    static constexpr int32_t WEAPON_SUPPLY = 11;
    static constexpr int32_t WEAPON_COMMANDO = 12;

    // Built from the definition and turned to the angle (radians); without a
    // "Flying" state the plane is inert (logged).
    cPlane(cGlaScene* definition, float angle);

    void setCourse(float heading) { desiredHeading = heading; }
    // The first weapon has cooled down.
    bool canFire() const;
    // Fires the weapon whose turn it is once the one before it has cooled
    // down; the turn passes on when it fired. Answers what it fired.
    cVorlashObject* fireWeapon(const zVec2f& targetPosition, const zVec2f& targetVelocity);
    // The soldier type every item weapon drops as commandos.
    void setCommandoType(int32_t type);
    // A bomber's bays drop at every chance, not only over the target.
    void releaseCargo();

    // The engine loop the definition's name chooses: the fighter's for
    // "Spitfire", the heavy bomber's for "Lancaster", else the light bomber's.
    static zSound* engineLoopFor(const zString& definitionName);

    void onTakeDamage(cEventTakeDamage* event);
    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);
    void onDestroy(cEventDestroy* event);

    float desiredHeading = 0.0f;
    float speed = 0.0f;
    float angularSpeed = 0.0f;
    float maxTurnRate = 0.0f;
    float attackTurningRadius = 0.0f;
    float attackTurnRate = 0.0f;
    float patrolTurningRadius = 0.0f;
    float patrolTurnRate = 0.0f;
    std::vector<zVec2f> markerPoints;
    std::vector<cWeapon*> weapons;
    cGlaSceneState* flyingState = nullptr;
    zGlaAnimRenderable* renderable = nullptr;
    zGlaAnimRenderable* shadow = nullptr;
    bool hasBombs = false;
    bool hasCargo = false;
    // Seconds; the controllers' re-entry time.
    float leadTime = 0.0f;

private:
    void build(cGlaScene& definition);
    void readFlightKeys(const cGlaScene& definition);
    // The weapons of the markers of one template; only the accepted "Weapon" values make one.
    void addWeapons(const zString& markerTemplate, bool itemsOnly);
    cWeapon* makeWeapon(const cGlaElement& marker, int32_t kind);
    void addEngineLoop(const zString& definitionName);
    void fly(float step);
    void placeShadow();

    float m_speedCap = SPEED_CAP;
    float m_turnGain = TURN_GAIN;
    int32_t m_weaponLevel = 0;
    int32_t m_nextWeapon = 0;

    float m_maxSpeed = 0.0f;
};
