#pragma once
// What the menus need of the level loader at the end of a level: the level's
// destructibles still standing, counted into the current level record's
// remaining totals. The game's parts implement it and install themselves
// while they live; without one, nothing is counted.

class zWorld2Layer;

class cDestructibleCountLink {
public:
    // The installed counter, or null.
    static cDestructibleCountLink* get();
    // Null uninstalls.
    static void install(cDestructibleCountLink* link);

    virtual ~cDestructibleCountLink();

    // Fills the current level record's remaining unit and object totals
    // from what stands in the game layer.
    virtual void countRemaining(zWorld2Layer& gameLayer) = 0;
};
