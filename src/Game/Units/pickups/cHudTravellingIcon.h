#pragma once
// A taken pickup's animation flying across the HUD layer to the counter,
// gauge or power slot it feeds: it leaves its start towards a random bend
// point, swells in the middle of the flight and lands on its destination,
// where the pickup takes effect (money, health, a boost, bombs, intel,
// ammunition, a plane, a life); then it deletes itself. The pickup (or the
// buy screen) makes it with its own animation, places it at the pickup's
// point in HUD-layer coordinates and adds it to the HUD layer. Its kinds are
// the pickups' icon kinds (cPickupIconKind).

#include "core/math/zVec2f.h"
#include "world2D/zWorld2Obj.h"

#include <cstdint>
#include <functional>

class cPlayerTank;
class zEventUpdate;
class zEventWorldInitialise;
class zGlaAnimRenderable;
class zObject;

class cHudTravellingIcon : public zWorld2Obj {
    Z_DECLARE_CLASS(cHudTravellingIcon)
public:
    // The pickup type of the extra life, drawn behind everything else.
    static constexpr int32_t EXTRA_LIFE_PICKUP = 9;
    static constexpr int32_t EXTRA_LIFE_SORT_LAYER = -20000;
    static constexpr int32_t SORT_LAYER = 1;
    // Scales at the start, middle and end of the flight, times the animation's scale.
    static constexpr float START_SCALE = 32.0f;
    static constexpr float MIDDLE_SCALE = 48.0f;
    // Progress per second: MIN_SPEED plus up to SPEED_SPREAD.
    static constexpr float MIN_SPEED = 0.8f;
    static constexpr float SPEED_SPREAD = 0.4f;
    // The bend point lies up to this many pixels from the start on each axis.
    static constexpr float BEND_REACH = 60.0f;
    static constexpr float BOOST_SECONDS = 15.0f;
    static constexpr float ANIM_SPEED = 0.5f;

    // Where the HUD wants pickups of a kind, installed by the application. A
    // kind it has no place for leaves the point as it was.
    using TargetFinder = std::function<void(int32_t kind, zVec2f& target)>;
    static void setTargetFinder(TargetFinder finder);

    // Shows the source's current state and frame (none without one), amount,
    // kind and pickup type as the creator gives them.
    cHudTravellingIcon(const zGlaAnimRenderable* source, int32_t amount, int32_t kind, int32_t pickupType);

    // The object when it is the player's tank, else none.
    static cPlayerTank* asPlayerTank(zObject* object);
    // The uniform Catmull-Rom curve through the points at t (0..1), the ends repeated.
    static zVec2f catmullRomPath(const zVec2f* points, int32_t count, float t);
    static float catmullRomValue3(const float values[3], float t);

    float progress = 0.0f;
    zVec2f pathPoints[3];
    float scaleKeys[3] = {};
    zGlaAnimRenderable* anim = nullptr; // a component of the object
    int32_t pickupType;
    float speed = MIN_SPEED;

private:
    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void applyEffect();
    void sendToLayer(zEvent& event);

    int32_t m_amount;
    int32_t m_kind;
};

// The current tank record's count of the item kind grows by a fifth of its
// limit (truncated), held to the limit and to 0 at least.
void refillItem(int32_t itemKind);
