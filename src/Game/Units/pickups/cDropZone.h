#pragma once
// A supply-drop marker (elements whose template begins with "Supply Drop"):
// where the player's supply drops fall and how many supplies fall there.
// The level loader places it; the layer owns it.

#include "Game/Base/cVorlashObject.h"

class cDropZone : public cVorlashObject {
    Z_DECLARE_CLASS(cDropZone)
public:
    explicit cDropZone(int32_t supplies);

    // The element's "SuppliesToDrop".
    int32_t supplies;
};
