#pragma once
// A commando dropped by an enemy transport plane: a soldier figure coming
// down under a paratrooper's canopy from 30 units up, who lands as the enemy
// soldier of its type in the drop's layer, with a puff of dust, and goes
// once the dust has settled. The plane's item bay makes it (through the
// unit hooks), sets its type, starts its fall, places it and adds it.

#include "Game/Base/drops/cParachuteObject.h"
#include "core/zString.h"

#include <cstdint>

class zGlaAnimRenderable;

class cCommandoDrop : public cParachuteObject {
    Z_DECLARE_CLASS(cCommandoDrop)
public:
    static constexpr float START_HEIGHT = 30.0f;
    static constexpr float BASE_SCALE = 1.0f;
    static constexpr float SCALE_PER_HEIGHT_SQ = 0.00075f;
    static constexpr float SHADOW_FACTOR_X = 0.008f;
    static constexpr float SHADOW_FACTOR_Y = 0.01f;
    static constexpr int32_t FIGURE_SORT_LAYER = 5;
    static constexpr int32_t SHADOW_SORT_LAYER = 7;

    cCommandoDrop();

    // A soldier type (4 "Jerry - Rifle" to 11 "SS - Rifle") and its object
    // name; any other type leaves the name empty.
    void setSoldierType(int32_t type);
    void setLanded(bool isLanded) { landed = isLanded; }

    // Makes the soldier of its name where it came down, or logs that the
    // object definitions have none.
    void onLanded() override;
    void onCanopyFolded() override {}

    int32_t soldierType = 0;
    zString soldierName;
    zGlaAnimRenderable* figure = nullptr;
    zGlaAnimRenderable* figureShadow = nullptr;

private:
    void onWorldInitialiseCommando(zEventWorldInitialise* event);
    void onUpdateCommando(zEventUpdate* event);
};

// The object name of a commando soldier type; empty outside 4 to 11.
zString commandoSoldierName(int32_t soldierType);

// The commandos one enemy transport drops: the "Amount Of Items" of the
// "Gun - ItemDrop" elements (game objects and markers) of the state
// "Flying" of the scene "TroopDrop" in the level's object definitions; 0,
// with one log line, when they lack the scene or the state.
int32_t commandosPerTroopPlane();

// A commando of the soldier type starting its fall, not yet placed: what the
// unit hooks make without a maker of their own (the weapon level does not change it).
cVorlashObject* createFallingCommandoDrop(int32_t weaponLevel, int32_t soldierType);
