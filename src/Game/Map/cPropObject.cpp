/*
 * Builds props from a definition scene and runs their life. The constructors register destroy,
 * damage and contact handlers, and readDefinition then sets the picture, shadow, body, damage keys
 * and debris state from the definition. While the prop is alive, ramming contacts become damage,
 * and a smashable prop's contact callback can let a crushing vehicle through. On destroy the prop
 * makes debris, an explosion and pickups through the map object hooks, then deletes itself.
 */
#include "Game/Map/cPropObject.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Map/cMapObjectHooks.h"
#include "Game/Map/cRamContact.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zLog.h"
#include "core/zMemFunc.h"
#include "core/zScriptScope.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

#include <vector>

Z_DEFINE_CLASS(cPropObject, cVorlashObject)
// Scripts see props as game objects, with nothing of their own.
static void bindPropClass(zClass* record) { getScriptScope().subclass(record, u"cVorlashObject"); }
Z_REGISTER_CLASS(cPropObject, bindPropClass);

namespace {
constexpr uint8_t kOpaque = 255;
const char16_t* const kWarningCaption = u"Load Level Warning";
const char16_t* const kMissingDefinitionText =
    u"Prop [%s] has invalid scene ref and cannot be found in [objects.cgla].";
const zString kTemplatePrefix = u"Prop - ";

// Null when the level resources or their object set are absent, as well as when no scene has the
// name.
cGlaScene* findDefinition(const zString& name) {
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    return definitions ? definitions->findScene(name) : nullptr;
}

// The definition a level element names: its "Scene", else its template after "Prop - ".
cGlaScene* definitionOf(const cGlaElementGameObj& element) {
    if (cGlaScene* scene = element.getSceneProp(u"Scene"))
        return scene;
    const zString templateName = element.glaTemplate ? element.glaTemplate->name : zString();
    // A template name no longer than the prefix, such as an empty one, leaves no definition name
    // after it.
    if (templateName.size() <= kTemplatePrefix.size())
        return nullptr;
    return findDefinition(templateName.substr(kTemplatePrefix.size()));
}

} // namespace

void reportMissingPropDefinition(const zString& name) {
    showMessageBox(kWarningCaption, formatString(kMissingDefinitionText, name.c_str()));
}

cPropObject::cPropObject() {
    // Handlers are registered in the delegated constructor, so even a prop whose definition is
    // missing receives destroy, damage and contact events.
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPropObject, cEventDestroy>(this, &cPropObject::onDestroy)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cVorlashObject, cEventTakeDamage>(this, &cVorlashObject::onTakeDamage)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPropObject, zEventContact2>(this, &cPropObject::onContact)));
    radius = DEFAULT_RADIUS;
}

cPropObject::cPropObject(cGlaElementGameObj& element) : cPropObject() {
    setName(element.getName());
    setActivationRadius(ACTIVATION_RADIUS);
    setActivationMode(ACTIVATION_MODE);
    cGlaScene* definition = definitionOf(element);
    // Without a definition the prop keeps its name and activation settings but gets no picture and
    // no body.
    if (!definition) {
        reportMissingPropDefinition(element.getFullName());
        return;
    }
    readDefinition(*definition, &element);
}

cPropObject* cPropObject::createFromDef(const zString& definitionName) {
    // The prop is returned even when the definition is missing, so the caller always has an object
    // to name and place.
    auto* prop = new cPropObject();
    if (cGlaScene* definition = findDefinition(definitionName))
        prop->readDefinition(*definition, nullptr);
    else
        reportMissingPropDefinition(definitionName);
    return prop;
}

