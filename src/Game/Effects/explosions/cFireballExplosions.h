#pragma once
// The explosions that show a fireball and a glow: dynamite, the
// flame-thrower soldier's tank blowing up, the rolling bomb, vehicles and
// electrical machines. Vehicles and machines hand out no damage.

#include "Game/Effects/explosions/cExplosionBursts.h"
#include "Game/Effects/explosions/cParticleExplosion.h"

// Hurts its own side and the player in full.
class cExplosionDynamite : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionDynamite)
public:
    static constexpr float VISUAL_SIZE = 3.0f;

    cExplosionDynamite(float damage, float radius);

    float getVisualSize() const { return m_visualSize; }

protected:
    void start() override;

private:
    float m_visualSize = VISUAL_SIZE;
};

// The flame-thrower soldier's fuel tank: throws his two boots.
class cExplosionSoldier : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionSoldier)
public:
    static constexpr int32_t BOOTS = 2;

    cExplosionSoldier();

protected:
    void start() override;
};

// On the enemy side from the start; spares that side, inner radius 0.9 R.
class cExplosionRollingBomb : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionRollingBomb)
public:
    static constexpr float INNER_SHARE = 0.9f;
    static constexpr int32_t TRACERS = 5;

    explicit cExplosionRollingBomb(const zVec2f& size);

protected:
    void start() override;
};

// No damage; a sound by its visual size (2.5 x the larger size).
class cExplosionVehicle : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionVehicle)
public:
    static constexpr int32_t CAPACITY = 4;
    static constexpr float VISUAL_SCALE = 2.5f;
    static constexpr int32_t TRACERS = 5;
    // Visual sizes from which the medium and the heavy sounds play.
    static constexpr float MEDIUM_SIZE = 5.0f;
    static constexpr float HEAVY_SIZE = 6.0f;

    cExplosionVehicle(const zVec2f& size, bool critical);

    // By the visual size: a random member of the light, medium or heavy
    // set, or when critical the first, second or third critical sound.
    static zSound* chooseSound(float visualSize, bool critical);

    float getVisualSize() const { return m_visualSize; }
    bool isCritical() const { return m_isCritical; }

protected:
    void start() override;
    // The fireball, glow and tracers of vehicles and machines.
    void showBlast();

private:
    float m_visualSize;
    bool m_isCritical;
};

// As a vehicle, silent: the factory plays the machine's sound.
class cExplosionElectrical : public cExplosionVehicle {
    Z_DECLARE_CLASS(cExplosionElectrical)
public:
    explicit cExplosionElectrical(const zVec2f& size);

protected:
    void start() override;
};
