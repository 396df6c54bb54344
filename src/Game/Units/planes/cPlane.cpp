/*
 * Builds and flies one plane from its level definition. The constructor looks up the definition's
 * "Flying" state, and only when it is found does build register the damage, update, contact and
 * destroy handlers and add the renderable, dynamic body, collision, shadow, marker weapons and
 * engine loop. Each update, fly pushes the body along its nose and turns it toward desiredHeading,
 * then the shadow is moved. A controller sets desiredHeading and fires through canFire and
 * fireWeapon. Destruction leaves an explosion in the layer and deletes the plane.
 */
#include "Game/Units/planes/cPlane.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "Game/Units/cElementPlacement.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/planes/cPlaneWeapons.h"
#include "audio/zSoundSource.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cPlane, cVorlashObject)
Z_REGISTER_CLASS(cPlane, nullptr);

const char16_t* const cPlane::CREATION_ERROR_CAPTION = u"Plane Creation Error";

namespace {

const zString kFlyingState = u"Flying";
const zString kMuzzleTemplate = u"Gun - Muzzle";
const zString kItemDropTemplate = u"Gun - ItemDrop";
const zString kWeaponKey = u"Weapon";
const char16_t* const kMissingAnimationsText = u"Missing animations for Plane in scene: ";
const char16_t* const kBadWeaponText = u"Unable to create weapon of type [%d] for Plane.";
const char16_t* const kNoMarkersText = u"Plane object [%s] has no muzzle or bomb markers.";
const zString kFighterName = u"Spitfire";
const zString kHeavyBomberName = u"Lancaster";
// The order of the level resources' plane engine loops.
constexpr size_t kFighterLoop = 0;
constexpr size_t kLightBomberLoop = 1;
constexpr size_t kHeavyBomberLoop = 2;
constexpr float kEngineVolume = 1.0f;
// At angle zero the nose points up the screen (negative y); fly turns this by the body angle to
// get the push direction.
const zVec2f kForward(0.0f, -1.0f);

// Degrees to radians in [0, 2 pi].
float turnRateFromDegrees(float degrees) { return wrapAnglePositive(degrees * Z_DEGREES_TO_RADIANS); }

// The marker and game-object elements of the template, in element order.
std::vector<const cGlaElement*> weaponMarkers(const cGlaSceneState& state, const zString& templateName) {
    std::vector<const cGlaElement*> found;
    for (const std::unique_ptr<cGlaElement>& element : state.getOthers()) {
        // Only marker and game-object elements count, and an element with no template is skipped.
        const bool placed = element->isKindOf(cGlaElementMarker::getStaticClass()) ||
                            element->isKindOf(cGlaElementGameObj::getStaticClass());
        if (placed && element->glaTemplate && element->glaTemplate->name == templateName)
            found.push_back(element.get());
    }
    return found;
}

} // namespace

// Without a definition or a "Flying" state, the constructor logs and returns before build. Such a
// plane has no handlers, body, renderable or weapons, so it never updates.
cPlane::cPlane(cGlaScene* definition, float angle) {
    radius = RADIUS;
    heightLayer = HEIGHT_AIR;
    setAngle(angle);
    // Holds its heading until a controller sets another.
    desiredHeading = angle;
    flyingState = definition ? definition->findState(kFlyingState) : nullptr;
    if (!flyingState) {
        logText(zString(kMissingAnimationsText) + (definition ? definition->getName() : zString()));
        return;
    }
    build(*definition);
}

void cPlane::build(cGlaScene& definition) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cPlane, cEventTakeDamage>(this, &cPlane::onTakeDamage)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cPlane, zEventUpdate>(this, &cPlane::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cPlane, zEventContact2>(this, &cPlane::onContact)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cPlane, cEventDestroy>(this, &cPlane::onDestroy)));

    renderable = new zGlaAnimRenderable(flyingState);
    renderable->setSortLayer(SORT_LAYER);
    // The animation loops only when the state is animated; a still state is shown as it is.
    if (flyingState->isAnimated())
        renderable->play(true, ANIMATION_SPEED);
    addComponent(renderable);

    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    body->setMass(MASS, INERTIA);
    addComponent(body);
    buildCollision(flyingState, COLLISION_KIND_AIR);

    // The shadow is a second renderable of the same state, scaled, black and translucent, on its
    // own sort layer. placeShadow runs at once so the first frame already shows it in place.
    shadow = new zGlaAnimRenderable(flyingState);
    shadow->setSortLayer(SHADOW_SORT_LAYER);
    shadow->setScale(SHADOW_SCALE);
    shadow->setColour(zRGBA(0, 0, 0, SHADOW_ALPHA));
    addComponent(shadow);
    placeShadow();

    readFlightKeys(definition);
    addWeapons(kMuzzleTemplate, false);
    addWeapons(kItemDropTemplate, true);
    // markerPoints also holds markers whose weapon could not be made. This message therefore
    // appears only when neither template matched any element, not when weapons failed.
    if (markerPoints.empty())
        showMessageBox(CREATION_ERROR_CAPTION, formatString(kNoMarkersText, definition.getName().c_str()));
    addEngineLoop(definition.getName());

    m_nextWeapon = 0;
    speed = 0.0f;
    angularSpeed = 0.0f;
    // Each plane gets its own lead time: LEAD_TIME_BASE plus LEAD_TIME_SPREAD scaled by
    // randomUnit().
    leadTime = LEAD_TIME_BASE + LEAD_TIME_SPREAD * randomUnit();
}

