#pragma once
// Shows the hit points of the game object it is attached to, upright in
// green whatever the object's rotation. On an owner that is not a game
// object it draws nothing. Nothing makes one by class name.

#include "core/zString.h"
#include "world2D/zRenderable2.h"

class cDbgShowHealth : public zRenderable2 {
    Z_DECLARE_CLASS(cDbgShowHealth)
public:
    static constexpr int32_t SORT_LAYER = -1000;

    cDbgShowHealth();

    void render(zGfx2D* gfx) override;

    // The owner's hit points as a whole number; empty without a game object.
    zString getText() const;
};
