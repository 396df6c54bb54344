#pragma once
// A player for the tests and the benchmarks (not part of the game): it plays
// the level in the "Main" layer from the outside, with the keys, pointer and
// button the HUD reads. It drives the player's tank along the level's path
// grid toward an open level exit (after the intel left that is safe to
// fetch), else pickups nearby (the gold and health
// thrown out of wrecks too), else the secondary objectives' targets, else
// intel farther off where it is safe to fetch (no objective's clock runs,
// the tank is sound and no enemy but foot soldiers stands by the intel),
// else the primary objectives' targets, else the sensor zones it has not
// yet crossed; it aims at and fires on the nearest enemy (a flame tower
// once it has shown its flame, or after ten seconds; troops and cargo
// from the air once down), and now and then drags a power from the
// drop-slot bar onto it. A target its guns cannot
// hurt (bomb-proof only) it cracks with a bomb kind from the bar, fetching
// a pickup of one first when the bar's bombs are spent; bombs are kept for
// such targets, bunker busters always. Call step() once before each engine
// update while a level is in play. It can keep the tank invincible (the
// benchmarks do; the campaign's player is mortal).

#include "GoalChoice.h"
#include "PlayerInput.h"
#include "Route.h"

#include "core/math/zVec2f.h"
#include "core/zObject.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class cVorlashObject;
class zPlatformWin;
class zWorld2Layer;
class zWorld2Obj;

namespace testplayer {

class TestPlayer {
public:
    // Game seconds per engine update, as the engine runs now (1/60 s at the
    // game's 60 frames per second).
    static float updateSeconds();
    // Engine updates that make the given game seconds, at least one.
    static int32_t updatesFor(float seconds);
    // Enemies this near (world units) are fired on.
    static constexpr float FIRE_RANGE = 11.0f;
    // Targets this near are fought from where the tank stands.
    static constexpr float ENGAGE_RANGE = 6.0f;
    // Pickups this near are fetched before the objectives' targets.
    static constexpr float PICKUP_REACH = 10.0f;
    // Intel farther off is fetched only with at least this share of the
    // tank's hit points and no enemy but foot soldiers within FIRE_RANGE of it.
    static constexpr float INTEL_HEALTH_SHARE = 0.5f;
    // A zone or point this near counts as reached.
    static constexpr float ARRIVAL_RANGE = 1.0f;
    static constexpr float POWER_INTERVAL = 6.0f;
    // Seconds a gun fires boosted before the next gun not yet boosted is fitted.
    static constexpr float BOOSTED_FIRE_SECONDS = 1.0f;
    static constexpr int32_t REPLAN_UPDATES = 15;
    static constexpr float SCENERY_FIGHT_SECONDS = 45.0f;
    // A flame tower is let show its flame before it is fired on, as a player
    // drives up to one: held fire for at most these seconds from when it
    // first stands within FIRE_RANGE.
    static constexpr float FLAME_TOWER_HOLD_SECONDS = 10.0f;
    // Screen pixels between the slot bar's edge and a drop let go beside it.
    static constexpr float DROP_CLEARANCE = 8.0f;

    explicit TestPlayer(zPlatformWin& platform);

    // Whether an active objective's clock runs.
    static bool objectiveClockRunning();

    // The tank takes no damage while set.
    void setInvincible(bool on) { m_invincible = on; }
    // The tank drives on but never fires while set: a player letting the
    // enemy's fire take it.
    void setHoldingFire(bool on) { m_holdingFire = on; }

    // One engine update's worth of play; lets go of everything when no tank plays.
    void step();
    // Lets go of every key and the button, and forgets the level (and a hold of fire).
    void reset();
    // Lets go of every key and the button, remembering the level: for a
    // screen that stops play and takes clicks of its own.
    void letGo() { m_input.releaseAll(); }

    // The point it drove toward in the last update.
    const zVec2f& goal() const { return m_goal; }
    // The path cells still ahead of it toward the goal.
    const std::vector<zVec2f>& path() const { return m_path; }
    // The guns (by power) it has fired boosted.
    const std::set<int32_t>& gunsFiredBoosted() const { return m_boostedGunPowers; }

    // What it did, for the tests to read.
    int32_t updatesPlayed = 0;
    int32_t updatesFiring = 0;
    // Powers taken from the bar (pressed on a slot). What the game did with
    // them (a drop committed or cancelled) is the game's to show, not this player's.
    int32_t powersTried = 0;
    // Bombs dragged onto targets the guns cannot hurt.
    int32_t bombsOnGunProofTargets = 0;
    int32_t timesStuck = 0;

private:
    enum class PowerStep { IDLE, PRESSED, DRAGGING };