// Turn speeds are read in degrees and stored as radians, so 90 becomes about 1.571. Radii are
// scaled by TURNING_RADIUS_SCALE. The integer Armour sets both hit-point values, and the plane
// starts at its attack turn rate.
void cPlane::readFlightKeys(const cGlaScene& definition) {
    m_speedCap = SPEED_CAP;
    m_turnGain = TURN_GAIN;
    m_maxSpeed = definition.getFloatProp(u"MaxSpeed");
    attackTurnRate = turnRateFromDegrees(definition.getFloatProp(u"MaxAttackTurningSpeed"));
    attackTurningRadius = definition.getFloatProp(u"AttackTurningRadius") * TURNING_RADIUS_SCALE;
    patrolTurningRadius = definition.getFloatProp(u"PatrolTurningRadius") * TURNING_RADIUS_SCALE;
    patrolTurnRate = turnRateFromDegrees(definition.getFloatProp(u"MaxPatrolTurningSpeed"));
    hitPoints = maxHitPoints = (float)definition.getIntProp(u"Armour");
    maxTurnRate = attackTurnRate;
}

// Each marker's position is recorded even when its weapon fails. On the item-drop template a
// minigun kind is refused and reported, so item bays hold only items. A weapon that is made is
// mounted at its marker's offset.
void cPlane::addWeapons(const zString& markerTemplate, bool itemsOnly) {
    for (const cGlaElement* marker : weaponMarkers(*flyingState, markerTemplate)) {
        const zVec2f position = elementPosition(*marker);
        markerPoints.push_back(position);
        const int32_t kind = (int32_t)marker->getEnumProp(kWeaponKey);
        cWeapon* weapon = itemsOnly && kind == WEAPON_MINIGUN ? nullptr : makeWeapon(*marker, kind);
        if (!weapon) {
            showMessageBox(CREATION_ERROR_CAPTION, formatString(kBadWeaponText, kind));
            continue;
        }
        weapon->setLevel(m_weaponLevel);
        weapon->setOffset(position.x, position.y);
        addComponent(weapon);
        weapons.push_back(weapon);
    }
}

// Also sets hasBombs or hasCargo as a side effect; an unknown kind gives null, which addWeapons
// reports.
cWeapon* cPlane::makeWeapon(const cGlaElement& marker, int32_t kind) {
    switch (kind) {
    case WEAPON_MINIGUN:
        return new cWeaponPlaneMinigun();
    case WEAPON_BOMBS:
        hasBombs = true;
        return new cWeaponPlaneItems(marker.props, kind);
    case WEAPON_SUPPLY:
    case WEAPON_COMMANDO:
        hasCargo = true;
        return new cWeaponPlaneItems(marker.props, kind);
    default:
        return nullptr;
    }
}

// "Spitfire" picks loop 0 and "Lancaster" loop 2; any other name picks loop 1. The result is null
// without level resources or when the list is too short.
zSound* cPlane::engineLoopFor(const zString& definitionName) {
    if (!gLevelResources)
        return nullptr;
    const std::vector<zSound*>& loops = gLevelResources->planeEngineSounds;
    size_t which = kLightBomberLoop;
    if (definitionName == kFighterName)
        which = kFighterLoop;
    else if (definitionName == kHeavyBomberName)
        which = kHeavyBomberLoop;
    return which < loops.size() ? loops[which] : nullptr;
}

// The source is added even when no sound was found.
void cPlane::addEngineLoop(const zString& definitionName) {
    auto* engine = new zSoundSource();
    engine->setVolume(kEngineVolume);
    engine->setLooping(true);
    engine->setSound(engineLoopFor(definitionName));
    addComponent(engine);
}

// Checks only the first weapon's cooldown; fireWeapon makes its own check against the previously
// used weapon.
bool cPlane::canFire() const { return !weapons.empty() && weapons.front()->cooldown <= 0.0f; }

