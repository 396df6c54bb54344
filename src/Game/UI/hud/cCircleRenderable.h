#pragma once
// The drawing of one on-screen stick: a ring at the object's position that
// turns toward its knob, and the knob at knobOffset from the ring's centre.
// The knob shows the drive image on the move stick and the fire image on the
// aim stick. Its layer owns it.

#include "core/math/zVec2f.h"
#include "world2D/zWorld2Obj.h"

class zEventUpdate;
class zEventWorldInitialise;
class zRenderableSprite;

class cCircleRenderable : public zWorld2Obj {
    Z_DECLARE_CLASS(cCircleRenderable)
public:
    static constexpr int32_t SORT_LAYER = 1;

    // Both sprites from the current stick images, visible, at sort layer 1.
    explicit cCircleRenderable(bool isMoveStick);
    ~cCircleRenderable() override;

    // Shows or hides the ring and the knob together.
    void setSpritesVisible(bool visible);
    // True only while both are visible.
    bool areSpritesVisible() const;

    // Knob position relative to the ring; zero at rest.
    zVec2f knobOffset;
    // Components of the object, which owns them.
    zRenderableSprite* ring;
    zRenderableSprite* knob;
    bool isMoveStick;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    // Turns the ring toward the knob and puts the knob at its offset.
    void onUpdate(zEventUpdate* event);
};
