/*
 * Builds top-down vehicles from an object definition or from a placed element. The protected
 * constructor registers handlers, sets defaults and creates dust. readSceneKeys then places the
 * vehicle and reads the definition keys: speeds, armour, mass, explosion and pickups. It picks an
 * engine sound and creates, in order, the body, collision, renderable, tracks, gun, welded parts,
 * shadow and wreck states. The AI controller and the track decal are added last. onWorldInitialise
 * records the safe position and starts a silent looping engine source, and driveTowards turns a
 * point into a heading and throttle.
 */
#include "Game/Units/vehicles/cVehicleTD.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cDefinitionScenes.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDifficulty.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Effects/cShadowProjector.h"
#include "Game/Effects/ground/cTankTrackDecal.h"
#include "Game/Units/cElementPlacement.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/vehicles/cTrain.h"
#include "Game/Units/vehicles/cVehicleBit.h"
#include "audio/zSoundSource.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "core/zScriptScope.h"
#include "core/zStringMatch.h"
#include "gfx2d/zParticleSystem.h"
#include "gla/cGlaControllerPolyTextured.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zEventContact2.h"
#include "world2D/zJoint2.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRigidBody2.h"

#include <cmath>
#include <vector>

Z_DEFINE_CLASS(cVehicleTD, cVorlashObject)

// Scripts see vehicles as game objects, with nothing of their own.
static void bindVehicleClass(zClass* record) { getScriptScope().subclass(record, u"cVorlashObject"); }
// Registers the class with the script binder above.
Z_REGISTER_CLASS(cVehicleTD, bindVehicleClass);

namespace {
// "Max Speed" / 10 x 5, "Max Turn Speed" degrees x 20, "Acceleration" / 10 x 3.
constexpr float kSpeedKeyScale = 5.0f / 10.0f;
// A "Max Turn Speed" key of 9 becomes 180 degrees, stored in radians.
constexpr float kTurnKeyScale = 20.0f;
// An "Acceleration" key of 10 becomes 3.
constexpr float kAccelerationKeyScale = 3.0f / 10.0f;
// Hard armour is multiplied and then rounded up, so Armour 5 becomes 6.25 and then 7.
constexpr float kHardArmourFactor = 1.25f;
constexpr float kAnimationSpeed = 0.5f;
constexpr uint8_t kOpaque = 255;

// Dust: height scale 1.0 to 3.1 over height 5, offset factor 0.3.
constexpr float kDustMinScale = 1.0f;
constexpr float kDustMaxScale = 3.1f;
constexpr float kDustScaleHeight = 5.0f;
constexpr float kDustHeightOffset = 0.3f;

const char16_t* const kWarningCaption = u"Load Level Warning";
const char16_t* const kInvalidSceneText = u"Vehicle [%s] has invalid scene ref.";
// A definition whose name starts with this always gets the truck engine sound, whatever its
// EngineType.
const char16_t* const kTruckPrefix = u"Truck";
// Template names searched for in the definition's first state: the gun, then the parts.
const char16_t* const kFixedGunTemplate = u"Fixed Gun";
const char16_t* const kPartTemplate = u"Building - Part";

// Values of the "EngineType" key.
enum EngineType : uint32_t { ENGINE_TANK = 0, ENGINE_JEEP = 1, ENGINE_TRUCK = 2 };

// Body and ramming values by "Mass".
struct MassClass {
    float ramPower;
    int32_t sizeClass;
    float bodyMass;
    float inertia;
};
constexpr MassClass kMassClasses[] = {{0.0f, 1, 1.5f, 0.75f}, {1.0f, 2, 3.0f, 1.5f}, {5.0f, 3, 10.0f, 3.0f},
                                      {10.0f, 0, 400.0f, 400.0f}};
// Four entries; createBody ignores mass indices outside 0 to 3.
constexpr int32_t kMassClassCount = (int32_t)(sizeof(kMassClasses) / sizeof(kMassClasses[0]));

// Null for an empty list.
zSound* firstOf(const std::vector<zSound*>& list) { return list.empty() ? nullptr : list.front(); }

} // namespace

