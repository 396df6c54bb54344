#include "Game/Map/cBuildingBit.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cDefinitionScenes.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cMapObjectHooks.h"
#include "Game/Map/cPathGridDraw.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "core/zMemFunc.h"
#include "core/zScriptScope.h"
#include "core/zStringMatch.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "scripting/zScriptComponent.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cBuildingBit, cVorlashObject)
// Scripts see buildings as game objects, with nothing of their own.
static void bindBuildingClass(zClass* record) { getScriptScope().subclass(record, u"cVorlashObject"); }
Z_REGISTER_CLASS(cBuildingBit, bindBuildingClass);

namespace {
const char16_t* const kWarningCaption = u"Load Level Warning";
const char16_t* const kInvalidSceneText = u"Building [%s] has invalid scene ref.";
const char16_t* const kInvalidPartText = u"Building part [%s] Part has invalid scene ref.";
const char16_t* const kDefaultState = u"Default";
const zString kDamagedPrefix = u"Damaged";
const char16_t* const kFixedGunTemplate = u"Fixed Gun";
const char16_t* const kSpawnerTemplate = u"Baddy - Spawner";
const char16_t* const kPartTemplate = u"Building - Part";
const zString kShieldPrefix = u"Shield";

} // namespace

// Shared by every way a building is made. It is active only near the view;
// ramming it gives no damage flash.
cBuildingBit::cBuildingBit() {
    setActivationRadius(ACTIVATION_RADIUS);
    setActivationMode(ACTIVATION_MODE);
    reportDamage = false;
    pickupDrop.clear();
    pickupDrop.allowSpecialDrops = true;
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cBuildingBit, cEventDestroy>(this, &cBuildingBit::onDestroy)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cBuildingBit, cEventTakeDamage>(this, &cBuildingBit::onTakeDamage)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cBuildingBit, zEventWorldInitialise>(this, &cBuildingBit::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cBuildingBit, zEventContact2>(this, &cBuildingBit::onContact)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cBuildingBit, zEventUpdate>(this, &cBuildingBit::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cBuildingBit, cEventBuildingBitDestroyed>(this, &cBuildingBit::onPartDestroyed)));
}

cBuildingBit::cBuildingBit(cGlaElementGameObj& element) : cBuildingBit() {
    setName(element.getName());
    cGlaScene* definition = element.getSceneProp(u"Scene");
    if (!definition) {
        showMessageBox(kWarningCaption, formatString(kInvalidSceneText, element.getName().c_str()));
        return;
    }
    // A level may place a building already damaged or destroyed.
    const int32_t start = (int32_t)element.getEnumProp(u"StartState");
    setUpFromDefinition(*definition, element.position.valueAt(0), element.rotation.valueAt(0) * -Z_DEGREES_TO_RADIANS,
                        nullptr, start);
    setTeam(TEAM_ENEMY);
    if (zScript* script = element.getScriptProp(u"Script"))
        addComponent(new zScriptComponent(script));
}

cBuildingBit::cBuildingBit(cBuildingBit* parent, const zVec2f& position, float angle, cGlaScene* definition,
                           int32_t startState)
    : cBuildingBit() {
    if (definition)
        setUpFromDefinition(*definition, position, angle, parent, startState);
}

void cBuildingBit::setUpFromDefinition(cGlaScene& definition, zVec2f position, float angle, cBuildingBit* parent,
                                       int32_t startState) {
    pickupDrop.readFromDef(definition, true);
    // A part's place is given in its parent's space.
    if (parent) {
        position = parent->localToWorld(position);
        angle += parent->getAngle();
    }
    // Only a definition with a "Default" state is a whole building with
    // keys of its own; without one the defaults stand.
    if (definition.findState(kDefaultState)) {
        setTransform(position, angle);
        readDefinitionKeys(definition);
    }
    collectStates(definition);
    showStartState(definition, startState);
    // A smashable building lets a vehicle that rams hard enough through:
    // the filter decides each contact before it is solved.
    if (zRigidBody2* body = getBody())
        if (m_smashable != 0)
            body->setContactCallback(
                new zMemFunc<bool, cBuildingBit, const zEventContact2&>(this, &cBuildingBit::shouldCollide));
    setTeam(TEAM_ENEMY);
}

void cBuildingBit::readDefinitionKeys(const cGlaScene& definition) {
    hitPoints = maxHitPoints = definition.getFloatProp(u"Armour");
    m_directHitOnly = definition.getBoolProp(u"Direct Hit Only");
    bombOnly = definition.getBoolProp(u"Bomb Only");
    destroyWhenPartsDestroyed = definition.getBoolProp(u"DestroyWhenPartsDestroyed");
    m_explosionType = (int32_t)definition.getEnumProp(u"Explosion Type");
    explosionSize = (int32_t)definition.getEnumProp(u"ExplosionSize");
    m_smashable = (int32_t)definition.getEnumProp(u"Smashable");
    m_shadowLength = definition.getFloatProp(u"Shadow Length");
}

void cBuildingBit::collectStates(const cGlaScene& definition) {
    damageStates.clear();
    // Letter case is ignored in the prefix.
    definition.collectStatesMatching(kDamagedPrefix, damageStates);
    // By name, so that "Damaged 1", "Damaged 2", ... show in turn as the
    // hit points fall.
    std::stable_sort(damageStates.begin(), damageStates.end(),
                     [](const cGlaSceneState* a, const cGlaSceneState* b) { return a->getName() < b->getName(); });
    // A definition may draw its ruin several ways; each building picks one.
    destroyedState = randomStateNamed(definition, u"Destroyed");
    fragmentsState = randomStateNamed(definition, u"Fragments");
}

