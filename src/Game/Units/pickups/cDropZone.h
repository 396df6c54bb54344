#pragma once
// A supply-drop marker (elements whose template begins with "Supply Drop"):
// the element's place and its count of supplies. The level loader places
// it; the layer owns it. Nothing reads it yet: supply canisters fall from
// the planes that carry them.

#include "Game/Base/objects/cVorlashObject.h"

class cDropZone : public cVorlashObject {
    Z_DECLARE_CLASS(cDropZone)
public:
    explicit cDropZone(int32_t supplies);

    // The element's "SuppliesToDrop".
    int32_t supplies;
};