// The wrapped difference is clamped to plus or minus 45 degrees and divided by 45, giving a value
// in [-1, 1]. An error of 22.5 degrees gives 0.5, and 120 degrees gives 1.
float headingErrorShare(float targetAngle, float angle) {
    constexpr float kEighthTurn = degreesAsRadians(45.0f);
    return clampFloat(wrapAngle(targetAngle - angle), -kEighthTurn, kEighthTurn) / kEighthTurn;
}

cVehicleTD::cVehicleTD() {
    m_pickupDrop.clear();
    addEventHandlers();
}

// Delegating first means handlers, defaults and dust exist before the keys are read.
cVehicleTD::cVehicleTD(cGlaScene* definition, const zVec2f& position, float angle) : cVehicleTD() {
    readSceneKeys(definition, position, angle);
    addAiController();
    addTrackDecal(ENEMY_TRACK_QUADS);
}

cVehicleTD::cVehicleTD(cGlaElement& element) : cVehicleTD() {
    setName(element.getName());
    setTeam(TEAM_ENEMY);
    cGlaScene* definition = findElementScene(element, u"Scene");
    // Element rotation is in degrees and negated, so 90 becomes -pi/2. A missing scene only shows
    // a warning; the vehicle still gets its controller and decal, built on defaults.
    if (definition)
        readSceneKeys(definition, elementPosition(element), -elementRotation(element) * Z_DEGREES_TO_RADIANS);
    else
        showMessageBox(kWarningCaption, formatString(kInvalidSceneText, element.getFullName().c_str()));
    addAiController();
    addTrackDecal(ENEMY_TRACK_QUADS);
}

cVehicleTD::~cVehicleTD() = default;

