/*
 * Runs a spawner attached to a building. It reads its tuning and spawn types from the level
 * element, builds the building's door and paths at world initialisation, and on each update tends
 * the door before driving a small state machine. Idle waits for the building to come into view or
 * for the player tank to come near, or only for an alert when set to spawn when alerted. Active
 * counts the spawn timer while fewer than maxAlive units live, and drops back to idle once the
 * building leaves the widened view. Spawning opens the door, waits for its animation, creates one
 * unit and returns to active or finishes. alive falls as spawned units report their destruction.
 */
#include "Game/Level/cBaddySpawner.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cDefinitionScenes.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cBaddySpawner, zComponent2)
Z_REGISTER_CLASS(cBaddySpawner, nullptr);

namespace {
const zString kTargetTemplate = u"Baddy - Spawner - Target";
const zString kDoorTemplate = u"Baddy - Spawner - Door";
const zString kSceneProperty = u"Scene";
const char16_t* const kSpawnTypeKeys[] = {u"Spawn Type 1", u"Spawn Type 2", u"Spawn Type 3", u"Spawn Type 4"};
// Without a target element the units head two units out along the spawner's direction.
const zVec2f kDefaultTargetOffset(0.0f, -2.0f);
// The fan of the units leaving: distance factor of the unit's radius and the fan's half angle.
constexpr float kVehicleSpread = 4.5f;
constexpr float kVehicleFan = 0.87266463f; // 50 degrees
constexpr float kSoldierSpread = 3.0f;
constexpr float kSoldierFan = 1.3962635f; // 80 degrees
constexpr int32_t kFanSteps = 5;
constexpr float kDoorForwards = 1.0f;
constexpr float kDoorBackwards = -1.0f;

float rotationOf(const cGlaElement& element) {
    const cGlaElementGameObj* placed = zDynamicCast<cGlaElementGameObj>(&element);
    return placed ? placed->rotation.valueAt(0) : 0.0f;
}

zVec2f positionOf(const cGlaElement& element) {
    const cGlaElementPos* placed = zDynamicCast<cGlaElementPos>(&element);
    return placed ? placed->position.valueAt(0) : zVec2f();
}

zVec2f rotated(zVec2f vector, float angle) {
    vector.rotate(angle);
    return vector;
}

} // namespace

cBaddySpawner::cBaddySpawner(cGlaElement& spawnerElement, cGlaSceneState& buildingState)
    : element(spawnerElement), ownerState(buildingState), m_stateMachine(this) {
    setRequiredOwnerClass(cBuildingBit::getStaticClass());
    m_stateMachine.setState(&cBaddySpawner::stateIdle);

    spawnOffset = positionOf(element);
    // The element's rotation is in degrees; it is converted to radians with its sign flipped to
    // give the spawn angle.
    spawnAngle = -rotationOf(element) * Z_DEGREES_TO_RADIANS;
    maxAlive = element.getIntProp(u"Max Alive");
    maxTotal = element.getIntProp(u"Max Total");
    // A value of 0 means unset, so the default total applies.
    if (maxTotal == 0)
        maxTotal = DEFAULT_MAX_TOTAL;
    // Spawn times below MIN_SPAWN_TIME are raised to it.
    spawnTime = std::max(element.getFloatProp(u"Spawn Time"), MIN_SPAWN_TIME);
    m_spawnWhenAlerted = element.getBoolProp(u"Spawn When Alerted");
    for (const char16_t* key : kSpawnTypeKeys)
        if (const int32_t type = (int32_t)element.getEnumProp(key))
            spawnTypes.push_back(type);
    activateMode = (int32_t)element.getEnumProp(u"Activate");
    // Because the timer starts full, the first active tick with a positive time step already
    // passes spawnTime and starts spawning.
    spawnTimer = spawnTime;

    // A placed target element gives one shared destination, used as a building-local point just
    // like the default one.
    if (const cGlaElementGameObj* target = ownerState.findGameObjByTemplate(kTargetTemplate)) {
        hasTarget = true;
        targetPoint = target->position.valueAt(0);
    } else {
        // By default the target is two units from the spawn offset along the spawn direction, in
        // building space.
        targetPoint = spawnOffset + rotated(kDefaultTargetOffset, spawnAngle);
    }

    if (spawnTypes.empty()) {
        showMessageBox(u"Baddy Spawner Vehicle Type Error",
                       formatString(u"Baddy Spawner [%s] has no baddy types to spawn.", element.getFullName().c_str()));
        // Returning before the handlers are registered leaves the spawner without events: it never
        // updates, wakes or spawns.
        return;
    }
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cBaddySpawner, zEventWorldInitialise>(this, &cBaddySpawner::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cBaddySpawner, zEventUpdate>(this, &cBaddySpawner::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cBaddySpawner, cEventSpawnedObjectDestroyed>(
        this, &cBaddySpawner::onSpawnedObjectDestroyed)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cBaddySpawner, cEventAlertToEnemy>(this, &cBaddySpawner::onAlert)));
}

