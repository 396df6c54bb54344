#pragma once
// The enemy foot soldier: a small dynamic body that its AI steers through
// moveVector and facing, an animated renderable that switches between the
// idle, walking, running and shooting states of its definition, a black
// drop shadow, one weapon per muzzle marker of the shooting state, blood
// when hit, and a death that leaves a fading splat or, for a soldier caught
// winding up a throw, an explosion. An enemy-side vehicle rolling into him
// crushes him. Made by the baddy factory from a "Soldier - Def" definition.

#include "Game/Base/drops/cPickupDrop.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zMathUtil.h"

#include <cstdint>
#include <vector>

class cEventDestroy;
class cEventTakeDamage;
class cGlaScene;
class cGlaSceneState;
class cVorlashGlaRenderable;
class cWeapon;
class zEventContact2;
class zEventUpdate;
class zGlaAnimRenderable;

class cSoldier : public cVorlashObject {
    Z_DECLARE_CLASS(cSoldier)
public:
    static constexpr float ACTIVATION_RADIUS = 4.0f;
    static constexpr int32_t ACTIVATION_MODE = 1;
    static constexpr float DEFAULT_RADIUS = 1.0f;
    static constexpr float DEFAULT_MOVE_SPEED = 0.5f;
    static constexpr int32_t SORT_LAYER = 43;
    static constexpr float FLASH_SCALE = 4.0f;
    static constexpr float LINEAR_DAMPING = 10.0f;
    static constexpr int32_t COLLISION_KIND_SOLDIER = 2;
    static constexpr int32_t SHADOW_SORT_LAYER = 52;
    static constexpr uint8_t SHADOW_ALPHA = 64;
    // The shadow lies this far right of and below the soldier on screen.
    static constexpr float SHADOW_OFFSET = 0.15f;
    // |moveVector|^2 below this stands; below RUN_THRESHOLD_SQ walks; else runs.
    static constexpr float STILL_THRESHOLD_SQ = 0.0001f;
    static constexpr float RUN_THRESHOLD_SQ = 0.5625f;
    static constexpr float TURN_RATE = 5.0f;
    // The type whose weapons are a level stronger.
    static constexpr int32_t TOUGH_TYPE = 1;
    static constexpr int32_t WEAPON_GRENADE = 3;
    static constexpr int32_t WEAPON_DYNAMITE = 4;
    static constexpr int32_t WEAPON_RIFLE = 5;
    static constexpr int32_t WEAPON_BAZOOKA = 6;
    static constexpr int32_t WEAPON_FLAMETHROWER = 10;
    // Blood thrown by a bullet flies this fast; by anything else, slowly.
    static constexpr float BULLET_SQUIRT_SPEED = 8.0f;
    static constexpr float BLAST_SQUIRT_SPEED = 0.8f;
    static constexpr float DEATH_SQUIRT_SPEED = 8.0f;
    // Squirts leave within this angle (radians) either side of their direction.
    static constexpr float SQUIRT_SCATTER = degreesAsRadians(20.0f);
    static constexpr int32_t HIT_SOUND_PRIORITY = 3;
    static constexpr int32_t DEATH_SOUND_PRIORITY = 1;
    static constexpr int32_t SHOUT_PRIORITY = 0;
    // The explosion of a soldier caught winding up a throw hurts both sides.
    static constexpr int32_t BLAST_TEAM = 2;
    static const char16_t* const CREATION_ERROR_CAPTION;

    // animState values.
    enum AnimState : int32_t { ANIM_NORMAL = 0, ANIM_WINDUP = 1, ANIM_SHOOTING_IN_PLACE = 2, ANIM_HOLDING = 3 };

    // From a definition, facing the angle; inert (logged) without the four
    // locomotion and shooting states.
    cSoldier(cGlaScene* definition, float angle);
    ~cSoldier() override;

    // The wanted velocity becomes the offset to the point.
    void moveTowards(const zVec2f& point);
    // A weapon, and the first one cooled down.
    bool isWeaponReady() const;
    // Every weapon fires at the target, in order.
    void fireWeapons(const zVec2f& targetPosition, const zVec2f& targetVelocity);
    // Into the shooting pose: in place when standing or when the weapon
    // cannot fire on the move, else on the move. Always true.
    bool startShooting();
    // The throw's wind-up: the shooting state, shooting set, animState 1.
    void startWindup();
    // The end of an attack: shooting cleared, animState 0.
    void stopShooting();
    // A random shout of the level's list.
    void shout();
    // The shooting animation still holds the pose of a shot in place.
    bool isInShootingStage() const { return animState == ANIM_SHOOTING_IN_PLACE; }

    // The handlers, in their order.
    void update(zEventUpdate* event);
    void onContact(zEventContact2* event);
    void onTakeDamage(cEventTakeDamage* event);
    void onDestroy(cEventDestroy* event);

    cWeapon* getFirstWeapon() const { return weapons.empty() ? nullptr : weapons.front(); }
    zGlaAnimRenderable* getShadow() const { return shadow; }

    zVec2f moveVector;
    float facing = 0.0f;
    float moveSpeed = DEFAULT_MOVE_SPEED;
    float turnFactor = 1.0f;
    std::vector<zVec2f> muzzles;
    // Components of the soldier.
    std::vector<cWeapon*> weapons;
    cPickupDrop pickupDrop;
    cGlaSceneState* idleState = nullptr;
    cGlaSceneState* shootingState = nullptr;
    cGlaSceneState* walkingState = nullptr;
    cGlaSceneState* walkingShootingState = nullptr;
    cGlaSceneState* runningState = nullptr;
    cVorlashGlaRenderable* renderable = nullptr;
    zGlaAnimRenderable* shadow = nullptr;
    bool shooting = false;
    float shootHold = 0.0f;
    int32_t type = 0;
    int32_t animState = ANIM_NORMAL;

private:
    void build(cGlaScene& definition);
    void createWeapons(cGlaScene& definition);
    // The weapon a "Weapon" value names, or none.
    static cWeapon* makeWeapon(int32_t weaponKind, int32_t soldierType);
    // The level by type and the player's difficulty.
    int32_t weaponLevel() const;
    void animate(float dt, float& movementScale);
    // Shows the state looped at the speed when it is not already shown.
    void showLooped(cGlaSceneState* state, float speed);
    void placeShadow();
    // A blood squirt on its own object at the soldier, flying at the velocity.
    void throwBlood(const zVec2f& velocity);
    void leaveSplat(int32_t damageKind);

    cGlaSceneState* m_runningShootingState = nullptr;
};