void cVehicleTD::addEventHandlers() {
    registerEventHandler(addEventHandler(new zEventHandlerT<cVehicleTD, zEventUpdate>(this, &cVehicleTD::update)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cVehicleTD, zEventWorldInitialise>(this, &cVehicleTD::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cVehicleTD, cEventTakeDamage>(this, &cVehicleTD::onTakeDamageEvent)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cVehicleTD, cEventDestroy>(this, &cVehicleTD::onDestroy)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cVehicleTD, cEventBuildingBitDestroyed>(this, &cVehicleTD::onPartDestroyed)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cVehicleTD, zEventContact2>(this, &cVehicleTD::onContact)));
    setActivationRadius(ACTIVATION_RADIUS);
    setActivationMode(ACTIVATION_MODE);
    markTargetable();
    setUnitFlag(true);

    radius = DEFAULT_RADIUS;
    armourFactor = 1.0f;
    speedFactor = 1.0f;
    explosionType = DEFAULT_EXPLOSION_TYPE;
    m_explosionSize = DEFAULT_EXPLOSION_SIZE;

    // Dust holds 64 particles, with height enabled and no gravity. Particles scale from 1.0 at the
    // ground to 3.1 at height 5.
    m_dust = new zRenderableParticleSystem(DUST_CAPACITY);
    zParticleSystem* system = m_dust->getSystem();
    system->enableHeight();
    system->setGravity(0.0f);
    system->setHeightScale(kDustMinScale, kDustMaxScale, kDustScaleHeight);
    system->setHeightOffset(kDustHeightOffset);
    addComponent(m_dust);
}

void cVehicleTD::addAiController() {
    // The static cast relies on isTrain being set only for cTrain objects. A null controller is
    // not added.
    zComponent2* controller = isTrain ? createTrainController(*static_cast<cTrain*>(this))
                                      : createVehicleController(*this);
    if (controller)
        addComponent(controller);
}

void cVehicleTD::addTrackDecal(uint32_t quads) { addComponent(new cTankTrackDecal(quads)); }

void cVehicleTD::readSceneKeys(cGlaScene* definition, const zVec2f& position, float angle) {
    setPosition(position);
    setAngle(angle);
    // Matching targetAngle to the placed angle keeps the vehicle from turning at the start. A null
    // definition leaves only this placement.
    targetAngle = angle;
    if (!definition)
        return;
    const cGlaScene& scene = *definition;
    // A "Max Speed" key of 10 becomes 5.
    maxSpeed = scene.getFloatProp(u"Max Speed") * kSpeedKeyScale;
    maxTurnSpeed = scene.getFloatProp(u"Max Turn Speed") * Z_DEGREES_TO_RADIANS * kTurnKeyScale;
    acceleration = scene.getFloatProp(u"Acceleration") * kAccelerationKeyScale;
    float armour = (float)scene.getIntProp(u"Armour");
    if (gPlayerStats && gPlayerStats->difficulty == DIFFICULTY_HARD)
        armour = std::ceil(armour * kHardArmourFactor);
    // The vehicle starts at full health.
    hitPoints = maxHitPoints = armour;
    m_mass = (int32_t)scene.getEnumProp(u"Mass");
    generateMoveParticles = scene.getBoolProp(u"GenerateMoveParticles");
    m_destroyWhenPartsDestroyed = scene.getBoolProp(u"DestroyWhenPartsDestroyed");
    explosionType = (int32_t)scene.getEnumProp(u"Explosion Type");
    m_explosionSize = (int32_t)scene.getEnumProp(u"ExplosionSize");
    m_pickupDrop.readFromDef(scene, true);
    chooseEngineSound(scene);

    // The body is created before the state check, so even a definition with no states gets a body.
    createBody(m_mass);
    // With no states, the vehicle has no collision, renderable, gun, parts or shadow.
    if (scene.getStates().empty()) {
        logPrintf(u"ERROR: vehicle definition [%s] has no state", scene.getName().c_str());
        return;
    }
    // The first state supplies the collision, the looks, the gun, the parts and the shadow.
    cGlaSceneState* first = scene.getStates().front().get();
    buildCollision(first, COLLISION_KIND_VEHICLE);

    renderable = new cVorlashGlaRenderable();
    renderable->setState(first);
    renderable->setColour(zRGBA(kOpaque, kOpaque, kOpaque, kOpaque));
    if (first->isAnimated())
        renderable->play(true, kAnimationSpeed);
    addComponent(renderable);
    // findTracks reads the renderable's controller, so it must come after the renderable is
    // created.
    findTracks();
    createGun(*first);
    // Parts come after createBody because welding them needs the vehicle's body.
    createParts(*first);

    shadow = new cShadowProjector(first, SHADOW_LENGTH);
    shadow->enableUpdates();
    shadow->setSortLayer(SHADOW_SORT_LAYER);
    addComponent(shadow);

    // onDestroy shows destroyedState as the wreck, and deletes the vehicle when it is null.
    fragmentsState = randomStateNamed(scene, u"Fragments");
    destroyedState = randomStateNamed(scene, u"Destroyed");
}

void cVehicleTD::chooseEngineSound(const cGlaScene& scene) {
    static const std::vector<zSound*> s_none;
    const cLevelResources* resources = gLevelResources;
    const uint32_t type = scene.getEnumProp(u"EngineType");
    const int32_t size = scene.getIntProp(u"EngineSize");
    engineSound = nullptr;
    if (resources) {
        // With EngineSize 5 and three tank sounds the index is 2, and with -1 it is 0.
        if (type == ENGINE_TANK) {
            const std::vector<zSound*>& list = resources->vehicleEngineSounds;
            // A size below 0 takes the first entry, past the end the last.
            if (!list.empty())
                engineSound = list[(size_t)clampFloat((float)size, 0.0f, (float)(list.size() - 1))];
        } else if (type == ENGINE_JEEP) {
            engineSound = firstOf(resources->jeepEngineSounds);
        } else if (type == ENGINE_TRUCK) {
            engineSound = firstOf(resources->truckEngineSounds);
        }
        // This name check runs last, so it overrides the type. Without level resources engineSound
        // stays null.
        if (startsWith(scene.getName(), kTruckPrefix))
            engineSound = firstOf(resources->truckEngineSounds);
    }
}

void cVehicleTD::createBody(int32_t massIndex) {
    // Train cars get kinematic bodies and all other vehicles dynamic ones.
    auto* body = new zRigidBody2(isTrain ? zRigidBody2::BODY_KINEMATIC : zRigidBody2::BODY_DYNAMIC);
    ramPower = 0.0f;
    sizeClass = 0;
    // An out-of-range mass keeps the body's default mass, with ramPower 0 and sizeClass 0.
    if (massIndex >= 0 && massIndex < kMassClassCount) {
        const MassClass& entry = kMassClasses[massIndex];
        ramPower = entry.ramPower;
        sizeClass = entry.sizeClass;
        body->setMass(entry.bodyMass, entry.inertia);
    }
    addComponent(body);
}

void cVehicleTD::findTracks() {
    cGlaControllerScene* controller = renderable->getCurrentController();
    if (!controller)
        return;
    // Either track stays null when its named element is absent.
    leftTrack = controller->findElementAs<cGlaControllerPolyTextured>(u"lefttrack");
    rightTrack = controller->findElementAs<cGlaControllerPolyTextured>(u"righttrack");
}

void cVehicleTD::createGun(const cGlaSceneState& state) {
    cGlaElementGameObj* element = state.findGameObjByTemplate(kFixedGunTemplate);
    if (!element)
        return;
    // Only the first element using the gun template is used.
    gun = createUnitGun(*element, true);
    if (gun)
        addChild(gun, false);
}

void cVehicleTD::createParts(const cGlaSceneState& state) {
    std::vector<cGlaElement*> elements;
    state.collectGameObjsByTemplate(elements, kPartTemplate);
    // Each part element becomes a cVehicleBit child. The part's angle is the negated element
    // rotation, converted to radians.
    for (cGlaElement* element : elements) {
        const float localAngle = -elementRotation(*element) * Z_DEGREES_TO_RADIANS;
        auto* part = new cVehicleBit(elementPosition(*element), this, localAngle, element->getSceneProp(u"Scene"),
                                     0.0f, isTrain);
        addChild(part, true);
        // Parts of non-train vehicles are welded at their current offset and relative angle, and
        // each part owns its joint.
        if (!isTrain && getBody() && part->getBody()) {
            auto* joint = new zWeldJoint2();
            joint->setBodyA(getBody());
            joint->setBodyB(part->getBody());
            joint->setLocalAnchorA(worldToLocal(part->getPosition()));
            joint->setReferenceAngle(part->getAngle() - getAngle());
            part->setOwnedObject(joint);
        }
    }
    // Counts every part element found; onPartDestroyed compares destroyed parts against this
    // count.
    partCount = (int32_t)elements.size();
}

void cVehicleTD::onWorldInitialise(zEventWorldInitialise*) {
    lastSafePosition = getPosition();
    targetAngle = getAngle();
    if (!engineSound)
        return;
    // The source starts silent and looping. Without a sound here no source is made, and later
    // calls to setEngineSound do not create one.
    engineSource = new zSoundSource();
    engineSource->setVolume(0.0f);
    engineSource->setLooping(true);
    engineSource->setSound(engineSound);
    addComponent(engineSource);
}

void cVehicleTD::setEngineSound(zSound* sound) {
    if (sound == engineSound)
        return;
    engineSound = sound;
    if (engineSource)
        engineSource->setSound(sound);
}

void cVehicleTD::setDriveInput(float, float) {}

void cVehicleTD::driveTowards(const zVec2f& point) {
    constexpr float kArrived = 0.0001f;
    const zVec2f d = point - getPosition();
    const float top = maxSpeed * speedFactor;
    // The vehicle stops once it is within 0.01 of the point (the square root of 0.0001).
    if (d.lengthSq() > kArrived) {
        // The throttle is not clamped: at 2 units with a top speed of 4 it is 0.5, and at 8 units
        // it is 2.
        targetAngle = d.angle();
        speed = d.length();
        // Without a top speed the vehicle has nowhere to go.
        throttle = top > 0.0f ? d.length() / top : 0.0f;
    } else {
        speed = 0.0f;
        throttle = 0.0f;
    }
}
