/*
 * Builds a soldier from his definition and drives him each tick. Given a definition, the
 * constructor reads armour, type and animation states, registers four event handlers, and adds the
 * renderable, a dynamic body, a shadow, one weapon per muzzle marker and a controller. The
 * controller steers through moveVector and facing, and brackets a shot with startWindup,
 * startShooting and stopShooting. update turns these into an animation choice, a push on the body
 * and a turn toward facing. animState decides whether he may move: shooting in place and then
 * holding both pin him until the animation ends and shootHold runs out.
 */
#include "Game/Units/soldiers/cSoldier.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDifficulty.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Map/cMapControl.h"
#include "Game/Units/cElementPlacement.h"
#include "Game/Units/cUnitSounds.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/guns/cWeaponFlameThrower.h"
#include "Game/Units/soldiers/cSoldierWeapons.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "core/zScriptScope.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

Z_DEFINE_CLASS(cSoldier, cVorlashObject)

// Scripts see soldiers as game objects, with nothing of their own.
static void bindSoldierClass(zClass* record) { getScriptScope().subclass(record, u"cVorlashObject"); }
Z_REGISTER_CLASS(cSoldier, bindSoldierClass);

const char16_t* const cSoldier::CREATION_ERROR_CAPTION = u"Soldier Creation Error";

namespace {

const char16_t* const kMuzzleTemplate = u"Gun - Muzzle";
const char16_t* const kNoMuzzlesText = u"Soldier object  [%s] has no muzzle markers.";
const char16_t* const kBadWeaponText = u"Unable to create weapon of type [%d] for soldier.";
const char16_t* const kMissingAnimationsText = u"Missing animations for soldier in scene: %s";
// kIdleSpeed is used only for the idle state at build; every later state change plays at
// kAnimationSpeed.
constexpr float kIdleSpeed = 1.0f;
constexpr float kAnimationSpeed = 0.5f;

} // namespace

cSoldier::cSoldier(cGlaScene* definition, float angle) {
    setActivationRadius(ACTIVATION_RADIUS);
    setActivationMode(ACTIVATION_MODE);
    markTargetable();
    setUnitFlag(true);
    radius = DEFAULT_RADIUS;
    facing = angle;
    setAngle(angle);
    // Without a definition build is skipped, so nothing here adds a renderable, body or weapons.
    if (definition)
        build(*definition);
    else
        logPrintf(kMissingAnimationsText, u"");
}

cSoldier::~cSoldier() = default;

void cSoldier::build(cGlaScene& definition) {
    pickupDrop.readFromDef(definition, false);
    hitPoints = maxHitPoints = (float)definition.getIntProp(u"Armour");
    type = (int32_t)definition.getEnumProp(u"Type");
    idleState = definition.findState(u"Idle");
    shootingState = definition.findState(u"Shooting");
    walkingState = definition.findState(u"Walking");
    walkingShootingState = definition.findState(u"Walking_shooting");
    runningState = definition.findState(u"Running");
    m_runningShootingState = definition.findState(u"Running_shooting");
    // The two moving-shooting states may be missing, but these four are required. Without them no
    // handlers or components are added, so update never runs.
    if (!idleState || !walkingState || !runningState || !shootingState) {
        logPrintf(kMissingAnimationsText, definition.getName().c_str());
        return;
    }

    registerEventHandler(addEventHandler(new zEventHandlerT<cSoldier, zEventUpdate>(this, &cSoldier::update)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cSoldier, zEventContact2>(this, &cSoldier::onContact)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cSoldier, cEventTakeDamage>(this, &cSoldier::onTakeDamage)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cSoldier, cEventDestroy>(this, &cSoldier::onDestroy)));

    renderable = new cVorlashGlaRenderable();
    renderable->setSortLayer(SORT_LAYER);
    renderable->flashScale = FLASH_SCALE;
    renderable->setState(idleState);
    if (idleState->isAnimated())
        renderable->play(true, kIdleSpeed);
    addComponent(renderable);

    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    body->setLinearDamping(LINEAR_DAMPING);
    addComponent(body);
    // Collision shapes come from the definition's first state, not from the shooting state.
    buildCollision(definition.getStates().front().get(), COLLISION_KIND_SOLDIER);

    shadow = new zGlaAnimRenderable(&definition);
    shadow->setSortLayer(SHADOW_SORT_LAYER);
    shadow->setColour(zRGBA(0, 0, 0, SHADOW_ALPHA));
    addComponent(shadow);

    createWeapons(definition);
    if (zComponent2* controller = createSoldierController(*this))
        addComponent(controller);
}

