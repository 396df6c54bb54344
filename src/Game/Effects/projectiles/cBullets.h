#pragma once
// Bullets: fast shots without a body. Each moves itself by its velocity on
// every update and finds what it hits with a ray over the segment it has
// just flown, in the collision group of its side's shots (5 for the player's
// side, else 6); the plane's bullet instead strikes the ground at the end
// of its flight and hits whatever stands there. A hit on a game object
// sends it the damage (critical on a weak side) and an alert naming the
// shooter, and throws a ricochet spark unless the object is a soldier; a
// hit on anything else ends the bullet quietly. The launcher sets both
// teams, the owner and the position and adds the bullet to its layer.

#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRGBA.h"

class zCollisionFixture2;
class zEventUpdate;
class zEventWorldInitialise;
class zTracerSprite;

// Whether an object is a soldier. The soldiers' class lives above this
// layer, so theirs installs the test; until it does, nothing is a soldier.
using cSoldierTest = bool (*)(const zObject& object);
// Null uninstalls.
void installSoldierTest(cSoldierTest test);
bool isSoldier(const zObject* object);

class cBullet : public cVorlashObject {
public:
    static constexpr float TRAIL_LENGTH = 3.0f;
    static constexpr int32_t TRAIL_LAYER = 34;
    // Ricochets leave within plus or minus 20 degrees of the mirrored path.
    static constexpr float RICOCHET_SPREAD = degreesAsRadians(20.0f);

    zTracerSprite* getTrail() const { return m_trail; }
    // The shots' collision group of the bullet's side.
    int32_t rayGroup() const;

    zVec2f velocity;
    float damage;
    float age = 0.0f;

protected:
    struct RayHit {
        zWorld2Obj* object = nullptr;
        zCollisionFixture2* shape = nullptr;
        zVec2f point;
        zVec2f normal;
    };
    enum class HitKind { QUIET, PUFF, DAMAGE };

    // Turned to the angle, flying at the speed along it, with its trail.
    cBullet(float angle, float speed, float damage, float trailWidth, float trailLength, const zRGBA& head,
            bool trailOnLayer);

    bool cast(const zVec2f& from, const zVec2f& to, RayHit& hit) const;
    // The hit rules: quiet on an object that is not a game object; a puff
    // on the own side when asked; else the damage (flags 10 when weak or
    // forced, else 2), the alert and, but on soldiers, a ricochet.
    HitKind applyHit(const RayHit& hit, bool puffOnOwnSide, bool forceCritical);
    // The damage of kind 0 and the alert naming the owner, at once.
    void strike(cVorlashObject* object, const zVec2f& point, int32_t flags);
    // A ricochet spark at the point, off the surface of the normal.
    void ricochet(const zVec2f& point, const zVec2f& normal, bool thick);
    void place(cVorlashObject* effect, const zVec2f& at);

private:
    zTracerSprite* m_trail;
};

// The flight shared by the rifle and the enemy machine gun.
class cStraightBullet : public cBullet {
public:
    void onUpdate(zEventUpdate* event);

protected:
    cStraightBullet(float angle, float speed, float damage, const zRGBA& head, float life, bool puffOnOwnSide,
                    int32_t level);

private:
    float m_life;
    bool m_puffOnOwnSide;
};

class cRifleBullet : public cStraightBullet {
    Z_DECLARE_CLASS(cRifleBullet)
public:
    static constexpr float LIFE = 0.5f;

    cRifleBullet(float angle, int32_t level);
};

class cMiniGunBullet : public cStraightBullet {
    Z_DECLARE_CLASS(cMiniGunBullet)
public:
    static constexpr float LIFE = 1.0f;

    cMiniGunBullet(float angle, int32_t level);
};

// The player tank's machine-gun bullet: two parallel rays, a check from the
// gun at layer entry, through the first soldier (pushing him), and critical
// while a weapon boost runs, leaving a small critical spark where it ends.
class cPlayerMiniGunBullet : public cBullet {
    Z_DECLARE_CLASS(cPlayerMiniGunBullet)
public:
    static constexpr float LIFE = 1.0f;
    static constexpr float SIDE_OFFSET = 0.1875f;
    static constexpr float PUSH = 100.0f;
    // Soldiers it passes through before the next one stops it.
    static constexpr int32_t PIERCE = 1;

    cPlayerMiniGunBullet(float angle, int32_t level, float originX, float originY);

    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);

    bool isBoostActive() const { return m_boostActive; }

private:
    void end();

    bool m_boostActive = false;
    zVec2f m_origin;
    zVec2f m_sideOffset;

    int32_t m_pierceCount = 0;
};

// The plane gun's bullet: no ray in flight; after flightDistance units it
// strikes the ground and every game object of either side standing in the
// 2 x 2 square there.
class cPlaneBullet : public cBullet {
    Z_DECLARE_CLASS(cPlaneBullet)
public:
    static constexpr float SPEED = 60.0f;
    static constexpr float DEFAULT_FLIGHT = 20.0f;
    static constexpr float STRIKE_HALF_SIZE = 1.0f;
    static constexpr float PLANE_TRAIL_LENGTH = 2.0f;

    cPlaneBullet(float angle, float damage, int32_t level);

    void onUpdate(zEventUpdate* event);

    // The launcher may set its own range.
    float flightDistance = DEFAULT_FLIGHT;

private:
    void strikeGround(const zVec2f& at);

    float m_travelled = 0.0f;
};
