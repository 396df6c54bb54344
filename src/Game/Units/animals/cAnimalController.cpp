#include "Game/Units/animals/cAnimalController.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Units/animals/cAnimal.h"
#include "Game/Units/animals/cBird.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "Game/Units/cViewReach.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zEventContact2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>

Z_DEFINE_CLASS(cAnimalController, zComponent2)
Z_REGISTER_CLASS(cAnimalController, nullptr);

uint32_t cAnimalController::s_created = 0;

cAnimalController::cAnimalController(float flock, float stand)
    : staggerIndex((int32_t)(s_created & (STAGGER_SLOTS - 1))), flockFactor(flock), stateMachine(this),
      standTime(stand) {
    ++s_created;
    setPriority(PRIORITY);
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cAnimalController, zEventUpdate>(this, &cAnimalController::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cAnimalController, zEventWorldInitialise>(
        this, &cAnimalController::onWorldInitialise)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cAnimalController, zEventContact2>(this, &cAnimalController::onContact)));
}

cAnimalController::~cAnimalController() = default;

void cAnimalController::debugDraw(zGfx2D&) {}

cAnimal* cAnimalController::getAnimal() {
    if (!m_animalLooked) {
        m_animal = zDynamicCast<cAnimal>(getWorldObj());
        m_animalLooked = m_animal.get() != nullptr;
    }
    return m_animal.get();
}

bool cAnimalController::isStaggerFrame() const {
    const zWorld2Layer* layer = getLayer();
    return layer && (layer->getUpdateCount() & (int32_t)(STAGGER_SLOTS - 1)) == staggerIndex;
}

void cAnimalController::setStates(State resting, State fleeingState) {
    restState = resting;
    fleeState = fleeingState;
    stateMachine.setState(restState);
}

void cAnimalController::onWorldInitialise(zEventWorldInitialise*) {
    cAnimal* animal = getAnimal();
    if (!animal)
        return;
    homePosition = animal->getPosition();
    homeAngle = animal->getAngle();
    updateActivity(*animal);
}

// The physics query is the costly part of an animal's frame: each one makes
// it on its own frame of the stagger slots, and the flock spreads over them.
void cAnimalController::onUpdate(zEventUpdate*) {
    if (isStaggerFrame())
        refreshNeighbours();
}

void cAnimalController::refreshNeighbours() {
    neighbours.clear();
    cAnimal* animal = getAnimal();
    zWorld2Layer* layer = getLayer();
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    if (!animal || !physics)
        return;
    const zVec2f centre = animal->getPosition();
    std::vector<zWorld2Obj*> found;
    physics->queryObjectsVector(centre.x - NEIGHBOUR_REACH, centre.y - NEIGHBOUR_REACH, centre.x + NEIGHBOUR_REACH,
                                centre.y + NEIGHBOUR_REACH, found);
    for (zWorld2Obj* object : found) {
        cVorlashObject* other = castToVorlashObject(object);
        if (!other || other == animal)
            continue;
        // Only what the units steer round carries an avoidance radius
        // (vehicles, soldiers, planes, props); pickups, shots and markers
        // have none, and neither do animals. So a radius marks something big
        // to shy away from, and animals are the flock mates.
        if (other->radius > 0.0f || other->isKindOf(cAnimal::getStaticClass()))
            neighbours.emplace_back(other);
    }
}

// The last touch is kept: steering pushes the animal off it until it is a
// bump's reach away, so a flock does not grind against a wall or a tank.
void cAnimalController::onContact(zEventContact2* event) {
    if (event->state != zEventContact2::STATE_BEGIN && event->state != zEventContact2::STATE_PERSIST)
        return;
    if (!castToVorlashObject(event->otherObj))
        return;
    m_bumpPoint = event->point;
    m_bumpDirection = event->normal;
    m_bumped = true;
}

// An animal wakes nearer the view than it falls asleep again, so one at
// the view's edge does not flicker between the two.
void cAnimalController::updateActivity(cAnimal& animal) {
    const float margin = animal.active ? STAY_AWAKE_MARGIN : WAKE_MARGIN;
    animal.active = isWithinView(getLayer(), animal.getPosition(), margin);
    if (animal.active)
        seen = true;
}

void cAnimalController::updateAnimal(zEventUpdate* event) {
    cAnimal* animal = getAnimal();
    if (!animal)
        return;
    stepTime = event->timeStep;
    updateActivity(*animal);
    zWeakRefT<cAnimal> alive(animal);
    if (animal->active) {
        cAnimalController::onUpdate(event);
        stateMachine.update();
        if (alive)
            countAlarm(stepTime);
    } else if (seen) {
        countTowardHome(*animal, stepTime);
    }
}

void cAnimalController::countTowardHome(cAnimal& animal, float dt) {
    // Frozen spells add up: the timer is not reset by waking.
    returnTimer -= dt;
    if (returnTimer <= 0.0f)
        returnHome(animal);
}

// Strays go home, but never where the player could watch them jump there.
bool cAnimalController::returnHome(cAnimal& animal) {
    if (isWithinView(getLayer(), homePosition, HOME_VIEW_MARGIN))
        return false;
    animal.setTransform(homePosition, homeAngle);
    if (zRigidBody2* body = animal.getBody()) {
        body->setLinearVelocity(zVec2f());
        body->setAngularVelocity(0.0f);
    }
    animal.desiredVelocity = zVec2f();
    returnTimer = RETURN_TIME;
    seen = false;
    updateActivity(animal);
    stateMachine.setState(restState);
    return true;
}

void cAnimalController::countAlarm(float dt) {
    if (!alarmed)
        return;
    alarmDelay -= dt;
    if (alarmDelay <= 0.0f) {
        alarmDelay = 0.0f;
        alarmed = false;
        stateMachine.popState();
    }
}