void cSoldier::createWeapons(cGlaScene& definition) {
    std::vector<cGlaElement*> markers;
    // Muzzles may be game objects or markers of the template in the shooting state. The two lists
    // are joined with game objects first, and weapon order follows that order.
    shootingState->collectGameObjsByTemplate(markers, kMuzzleTemplate);
    std::vector<cGlaElement*> markerElements;
    shootingState->collectMarkersByTemplate(markerElements, kMuzzleTemplate);
    markers.insert(markers.end(), markerElements.begin(), markerElements.end());
    // With no muzzle there is no weapon, so getFirstWeapon returns null and the gunner's start
    // does nothing.
    if (markers.empty()) {
        showMessageBox(CREATION_ERROR_CAPTION, formatString(kNoMuzzlesText, definition.getName().c_str()));
        return;
    }
    const int32_t weaponKind = (int32_t)definition.getEnumProp(u"Weapon");
    for (cGlaElement* marker : markers) {
        const zVec2f position = elementPosition(*marker);
        muzzles.push_back(position);
        // Each muzzle gets its own weapon of the same kind. An unknown kind shows an error once
        // per muzzle, yet its position stays in muzzles, so muzzles can outnumber weapons.
        cWeapon* weapon = makeWeapon(weaponKind, type);
        if (!weapon) {
            showMessageBox(CREATION_ERROR_CAPTION, formatString(kBadWeaponText, weaponKind));
            continue;
        }
        weapon->setLevel(weaponLevel());
        weapon->setOffset(position.x, position.y);
        addComponent(weapon);
        weapons.push_back(weapon);
    }
}

cWeapon* cSoldier::makeWeapon(int32_t weaponKind, int32_t soldierType) {
    switch (weaponKind) {
    case WEAPON_GRENADE:
        return new cWeaponThrown(cWeaponThrown::ITEM_GRENADE, soldierType);
    case WEAPON_DYNAMITE:
        return new cWeaponThrown(cWeaponThrown::ITEM_DYNAMITE, soldierType);
    case WEAPON_RIFLE:
        return new cWeaponRifle(soldierType);
    case WEAPON_BAZOOKA:
        return new cWeaponBazooka(soldierType);
    case WEAPON_FLAMETHROWER:
        return new cWeaponFlameThrower(soldierType);
    default:
        return nullptr;
    }
}

// A TOUGH_TYPE soldier on hard gives 1 + 1 = 2; any other type on normal gives 0. Without player
// stats the difficulty counts as not hard.
int32_t cSoldier::weaponLevel() const {
    const bool hard = gPlayerStats && gPlayerStats->difficulty == DIFFICULTY_HARD;
    const int32_t base = type == TOUGH_TYPE ? 1 : 0;
    return hard ? base + 1 : base;
}

// update multiplies by moveSpeed again, so the velocity equals the offset. With moveSpeed 0.5, a
// point 1 unit away gives a moveVector length of 2, squared 4, above RUN_THRESHOLD_SQ, so he runs.
void cSoldier::moveTowards(const zVec2f& point) { moveVector = (point - getPosition()) * (1.0f / moveSpeed); }

bool cSoldier::isWeaponReady() const { return !weapons.empty() && weapons.front()->cooldown <= 0.0f; }

void cSoldier::fireWeapons(const zVec2f& targetPosition, const zVec2f& targetVelocity) {
    // The loop walks a copy of the list, so a fire that changes weapons cannot invalidate it.
    for (cWeapon* weapon : std::vector<cWeapon*>(weapons))
        weapon->fire(targetPosition, targetVelocity);
}

bool cSoldier::startShooting() {
    const cWeapon* weapon = getFirstWeapon();
    shooting = true;
    shootHold = weapon ? weapon->holdTime : 0.0f;
    if (!renderable)
        return true;
    const float m = moveVector.lengthSq();
    // Below a squared length of 0.0001, or with a weapon that cannot fire while moving, the
    // shooting state plays once. ANIM_SHOOTING_IN_PLACE then pins him until it ends.
    if (m < STILL_THRESHOLD_SQ || !weapon || !weapon->canFireWhileMoving) {
        renderable->setState(shootingState);
        if (shootingState->isAnimated())
            renderable->play(false, kAnimationSpeed);
        animState = ANIM_SHOOTING_IN_PLACE;
        return true;
    }
    // A walk uses walkingShootingState only when it exists, otherwise the running one. The plain
    // shooting state stands in when the chosen one is missing. ANIM_NORMAL lets him keep moving
    // while shooting.
    cGlaSceneState* state = m < RUN_THRESHOLD_SQ && walkingShootingState ? walkingShootingState : m_runningShootingState;
    if (!state)
        state = shootingState;
    renderable->setState(state);
    if (state->isAnimated())
        renderable->play(true, kAnimationSpeed);
    animState = ANIM_NORMAL;
    return true;
}

