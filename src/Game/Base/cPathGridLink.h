#pragma once
// How game objects reach the level's path grid, which lives in a higher
// layer: that layer installs a link that hands out the rasteriser drawing
// into a map control's cost grid. The rasteriser's transform maps world
// units to grid cells; callers that change it put it back.

class cMapControl;
class zImageRasterizer;

class cPathGridLink {
public:
    virtual ~cPathGridLink() = default;

    // The link is not owned; none removes it.
    static void install(cPathGridLink* link);
    static cPathGridLink* get();

    // The rasteriser of the map's cost grid, or none.
    virtual zImageRasterizer* getGridRasterizer(cMapControl* map) = 0;
};
