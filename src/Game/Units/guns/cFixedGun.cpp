/*
 * Implements the turret base shared by every gun kind. Construction reads the definition scene:
 * its first state becomes the firing look, its keys set arc, turn speed, burst and reload, and its
 * muzzle elements become offsets. Each update consumes the trigger flag, counts the reload timer
 * down and turns currentAngle toward targetAngle inside the arc. A controller sets targetAngle and
 * calls pullTrigger every update it wants to shoot; fire then runs the subclass's fireShot, plays
 * a sound, restarts the flashes and the firing state and, for the player's side, alerts nearby
 * enemies. Projectiles go out through launchFromCarrier, which gives them the carrier's team and
 * ownership.
 */
#include "Game/Units/guns/cFixedGun.h"

#include "Game/Units/cElementPlacement.h"
#include "Game/Units/cUnitMath.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "audio/zSoundSource.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "core/zScriptScope.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cFixedGun, cVorlashObject)

static void bindFixedGunClass(zClass* record) { getScriptScope().subclass(record, u"cVorlashObject"); }
Z_REGISTER_CLASS(cFixedGun, bindFixedGunClass);

const zRGBA cFixedGun::DAMAGE_FLASH_RED(255, 0, 0, 255);
const zRGBA cFixedGun::INVINCIBLE_BLUE(100, 149, 237, 255);
const char16_t* const cFixedGun::DEFAULT_SCENE = u"Sherman-Gun_01";

namespace {
// Halves the full "Max Angle" spread into a limit on each side, and halves "Turn Speed".
constexpr float kHalf = 0.5f;
// The turn factor rises by this share of the gap per update.
constexpr float kTurnFactorRise = 0.02f;
// Firing stays on for this many updates after the trigger was last held.
constexpr int32_t kReleaseUpdates = 2;
// Equals the default maxAngle; an arc of this size or wider is not clamped in turn.
constexpr float kUnlimitedArc = Z_PI;
// With randomUnit() between 0 and 1, fire's pitch falls between 0.9 and 1.1.
constexpr float kPitchLow = 0.9f;
constexpr float kPitchSpread = 0.2f;
// playAnimation runs named states at this speed rather than the 1.0 that fire uses.
constexpr float kAnimationSpeed = 0.5f;
const char16_t* const kMuzzleTemplate = u"Gun - Muzzle";

// Null when the resources or their object set are missing; an empty name looks up DEFAULT_SCENE.
// readDefinition copes with a null scene.
cGlaScene* findObjectScene(const zString& name) {
    if (!gLevelResources || !gLevelResources->objectsSet)
        return nullptr;
    return gLevelResources->objectsSet->findScene(name.empty() ? zString(cFixedGun::DEFAULT_SCENE) : name);
}

} // namespace

// The placement rotation is in degrees and is negated as it converts, so a rotation of 90 gives an
// angle of -π/2.
cFixedGun::cFixedGun(cGlaElement& element) {
    const zVec2f position = elementPosition(element);
    const float angle = -elementRotation(element) * Z_DEGREES_TO_RADIANS;
    readDefinition(angle, position.x, position.y, element.getSceneProp(u"Scene"));
}

cFixedGun::cFixedGun(float x, float y, float angle, const zString& sceneName) {
    readDefinition(angle, x, y, findObjectScene(sceneName));
}

cFixedGun::~cFixedGun() = default;

