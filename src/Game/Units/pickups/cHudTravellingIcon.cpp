/*
 * Runs a taken pickup's HUD flight in three steps. The constructor copies the pickup's animation
 * and picks the scale keys and a speed. World initialisation lays the path from the start point
 * through a random bend to the point the installed target finder gives. Each update moves the icon
 * and scales it along Catmull-Rom curves. When progress reaches 1, applyEffect turns the icon kind
 * into tank changes or events for the HUD layer, and the icon deletes itself. refillItem serves
 * the ammunition kinds and writes the current tank record directly.
 */
#include "Game/Units/pickups/cHudTravellingIcon.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/math/zCatmullRom.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cHudTravellingIcon, zWorld2Obj)

namespace {

// Matches the size of pathPoints: start, bend, target.
constexpr int32_t kPathPoints = 3;
// Tutorial pages shown after money and intel.
constexpr int32_t kMoneyTutorial = 3;
constexpr int32_t kIntelTutorial = 4;
// Pickup kinds 2-5 start these boost kinds of the tank.
constexpr int32_t kBoostOfKind[] = {cPlayerTank::BOOST_POWER, cPlayerTank::BOOST_ARMOUR, cPlayerTank::BOOST_SPEED,
                                    cPlayerTank::BOOST_MULTI};
// Refill kinds 9-11 fill these powers (flamer, minigun, rockets).
constexpr int32_t kPowerOfRefill[] = {3, 2, 4};
// Bomb kinds sent with cEventIncrementBombCount.
constexpr int32_t kBombPower = 0;
constexpr int32_t kBigBombPower = 1;

// A function-local static, built on first use. It stays empty until the application installs a
// finder, and every icon shares it.
cHudTravellingIcon::TargetFinder& targetFinder() {
    static cHudTravellingIcon::TargetFinder s_finder;
    return s_finder;
}

bool hiRes() { return gDisplaySettings && gDisplaySettings->hiRes; }

// A refill adds this share of the item's limit.
constexpr float kRefillShare = 0.2f;
// The second air-strike kind, which the pickups do not send.
constexpr int32_t kOtherAirStrike = ICON_AIR_STRIKE + 1;

} // namespace

// No tank record, or a kind outside either array, leaves everything unchanged.
void refillItem(int32_t itemKind) {
    cPlayerTankRecord* record = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    if (!record || itemKind < 0 || (size_t)itemKind >= record->itemCounts.size() ||
        (size_t)itemKind >= record->itemLimits.size())
        return;
    const int32_t stock = record->itemLimits[(size_t)itemKind];
    const int32_t count = record->itemCounts[(size_t)itemKind];
    // Example: limit 50, count 45 gives 45 + (int)(50 × 0.2) = 55, which is held to 50. With limit
    // 7 the share truncates to 1.
    const int32_t refilled = std::max(0, std::min(count + (int32_t)((float)stock * kRefillShare), stock));
    // The counts are 16-bit, so the value is clamped before narrowing.
    record->itemCounts[(size_t)itemKind] = (uint16_t)std::min(refilled, (int32_t)UINT16_MAX);
}

void cHudTravellingIcon::setTargetFinder(TargetFinder finder) { targetFinder() = std::move(finder); }

cHudTravellingIcon::cHudTravellingIcon(const zGlaAnimRenderable* source, int32_t amount, int32_t kind,
                                       int32_t pickupType)
    : pickupType(pickupType), m_amount(amount), m_kind(kind) {
    // Updates drive the flight, and world initialisation lays its path once the creator has placed
    // the icon.
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHudTravellingIcon, zEventUpdate>(this, &cHudTravellingIcon::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cHudTravellingIcon, zEventWorldInitialise>(this, &cHudTravellingIcon::onWorldInitialise)));
    // With no source, or a source with no controller, the icon gets a null state and frame 0.
    const cGlaControllerScene* player = source ? source->getCurrentController() : nullptr;
    cGlaSceneState* state = player ? player->getState() : nullptr;
    anim = new zGlaAnimRenderable(state);
    anim->setFrame(player ? player->getFrame() : 0);
    // Only animated states loop; a still state keeps the copied frame.
    if (state && state->isAnimated())
        anim->play(true, ANIM_SPEED);
    anim->setSortLayer(SORT_LAYER);
    addComponent(anim);
    // The keys are relative to the animation's own x scale. With s = 1 in low resolution they are
    // 32, 48, 32; in high resolution they are 32, 96, 64, because the start key is not doubled.
    const float s = anim->getScale().x;
    const float highFactor = hiRes() ? 2.0f : 1.0f;
    scaleKeys[0] = START_SCALE * s;
    scaleKeys[1] = MIDDLE_SCALE * s * highFactor;
    scaleKeys[2] = START_SCALE * s * highFactor;
    if (pickupType == EXTRA_LIFE_PICKUP)
        anim->setSortLayer(EXTRA_LIFE_SORT_LAYER);
    progress = 0.0f;
    // The speed ranges from MIN_SPEED to MIN_SPEED + SPEED_SPREAD as randomUnit ranges from 0 to
    // 1. At 0.8 the flight lasts about 1.25 seconds.
    speed = MIN_SPEED + SPEED_SPREAD * randomUnit();
}

cPlayerTank* cHudTravellingIcon::asPlayerTank(zObject* object) {
    return zDynamicCast<cPlayerTank>(object);
}

