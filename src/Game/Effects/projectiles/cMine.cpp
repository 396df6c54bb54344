/*
 * Runs the life of a level mine. The constructor wires contact, world-initialise, damage and
 * destroy events; setUp builds the static body and armed look from the object scene; and world
 * initialisation marks the mine on the path grid. A contact with anything but ground, or a destroy
 * event, leads to explode. explode spawns the mine explosion, clears the grid cells and the body,
 * and swaps in the spent look; the exploded flag then makes every later call return at once. The
 * cluster mine runs the same explode once and then throws its fragments.
 */
#include "Game/Effects/projectiles/cMine.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/explosions/cGroundBlastExplosions.h"
#include "Game/Effects/explosions/cExplosiveFragment.h"
#include "Game/Map/cGround.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathGridDraw.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>

Z_DEFINE_CLASS(cMine, cVorlashObject)
Z_REGISTER_CLASS(cMine, nullptr);
Z_DEFINE_CLASS(cClusterMine, cMine)
Z_REGISTER_CLASS(cClusterMine, nullptr);

const char16_t* const cMine::SCENE = u"mine cluster";

namespace {
constexpr float kBuildFriction = 0.1f;
constexpr float kBuildRestitution = 0.1f;
constexpr float kBuildDensity = 1.0f;
constexpr int32_t kBodyFlags = 21;
constexpr uint32_t kFirstLevel = 0;

// Null when there are no level resources or no object set, or when the set has no scene of that
// name; setUp then leaves the mine without look or shapes.
cGlaScene* mineScene() {
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    return definitions ? definitions->findScene(cMine::SCENE) : nullptr;
}

// The scene's state by index, or none.
cGlaSceneState* stateOf(cGlaScene* scene, size_t index) {
    // Index 0 is the armed look and index 1 the spent one; a scene with fewer states gives null
    // for the missing one.
    return scene && scene->getStates().size() > index ? scene->getStates()[index].get() : nullptr;
}

} // namespace

cMine::cMine(cGlaElementPos& element) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cMine, zEventContact2>(this, &cMine::onContact)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cMine, zEventWorldInitialise>(this, &cMine::onWorldInitialiseMine)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cMine, cEventTakeDamage>(this, &cVorlashObject::onTakeDamage)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cMine, cEventDestroy>(this, &cMine::onDestroy)));
    setActivationMode(ACTIVATION_AREA);
    setActivationRadius(ACTIVATION_RADIUS);
    // setUp is virtual, but because it is called from the constructor it runs cMine's version even
    // for a cluster mine.
    setUp(element);
    hitPoints = maxHitPoints = HIT_POINTS;
    exploded = false;
}

void cMine::setUp(cGlaElementPos& element) {
    setTeam(element.getIntProp(u"Team"));
    // The static body is added before the scene check. A mine without its scene therefore still
    // has a body but no shapes, and explode still clears that body.
    addComponent(new zRigidBody2(zRigidBody2::BODY_STATIC));
    setPosition(element.position.valueAt(0));
    scene = mineScene();
    if (!scene) {
        logPrintf(u"Mines: no object scene [%s], the mine has no look and no shapes", SCENE);
        return;
    }
    cGlaSceneState* armed = stateOf(scene, 0);
    look = new zGlaAnimRenderable(armed);
    addComponent(look);
    if (armed && armed->isAnimated())
        look->play(true, MIN_ANIMATION_SPEED + ANIMATION_SPEED_SPREAD * randomUnit());
    collisionBuildParams params(armed);
    params.friction = kBuildFriction;
    params.restitution = kBuildRestitution;
    params.density = kBuildDensity;
    // Shapes come from the armed state's geometry with these surface values; the flags value is
    // passed through as it stands.
    buildPhysicsFromScene(params, kBodyFlags);
}