cBaddySpawner::~cBaddySpawner() = default;

cVorlashObject* cBaddySpawner::building() const { return castToVorlashObject(getWorldObj()); }

cVorlashGlaRenderable* cBaddySpawner::getDoor() const { return static_cast<cVorlashGlaRenderable*>(m_door.get()); }

void cBaddySpawner::onRemovedFromWorld(zWorld2Obj* owner) {
    if (owner->isDeleted())
        return; // the door goes with the building
    // Detached, or the building leaves its layer: the door goes now, and a
    // new one is made should the building join a layer again.
    if (cVorlashGlaRenderable* doorRenderable = getDoor())
        owner->removeComponent(doorRenderable);
}

void cBaddySpawner::onWorldInitialise(zEventWorldInitialise*) {
    // Each is made only when it is missing, so repeated world initialisations keep the existing
    // door and paths.
    if (!m_door.get())
        buildDoor();
    if (paths.empty())
        buildPaths();
}

void cBaddySpawner::buildDoor() {
    const cGlaElementGameObj* doorElement = ownerState.findGameObjByTemplate(kDoorTemplate);
    cGlaScene* scene = doorElement ? findElementScene(*doorElement, kSceneProperty) : nullptr;
    cVorlashObject* owner = building();
    // With no door template, no scene property or no building there is no door, and isDoorPlaying
    // stays false.
    if (!scene || !owner)
        return;
    auto* renderable = new cVorlashGlaRenderable(scene);
    const zVec2f position = doorElement->position.valueAt(0);
    renderable->setOffset(position.x, position.y);
    renderable->setRotation(doorElement->rotation.valueAt(0) * Z_DEGREES_TO_RADIANS);
    m_door = renderable;
    owner->addComponent(renderable);
}

void cBaddySpawner::buildPaths() {
    cVorlashObject* owner = building();
    if (!owner)
        return;
    std::vector<cGlaElement*> pathElements;
    ownerState.collectPaths(pathElements);
    for (cGlaElement* pathElement : pathElements) {
        if (!pathElement->isKindOf(cGlaElementPath::getStaticClass()))
            continue;
        const auto& path = static_cast<const cGlaElementPath&>(*pathElement);
        const zVec2f origin = owner->getPosition() + path.position.valueAt(0);
        std::vector<zVec2f> points;
        for (const zVec2f& point : path.points)
            points.push_back(rotated(point, owner->getAngle()) + origin);
        paths.emplace_back(new zSpline2f(points, false));
    }
    // One user slot per path, index-matched to paths.
    pathUsers.resize(paths.size());
}

bool cBaddySpawner::isDoorPlaying() const {
    const cVorlashGlaRenderable* doorRenderable = getDoor();
    const cGlaControllerScene* player = doorRenderable ? doorRenderable->getCurrentController() : nullptr;
    return player && player->isPlaying();
}

