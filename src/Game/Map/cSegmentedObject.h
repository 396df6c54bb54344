#pragma once
// One piece of a wall, fence or hedge: a static quad obstacle with its
// picture and its shadow, linked to the pieces before and after it along the
// wall. A vehicle that touches it breaks it: the piece is deleted and its
// neighbours open their ends toward the gap. The layer owns the pieces; the
// links are weak, so a broken neighbour reads as none.

#include "Game/Base/objects/cVorlashObject.h"

class zEventContact2;

class cSegmentedObject : public cVorlashObject {
    Z_DECLARE_CLASS(cSegmentedObject)
public:
    cSegmentedObject();

    void onContact(zEventContact2* event);

    zWeakRefT<cSegmentedObject> next;
    zWeakRefT<cSegmentedObject> previous;
};
