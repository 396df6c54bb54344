/*
 * Builds the level exit from a level element: a static sensor circle sized from the element's
 * scale, a red scrolling glow and a textured disc renderer, all added as components of the exit,
 * which then starts disabled. The sensor's contact events arrive at onContact. onContact turns a
 * beginning contact with the player's tank into a player-entered-zone event sent to the exit's own
 * handlers.
 */
#include "Game/Level/cLevelEndZone.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Effects/cScrollingGlowRenderable.h"
#include "Game/Level/cLevelEndZoneRenderer.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaElement.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

Z_DEFINE_CLASS(cLevelEndZone, cVorlashObject)
Z_REGISTER_CLASS(cLevelEndZone, nullptr);

namespace {

const zRGBA kGlowInner(255, 0, 0, 128);
const zRGBA kGlowOuter(255, 0, 0, 0);
constexpr float kGlowWidth = 1.0f;

} // namespace

// Reads the scale at time 0 of the element's track; for example, a horizontal scale of 8 gives a
// radius of 4.
float cLevelEndZone::radiusOf(const cGlaElementGameObj& element) { return element.scaleTrack.valueAt(0).x * 0.5f; }

cLevelEndZone::cLevelEndZone(const cGlaElementGameObj& element) : radius(radiusOf(element)) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cLevelEndZone, zEventContact2>(this, &cLevelEndZone::onContact)));
    setName(element.getName());
    setPosition(element.position.valueAt(0));
    setAngle(randomUnit() * FULL_TURN);
    collisionKind = COLLISION_KIND_NONE;

    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    // Disabled with its object.
    body->setDeactivationMode(zRigidBody2::DEACTIVATE_REMOVE);
    addComponent(body);
    auto* circle = new zCollisionSphere2(radius);
    circle->setOffset(zVec2f());
    // The contacts this sensor circle reports are what reach onContact through the handler
    // registered above.
    circle->setSensor(true);
    circle->setGroup(GROUP_SENSOR);
    body->addShape(circle);
    body->setGroup(GROUP_SENSOR);

    addComponent(new cScrollingGlowRenderable(kGlowInner, kGlowOuter, kGlowWidth));
    auto* disc = new cLevelEndZoneRenderer(radius);
    disc->setSortLayer(cLevelEndZoneRenderer::SORT_LAYER);
    disc->setOffset(0.0f, 0.0f);
    addComponent(disc);
    // Stays off until enabled from outside, and its body is removed while disabled, so no contact
    // is reported before then.
    setEnabled(false);
}

void cLevelEndZone::onContact(zEventContact2* event) {
    // Only the beginning of a contact with a player tank counts. Ending contacts and contacts
    // without another object send nothing, and each new entry sends one event.
    if (event->state != zEventContact2::STATE_BEGIN || !event->otherObj ||
        !event->otherObj->isKindOf(cPlayerTank::getStaticClass()))
        return;
    cEventPlayerEnteredZone entered;
    sendEvent(&entered);
}