// The handlers are registered before the scene check, so a gun without a scene still updates; such
// a gun has no renderable, keeps its default position and keys, and has no muzzles, so its
// fireShot launches nothing.
void cFixedGun::readDefinition(float angle, float x, float y, cGlaScene* scene) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cFixedGun, zEventUpdate>(this, &cFixedGun::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cFixedGun, zEventWorldInitialise>(this, &cFixedGun::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cFixedGun, cEventPlayGunAnim>(this, &cFixedGun::onPlayGunAnim)));
    baseAngle = angle;
    setLocalAngle(angle);
    // Only the first state of the scene is used, as both the initial look and the state each shot
    // restarts.
    if (scene && !scene->getStates().empty()) {
        firingState = scene->getStates().front().get();
        renderable = new cVorlashGlaRenderable();
        renderable->setState(firingState);
        renderable->flashColour = DAMAGE_FLASH_RED;
        addComponent(renderable);
        setLocalPosition(zVec2f(x, y));
        readKeys(*scene);
        readMuzzles(*firingState);
    }
    // firing starts true; with no trigger pulled, the second update clears it.
    m_framesSinceTrigger = 0;
    firing = true;
    m_triggerHeld = false;
    unlimitedAmmo = false;
}

void cFixedGun::readKeys(const cGlaScene& scene) {
    // Example: "Max Angle" 120 gives 60° each side, about 1.047 rad; "Turn Speed" 5 gives 2.5
    // rad/s.
    maxAngle = scene.getFloatProp(u"Max Angle") * Z_DEGREES_TO_RADIANS * kHalf;
    turnSpeed = scene.getFloatProp(u"Turn Speed") * kHalf;
    turnRateWhileFiring = scene.getFloatProp(u"Turn Rate While Firing");
    burstSize = scene.getIntProp(u"Burst Size");
    reloadTime = scene.getFloatProp(u"Reload Time");
    // The definition counts levels from 1; it is stored from 0. A value of 0 gives -1 and is
    // clamped to 0 with the log "level 1 used"; 7 gives 6 and is clamped to 3, "level 4 used".
    weaponLevel = scene.getIntProp(u"Weapon Level") - 1;
    // Every level table has four entries.
    if (weaponLevel < 0 || weaponLevel >= LEVEL_COUNT) {
        const int32_t clamped = std::clamp(weaponLevel, 0, LEVEL_COUNT - 1);
        logPrintf(u"Gun definition [%s]: \"Weapon Level\" %d is not 1 to %d, level %d used", scene.getName().c_str(),
                  (int)(weaponLevel + 1), (int)LEVEL_COUNT, (int)(clamped + 1));
        weaponLevel = clamped;
    }
}

void cFixedGun::readMuzzles(const cGlaSceneState& state) {
    // Each collection empties its list first.
    std::vector<cGlaElement*> markers;
    state.collectGameObjsByTemplate(markers, kMuzzleTemplate);
    std::vector<cGlaElement*> markerElements;
    state.collectMarkersByTemplate(markerElements, kMuzzleTemplate);
    // Game-object muzzles come first, then marker muzzles; both keep the order the scene returns.
    markers.insert(markers.end(), markerElements.begin(), markerElements.end());
    for (cGlaElement* element : markers) {
        const zVec2f offset = elementPosition(*element);
        // The offset is in the gun's frame; muzzleWorldPosition turns it by the gun's world angle.
        muzzles.push_back(cGunMuzzle{offset.x, offset.y, element->getIntProp(u"FireFrame")});
    }
}

// pullTrigger only raises m_triggerHeld, and this handler consumes it once per update, so firing
// tracks whether the trigger was pulled in the last kReleaseUpdates updates.
void cFixedGun::onUpdate(zEventUpdate* event) {
    if (m_triggerHeld) {
        m_framesSinceTrigger = 0;
        firing = true;
    } else {
        ++m_framesSinceTrigger;
        if (m_framesSinceTrigger >= kReleaseUpdates)
            firing = false;
    }
    m_triggerHeld = false;
    // The timer may go below zero; fire only checks for a positive value and then resets it to
    // reloadTime rather than adding to it.
    if (reloadTimer > 0.0f)
        reloadTimer -= event->timeStep;
    // A gun whose arc is 0 never turns.
    if (maxAngle > 0.0f)
        turn(event->timeStep);
    // The carrier's angle is taken after turning, so turn works with the carrier's angle from the
    // previous update.
    if (zWorld2Obj* parent = getParent())
        m_parentAngle = parent->getAngle();
}

