#pragma once
// Enemy objects made from object definition scenes, chosen by the
// definition's template name. The classes belong to higher layers, which
// install one maker per template at start-up; the object made is not added
// to a layer: the caller adds it.

#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <cstdint>
#include <functional>

class cGlaElement;
class cGlaScene;
class cVorlashObject;

// Makes the object of one definition at a position and angle (radians) for a team.
using cBaddyMaker =
    std::function<cVorlashObject*(cGlaScene* definition, const zVec2f& position, float angle, int32_t team)>;

// The definition templates that make objects.
extern const char16_t* const BADDY_TEMPLATE_BUILDING; // "Building - Def"
extern const char16_t* const BADDY_TEMPLATE_SOLDIER;  // "Soldier - Def"
extern const char16_t* const BADDY_TEMPLATE_VEHICLE;  // "Vehicle - Def"
extern const char16_t* const BADDY_TEMPLATE_TRAIN;    // "Train - Def"
extern const char16_t* const BADDY_TEMPLATE_PLANE;    // "Plane - Def"

// Refused (false, logged) for a template that makes no object; an empty
// maker removes the template's maker.
bool installBaddyMaker(const zString& templateName, cBaddyMaker maker);

// The template's maker; empty when none is installed.
cBaddyMaker getBaddyMaker(const zString& templateName);

// None for no definition; a template that makes no object shows the
// "Creating Object Error" box and gives none.
cVorlashObject* createBaddyFromDef(cGlaScene* definition, const zVec2f& position, float angle, int32_t team);

// The enemy a level element places, on the enemy side: a "Baddy - <name>"
// template names the definition in the level's object definitions, a
// "Vehicle" element names it in its "Scene" property; else none.
cVorlashObject* spawnBaddy(cGlaElement* element);
