#pragma once
// A hiding area (elements whose template begins with "Hiding Area"): a
// visible place drawn with its own scene, whose collision shapes let game
// objects hide (see cHiding.h); it fades to half transparent while
// something hides in it. The level layer owns it; it owns its renderable.

#include "Game/Base/objects/cVorlashObject.h"

class cGlaElementGameObj;
class zEventContact2;
class zEventUpdate;
class zGlaAnimRenderable;

class cHidingArea : public cVorlashObject {
    Z_DECLARE_CLASS(cHidingArea)
public:
    static constexpr int32_t SORT_LAYER = 23;
    static constexpr int32_t OPAQUE_ALPHA = 255;
    static constexpr int32_t OCCUPIED_ALPHA = 128;
    static constexpr int32_t FADE_STEP = 10;

    // Without a scene with a state: no body and no renderable, one log line.
    explicit cHidingArea(const cGlaElementGameObj& element);

    zGlaAnimRenderable* renderable = nullptr;
    bool occupied = false;

private:
    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);

    int32_t m_hideValue;
};
