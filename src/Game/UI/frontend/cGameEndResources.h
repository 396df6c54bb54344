#pragma once
// What the game-complete sequence is made of: the game-end scene set, the
// confetti and spark images and the impact sounds. One record exists while
// the sequence shows (gGameEndResources); the flow makes it with the
// game-end asset set current, and that set holds the assets, so the record
// owns only its lists.

#include "Game/Base/resources/cResourceLoader.h"

class cGameEndResources {
public:
    static const char16_t* const GAME_END_SET_DESKTOP;
    static const char16_t* const GAME_END_SET_OTHER;
    // Indices into sparkSprites.
    enum Spark : size_t { SPARK = 0, BIG_SPARK_RING = 1, BIG_SPARK_FLASH = 2, BIG_SPARK_UNUSED = 3 };

    cGameEndResources() = default;
    cGameEndResources(const cGameEndResources&) = delete;
    cGameEndResources& operator=(const cGameEndResources&) = delete;

    // Loads a record through the current asset set and publishes it; a
    // record already published is replaced.
    static cGameEndResources* create();
    // Frees the published record; nothing without one.
    static void clear();

    // The set, then the confetti, the sparks and the sounds, in their orders.
    void load();

    cGlaSet* glaSet = nullptr;
    // Spark_1, BigSpark_1, BigSpark_2, BigSpark_3; none where missing.
    cSpriteList sparkSprites;
    // Con_1 to Con_3.
    cSpriteList confettiSprites;
    // weapon_bullet_impact_tank_01 to _05.
    cSoundList impactSounds;
};

// The loaded record, or none.
extern cGameEndResources* gGameEndResources;