void cBaddySpawner::playDoor(float speed) {
    if (cVorlashGlaRenderable* doorRenderable = getDoor())
        doorRenderable->play(false, speed);
}

void cBaddySpawner::keepDoor() {
    // doorOpen follows doorRequested only once the door animation has stopped, so a door still
    // playing keeps its previous state.
    if (doorOpen != doorRequested && !isDoorPlaying()) {
        doorOpen = doorRequested;
        if (!doorOpen)
            m_doorTimer = 0.0f;
    }
    if (!doorOpen)
        return;
    m_doorTimer += m_timeStep;
    // The door stays open for DOOR_OPEN_SPAN of a spawn time, then plays backwards to close.
    // stateSpawning resets the timer after each unit, so the span counts from the last spawn.
    if (m_doorTimer >= spawnTime * DOOR_OPEN_SPAN) {
        m_doorTimer = 0.0f;
        doorRequested = false;
        playDoor(kDoorBackwards);
    }
}

void cBaddySpawner::onUpdate(zEventUpdate* event) {
    // The time step is stored first because keepDoor and the states read it rather than the event.
    m_timeStep = event->timeStep;
    keepDoor();
    m_stateMachine.update();
}

// Freeing a slot lets the active state count toward the next spawn again.
void cBaddySpawner::onSpawnedObjectDestroyed(cEventSpawnedObjectDestroyed*) { --alive; }

void cBaddySpawner::onAlert(cEventAlertToEnemy* event) {
    if (isFinished())
        return;
    // The alert source becomes the initial target of units spawned later, unless the activate mode
    // is player near.
    m_alertTarget = event->source;
    m_stateMachine.setState(&cBaddySpawner::stateActive);
}

bool cBaddySpawner::isBuildingInView(float margin) const {
    const cVorlashObject* owner = building();
    const zWorld2Layer* layer = owner ? owner->getLayer() : nullptr;
    const zWorld2Camera* camera = layer ? layer->getCamera() : nullptr;
    if (!camera)
        return false;
    const zAABB2f& view = camera->getViewAabb();
    const zVec2f& point = owner->getPosition();
    // A positive margin widens the camera view and a negative one narrows it. Idle wakes only when
    // the building is WAKE_INSIDE_VIEW inside the view, while active keeps going until the
    // building is ACTIVE_VIEW_MARGIN outside it. Without a camera the test is false.
    return point.x >= view.minX - margin && point.x <= view.maxX + margin && point.y >= view.minY - margin &&
           point.y <= view.maxY + margin;
}

int32_t cBaddySpawner::stateIdle(int32_t phase, int32_t) {
    // Spawners set to spawn when alerted never wake here; only onAlert makes them active.
    if (phase != cStatePhase::TICK || m_spawnWhenAlerted || isFinished())
        return 0;
    bool wake = false;
    if (activateMode == ACTIVATE_IN_VIEW) {
        wake = isBuildingInView(-WAKE_INSIDE_VIEW);
    } else if (activateMode == ACTIVATE_PLAYER_NEAR) {
        const cVorlashObject* tank = findPlayerTank();
        const cVorlashObject* owner = building();
        // Squared lengths are compared, so PLAYER_NEAR_SQUARED is already squared.
        wake = tank && owner && (tank->getPosition() - owner->getPosition()).lengthSq() < PLAYER_NEAR_SQUARED;
    }
    if (wake)
        m_stateMachine.setState(&cBaddySpawner::stateActive);
    return 0;
}