    // The point to drive to; the objective's target to fight there, if any, in m_fightTarget.
    zVec2f chooseGoal(const cVorlashObject& tank, zWorld2Layer& layer);
    // What the level offers to drive to, each kind into the options.
    void findOpenExits(zWorld2Layer& layer, GoalOptions& options) const;
    void findPickups(const cVorlashObject& tank, zWorld2Layer& layer, GoalOptions& options);
    // The intel at least beyond (world units) away that is safe to fetch, as above.
    void findIntel(const cVorlashObject& tank, zWorld2Layer& layer, GoalOptions& options, float beyond);
    void findTargets(const zVec2f& here, zWorld2Layer& layer, GoalOptions& options) const;
    // The named scenery it wrecks on its way (a tin shed, a lorry wreck), as
    // optional targets, each fought for SCENERY_FIGHT_SECONDS at most.
    void findSceneryTargets(zWorld2Layer& layer, GoalOptions& options) const;
    void noteSceneryFight();
    // Zones reached are noted as crossed.
    void findZones(const zVec2f& here, zWorld2Layer& layer, GoalOptions& options);
    // A new tank (the level's first, or one respawned): the drive starts afresh.
    void forgetTheDrive();
    void drive(const cVorlashObject& tank, const zVec2f& goal, bool stopShort);
    void aimAndFire(const cVorlashObject& tank, zWorld2Layer& layer);
    // Drags a slot's power onto the target: the given slot, else the next one
    // in turn whose power is not kept for gun-proof targets (bunker busters
    // always are).
    void usePowers(zWorld2Layer& layer, const cVorlashObject* enemy, int32_t slot = -1);
    // A power let go: after the super boost, a gun follows at once.
    void noteReleased();
    // The bar's slot of a bomb kind with uses left, or -1.
    int32_t stockedBombSlot() const;
    // A slot of a gun power with uses left, one never fired boosted first,
    // else (unless freshOnly) each of the bar's guns in turn, or -1.
    int32_t gunSlot(bool freshOnly);
    // The tank fires boosted: the super boost or a boost pickup's.
    static bool boosted(const cVorlashObject& tank);
    // The power of the gun the tank has fitted; -1 for its own cannon.
    static int32_t fittedGunPower(const cVorlashObject& tank);
    // The slot whose power to use next (a gun right after the super boost,
    // else the next in turn whose power is not kept), or -1.
    int32_t nextSlotInTurn();
    // Whether an active objective still has a target the guns cannot hurt.
    bool gunProofTargetLeft() const;
    // The nearest pickup that stocks a bomb kind the bar offers; false without one.
    bool findBombPickup(zWorld2Layer& layer, const zVec2f& from, zVec2f& at) const;
    // The nearest living enemy within range of the point, or none; the
    // enemies passOver answers true for are passed over when it is given.
    using EnemyFilter = std::function<bool(const cVorlashObject&)>;
    static const cVorlashObject* nearestEnemy(const zVec2f& from, zWorld2Layer& layer, float range,
                                              const EnemyFilter& passOver = nullptr);
    // The flame towers near the tank whose fire is held (see FLAME_TOWER_HOLD_SECONDS).
    std::vector<const zObject*> heldFlameTowers(const cVorlashObject& tank, zWorld2Layer& layer);
    // What the route keeps off beyond the path grid: the props and the other
    // vehicles (wrecks too) in the level's layer and where it got stuck, as
    // discs, and the areas closed to the player.
    Route::Obstacles obstaclesAround(const cVorlashObject& tank) const;
    // Whether a route leads from here to within reach of the point.
    bool reachable(const cVorlashObject& tank, const zVec2f& point, float reach) const;
    // The level's areas closed to the player (the path grid leaves them open for the others).
    void findClosedAreas(zWorld2Layer& layer);
    zVec2f toScreen(zWorld2Layer& layer, const zVec2f& world) const;
    // Over the drop-slot bar or the pause button, where a press is not a shot.
    bool overHudControl(const zVec2f& screenPoint) const;
    // Where to let a dragged drop go for the world point: on it, or just off
    // the slot bar when it lies under the bar (a drop let go over the bar is
    // cancelled), as a player aims clear of it.
    zVec2f dropPoint(zWorld2Layer& layer, const zVec2f& world) const;

    PlayerInput m_input;
    bool m_invincible = false;
    bool m_holdingFire = false;
    // Held weakly: the object memory hands a freed object's address to the next one.
    zWeakRef m_level;
    zWeakRef m_tank;
    // This update's objective target (fired on only when an enemy); read only within the update.
    const cVorlashObject* m_fightTarget = nullptr;
    zVec2f m_goal;
    std::vector<zWeakRef> m_zonesCrossed;
    // Whether a route reaches each pickup seen close by, and when that was
    // found (updatesPlayed); those none reaches (on a cliff, behind a wall)
    // are left where they lie. Old answers are found again: pickups bounce.
    struct PickupReach {
        zWeakRef pickup;
        bool reached = false;
        int32_t foundAt = 0;
    };
    std::vector<PickupReach> m_pickupsReached;
    bool pickupReached(const cVorlashObject& tank, zWorld2Obj& pickup);
    std::vector<zVec2f> m_path;
    std::vector<Route::Area> m_closedAreas;
    // Where it got stuck in this level: kept off by later routes.
    std::vector<Route::Disc> m_blockedSpots;
    // The named scenery fought, and for how many updates.
    struct SceneryFight {
        zWeakRef object;
        int32_t updates = 0;
    };
    std::vector<SceneryFight> m_sceneryFights;
    // The flame towers met in this level: when each first stood within
    // FIRE_RANGE (updatesPlayed), and whether its flame was seen.
    struct FlameTowerMet {
        zWeakRef tower;
        int32_t metAt = 0;
        bool flamed = false;
    };
    std::vector<FlameTowerMet> m_flameTowers;
    zVec2f m_pathGoal;
    int32_t m_sinceReplan = REPLAN_UPDATES;
    // Stuck: the tank has not moved for a while; it backs off sideways.
    zVec2f m_lastPlace;
    int32_t m_stillUpdates = 0;
    int32_t m_unstickUpdates = 0;
    zVec2f m_unstickDirection;
    PowerStep m_powerStep = PowerStep::IDLE;
    float m_sincePower = 0.0f;
    size_t m_nextSlot = 0;
    zVec2f m_powerTarget;
    int32_t m_powerType = -1;
    // The super boost was just used: a gun power follows at once.
    bool m_gunAfterBoost = false;
    // A gun never fired boosted goes first, else the bar's next.
    std::set<int32_t> m_boostedGunPowers;
    // Updates the fitted gun has fired boosted since it was fitted, and that gun.
    int32_t m_boostedFiring = 0;
    int32_t m_boostedFiringGun = -1;
    size_t m_boostedGuns = 0;
};

} // namespace testplayer
