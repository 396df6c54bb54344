#pragma once
// The component of a world object: renderables, bodies, sound sources,
// scripts and controllers derive from it.
//
// The constructor (which names the zWorld2Obj record as the required owner
// class) and the accessors below need the world objects, their layers and
// the world, and are defined with them.

#include "core/zComponent.h"

class zWorld2;
class zWorld2Layer;
class zWorld2Obj;

class zComponent2 : public zComponent {
    Z_DECLARE_CLASS(zComponent2)
public:
    zComponent2();

    // These need an attached component.
    zWorld2Obj* getWorldObj() const;
    zWorld2Layer* getLayer() const;
    zWorld2* getWorld() const;
};
