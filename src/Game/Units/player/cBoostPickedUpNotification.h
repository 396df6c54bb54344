#pragma once
// The short scene a boost pickup plays once beside the spot where it was
// taken; the object deletes itself when the scene stops (at once for a
// scene that does not animate). The pickup places it and adds it to its
// layer.

#include "world2D/zWorld2Obj.h"

class cGlaScene;
class zEventUpdate;
class zGlaAnimRenderable;

class cBoostPickedUpNotification : public zWorld2Obj {
    Z_DECLARE_CLASS(cBoostPickedUpNotification)
public:
    // Shows the scene's first state, played once when it animates.
    explicit cBoostPickedUpNotification(cGlaScene* scene);

    zGlaAnimRenderable* anim = nullptr; // a component of the object

private:
    void onUpdate(zEventUpdate* event);
};
