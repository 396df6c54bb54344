#pragma once
// Base of every explosion: a short-lived game object placed at a point that
// hands out area damage once, from its kind's world-initialise handler, and
// then shows its effects. The creator sets position, team, source (owner)
// and the fields below before adding it to a layer; the passes read them
// when they run. Two passes:
// - applyDamage: every game object in reach gets a pooled damage component
//   that delivers the object's own share after a delay growing with distance;
//   level walls stop the blast.
// - applySharedDamage (shell explosions): the struck object takes the full
//   hit at once and the damage is shared out at once among the others in
//   reach, nearest first, through walls.
// Nothing makes one by class name.

#include "Game/Base/weapons/cExplosionKind.h"
#include "Game/Base/objects/cVorlashObject.h"

#include <cstdint>
#include <vector>

class cExplosion : public cVorlashObject {
    Z_DECLARE_CLASS(cExplosion)
public:
    static constexpr float DEFAULT_INNER_RADIUS = 2.0f;
    static constexpr float DEFAULT_OUTER_RADIUS = 5.0f;
    static constexpr float DEFAULT_DAMAGE = 10.0f;
    // The inner radius as a share of the outer one.
    static constexpr float INNER_RADIUS_SHARE = 0.6f;
    // Delayed damage arrives after (d / outer radius)^2 x this many seconds.
    static constexpr float FULL_REACH_DELAY = 0.5f;
    // Share of the damage the player takes from explosions that spare him.
    static constexpr float PLAYER_SHARE_HARD = 0.3f;
    static constexpr float PLAYER_SHARE_EASY = 0.1f;

    cExplosion();
    // Releases struckObject before the game-object part goes.
    ~cExplosion() override;

    void setDamageAndRadius(float amount, float radius);
    // Normalised; a zero vector stays (0, 0).
    void setDirection(const zVec2f& value);

    // The delayed area pass. hitOwnTeam: objects of the explosion's team are
    // hit too. reducePlayer: the player tank takes only its difficulty's share.
    void applyDamage(bool hitOwnTeam, bool reducePlayer);
    // The immediate shared pass.
    void applySharedDamage();

    // The kind (1-19) of a destroyed object's explosion, given by the factory
    // that made it; none for the explosions of shots, ordnance and units.
    cExplosionKind getKind() const { return m_kind; }
    void setKind(cExplosionKind value) { m_kind = value; }

    // Within this distance the fall-off factor is 1.
    float innerRadius = DEFAULT_INNER_RADIUS;
    // Damage reach; twice this is the alert reach.
    float outerRadius = DEFAULT_OUTER_RADIUS;
    float damage = DEFAULT_DAMAGE;
    // Unit direction of the blow, carried on every damage event.
    zVec2f direction;
    // What a shot hit directly (shared pass only).
    zWeakRefT<zWorld2Obj> struckObject;
    // Objects whose body contains the centre take a direct hit.
    bool directHits = false;
    bool heavyBlast = false;
    // Whether an effect kind runs its damage pass at all.
    bool dealsDamage = false;
    bool critical = false;

private:
    cExplosionKind m_kind = EXPLOSION_NONE;

    // Heavy-blast and critical flags of every damage event.
    int32_t baseFlags() const;
    // The game objects with a shape in the square of half size twice the
    // outer radius around the centre, each once; held weakly, since alerted
    // and damaged objects may delete any of them.
    std::vector<zWeakRefT<cVorlashObject>> findObjectsInReach() const;
    // cEventAlertToEnemy naming the source, to the object's family; nothing
    // without a source.
    void alertFamilyOf(zWorld2Obj* object);
};
