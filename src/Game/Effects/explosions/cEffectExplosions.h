#pragma once
// The explosions that destroyed objects leave by their kind: generic and
// linear-scale blasts, fuel and ordnance, dust and flying debris. The
// first four deal damage (their own side included, the player reduced)
// when dealsDamage is set, which their constructors do; the last two are
// for show.

#include "Game/Effects/explosions/cExplosionBursts.h"
#include "Game/Effects/explosions/cParticleExplosion.h"

// Damage "explosion_damage_generic", reach twice the first size.
class cEffectGenericExplosion : public cParticleExplosion {
    Z_DECLARE_CLASS(cEffectGenericExplosion)
public:
    static constexpr int32_t CAPACITY = 2;

    explicit cEffectGenericExplosion(const zVec2f& size);

    float getVisualSize() const { return m_visualSize; }

protected:
    void start() override;

private:
    float m_visualSize;
};

// The given damage, reach twice the first size, a spark shower.
class cEffectLinearScaleGenExplosion : public cParticleExplosion {
    Z_DECLARE_CLASS(cEffectLinearScaleGenExplosion)
public:
    cEffectLinearScaleGenExplosion(const zVec2f& size, float damage);

    float getVisualSize() const { return m_visualSize; }

protected:
    void start() override;

private:
    float m_visualSize;
};

// Damage "explosion_damage_fuel", reach the first size: flame streaks.
class cExplosionFuel : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionFuel)
public:
    static constexpr int32_t TRACERS = 7;

    explicit cExplosionFuel(const zVec2f& size);

    float getVisualSize() const { return m_visualSize; }

protected:
    void start() override;

private:
    float m_visualSize;
};

// Damage "explosion_damage_ordnance", reach the first size: burning scrap.
class cExplosionOrdnance : public cParticleExplosion {
    Z_DECLARE_CLASS(cExplosionOrdnance)
public:
    explicit cExplosionOrdnance(const zVec2f& size);

    float getVisualSize() const { return m_visualSize; }

protected:
    void start() override;

private:
    float m_visualSize;
};

// A dust cloud over 0.4 x the size.
class cEffectDustyExplosion : public cParticleExplosion {
    Z_DECLARE_CLASS(cEffectDustyExplosion)
public:
    static constexpr float SPREAD_SHARE = 0.4f;

    explicit cEffectDustyExplosion(const zVec2f& size);

    const zVec2f& getSpread() const { return m_spread; }

protected:
    void start() override;

private:
    zVec2f m_spread;
};

// Pieces of the given sprites thrown over 0.4 x the size, in a circle or a square.
class cEffectHaystackExplosion : public cParticleExplosion {
    Z_DECLARE_CLASS(cEffectHaystackExplosion)
public:
    cEffectHaystackExplosion(const zVec2f& size, const cSpriteList& pieces, bool circular);

protected:
    void start() override;

private:
    cSpriteList m_pieceSprites;
    zVec2f m_spread;
    bool m_circularSpread;
};