void cPropObject::readDefinition(cGlaScene& definition, const cGlaElementGameObj* placement) {
    pickupDrop.readFromDef(definition, true);
    // Only the first state is drawn and used for collision. A definition with no states gives no
    // picture and no shadow, and buildCollision receives null.
    cGlaSceneState* first = definition.getStates().empty() ? nullptr : definition.getStates().front().get();
    if (first) {
        renderable = new cVorlashGlaRenderable();
        renderable->setState(first);
        renderable->setColour(zRGBA(kOpaque, kOpaque, kOpaque, kOpaque));
        if (first->isAnimated())
            renderable->play(true, ANIMATION_SPEED);
        addComponent(renderable);
    }
    isStatic = definition.getBoolProp(u"Static");
    m_shadowLength = definition.getFloatProp(u"Shadow Length");
    explosionType = (int32_t)definition.getEnumProp(u"Explosion Type");
    explosionSize = (int32_t)definition.getEnumProp(u"ExplosionSize");
    smashable = (int32_t)definition.getEnumProp(u"Smashable");
    // Armour sets both the current and the maximum hit points, so a prop starts undamaged.
    hitPoints = maxHitPoints = definition.getFloatProp(u"Armour");
    setTeam(TEAM_ENEMY);
    setUnitFlag(false);
    if (placement)
        setTransform(placement->position.valueAt(0), -placement->rotation.valueAt(0) * Z_DEGREES_TO_RADIANS);
    buildCollision(first, COLLISION_KIND_PROP);
    zRigidBody2* body = getBody();
    if (body) {
        // A static body stays put; a dynamic one is damped on both movement and turning, so a
        // shoved prop slows to rest.
        if (isStatic) {
            body->setBodyType(zRigidBody2::BODY_STATIC);
        } else {
            body->setBodyType(zRigidBody2::BODY_DYNAMIC);
            body->setLinearDamping(DAMPING);
            body->setAngularDamping(DAMPING);
        }
    }
    std::vector<cGlaSceneState*> fragments;
    definition.collectStatesNamed(u"Fragments", fragments);
    // Each prop picks one debris state at random, so props of one definition can break
    // differently. With three states, a random 7 picks index 1.
    if (!fragments.empty())
        fragmentsState = fragments[(size_t)randomInt() % fragments.size()];
    // A shadow needs a positive length and a state to cast it. Only non-static props have their
    // shadow follow them.
    if (m_shadowLength > 0.0f && first) {
        shadowProjector = mapobject::createShadow(first, m_shadowLength, SHADOW_SORT_LAYER);
        if (shadowProjector) {
            if (!isStatic)
                mapobject::enableShadowUpdates(*shadowProjector);
            addComponent(shadowProjector);
        }
    }
    // Only smashable props with a body are asked before their contacts are solved.
    if (body && smashable != 0)
        body->setContactCallback(
            new zMemFunc<bool, cPropObject, const zEventContact2&>(this, &cPropObject::shouldCollide));
}

bool cPropObject::shouldCollide(const zEventContact2& contact) {
    // readRamContact weighs the contact against the prop's smash level, and collides decides from
    // the current hit points.
    return readRamContact(contact, smashable).collides(hitPoints);
}

void cPropObject::onContact(zEventContact2* event) {
    // Ending contacts deal nothing; every other state is checked for a ram.
    if (event->state == zEventContact2::STATE_END)
        return;
    const cRamContact ram = readRamContact(*event, smashable);
    if (!ram.rams())
        return;
    // The ram becomes a direct-hit ramming damage event at the contact point, carrying the crush
    // amount and direction.
    cEventTakeDamage crush(ram.crush, ram.direction, event->point, cEventTakeDamage::KIND_RAMMING,
                           cEventTakeDamage::FLAG_DIRECT_HIT);
    takeDamage(crush);
}

void cPropObject::onDestroy(cEventDestroy* event) {
    // The flag keeps a second destroy event from repeating the debris, explosion and drops.
    if (destroyed)
        return;
    destroyed = true;
    // Debris is thrown along the destroy event's direction. The explosion and drops follow whether
    // or not there is a debris state.
    if (fragmentsState)
        mapobject::createFragments(*this, fragmentsState, event->direction);
    mapobject::createExplosion(explosionSize, *this, explosionType, event->critical);
    mapobject::dropPickupsFor(*this, pickupDrop);
    // The prop is deleted only after the hooks, so they see it whole.
    deleteObject();
}
