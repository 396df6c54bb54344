#pragma once
// Base of the components that drive animals like a small flock: stand and
// graze, stroll, keep near their fellows without crowding them, run from
// vehicles of the other side and, for birds, take fright from an alarm
// passed through the flock. Each subclass takes over the update with its
// own, which wakes or freezes the animal by its distance to the view, ticks
// a state machine of a resting and a fleeing state while the animal is
// awake, and puts an animal that has been seen and then left frozen for two
// minutes in all back where it started once that place is out of view.
// The animal owns the controller; the controller caches the animal weakly.

#include "Game/Base/cStateMachine.h"
#include "core/math/zVec2f.h"
#include "core/zComponent2.h"

#include <cstdint>
#include <vector>

class cAnimal;
class cEventEnemyAlert;
class cVehicleTD;
class cVorlashObject;
class zEventContact2;
class zEventUpdate;
class zEventWorldInitialise;
class zGfx2D;

class cAnimalController : public zComponent2 {
    Z_DECLARE_CLASS(cAnimalController)
public:
    using State = cStateMachine<cAnimalController>::State;

    static constexpr int32_t PRIORITY = 100;
    static constexpr uint32_t STAGGER_SLOTS = 32;
    // Neighbours are looked for in the square of this half-size.
    static constexpr float NEIGHBOUR_REACH = 6.0f;
    // Awake while the view comes within this of the animal; woken within the smaller one.
    static constexpr float STAY_AWAKE_MARGIN = 8.0f;
    static constexpr float WAKE_MARGIN = 4.0f;
    // The home place counts as out of view beyond this margin.
    static constexpr float HOME_VIEW_MARGIN = 4.0f;
    static constexpr float RETURN_TIME = 120.0f;
    // Vehicles of the other side closer than this are fled from.
    static constexpr float THREAT_RANGE = 4.0f;
    // Flock mates closer than this are pushed away, up to the reach drawn together.
    static constexpr float FLOCK_SPACING = 3.0f;
    static constexpr float FLOCK_REACH = 6.0f;
    static constexpr float BUMP_REACH = 1.0f;
    static constexpr float WALK_TIME = 5.0f;
    // The move is (FLEE_WEIGHT x flee + flock + bump + WANDER_WEIGHT x wander) x MOVE_SCALE.
    static constexpr float FLEE_WEIGHT = 3.0f;
    static constexpr float WANDER_WEIGHT = 0.1f;
    static constexpr float MOVE_SCALE = 0.5f;
    // Cohesion divisors: gentle while resting, strong while fleeing.
    static constexpr float RESTING_COHESION = 6.0f;
    static constexpr float FLEEING_COHESION = 3.0f;

    // The flock factor scales cohesion; the stand time is how long a rest lasts.
    cAnimalController(float flockFactor, float standTime);
    ~cAnimalController() override;

    // The owner as an animal, cached weakly; none when the owner is not one.
    cAnimal* getAnimal();
    // Whether the owner's layer is on this controller's slot this update.
    bool isStaggerFrame() const;
    virtual void debugDraw(zGfx2D& gfx);

    // The base handlers: the neighbour refresh on the stagger frame, the home
    // place and the first wake test, and the last bump.
    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onContact(zEventContact2* event);

    int32_t staggerIndex;
    zVec2f homePosition;
    float homeAngle = 0.0f;
    float flockFactor;
    std::vector<zWeakRefT<cVorlashObject>> neighbours;
    float alarmDelay = 0.0f;
    bool alarmed = false;
    // Where the last alarm's enemy stood and faced; zero before any.
    zVec2f alarmPosition;
    zVec2f alarmDirection;
    float returnTimer = RETURN_TIME;
    bool seen = false;
    cStateMachine<cAnimalController> stateMachine;
    float standTimer = 0.0f;
    float standTime;
    zVec2f wander;

protected:
    // What a subclass's update does: the wake test, then while awake the
    // neighbour refresh, the state machine and the alarm delay, and while
    // frozen after being seen the count toward the return home.
    void updateAnimal(zEventUpdate* event);
    // The states a subclass rests and flees in; the first rest is requested.
    void setStates(State resting, State fleeingState);

    // How a state steers: cohesion divisor, flee weight, with the wander or
    // not, and whether only birds count (threats and other animals ignored).
    struct Steering {
        float cohesion;
        float fleeWeight;
        bool withWander;
        bool birdsOnly;
    };
    // The sum of the steering terms, before the move's scale.
    zVec2f steeringSum(const Steering& steering);
    // A non-zero move becomes the desired velocity and heading, steering on; zero stops.
    void applyMove(const zVec2f& move);
    // The nearest neighbour vehicle of another side than the animal, and its distance; none beyond the range.
    cVehicleTD* nearestEnemyVehicle(float range, float* distance = nullptr);
    // The resting state's timers: stand, then walk in a direction within the spread of the facing.
    void tickRest(float wanderSpread);
    // Whether the animal is in its walking spell of the rest.
    bool isWalking() const { return standTimer <= 0.0f; }
    // The resting state's enter (stand again) and tick (timers, steering with
    // the wander); the tick answers the nearest vehicle of another side within
    // the threat range, which the subclass flees from.
    cVehicleTD* rest(int32_t phase, float wanderSpread);
    // The fleeing states' steering (no wander) with the flee weight given;
    // answers whether a vehicle of another side is still within the threat range.
    bool fleeFromThreats(float fleeWeight);
    // The birds' alarm: the first one pushes the fleeing state, to be
    // entered after a random delay of up to a second, and goes on to every
    // neighbour; others (and any while fleeing) change nothing.
    void receiveAlarm(cEventEnemyAlert& event);
    // Sends the event to every neighbour still alive.
    void sendToNeighbours(cEventEnemyAlert& event);

    State restState = nullptr;
    State fleeState = nullptr;
    // The time step of the update being ticked.
    float stepTime = 0.0f;

private:
    void refreshNeighbours();
    // Wakes, keeps awake or freezes the animal; seen when awake.
    void updateActivity(cAnimal& animal);
    void countTowardHome(cAnimal& animal, float dt);
    // Home, stopped, unseen, when the home place is out of view; else nothing.
    bool returnHome(cAnimal& animal);
    void countAlarm(float dt);

    zWeakRefT<cAnimal> m_animal;
    bool m_animalLooked = false;

    // Shared by every animal controller made in the program; never reset.
    static uint32_t s_created;

    zVec2f m_bumpPoint;
    zVec2f m_bumpDirection;
    bool m_bumped = false;
    float m_walkTimer = WALK_TIME;
};