int32_t cBaddySpawner::stateActive(int32_t phase, int32_t) {
    if (phase != cStatePhase::TICK)
        return 0;
    if (!isBuildingInView(ACTIVE_VIEW_MARGIN)) {
        // Going idle leaves spawnTimer as it is, so counting resumes from there when the spawner
        // wakes again.
        m_stateMachine.setState(&cBaddySpawner::stateIdle);
        return 0;
    }
    // At maxAlive the timer pauses rather than resetting, so once a slot frees up the next unit
    // can follow as soon as the timer passes spawnTime.
    if (alive < maxAlive) {
        spawnTimer += m_timeStep;
        if (spawnTimer > spawnTime)
            m_stateMachine.setState(&cBaddySpawner::stateSpawning);
    }
    return 0;
}

int32_t cBaddySpawner::stateSpawning(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // An already open door is not replayed, and the unit follows on the next tick on which the
        // door is not playing.
        if (!doorOpen) {
            doorRequested = true;
            playDoor(kDoorForwards);
        }
        return 0;
    }
    // Without a door isDoorPlaying is false, so the unit spawns on the first tick.
    if (phase != cStatePhase::TICK || isDoorPlaying())
        return 0;
    spawnUnit();
    m_doorTimer = 0.0f;
    spawnTimer = 0.0f;
    m_stateMachine.setState(isFinished() ? &cBaddySpawner::stateFinished : &cBaddySpawner::stateActive);
    return 0;
}

int32_t cBaddySpawner::stateFinished(int32_t, int32_t) { return 0; }

void cBaddySpawner::spawnUnit() {
    cVorlashObject* owner = building();
    if (!owner || !owner->getLayer() || spawnTypes.empty())
        return;
    // Each spawn picks one listed type at random, so a type listed twice is twice as likely.
    const int32_t type = spawnTypes[(size_t)randomInt() % spawnTypes.size()];
    cGlaScene* definition = gLevelResources ? gLevelResources->enemyDefinition(type) : nullptr;
    if (!definition)
        return;
    cVorlashObject* unit = createBaddyFromDef(definition, owner->localToWorld(spawnOffset),
                                              owner->getAngle() + spawnAngle, cVorlashObject::TEAM_ENEMY);
    // A missing building, layer, definition or unit returns without counting a spawn, so spawned
    // and alive are unchanged.
    if (!unit)
        return;
    owner->getLayer()->addObject(unit);

    const bool vehicle = unit->isKindOf(cVehicleTD::getStaticClass());
    const float spread = vehicle ? kVehicleSpread : kSoldierSpread;
    const float fan = vehicle ? kVehicleFan : kSoldierFan;
    // spawned % 5 - 2 runs from -2 to 2, so the units fan across five steps up to the full fan on
    // either side. For a vehicle, spawned 2 heads straight along spawnAngle and spawned 3 heads
    // 0.5 x 0.8727 = 0.436 rad (25 degrees) off it.
    const float fanAngle = (float)((spawned % kFanSteps) - kFanSteps / 2) * 0.5f * fan + spawnAngle;
    // The spread point lies spread x the unit's radius from the target point, along the fan angle
    // in building space, and is then moved into world space.
    const zVec2f spreadPoint = owner->localToWorld(targetPoint + rotated(zVec2f(0.0f, -spread * unit->radius), fanAngle));
    // With a placed target every unit gets the same destination, although the spread point is
    // still sent.
    const zVec2f destination = hasTarget ? owner->localToWorld(targetPoint) : spreadPoint;
    cEventSetSpawner spawner(owner, destination, spreadPoint);
    unit->sendEvent(&spawner);

    // In player-near mode the player tank is the initial target; otherwise it is the stored alert
    // source, but only while that source is still a game object.
    if (activateMode == ACTIVATE_PLAYER_NEAR) {
        cEventSetInitialTarget target(findPlayerTank());
        unit->sendEvent(&target);
    } else if (cVorlashObject* enemy = castToVorlashObject(m_alertTarget.get())) {
        cEventSetInitialTarget target(enemy);
        unit->sendEvent(&target);
    }
    ++spawned;
    // alive counts up here and down in onSpawnedObjectDestroyed.
    ++alive;
}