// The turn factor drops at once to a lower target but rises by 2% of the gap per update; from 0
// toward 1 it goes 0.02, then 0.0396, so a new gun starts slowly. Example step: turnSpeed 2.5,
// factor 1, dt 0.02 gives 0.05 rad. wrapAngle makes the gun take the shorter way, and the arc is
// centred on the carrier's angle plus baseAngle.
void cFixedGun::turn(float dt) {
    if (turnFactorTarget < m_turnFactor)
        m_turnFactor = turnFactorTarget;
    else
        m_turnFactor += (turnFactorTarget - m_turnFactor) * kTurnFactorRise;
    const float step = turnSpeed * m_turnFactor * dt;
    currentAngle += clampFloat(wrapAngle(targetAngle - currentAngle), -step, step);
    if (maxAngle < kUnlimitedArc) {
        const float centre = m_parentAngle + baseAngle;
        currentAngle = centre + clampFloat(wrapAngle(currentAngle - centre), -maxAngle, maxAngle);
    }
    // The world angle is stored in currentAngle; the local angle is what is left after the
    // carrier's turn.
    setLocalAngle(currentAngle - m_parentAngle);
}

void cFixedGun::onWorldInitialise(zEventWorldInitialise*) {
    // Until this runs currentAngle is 0, so turning would start from there rather than from the
    // placed angle.
    targetAngle = currentAngle = getAngle();
    if (zWorld2Obj* parent = getParent())
        m_parentAngle = parent->getAngle();
    markTargetable();
}

void cFixedGun::onPlayGunAnim(cEventPlayGunAnim* event) { playAnimation(event->animationName); }

bool cFixedGun::pullTrigger() {
    // A player gun without ammunition does not hold the trigger, so firing drops after the release
    // count.
    if (isPlayerGun && !unlimitedAmmo && !hasPlayerAmmunition())
        return false;
    m_triggerHeld = true;
    randomInt();
    return fire();
}

// The reload timer is reset before fireShot, so a gun without muzzles still spends its reload;
// fireShot's count is not used.
bool cFixedGun::fire() {
    if (reloadTimer > 0.0f)
        return false;
    reloadTimer = reloadTime;
    ++shotCount;
    fireShot(getAngle());
    if (fireSounds && !fireSounds->empty()) {
        const float pitch = kPitchLow + kPitchSpread * randomUnit();
        playSound(randomElement(*fireSounds), soundPriority, 1.0f, pitch, true);
    }
    restartMuzzleFlashes();
    // Each shot switches back to the first scene state at frame 0, replacing any state
    // playAnimation showed.
    if (renderable && firingState) {
        renderable->setState(firingState);
        renderable->setFrame(0);
        renderable->play(false, 1.0f);
    }
    cVorlashObject* carrier = castToVorlashObject(getParent());
    if (carrier && carrier->getTeam() == TEAM_PLAYER)
        carrier->alertEnemiesInRadius(FIRE_ALERT_RADIUS);
    return true;
}

// Unlike turn, this reads the carrier's current angle. Example: carrier 0, baseAngle 0, maxAngle
// π/4: an angle of 0.9 is outside the arc, 0.7 inside.
bool cFixedGun::isAngleInArc(float angle) const {
    const zWorld2Obj* parent = getParent();
    const float carrierAngle = parent ? parent->getAngle() : 0.0f;
    return std::fabs(wrapAngle(angle - (carrierAngle + baseAngle))) <= maxAngle;
}

