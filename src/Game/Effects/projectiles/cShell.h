#pragma once
// Base of cannon shells and rockets: a fast game object that flies until it
// touches something or has flown its range, and then explodes through its
// kind's explode. On the first contact begin a hit on a weak side of the
// struck shape (its "WeakPoint" tag and the contact normal) sends the
// struck object an impact before the explosion. Once a shell has exploded
// (finished) its contacts and range tests do nothing.
// The launcher sets, before adding it to its layer: a do-not-collide entry
// for the firing vehicle's body (not the bazooka), both teams (setTeam),
// the owner and the position. Nothing makes one by class name.

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Base/settings/cWorldScale.h"

class cExplosion;
class zEventContact2;
class zEventUpdate;
class zEventWorldInitialise;

class cShell : public cVorlashObject {
    Z_DECLARE_CLASS(cShell)
public:
    // The default range of 20 units, squared.
    static constexpr float DEFAULT_MAX_RANGE_SQ = 400.0f;
    // The body every shell kind builds.
    static constexpr float HALF_WIDTH = 0.25f;
    static constexpr float HALF_LENGTH = 0.5f;
    static constexpr float MASS = 0.1f;
    static constexpr float INERTIA = 100.0f;
    // Impact damage: level x IMPACT_PER_LEVEL + IMPACT_BASE.
    static constexpr float IMPACT_PER_LEVEL = 6.0f / 3.0f;
    static constexpr float IMPACT_BASE = 4.0f;
    static constexpr float PIXEL = WORLD_UNITS_PER_PIXEL;

    explicit cShell(int32_t level);

    // Ends the flight: the kind's explosion at the point (the struck object
    // or none; the direction need not be normalised).
    virtual void explode(zWorld2Obj* struck, const zVec2f& point, const zVec2f& direction) = 0;

    virtual void onUpdate(zEventUpdate* event);
    virtual void onWorldInitialise(zEventWorldInitialise* event);
    void onContact(zEventContact2* event);

    // The impact a weak-side hit of this shell's level sends.
    float impactDamage() const;

    zVec2f startPoint;
    float maxRangeSq = DEFAULT_MAX_RANGE_SQ;
    int32_t level;
    bool finished = false;

protected:
    // Struck a weak side; a shell that always strikes as one sets it when made.
    bool weakHit = false;

    // Turns to the angle, becomes a projectile and builds the shell body
    // flying at the speed along the angle.
    void launch(float angle, float speed);
    // The range test: explodes with no struck object once the range is flown.
    void testRange();
    // The steps every explode shares: struck object (when a game object),
    // owner, direction (unless skipped), the shell's team, the point; then
    // the explosion joins the shell's layer.
    void setOff(cExplosion* explosion, zWorld2Obj* struck, const zVec2f& point, const zVec2f& direction,
                bool withDirection = true);
};