// Weapons fire in turn. The index is clamped in case the list shrank, and a shot is refused while
// the weapon used last is still cooling. With 3 weapons and m_nextWeapon 0, weapon 2's cooldown is
// checked, weapon 0 fires, and the index moves to 1. It advances only when fire returns an object.
cVorlashObject* cPlane::fireWeapon(const zVec2f& targetPosition, const zVec2f& targetVelocity) {
    if (weapons.empty())
        return nullptr;
    const int32_t count = (int32_t)weapons.size();
    m_nextWeapon = std::clamp(m_nextWeapon, 0, count - 1);
    const int32_t before = m_nextWeapon == 0 ? count - 1 : m_nextWeapon - 1;
    if (weapons[(size_t)before]->cooldown > 0.0f)
        return nullptr;
    cVorlashObject* fired = weapons[(size_t)m_nextWeapon]->fire(targetPosition, targetVelocity);
    if (fired)
        m_nextWeapon = (m_nextWeapon + 1) % count;
    return fired;
}

// Applies to every item weapon, bomb bays included.
void cPlane::setCommandoType(int32_t type) {
    for (cWeapon* weapon : weapons)
        if (auto* items = zDynamicCast<cWeaponPlaneItems>(weapon))
            items->commandoType = type;
}

// Does nothing unless the plane carries bombs; then it forces a drop on all item weapons, cargo
// bays included.
void cPlane::releaseCargo() {
    if (!hasBombs)
        return;
    for (cWeapon* weapon : weapons)
        if (auto* items = zDynamicCast<cWeaponPlaneItems>(weapon))
            items->forceDrop = true;
}

void cPlane::onTakeDamage(cEventTakeDamage* event) {
    // Explosion damage is ignored entirely.
    if (event->damageKind == cEventTakeDamage::KIND_EXPLOSION)
        return;
    takeDamage(*event);
}

void cPlane::onUpdate(zEventUpdate* event) {
    zRigidBody2* body = getBody();
    // A plane without a body, or whose body is no longer dynamic, neither flies nor moves its
    // shadow.
    if (!body || body->getBodyType() != zRigidBody2::BODY_DYNAMIC)
        return;
    fly(event->timeStep);
    placeShadow();
}

// The engine push settles the speed at MaxSpeed x step / (1 - 0.9), held
// under the cap. The impulse drives the velocity toward the push along the
// nose, taking off a share of the present velocity (more while it runs
// against the push). The turn command builds up toward the heading error
// and is held at the maximum turn rate; the angular impulse trades the
// present spin for it.
void cPlane::fly(float step) {
    zRigidBody2* body = getBody();
    // For example, MaxSpeed 6 at step 0.05 settles at 0.3 / 0.1 = 3, unless m_speedCap is lower.
    speed = std::min(speed * SPEED_RETAINED + m_maxSpeed * step, m_speedCap);
    const float angle = body->getAngle();
    const zVec2f push = turnedBy(kForward, angle) * (speed * body->getMass());
    const zVec2f velocity = body->getLinearVelocity();
    const float drag = velocity.dot(push) > 0.0f ? DRAG_WITH_PUSH : DRAG_AGAINST_PUSH;
    body->applyLinearImpulse(push - velocity * drag, body->getPosition());

    // wrapAngle makes the plane turn the short way: from 350 degrees toward 10, the error is +20
    // degrees, not -340.
    angularSpeed = angularSpeed * SPEED_RETAINED + wrapAngle(desiredHeading - angle) * step * m_turnGain;
    angularSpeed = std::clamp(angularSpeed, -maxTurnRate, maxTurnRate);
    body->applyAngularImpulse(body->getInertia() * angularSpeed - ANGULAR_DRAG * body->getAngularVelocity());
}

// The point 7 right and 7 down of the plane on screen, in the plane's frame.
void cPlane::placeShadow() {
    if (!shadow)
        return;
    // The drop is added in world space and then converted to the plane's frame, so the shadow
    // stays down and right on screen however the plane is rotated.
    const zVec2f offset = worldToLocal(getPosition() + zVec2f(SHADOW_DROP, SHADOW_DROP));
    shadow->setOffset(offset.x, offset.y);
}

void cPlane::onContact(zEventContact2*) {}

void cPlane::onDestroy(cEventDestroy*) {
    // A second destroy after deletion makes no second explosion.
    if (isDeleted())
        return;
    // The explosion appears only when the plane is in a layer; the plane is deleted either way.
    if (zWorld2Layer* layer = getLayer()) {
        auto* blast = new cExplosionVehicle(zVec2f(EXPLOSION_SIZE, EXPLOSION_SIZE), false);
        blast->setPosition(getPosition());
        layer->addObject(blast);
    }
    deleteObject();
}