// Copies the local angle only; currentAngle and targetAngle of the receiving gun stay as they
// were. The flash fields are copied only when both guns have a turret renderable.
void cFixedGun::copyAimState(const cFixedGun& from, cFixedGun& to) {
    if (from.renderable && to.renderable) {
        to.renderable->flashLevel = from.renderable->flashLevel;
        to.renderable->flashColour = from.renderable->flashColour;
        to.renderable->flashFades = from.renderable->flashFades;
    }
    to.setLocalAngle(from.getLocalAngle());
    to.invincibleLook = from.invincibleLook;
}

// An unchanged value returns early and leaves the flash colour as it is.
void cFixedGun::setInvincibleLook(bool on) {
    if (on == invincibleLook)
        return;
    invincibleLook = on;
    if (renderable)
        renderable->flashColour = on ? INVINCIBLE_BLUE : DAMAGE_FLASH_RED;
}

// One flash is made for each muzzle present at the call, so it must come after readMuzzles.
void cFixedGun::createMuzzleFlashes(cGlaSceneState* flashState) {
    for (const cGunMuzzle& muzzle : muzzles) {
        auto* flash = new cVorlashGlaRenderable();
        flash->setState(flashState);
        flash->setHideWhenFinished(true);
        flash->setOffset(muzzle.x, muzzle.y);
        flash->setVisible(false);
        flash->setSortLayer(MUZZLE_FLASH_SORT_LAYER);
        m_muzzleFlashes.push_back(flash);
        addComponent(flash);
    }
}

void cFixedGun::restartMuzzleFlashes() {
    for (cVorlashGlaRenderable* flash : m_muzzleFlashes) {
        flash->setVisible(true);
        flash->setFrame(0);
        cGlaSceneState* state = flash->getState();
        // Unanimated flash states are shown at frame 0 without playing; hide-when-finished hides
        // animated ones after one run.
        if (state && state->isAnimated())
            flash->play(false, 1.0f);
    }
}

// A missing renderable, state or scene, or an unknown name, leaves the current look unchanged.
void cFixedGun::playAnimation(const zString& name) {
    if (!renderable || !renderable->getState() || !renderable->getState()->getScene())
        return;
    cGlaSceneState* state = renderable->getState()->getScene()->findState(name);
    if (!state)
        return;
    renderable->setFrame(0);
    renderable->setState(state);
    if (state->isAnimated())
        renderable->play(false, kAnimationSpeed);
}

zVec2f cFixedGun::muzzleWorldPosition(const cGunMuzzle& muzzle) const {
    return getPosition() + turnedBy(zVec2f(muzzle.x, muzzle.y), getAngle());
}

void cFixedGun::startFlameLoop(zSound* sound) {
    auto* loop = new zSoundSource();
    loop->setVolume(1.0f);
    loop->setLooping(true);
    loop->setSound(sound);
    addComponent(loop);
    flameSounds.push_back(loop);
}

void cFixedGun::stopFlameLoops() {
    // flameSounds is already empty while the components are removed, working from a copy of the
    // list.
    const std::vector<zSoundSource*> loops = flameSounds;
    flameSounds.clear();
    for (zSoundSource* loop : loops)
        removeComponent(loop);
}

// A null shot is ignored. Without a carrier that is a cVorlashObject the shot takes the gun's own
// team and gets a null owner, and it is not spared any body.
void cFixedGun::launchFromCarrier(cVorlashObject* shot, const cGunMuzzle& muzzle, bool spareCarrierBody) {
    if (!shot)
        return;
    cVorlashObject* carrier = castToVorlashObject(getParent());
    if (spareCarrierBody && carrier && carrier->getBody() && shot->getBody())
        shot->getBody()->addCollisionException(carrier->getBody());
    // setTeam filters every fixture of the shot's body again.
    shot->setTeam(carrier ? carrier->getTeam() : getTeam());
    shot->owner = carrier;
    shot->setPosition(muzzleWorldPosition(muzzle));
    // With no layer the shot is deleted at once rather than left outside the world.
    if (zWorld2Layer* layer = getLayer())
        layer->addObject(shot);
    else
        shot->deleteObject();
}
