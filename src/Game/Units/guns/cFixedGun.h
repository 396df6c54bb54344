#pragma once
// Base of every turret gun: a child object of its carrier (a building, a
// vehicle, a vehicle part, the player tank) that turns toward a target angle
// within an arc around its base direction and fires from its muzzles when
// the trigger is pulled and the reload timer has run out. Each kind supplies
// its projectiles through fireShot and, for the player's guns, its look per
// weapon level through setWeaponLevel. The gun owns its renderables as
// components; scene states and sound lists belong to the resource sets.

#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRGBA.h"

#include <cstdint>
#include <vector>

class cEventPlayGunAnim;
class cGlaElement;
class cGlaScene;
class cGlaSceneState;
class cVorlashGlaRenderable;
class zEventUpdate;
class zEventWorldInitialise;
class zSound;
class zSoundSource;

// A muzzle's offset from the gun's origin in the gun's own frame.
struct cGunMuzzle {
    float x = 0.0f;
    float y = 0.0f;
    int32_t fireFrame = 0;
};

class cFixedGun : public cVorlashObject {
    Z_DECLARE_CLASS(cFixedGun)
public:
    static constexpr float DEFAULT_TURN_SPEED = 5.0f;
    static constexpr float DEFAULT_RELOAD_TIME = 0.5f;
    static constexpr float DEFAULT_TURN_RATE_WHILE_FIRING = 0.1f;
    // A carrier on the player's side alerts enemies this close when its gun fires.
    static constexpr float FIRE_ALERT_RADIUS = 5.0f;
    static constexpr int32_t MUZZLE_FLASH_SORT_LAYER = 37;
    static const zRGBA DAMAGE_FLASH_RED;
    static const zRGBA INVINCIBLE_BLUE;
    // The definition the empty scene name stands for.
    static const char16_t* const DEFAULT_SCENE;

    // From a level or definition element: its "Scene", placement and base angle.
    explicit cFixedGun(cGlaElement& element);
    // The scene by name from the level's object definitions (empty: the default scene).
    cFixedGun(float x, float y, float angle, const zString& sceneName);
    ~cFixedGun() override;

    static constexpr int32_t LEVEL_COUNT = 4;

    // Makes the projectiles of one shot along the world angle; answers the
    // number of muzzles (0: nothing was launched).
    virtual int32_t fireShot(float angle) = 0;
    virtual void setWeaponLevel(int32_t level) { weaponLevel = level; }

    // The trigger: true when a shot was fired.
    bool pullTrigger();
    // A shot when the reload timer allows one; true when fired.
    bool fire();
    bool isAngleInArc(float angle) const;
    static void copyAimState(const cFixedGun& from, cFixedGun& to);
    void setInvincibleLook(bool on);
    // One hidden flash per muzzle, shown by every shot.
    void createMuzzleFlashes(cGlaSceneState* flashState);
    void restartMuzzleFlashes();
    // Shows the state of that name of the turret's scene, once at half speed.
    void playAnimation(const zString& name);

    // An enemy shot: the carrier's side and collision filter, the carrier as
    // owner, placed at the muzzle and added to the gun's layer; shells and
    // rockets also pass through the carrier's body.
    void launchFromCarrier(cVorlashObject* shot, const cGunMuzzle& muzzle, bool spareCarrierBody);
    // A muzzle's position in the world.
    zVec2f muzzleWorldPosition(const cGunMuzzle& muzzle) const;

    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onPlayGunAnim(cEventPlayGunAnim* event);

    cGlaSceneState* firingState = nullptr;
    cVorlashGlaRenderable* renderable = nullptr;
    std::vector<cGlaSceneState*> turretStates;
    bool firing = true;
    bool isPlayerGun = false;
    bool invincibleLook = false;
    bool unlimitedAmmo = false;
    const std::vector<zSound*>* fireSounds = nullptr;
    int32_t soundPriority = 0;
    std::vector<cGunMuzzle> muzzles;
    float targetAngle = 0.0f;
    int32_t burstSize = 1;
    float turnSpeed = DEFAULT_TURN_SPEED;
    float maxAngle = Z_PI;
    float baseAngle = 0.0f;
    float currentAngle = 0.0f;
    float reloadTime = DEFAULT_RELOAD_TIME;
    float turnFactorTarget = 1.0f;
    float reloadTimer = 0.0f;
    int32_t weaponLevel = 0;
    float turnRateWhileFiring = DEFAULT_TURN_RATE_WHILE_FIRING;
    int32_t shotCount = 0;
    // Every flame loop a hold started; all go together.
    std::vector<zSoundSource*> flameSounds;

protected:
    // Handlers, defaults, the turret renderable, the keys and the muzzles of the scene.
    void readDefinition(float angle, float x, float y, cGlaScene* scene);
    // The ammunition check of the player's power weapons; true lets the trigger through.
    bool hasPlayerAmmunition();
    // A looping flame sound on the gun, kept with the others.
    void startFlameLoop(zSound* sound);
    void stopFlameLoops();

private:
    void readKeys(const cGlaScene& scene);
    void readMuzzles(const cGlaSceneState& state);
    void turn(float dt);

    std::vector<cVorlashGlaRenderable*> m_muzzleFlashes;
    int32_t m_framesSinceTrigger = 0;
    bool m_triggerHeld = false;
    float m_parentAngle = 0.0f;

    float m_turnFactor = 0.0f;
};
