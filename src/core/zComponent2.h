#pragma once
// The component of a world object: renderables, bodies, sound sources,
// scripts and controllers derive from it. The world reaches it through the
// installed zWorldLink.

#include "core/zComponent.h"

class zWorld2;
class zWorld2Layer;
class zWorld2Obj;

class zComponent2 : public zComponent {
    Z_DECLARE_CLASS(zComponent2)
public:
    // Names the world-object class as the required owner class.
    zComponent2();

    // The owner as a world object; null while detached.
    zWorld2Obj* getWorldObj() const;
    // The owner's layer and world; null while the owner is in none.
    zWorld2Layer* getLayer() const;
    zWorld2* getWorld() const;

protected:
    void onOwnerChanged() override;

private:
    // The owner as a world object, asked of the link once per owner (bodies
    // ask on every update).
    mutable zWorld2Obj* m_worldObj = nullptr;
    mutable bool m_worldObjKnown = false;
};
