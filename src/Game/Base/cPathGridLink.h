#pragma once
// What game objects below the map layer need of the level's path grid: they
// draw their shapes into its cost map in world units. The map control
// implements it and installs itself while it lives; without one, there is no
// grid to draw into.

#include "core/math/zVec2f.h"

#include <cstdint>

class cPathGridLink {
public:
    // Cost-map values: free ground, blocked ground; values between cost extra.
    static constexpr uint8_t COST_FREE = 0;
    static constexpr uint8_t COST_BLOCKED = 255;

    // The installed grid, or null.
    static cPathGridLink* get();
    // Null uninstalls.
    static void install(cPathGridLink* link);

    virtual ~cPathGridLink();

    // A convex polygon (at least 3 points, world units) filled with the cost.
    virtual void fillPolygon(const zVec2f* points, int32_t count, uint8_t cost) = 0;
    // A filled circle (world units) of the cost.
    virtual void fillCircle(const zVec2f& centre, float radius, uint8_t cost) = 0;
};
