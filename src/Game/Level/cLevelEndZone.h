#pragma once
// The level exit (elements whose template begins with "Level End Area"): a
// glowing disc on the ground, disabled until a level script enables it, that
// tells its own handlers when the player's tank drives into it; the script
// decides what follows. The level layer owns it; it owns its glow and disc.

#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zMathUtil.h"

class cGlaElementGameObj;
class zEventContact2;

class cLevelEndZone : public cVorlashObject {
    Z_DECLARE_CLASS(cLevelEndZone)
public:
    static constexpr float FULL_TURN = Z_TWO_PI;
    // The level elements that become exits: their templates begin with it.
    static constexpr const char16_t* TEMPLATE_PREFIX = u"Level End Area";

    explicit cLevelEndZone(const cGlaElementGameObj& element);

    // Half the element's horizontal scale, in the element's units.
    static float radiusOf(const cGlaElementGameObj& element);

    // World units: half the element's horizontal scale.
    float radius;

private:
    void onContact(zEventContact2* event);
};
