/*
 * Builds and runs one destructible vehicle part. The constructor turns the local placement into a
 * world placement through the owner, reads armour and damage filters from the scene's Default
 * state, and picks random Destroyed and Fragments states. setUpFromState builds the body,
 * collision, shadow, look and gun from a state; on destruction it is reused to switch to the wreck
 * state without a new body. Destruction reports to the parent vehicle and to the part itself,
 * explodes, scatters fragments, and then either leaves a wreck or deletes the part.
 */
#include "Game/Units/vehicles/cVehicleBit.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cDefinitionScenes.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Effects/cShadowProjector.h"
#include "Game/Effects/fragments/cFragmentManager.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/guns/cFixedGun.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zRigidBody2.h"

#include <vector>

Z_DEFINE_CLASS(cVehicleBit, cVorlashObject)
Z_REGISTER_CLASS(cVehicleBit, nullptr);

namespace {

constexpr float kAnimationSpeed = 0.5f;
const char16_t* const kFixedGunTemplate = u"Fixed Gun";

} // namespace

cVehicleBit::cVehicleBit(const zVec2f& localPosition, zWorld2Obj* ownerVehicle, float localAngle, cGlaScene* scene,
                         float shadowLength_, bool onTrain_)
    : m_shadowLength(shadowLength_), m_onTrain(onTrain_) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cVehicleBit, cEventDestroy>(this, &cVehicleBit::onDestroy)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cVehicleBit, cEventTakeDamage>(this, &cVehicleBit::onTakeDamage)));
    zVec2f position = localPosition;
    float angle = localAngle;
    // With an owner, the position goes through the owner's transform and the angles add.
    if (ownerVehicle) {
        position = ownerVehicle->localToWorld(localPosition);
        angle = ownerVehicle->getAngle() + localAngle;
    }
    // Without a scene the part keeps its handlers but gets no body, look or states.
    if (!scene)
        return;
    if (cGlaSceneState* defaultState = scene->findState(u"Default")) {
        setPosition(position);
        setAngle(angle);
        setUpFromState(defaultState, true);
        setTeam(TEAM_ENEMY);
        hitPoints = maxHitPoints = scene->getFloatProp(u"Armour");
        directHitOnly = scene->getBoolProp(u"Direct Hit Only");
        bombOnly = scene->getBoolProp(u"Bomb Only");
        m_explosionType = (int32_t)scene->getEnumProp(u"Explosion");
        // ExplosionSize is optional; when it is absent, DEFAULT_EXPLOSION_SIZE (1) stays.
        if (scene->findProp(u"ExplosionSize"))
            m_explosionSize = (int32_t)scene->getEnumProp(u"ExplosionSize");
    }
    // These states are picked even without a Default state. A null destroyedState makes
    // destruction delete the part.
    destroyedState = randomStateNamed(*scene, u"Destroyed");
    m_fragmentsState = randomStateNamed(*scene, u"Fragments");
}

void cVehicleBit::setUpFromState(cGlaSceneState* state, bool newBody) {
    if (newBody) {
        // Parts on a train are kinematic and are carried by the car; other parts are dynamic.
        addComponent(new zRigidBody2(m_onTrain ? zRigidBody2::BODY_KINEMATIC : zRigidBody2::BODY_DYNAMIC));
        renderable = new cVorlashGlaRenderable();
        addComponent(renderable);
    }
    // The old shapes are cleared first, so switching to the wreck state replaces the collision
    // instead of adding to it.
    if (zRigidBody2* body = getBody())
        body->removeAllShapes();
    buildCollision(state, COLLISION_KIND_VEHICLE);
    if (m_shadowLength > 0.0f) {
        // A shadow is created once, and only for a positive length. Later states rebuild its
        // casters.
        if (m_shadow) {
            m_shadow->buildCasters(state);
        } else {
            m_shadow = new cShadowProjector(state, m_shadowLength);
            m_shadow->setSortLayer(SHADOW_SORT_LAYER);
            addComponent(m_shadow);
        }
    }
    if (renderable) {
        renderable->setState(state);
        if (state->isAnimated())
            renderable->play(true, kAnimationSpeed);
    }
    // A gun is made only along with a new body, so the wreck state never spawns a second gun.
    if (!newBody)
        return;
    cGlaElementGameObj* element = state->findGameObjByTemplate(kFixedGunTemplate);
    cFixedGun* gun = element ? createUnitGun(*element, true) : nullptr;
    if (!gun)
        return;
    if (zComponent2* controller = createFixedGunController(*gun))
        gun->addComponent(controller);
    addChild(gun, false);
}

void cVehicleBit::onTakeDamage(cEventTakeDamage* event) {
    // The filters stack: a part with both flags needs both damage flags. bombOnly starts true, so
    // a part without a Default state takes only bomb damage.
    if (directHitOnly && (event->flags & cEventTakeDamage::FLAG_DIRECT_HIT) == 0)
        return;
    if (bombOnly && (event->flags & cEventTakeDamage::FLAG_BOMB) == 0)
        return;
    takeDamage(*event);
}

void cVehicleBit::onDestroy(cEventDestroy* event) {
    // Repeated destroy events are ignored after the first.
    if (partDestroyed)
        return;
    partDestroyed = true;
    if (zWorld2Obj* vehicle = getParent()) {
        cEventBuildingBitDestroyed report;
        vehicle->sendEvent(&report);
    }
    bool carriedGun = false;
    float gunPointing = 0.0f;
    // Only the first child is checked for a gun. The wreck is later turned to the part's angle
    // plus the gun's: 0.3 and 0.5 radians give 0.8.
    if (!getChildren().empty()) {
        zWorld2Obj* first = getChildren().front();
        if (first->isKindOf(cFixedGun::getStaticClass())) {
            carriedGun = true;
            gunPointing = getLocalAngle() + first->getLocalAngle();
        }
        // All children are deleted, the gun included.
        deleteChildren();
    }
    createUnitExplosion(m_explosionSize, *this, m_explosionType, event->critical);
    if (m_fragmentsState && gFragmentManager)
        gFragmentManager->createFragments(this, m_fragmentsState, event->direction);
    if (destroyedState) {
        setUpFromState(destroyedState, false);
        if (carriedGun)
            setLocalAngle(gunPointing);
    }
    // Told before a deletion, which outside a layer is immediate.
    cEventBuildingBitDestroyed own;
    sendEvent(&own);
    // A part with a wreck state stays in the world as that wreck.
    if (!destroyedState)
        deleteObject();
}