// The grid is marked once the world starts; explode unmarks it with the same call and false.
void cMine::onWorldInitialiseMine(zEventWorldInitialise*) { addToPathGrid(gMapControl, *this, true); }

void cMine::onContact(zEventContact2* event) {
    // Only the beginning of a touch counts, once, and touches by the ground are ignored.
    if (event->state != zEventContact2::STATE_BEGIN || exploded || !event->otherObj ||
        event->otherObj->isKindOf(cGround::getStaticClass()))
        return;
    // Back the way the toucher came; a touch without relative speed points nowhere.
    zVec2f direction = event->relativeVelocity;
    // A relative velocity of (3, 4) has speed 5 and gives direction (-0.6, -0.8); a zero relative
    // velocity gives a zero direction.
    const float speed = std::sqrt(direction.dot(direction));
    direction = speed > 0.0f ? direction * (-1.0f / speed) : zVec2f();
    explode(direction);
}

void cMine::onDestroy(cEventDestroy* event) { explode(event->direction); }

void cMine::explode(const zVec2f& direction) {
    // Stops a second contact or destroy event from spawning another explosion.
    if (exploded)
        return;
    zWorld2Layer* layer = getLayer();
    // Without a layer no explosion appears, but the mine is still disarmed below.
    if (layer) {
        auto* explosion = new cExplosionMine();
        explosion->setTeam(getTeam());
        explosion->owner = this;
        explosion->setDirection(direction);
        explosion->setPosition(getPosition());
        layer->addObject(explosion);
    }
    if (zRigidBody2* body = getBody()) {
        // The grid is cleared and the area rebuilt before the body is removed, because the bounds
        // come from the body; the rebuild is skipped when gMapControl is null.
        addToPathGrid(gMapControl, *this, false);
        if (gMapControl) {
            const zAABB2f bounds = body->getWorldBounds();
            gMapControl->rebuildArea(bounds.minX, bounds.minY, bounds.maxX, bounds.maxY);
        }
        removeComponent(body);
    }
    if (look)
        removeComponent(look);
    look = nullptr;
    // The spent look replaces the armed one only if the scene has a second state; otherwise the
    // mine shows nothing from here on.
    if (cGlaSceneState* spent = stateOf(scene, 1)) {
        look = new zGlaAnimRenderable(spent);
        addComponent(look);
    }
    // Set last, after the look swap; from here every explode call returns at once.
    exploded = true;
}

cClusterMine::cClusterMine(cGlaElementPos& element) : cMine(element) { m_fragmentCount = FRAGMENTS; }

void cClusterMine::explode(const zVec2f& direction) {
    // Checked before the base call: cMine::explode sets exploded itself, so without this check a
    // repeated call would throw fragments again.
    if (exploded)
        return;
    cMine::explode(direction);
    zWorld2Layer* layer = getLayer();
    // Fragments need a layer; without one only the base explosion logic has run.
    if (!layer)
        return;
    for (int32_t i = 0; i < m_fragmentCount; ++i) {
        // If randomUnit spans 0 to 1, each bomblet takes a random heading, a ground speed of 3 to
        // 7 and an upward speed of 12 to 20; a value of 0.5 gives speed 5 and 16 upward.
        const float angle = Z_TWO_PI * randomUnit();
        const float speed = 3.0f + 4.0f * randomUnit();
        const float up = 2.0f * (6.0f + 4.0f * randomUnit());
        // Damage always comes from the first level of the enemy mine table, whatever the mine.
        auto* fragment = new cExplosiveFragment(gWeaponStats.enemy_mine_damage[kFirstLevel]);
        fragment->setTeam(getTeam());
        fragment->setPosition(getPosition());
        fragment->velocity = zVec2f(speed * std::cos(angle), speed * std::sin(angle));
        fragment->verticalSpeed = up;
        fragment->gravity = FRAGMENT_GRAVITY;
        fragment->damping = FRAGMENT_DAMPING;
        layer->addObject(fragment);
    }
}
