#pragma once
// The cannon shells: the player tank's, the enemy cannons' and the heavy
// shell of the big enemy cannon. They fly straight at their tuning speed
// (nothing of the launcher's own motion), show a sprite and, but for the
// heavy shell, a glowing trail, and delete themselves when they explode.

#include "Game/Effects/projectiles/cShell.h"

class zRenderableSprite;
class zTracerSprite;

// The enemy cannons' shell: a shell explosion of the enemy cannon tuning.
class cEnemyShell : public cShell {
    Z_DECLARE_CLASS(cEnemyShell)
public:
    static constexpr int32_t SPRITE_LAYER = 35;
    static constexpr int32_t TRAIL_LAYER = 36;
    static constexpr float TRAIL_LENGTH = 6.0f;
    static constexpr float EXPLOSION_SIZE = 1.0f;

    cEnemyShell(float angle, int32_t level);

    void explode(zWorld2Obj* struck, const zVec2f& point, const zVec2f& direction) override;

    zRenderableSprite* getSprite() const { return m_sprite; }
    zTracerSprite* getTrail() const { return m_trail; }
    // The trail's width and fire-trail entry by level.
    static float trailWidthFor(int32_t level);
    static uint32_t trailEntryFor(int32_t level);

protected:
    // The speed key's entry; then the sprite and trail of the level.
    cEnemyShell(float angle, int32_t level, float speed);

private:
    zRenderableSprite* m_sprite;
    zTracerSprite* m_trail;
};

// The player tank's shell. It keeps whether a weapon boost ran when it was
// fired: such a shell counts every contact as a weak-side hit and makes a
// critical explosion, even if the boost ends before it lands; a weak-side
// hit of an unboosted shell sends the impact but no critical explosion.
class cPlayerShell : public cEnemyShell {
    Z_DECLARE_CLASS(cPlayerShell)
public:
    static constexpr float BLAST_VOLUME = 0.3f;

    cPlayerShell(float angle, int32_t level);

    void explode(zWorld2Obj* struck, const zVec2f& point, const zVec2f& direction) override;

    bool isBoosted() const { return m_boosted; }

private:
    bool m_boosted;
};

// The big cannon's heavy shell: eight fading copies behind it, no trail,
// and a rolling-bomb explosion of the big cannon tuning with no direction.
class cEnemyBigShell : public cShell {
    Z_DECLARE_CLASS(cEnemyBigShell)
public:
    static constexpr int32_t COPIES = 8;
    static constexpr float COPY_SPACING = 0.5f;
    static constexpr float BLAST_VOLUME = 1.0f;
    static constexpr float EXPLOSION_SIZE = 2.0f;

    cEnemyBigShell(float angle, int32_t level);

    void explode(zWorld2Obj* struck, const zVec2f& point, const zVec2f& direction) override;
};
