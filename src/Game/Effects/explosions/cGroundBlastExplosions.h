#pragma once
// The explosions of ordnance that goes off on the ground: mines, plane
// bombs, artillery rounds and the player's bombs. Each plays its sounds,
// then runs the delayed damage pass and shows its ground blast.

#include "Game/Effects/explosions/cExplosionBursts.h"
#include "Game/Effects/explosions/cParticleExplosion.h"

// Damage and radius of the enemy mine (level 0); hurts its own side.
class cExplosionMine : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionMine)
public:
    cExplosionMine();

protected:
    void start() override;
};

// Spares its own side.
class cExplosionPlaneBomb : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionPlaneBomb)
public:
    cExplosionPlaneBomb(float damage, float radius);

protected:
    void start() override;
};

// Damage and radius of the artillery at a weapon level 0-3; direct hits.
class cExplosionArtillery : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionArtillery)
public:
    explicit cExplosionArtillery(int32_t level);

protected:
    void start() override;
};

// The player's bomb at a weapon level 0-3: direct hits and heavy blasts.
class cExplosionBomb : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionBomb)
public:
    explicit cExplosionBomb(int32_t level);

protected:
    void start() override;
};
