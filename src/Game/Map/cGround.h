#pragma once
// The level's ground: one game object whose static body carries every fixed
// collision shape of the level (the traced outlines of the collision image
// and the collision zones). It adds nothing but its class, by which contacts
// tell the ground from other objects. The level loader makes one per level;
// the layer owns it.

#include "Game/Base/objects/cVorlashObject.h"

class cGround : public cVorlashObject {
    Z_DECLARE_CLASS(cGround)
};