void cBuildingBit::showStartState(const cGlaScene& definition, int32_t startState) {
    const int32_t damageCount = (int32_t)damageStates.size();
    if (startState <= 0) {
        if (cGlaSceneState* intact = definition.findState(kDefaultState))
            showState(intact, true);
    } else if (startState <= damageCount) {
        // As many hit points as if the damage had brought it to that state.
        hitPoints = (1.0f - (float)startState / (float)(damageCount + 1)) * maxHitPoints;
        showState(damageStates[(size_t)startState - 1], true);
    } else {
        hitPoints = 0.0f;
        if (destroyedState)
            showState(destroyedState, true);
    }
}

void cBuildingBit::showState(cGlaSceneState* state, bool firstBuild) {
    if (firstBuild) {
        addComponent(new zRigidBody2(zRigidBody2::BODY_STATIC));
        renderable = new cVorlashGlaRenderable();
        addComponent(renderable);
    } else {
        clearFromPathGrid(gMapControl);
    }
    buildShapes(state);
    // A new state has new shapes (a ruin lets units through where the walls
    // stood): the path grid under it is drawn again. The first build's are
    // drawn with the rest of the level.
    if (!firstBuild) {
        addToPathGrid(gMapControl, *this, true);
        const zAABB2f box = shapeBounds();
        if (gMapControl && box.minX <= box.maxX)
            gMapControl->rebuildArea(box.minX, box.minY, box.maxX, box.maxY);
    }
    showShadow(state);
    showPicture(state);
    // The gun and the spawners come with the building, not with each damage
    // state: a damaged building keeps them.
    if (state && firstBuild) {
        addGun(*state);
        addSpawners(*state);
    }
    if (state) {
        addParts(*state);
        // Rockets home in on armed buildings: a gun, or a shield.
        if (startsWith(state->getScene() ? state->getScene()->getName() : zString(), kShieldPrefix))
            rocketTarget = true;
    }
}

void cBuildingBit::buildShapes(cGlaSceneState* state) {
    zRigidBody2* body = getBody();
    if (!body)
        return;
    body->removeAllShapes();
    if (state)
        buildCollision(state, COLLISION_KIND_BUILDING);
}

void cBuildingBit::showShadow(cGlaSceneState* state) {
    if (!(m_shadowLength > 0.0f))
        return;
    if (shadowProjector) {
        mapobject::setShadowCasters(*shadowProjector, state);
        return;
    }
    shadowProjector = mapobject::createShadow(state, m_shadowLength, SHADOW_SORT_LAYER);
    if (shadowProjector)
        addComponent(shadowProjector);
}

void cBuildingBit::showPicture(cGlaSceneState* state) {
    if (!renderable)
        return;
    renderable->setState(state);
    if (state && state->isAnimated())
        renderable->play(true, ANIMATION_SPEED);
}

void cBuildingBit::addGun(cGlaSceneState& state) {
    cGlaElementGameObj* marker = state.findGameObjByTemplate(kFixedGunTemplate);
    if (!marker)
        return;
    cVorlashObject* gun = mapobject::createBuildingGun(*marker, getAngle());
    if (!gun)
        return;
    // Its body joins the armed buildings' group, which only the player's
    // shots strike: its own gun's shots and the enemy's sight pass it.
    if (zRigidBody2* body = getBody())
        body->setGroup(GUN_BODY_GROUP);
    addChild(gun, false);
    rocketTarget = true;
}

void cBuildingBit::addSpawners(cGlaSceneState& state) {
    std::vector<cGlaElement*> markers;
    state.collectGameObjsByTemplate(markers, kSpawnerTemplate);
    for (cGlaElement* marker : markers)
        if (zComponent2* spawner = mapobject::createBaddySpawner(*marker, state))
            addComponent(spawner);
}

void cBuildingBit::addParts(cGlaSceneState& state) {
    std::vector<cGlaElement*> markers;
    state.collectGameObjsByTemplate(markers, kPartTemplate);
    for (cGlaElement* element : markers) {
        const auto& marker = *static_cast<cGlaElementGameObj*>(element);
        cGlaScene* definition = marker.getSceneProp(u"Scene");
        if (!definition) {
            logPrintf(kInvalidPartText, marker.getName().c_str());
            continue;
        }
        const zVec2f position = marker.position.valueAt(0);
        const float turn = marker.rotation.valueAt(0) * Z_DEGREES_TO_RADIANS;
        // A part that comes with a later state (the building is in its layer
        // by then) stands on its own; one built with the building hangs on
        // it as a child and counts toward its parts.
        if (zWorld2Layer* layer = getLayer()) {
            layer->addObject(new cBuildingBit(nullptr, localToWorld(position), getAngle() - turn, definition, 0));
        } else {
            addChild(new cBuildingBit(this, position, -turn, definition, 0), true);
            ++partCount;
        }
    }
}

// Bomb-only buildings and mere decoration (no parts, ruin or armour) are not
// among the level's destructibles.
bool cBuildingBit::countsForDestruction() const {
    return !bombOnly && (partCount > 0 || destroyedState || maxHitPoints > 0.0f);
}

cVorlashObject* findSinglePart(cVorlashObject& object) {
    if (!object.isKindOf(cBuildingBit::getStaticClass()) || static_cast<cBuildingBit&>(object).partCount != 1)
        return nullptr;
    for (zWorld2Obj* child : object.getChildren())
        if (child->isKindOf(cBuildingBit::getStaticClass()))
            return static_cast<cBuildingBit*>(child);
    return nullptr;
}
