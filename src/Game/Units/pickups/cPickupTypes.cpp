/*
 * Maps each pickup type to the scene that draws it, with one entry for the lying form and one for
 * the bouncing form. pickupScene checks the type range before indexing the table and returns null
 * for a form marked SCENE_NONE.
 */
#include "Game/Units/pickups/cPickupTypes.h"

#include "Game/Base/resources/cLevelResources.h"

namespace {

// Indices into the level resources' pickup scenes.
enum SceneIndex : int32_t {
    // Index 16 is left out of the enumerators, so no type uses that scene slot.
    SCENE_NONE = -1,
    SCENE_FULL_HEALTH = 0,
    SCENE_CANNON = 1,
    SCENE_SPEED = 2,
    SCENE_ARMOUR = 3,
    SCENE_MULTI = 4,
    SCENE_MEDIUM_HEALTH = 5,
    SCENE_MINI_HEALTH = 6,
    SCENE_GOLD_NUGGET = 7,
    SCENE_INVINCIBILITY = 8,
    SCENE_EXTRA_LIFE = 9,
    SCENE_EXTRA_BOMB = 10,
    SCENE_EXTRA_BOMB2 = 11,
    SCENE_MINIGUN = 12,
    SCENE_FLAMER = 13,
    SCENE_ROCKET = 14,
    SCENE_PROPAGANDA = 15,
    SCENE_GOLD_BAR = 17,
    SCENE_INTEL = 18,
    SCENE_AIR_STRIKE = 19,
    SCENE_SUPPLY_DROP = 20,
};

// By type: the lying form, then the bouncing form.
const SceneIndex kScenes[PICKUP_TYPE_COUNT][2] = {
    {SCENE_INVINCIBILITY, SCENE_NONE},
    {SCENE_FULL_HEALTH, SCENE_NONE},
    {SCENE_MEDIUM_HEALTH, SCENE_MEDIUM_HEALTH},
    {SCENE_MINI_HEALTH, SCENE_MINI_HEALTH},
    {SCENE_NONE, SCENE_GOLD_NUGGET},
    {SCENE_CANNON, SCENE_NONE},
    {SCENE_ARMOUR, SCENE_NONE},
    {SCENE_SPEED, SCENE_NONE},
    {SCENE_MULTI, SCENE_NONE},
    {SCENE_EXTRA_LIFE, SCENE_NONE},
    {SCENE_EXTRA_BOMB, SCENE_NONE},
    {SCENE_EXTRA_BOMB2, SCENE_NONE},
    {SCENE_MINIGUN, SCENE_NONE},
    {SCENE_FLAMER, SCENE_NONE},
    {SCENE_ROCKET, SCENE_NONE},
    {SCENE_PROPAGANDA, SCENE_NONE},
    {SCENE_SUPPLY_DROP, SCENE_NONE},
    {SCENE_AIR_STRIKE, SCENE_NONE},
    {SCENE_GOLD_NUGGET, SCENE_GOLD_BAR},
    {SCENE_INTEL, SCENE_NONE},
};

} // namespace

cGlaScene* pickupScene(int32_t type, bool bouncing) {
    // The range check comes before the table lookup, so a type outside 0..19 never indexes past
    // the table.
    if (!gLevelResources || !isPickupType(type))
        return nullptr;
    // Rows follow cPickupType order, so PICKUP_BIG_GOLD (18) lies as the gold nugget scene and
    // bounces as the gold bar. PICKUP_GOLD_NUGGET (4) has only a bouncing form, and a lying
    // request for it gets null.
    const SceneIndex index = kScenes[type][bouncing ? 1 : 0];
    return index == SCENE_NONE ? nullptr : gLevelResources->pickupScenes[(uint32_t)index];
}