// Example: count 3 and t 0.75 give segments 2, c = 1 and u = 2 × (0.75 − 0.5) = 0.5. The points
// are [0], [1], [2], [2]; the clamped indices repeat the ends. No points gives a zero vector, and
// t ≥ 1 or a single point gives the last point.
zVec2f cHudTravellingIcon::catmullRomPath(const zVec2f* points, int32_t count, float t) {
    if (count <= 0)
        return zVec2f();
    if (t >= 1.0f || count == 1)
        return points[count - 1];
    const int32_t segments = count - 1;
    // Clamped at 0 so that a negative t still uses the first segment.
    const int32_t c = std::max((int32_t)(t * (float)segments), 0);
    const float u = (float)segments * (t - (float)c * (1.0f / (float)segments));
    zVec2f out;
    catmullRomPoint(points[std::max(c - 1, 0)], points[c], points[std::min(c + 1, segments)],
                    points[std::min(c + 2, segments)], out, u);
    return out;
}

// The same curve over exactly three values, as used for the scale keys.
float cHudTravellingIcon::catmullRomValue3(const float values[3], float t) {
    if (t >= 1.0f)
        return values[2];
    constexpr int32_t segments = 2;
    const int32_t c = std::max((int32_t)(t * (float)segments), 0);
    const float u = (float)segments * (t - (float)c * (1.0f / (float)segments));
    return catmullRom(values[std::max(c - 1, 0)], values[c], values[std::min(c + 1, segments)],
                      values[std::min(c + 2, segments)], u);
}

void cHudTravellingIcon::onWorldInitialise(zEventWorldInitialise*) {
    // Each offset is spread over −BEND_REACH to +BEND_REACH, so the bend lies within a 120-pixel
    // square around the start.
    const float dx = 2.0f * BEND_REACH * randomUnit() - BEND_REACH;
    const float dy = 2.0f * BEND_REACH * randomUnit() - BEND_REACH;
    const zVec2f start = getPosition();
    pathPoints[0] = start;
    pathPoints[1] = start + zVec2f(dx, dy);
    // Without a HUD the icon lands where it started.
    pathPoints[2] = start;
    // The finder overwrites the end point only for kinds it knows; otherwise the icon returns to
    // its start.
    if (targetFinder())
        targetFinder()(m_kind, pathPoints[2]);
}

void cHudTravellingIcon::onUpdate(zEventUpdate* event) {
    const cLevelRecord* run = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr;
    // A paused level freezes the flight: progress, scale and position all stay put.
    if (run && run->paused)
        return;
    progress += event->timeStep * speed;
    // Past 1 the scale holds the end key instead of evaluating the curve.
    const float scale = progress < 1.0f ? catmullRomValue3(scaleKeys, progress) : scaleKeys[2];
    anim->setScale(scale, scale);
    // catmullRomPath returns the target once progress reaches 1, so the icon lands exactly there
    // before the effect is applied.
    setPosition(catmullRomPath(pathPoints, kPathPoints, progress));
    if (progress < 1.0f)
        return;
    // The effect runs on the same update that lands the icon, and the icon then removes itself.
    applyEffect();
    deleteObject();
}

// An icon that is in no layer sends nothing.
void cHudTravellingIcon::sendToLayer(zEvent& event) {
    if (zWorld2Layer* layer = getLayer())
        layer->sendEventToObjects(&event);
}

// Picks the effect by icon kind. Unknown kinds do nothing, though the icon is still deleted by the
// caller.
void cHudTravellingIcon::applyEffect() {
    switch (m_kind) {
    case ICON_MONEY: {
        cEventPickedUpCoins coins(m_amount);
        sendToLayer(coins);
        cEventShowTutorialPopup tutorial(kMoneyTutorial);
        sendToLayer(tutorial);
        return;
    }
    case ICON_HEALTH: {
        cEventFlashHealthBar flash;
        sendToLayer(flash);
        if (cVorlashObject* tank = gPlayerTank.get())
            tank->setHitPoints(tank->hitPoints + (float)m_amount);
        return;
    }
    case ICON_CANNON_BOOST:
    case ICON_ARMOUR_BOOST:
    case ICON_SPEED_BOOST:
    case ICON_MULTI_BOOST:
        if (cPlayerTank* tank = asPlayerTank(gPlayerTank.get()))
            tank->activateBoost(kBoostOfKind[m_kind - ICON_CANNON_BOOST], BOOST_SECONDS);
        return;
    case ICON_BOMB:
    case ICON_BIG_BOMB: {
        cEventIncrementBombCount bomb(m_kind == ICON_BOMB ? kBombPower : kBigBombPower);
        sendToLayer(bomb);
        return;
    }
    case ICON_INTEL: {
        cEventIncrementIntelCount intel;
        sendToLayer(intel);
        cEventShowTutorialPopup tutorial(kIntelTutorial);
        sendToLayer(tutorial);
        return;
    }
    case ICON_FLAMER_AMMO:
    case ICON_MINIGUN_AMMO:
    case ICON_ROCKET_AMMO:
        // Likewise, the three ammunition kinds must be consecutive from ICON_FLAMER_AMMO, in the
        // order of kPowerOfRefill.
        refillItem(kPowerOfRefill[m_kind - ICON_FLAMER_AMMO]);
        return;
    case ICON_AIR_STRIKE:
    // Both air-strike kinds send the same event, carrying the pickup type rather than the amount.
    case kOtherAirStrike: {
        cEventPickedUpAirstrike strike(pickupType);
        sendToLayer(strike);
        return;
    }
    case ICON_EXTRA_LIFE: {
        // The extra life only asks the HUD layer to refresh its gold and lives display.
        cEventRefreshStuff refresh(cEventRefreshStuff::FLAG_GOLD | cEventRefreshStuff::FLAG_LIVES);
        sendToLayer(refresh);
        return;
    }
    default:
        return;
    }
}
