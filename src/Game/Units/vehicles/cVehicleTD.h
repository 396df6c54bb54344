#pragma once
// The top-down vehicle: every enemy tank, jeep, truck and armoured car, every
// train car and, as a base, the player tank. A rigid body driven by a drive
// command (targetAngle and throttle) that the AI or the player writes and
// updateMovement turns into impulses; an animated renderable with scrolling
// tracks, an optional turret gun and destructible parts (children), an
// engine sound, dust tinted by the ground, ramming damage, graded hit
// sounds and a destruction that leaves an explosion, debris, pickups and a
// wreck or nothing. Built from an object definition or a placed element;
// both read the same definition keys.

#include "Game/Base/weapons/cExplosionKind.h"
#include "Game/Base/drops/cPickupDrop.h"
#include "Game/Base/objects/cVorlashObject.h"

#include <cstdint>

class cEventBuildingBitDestroyed;
class cEventDestroy;
class cEventTakeDamage;
class cFixedGun;
class cGlaControllerPolyTextured;
class cGlaElement;
class cGlaScene;
class cGlaSceneState;
class cShadowProjector;
class cVorlashGlaRenderable;
class zEventContact2;
class zEventUpdate;
class zEventWorldInitialise;
class zRenderableParticleSystem;
class zSound;
class zSoundSource;

class cVehicleTD : public cVorlashObject {
    Z_DECLARE_CLASS(cVehicleTD)
public:
    static constexpr float DEFAULT_RADIUS = 1.5f;
    static constexpr float ACTIVATION_RADIUS = 4.0f;
    static constexpr int32_t ACTIVATION_MODE = 1;
    static constexpr int32_t DEFAULT_EXPLOSION_TYPE = EXPLOSION_BUILDING;
    static constexpr int32_t DEFAULT_EXPLOSION_SIZE = 1;
    static constexpr int32_t DUST_CAPACITY = 64;
    static constexpr int32_t ENEMY_TRACK_QUADS = 16;
    static constexpr int32_t SHADOW_SORT_LAYER = 52;
    static constexpr float SHADOW_LENGTH = 0.75f;
    static constexpr int32_t COLLISION_KIND_VEHICLE = 2;
    // A contact closing slower than this along its normal rams nothing.
    static constexpr float MIN_RAM_SPEED = 0.5f;
    static constexpr int32_t HIT_SOUND_PRIORITY = 3;

    // From an object definition.
    cVehicleTD(cGlaScene* definition, const zVec2f& position, float angle);
    // From a placed level element naming its definition in "Scene"; on the enemy side.
    explicit cVehicleTD(cGlaElement& element);
    ~cVehicleTD() override;

    // One movement step toward the drive command.
    virtual void updateMovement();
    // Damage, then the hit sound.
    virtual void takeDamage(cEventTakeDamage* event);
    // Direct drive; the AI vehicles have none.
    virtual void setDriveInput(float steer, float throttle);

    // Steering for AI drivers: heading and throttle toward the point.
    void driveTowards(const zVec2f& point);

    // The handlers, in their order.
    void update(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onTakeDamageEvent(cEventTakeDamage* event);
    void onDestroy(cEventDestroy* event);
    void onPartDestroyed(cEventBuildingBitDestroyed* event);
    void onContact(zEventContact2* event);

    cFixedGun* getGun() const { return gun; }
    zRenderableParticleSystem* getDust() const { return m_dust; }

    int32_t explosionType = DEFAULT_EXPLOSION_TYPE;
    cGlaSceneState* fragmentsState = nullptr;
    cVorlashGlaRenderable* renderable = nullptr;
    float regenRate = 0.0f;
    float ramPower = 0.0f;
    bool isTrain = false;
    int32_t partCount = 0;
    int32_t partsDestroyed = 0;
    cGlaSceneState* destroyedState = nullptr;
    zSoundSource* engineSource = nullptr;
    float targetAngle = 0.0f;
    float throttle = 0.0f;
    float speed = 0.0f;
    float turnRate = 0.0f;
    float maxSpeed = 0.0f;
    float maxTurnSpeed = 0.0f;
    float acceleration = 0.0f;
    cFixedGun* gun = nullptr;
    cShadowProjector* shadow = nullptr;
    bool generateMoveParticles = false;
    int32_t sizeClass = 0;
    cGlaControllerPolyTextured* leftTrack = nullptr;
    cGlaControllerPolyTextured* rightTrack = nullptr;
    zSound* engineSound = nullptr;

protected:
    // The shared first step of every constructor: handlers, flags, defaults and dust.
    cVehicleTD();
    void addEventHandlers();
    // Places the vehicle and reads its definition.
    void readSceneKeys(cGlaScene* definition, const zVec2f& position, float angle);
    // The one place the AI component is chosen: the train controller for
    // train cars, else the vehicle controller.
    void addAiController();
    // Adds the track decal.
    void addTrackDecal(uint32_t quads);
    // The speed and turn smoothing of the movement step toward a wanted velocity.
    void driveBody(const zVec2f& wantedVelocity, float wantedTurnRate);
    // The track textures scroll with the body's speed at their sides.
    void scrollTracks();
    // The hit sound of an applied damage: bullets whoosh, fire is silent, others by amount.
    void playHitSound(int32_t damageKind, float applied, int32_t priority);
    // The sound the engine source plays; nothing when it is the same.
    void setEngineSound(zSound* sound);

private:
    void chooseEngineSound(const cGlaScene& definition);
    void createBody(int32_t massIndex);
    void findTracks();
    void createGun(const cGlaSceneState& state);
    void createParts(const cGlaSceneState& state);
    void spawnDust();
    void leaveFadingTracks();

    int32_t m_explosionSize = DEFAULT_EXPLOSION_SIZE;
    cPickupDrop m_pickupDrop;
    zRenderableParticleSystem* m_dust = nullptr;
    bool m_destroyWhenPartsDestroyed = false;
    int32_t m_mass = 0;
};

// The angle difference wrapped into [-pi, pi], clamped to a quarter turn, as a share of it.
float headingErrorShare(float targetAngle, float angle);