void cSoldier::startWindup() {
    shooting = true;
    // The shooting state is shown without being played. ANIM_WINDUP leaves movementScale at 1 and
    // changes no state until startShooting or stopShooting.
    if (renderable)
        renderable->setState(shootingState);
    animState = ANIM_WINDUP;
}

void cSoldier::stopShooting() {
    // The renderable is left as it is; with shooting cleared, the next animate picks idle, walking
    // or running.
    shooting = false;
    animState = ANIM_NORMAL;
}

void cSoldier::shout() {
    if (gLevelResources)
        unitsound::playRandom(*this, gLevelResources->shoutSounds, SHOUT_PRIORITY);
}

void cSoldier::showLooped(cGlaSceneState* state, float speed) {
    // Skipping the state already shown keeps a looping animation from restarting every tick.
    if (!renderable || renderable->getState() == state)
        return;
    renderable->setState(state);
    if (state->isAnimated())
        renderable->play(true, speed);
}

void cSoldier::animate(float dt, float& movementScale) {
    switch (animState) {
    case ANIM_SHOOTING_IN_PLACE: {
        movementScale = 0.0f;
        const cGlaControllerScene* controller = renderable ? renderable->getCurrentController() : nullptr;
        // The pose holds while the scene controller plays; a missing controller ends it at once
        // and starts the hold countdown.
        if (!controller || !controller->isPlaying())
            animState = ANIM_HOLDING;
        break;
    }
    case ANIM_HOLDING:
        movementScale = 0.0f;
        shootHold -= dt;
        if (shootHold <= 0.0f)
            animState = ANIM_NORMAL;
        break;
    case ANIM_WINDUP:
        break;
    default:
        // While shooting is set outside the in-place states, the moving shooting animation chosen
        // by startShooting is left alone.
        if (!shooting) {
            const float m = moveVector.lengthSq();
            showLooped(m < STILL_THRESHOLD_SQ ? idleState : (m < RUN_THRESHOLD_SQ ? walkingState : runningState),
                       kAnimationSpeed);
        }
        break;
    }
}

void cSoldier::update(zEventUpdate* event) {
    zRigidBody2* body = getBody();
    if (!body || body->getBodyType() == zRigidBody2::BODY_STATIC)
        return;
    // A position counts as safe only where the map says it is walkable; otherwise the last one is
    // kept.
    if (gMapControl && gMapControl->isWalkable(getPosition()))
        lastSafePosition = getPosition();
    float movementScale = 1.0f;
    animate(event->timeStep, movementScale);
    // movementScale is 0 while shooting in place or holding, so the push is zero and damping stops
    // him.
    const zVec2f velocity = moveVector * (moveSpeed * movementScale);
    if (body->getBodyType() == zRigidBody2::BODY_DYNAMIC) {
        // At 30 frames per second each step carries two steps' push.
        const bool lowFrameRate = gDisplaySettings && gDisplaySettings->frameRate == cDisplaySettings::LOW_FRAME_RATE;
        const float scale = body->getMass() * (lowFrameRate ? 2.0f : 1.0f);
        body->applyLinearImpulse(velocity * scale, body->getPosition());
    } else {
        // Bodies that are neither dynamic nor static are moved directly, at twice the wanted
        // velocity.
        body->setLinearVelocity(velocity * 2.0f);
    }
    // Facing 0.3 and angle 0.1 give 0.2 × TURN_RATE 5 = 1 at turnFactor 1; the fire state lowers
    // turnFactor to the weapon's aim factor.
    body->setAngularVelocity(wrapAngle(facing - getAngle()) * TURN_RATE * turnFactor);
    placeShadow();
}

void cSoldier::placeShadow() {
    if (!shadow)
        return;
    // The offset is in the soldier's local frame, so it changes as he turns and is recomputed
    // every tick. setOffset is called only when it differs.
    const zVec2f offset = worldToLocal(getPosition() + zVec2f(SHADOW_OFFSET, SHADOW_OFFSET));
    if (offset != shadow->getOffset())
        shadow->setOffset(offset.x, offset.y);
}