void cAnimalController::receiveAlarm(cEventEnemyAlert& event) {
    if (!fleeState || alarmed || stateMachine.getCurrentState() == fleeState ||
        stateMachine.getPendingState() == fleeState)
        return;
    // Each bird takes fright after a delay of its own, up to a second, and
    // passes the alarm on: a flock scatters bird by bird, not as one.
    alarmed = true;
    alarmPosition = event.enemyPosition;
    alarmDirection = event.enemyFacing;
    alarmDelay = randomUnit();
    stateMachine.pushState(fleeState, 0);
    sendToNeighbours(event);
}

void cAnimalController::sendToNeighbours(cEventEnemyAlert& event) {
    // A copy: the neighbours' handlers run before this returns.
    const std::vector<zWeakRefT<cVorlashObject>> targets = neighbours;
    for (const zWeakRefT<cVorlashObject>& target : targets)
        if (cVorlashObject* object = target.get())
            object->sendEvent(&event);
}

cVehicleTD* cAnimalController::nearestEnemyVehicle(float range, float* distance) {
    cAnimal* animal = getAnimal();
    cVehicleTD* nearest = nullptr;
    float best = range;
    for (const zWeakRefT<cVorlashObject>& neighbour : neighbours) {
        cVehicleTD* vehicle = zDynamicCast<cVehicleTD>(neighbour.get());
        if (!vehicle || vehicle->getTeam() == animal->getTeam())
            continue;
        const float d = (animal->getPosition() - vehicle->getPosition()).length();
        if (d < best) {
            best = d;
            nearest = vehicle;
        }
    }
    if (distance)
        *distance = best;
    return nearest;
}

zVec2f cAnimalController::steeringSum(const Steering& steering) {
    cAnimal* animal = getAnimal();
    const zVec2f here = animal->getPosition();
    zVec2f flee, flock;
    int32_t mates = 0;
    for (const zWeakRefT<cVorlashObject>& neighbour : neighbours) {
        const cVorlashObject* other = neighbour.get();
        if (!other)
            continue;
        const bool mate = steering.birdsOnly ? other->isKindOf(cBird::getStaticClass())
                                             : other->isKindOf(cAnimal::getStaticClass());
        // A flock in the air heeds only its own birds.
        const bool threat = !steering.birdsOnly && other->radius > 0.0f;
        if (!mate && !threat)
            continue;
        const zVec2f apart = here - other->getPosition();
        const float d = apart.length();
        if (!(d > 0.0f))
            continue;
        const zVec2f away = apart * (1.0f / d);
        if (threat && d < THREAT_RANGE)
            flee += away * (1.0f - d / THREAT_RANGE);
        if (!mate)
            continue;
        // Mates beyond the spacing pull together, nearer ones push apart;
        // the sum is averaged, so a big flock steers no harder than a pair.
        if (d > FLOCK_SPACING && d <= FLOCK_REACH) {
            flock -= away * ((d - FLOCK_SPACING) / steering.cohesion * flockFactor);
            ++mates;
        } else if (d < FLOCK_SPACING) {
            flock += away * ((FLOCK_SPACING - d) / FLOCK_SPACING);
            ++mates;
        }
    }
    if (mates > 0)
        flock = flock * (1.0f / (float)mates);
    zVec2f bump;
    if (m_bumped) {
        const zVec2f fromBump = here - m_bumpPoint;
        const float b = fromBump.length();
        if (b < BUMP_REACH) {
            if (b > 0.0f)
                bump = fromBump * ((1.0f / b) * (BUMP_REACH - b));
        } else {
            m_bumped = false;
        }
    }
    zVec2f sum = flee * steering.fleeWeight + flock + bump;
    if (steering.withWander)
        sum += wander * WANDER_WEIGHT;
    return sum;
}

void cAnimalController::applyMove(const zVec2f& move) {
    cAnimal* animal = getAnimal();
    if (move.lengthSq() > 0.0f) {
        animal->desiredVelocity = move;
        animal->desiredHeading = move.angle();
        animal->steering = true;
    } else {
        animal->desiredVelocity = zVec2f();
    }
}

// A resting animal stands, then walks a while in a direction near its
// facing, then stands again.
void cAnimalController::tickRest(float wanderSpread) {
    standTimer -= stepTime;
    if (standTimer > 0.0f)
        return;
    m_walkTimer -= stepTime;
    if (m_walkTimer <= 0.0f) {
        m_walkTimer = WALK_TIME;
        standTimer = standTime;
        wander = zVec2f();
    } else if (wander.lengthSq() == 0.0f) {
        wander = zVec2f(0.0f, -1.0f);
        wander.rotate(getAnimal()->getAngle() + randomRange(-wanderSpread, wanderSpread));
    }
}

cVehicleTD* cAnimalController::rest(int32_t phase, float wanderSpread) {
    if (phase == cStatePhase::ENTER) {
        standTimer = standTime;
        m_walkTimer = WALK_TIME;
        return nullptr;
    }
    if (phase != cStatePhase::TICK)
        return nullptr;
    tickRest(wanderSpread);
    applyMove(steeringSum({RESTING_COHESION, FLEE_WEIGHT, true, false}) * MOVE_SCALE);
    // Only an enemy vehicle close by makes the resting state flee; the
    // others are steered round without alarm.
    return nearestEnemyVehicle(THREAT_RANGE);
}

bool cAnimalController::fleeFromThreats(float fleeWeight) {
    applyMove(steeringSum({FLEEING_COHESION, fleeWeight, false, false}) * MOVE_SCALE);
    return nearestEnemyVehicle(THREAT_RANGE) != nullptr;
}
