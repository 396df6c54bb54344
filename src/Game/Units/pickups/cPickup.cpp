/*
 * Handles the pickups that lie on the ground. Each has a looping animation with a random start
 * frame, a shadow, and a static sensor sphere. On contact with the player tank, collect looks up
 * the type's row in kCollections. Types without an icon take effect directly (invincibility, a
 * supply plane) or just vanish. The rest start a HUD travelling icon carrying an amount, play
 * their row's sound, and delete the pickup.
 */
#include "Game/Units/pickups/cPickup.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Units/pickups/cPickupHud.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/powers/cSupplyPlanePower.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zRigidBody2.h"

Z_DEFINE_CLASS(cPickup, cVorlashObject)
Z_REGISTER_CLASS(cPickup, nullptr);

namespace {

// Collection sounds play at a pitch from 0.9 to 1.1.
constexpr float kLowestPitch = 0.9f;
constexpr float kPitchSpread = 0.2f;
constexpr float kLoudVolume = 3.0f;
constexpr float kQuietVolume = 1.0f;

// How a pickup type is collected: the HUD icon kind it sends and the sound it plays.
struct Collection {
    int32_t iconKind;
    // The sound list of the level resources, and which of its entries: -1 a random one.
    cSoundList cLevelResources::*sounds;
    int32_t soundIndex;
    float volume;
    bool positional;
};

// Entries of the health and gold sound lists.
constexpr int32_t kMediumSound = 1;
constexpr int32_t kFullHealthSound = 2;
constexpr int32_t kBigGoldSound = 2;
constexpr int32_t kRandomSound = -1;

// By type; types without an icon have no row of use here (they are handled before).
const Collection kCollections[PICKUP_TYPE_COUNT] = {
    {ICON_NONE, nullptr, 0, 0.0f, false},
    {ICON_HEALTH, &cLevelResources::healthPickupSounds, kFullHealthSound, kLoudVolume, false},
    {ICON_HEALTH, &cLevelResources::healthPickupSounds, kMediumSound, kLoudVolume, true},
    {ICON_NONE, nullptr, 0, 0.0f, false},
    {ICON_NONE, nullptr, 0, 0.0f, false},
    {ICON_CANNON_BOOST, &cLevelResources::damagePickupSounds, 0, kLoudVolume, false},
    {ICON_ARMOUR_BOOST, &cLevelResources::shieldPickupSounds, 0, kLoudVolume, false},
    {ICON_SPEED_BOOST, &cLevelResources::speedPickupSounds, 0, kLoudVolume, false},
    {ICON_MULTI_BOOST, &cLevelResources::multiPickupSounds, 0, kLoudVolume, false},
    {ICON_EXTRA_LIFE, &cLevelResources::extraLifeSounds, kRandomSound, kQuietVolume, true},
    {ICON_BOMB, &cLevelResources::weaponPickupSounds, kRandomSound, kLoudVolume, false},
    {ICON_BIG_BOMB, nullptr, 0, 0.0f, false},
    {ICON_MINIGUN_AMMO, &cLevelResources::weaponPickupSounds, kRandomSound, kLoudVolume, true},
    {ICON_FLAMER_AMMO, &cLevelResources::weaponPickupSounds, kRandomSound, kLoudVolume, true},
    {ICON_ROCKET_AMMO, &cLevelResources::weaponPickupSounds, kRandomSound, kLoudVolume, true},
    {ICON_NONE, nullptr, 0, 0.0f, false},
    {ICON_NONE, nullptr, 0, 0.0f, false},
    {ICON_AIR_STRIKE, nullptr, 0, 0.0f, false},
    {ICON_MONEY, &cLevelResources::goldPickupSounds, kBigGoldSound, kQuietVolume, true},
    {ICON_INTEL, &cLevelResources::intelPickupSounds, 0, kLoudVolume, false},
};

constexpr int32_t kBigGoldAmount = 100;

bool isBoost(int32_t type) { return type >= PICKUP_CANNON_BOOST && type <= PICKUP_MULTI_BOOST; }

// Gives no sound when there are no level resources, when the row has no list, or when a fixed
// index is past the list's end.
zSound* chooseSound(const Collection& row) {
    if (!gLevelResources || !row.sounds)
        return nullptr;
    const cSoundList& list = gLevelResources->*row.sounds;
    if (row.soundIndex == kRandomSound)
        return randomElement(list);
    return (size_t)row.soundIndex < list.size() ? list[(size_t)row.soundIndex] : nullptr;
}

} // namespace

float randomPickupPitch() { return kLowestPitch + kPitchSpread * randomUnit(); }

cPickup::cPickup(int32_t pickupType) : type(pickupType) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cPickup, zEventContact2>(this, &cPickup::onContact)));
    // Big gold is the only type drawn at a larger scale.
    m_animation = new zGlaAnimRenderable(pickupScene(type, false));
    if (type == PICKUP_BIG_GOLD)
        m_animation->setScale(BIG_GOLD_SCALE);
    m_animation->setSortLayer(ANIMATION_SORT_LAYER);
    if (cGlaSceneState* state = m_animation->getState()) {
        // A random start frame keeps lying pickups from animating in step; a state with no frames
        // keeps its default frame.
        if (state->frameCount > 0)
            m_animation->setFrame(randomInt() % state->frameCount);
        m_animation->play(true, ANIMATION_SPEED);
    }
    // The shadow sprite is null when there are no level resources.
    m_shadow = new zRenderableSprite(gLevelResources ? gLevelResources->pickupShadowSprite : nullptr);
    m_shadow->setScale(SHADOW_SCALE);
    m_shadow->setSortLayer(SHADOW_SORT_LAYER);
    addComponent(m_animation);
    addComponent(m_shadow);

    // A static body with a single sensor sphere reports contacts without pushing anything.
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    auto* sensor = new zCollisionSphere2(SENSOR_RADIUS);
    sensor->setSensor(true);
    sensor->setGroup(GROUP_PICKUP_SENSOR);
    body->setGroup(GROUP_PICKUP_SENSOR);
    body->addShape(sensor);
    addComponent(body);
}

void cPickup::onContact(zEventContact2* event) {
    if (isDeleted() || !event->otherObj)
        return;
    cVorlashObject* other = castToVorlashObject(event->otherObj);
    // Touching anything that is not a vehicle deletes the pickup outright.
    if (!other || !other->isKindOf(cVehicleTD::getStaticClass())) {
        deleteObject();
        return;
    }
    // Only the player tank takes pickups; other vehicles of its side leave them lying.
    if (other == findPlayerTank())
        collect(*other);
}

void cPickup::collect(cVorlashObject& tank) {
    // Types outside the table, or whose row has no icon, skip the icon and the sound.
    if (!isPickupType(type) || kCollections[type].iconKind == ICON_NONE) {
        // The cast relies on the tank being the player tank, which onContact ensures.
        if (type == PICKUP_INVINCIBILITY)
            static_cast<cPlayerTank&>(tank).setInvincibleFor(INVINCIBILITY_SECONDS);
        else if (type == PICKUP_SUPPLY_DROP && getLayer())
            addSupplyPlanePower(*getLayer(), getPosition());
        deleteObject();
        return;
    }
    const Collection& row = kCollections[type];
    int32_t amount = 0;
    // Only these three types carry an amount; every other type sends 0. Example: a 200-point tank
    // gets 200 from full health and 50 from medium.
    if (type == PICKUP_FULL_HEALTH)
        amount = (int32_t)tank.maxHitPoints;
    else if (type == PICKUP_MEDIUM_HEALTH)
        amount = (int32_t)(tank.maxHitPoints * 0.25f);
    else if (type == PICKUP_BIG_GOLD)
        amount = kBigGoldAmount;
    if (isBoost(type))
        showBoostNotification(*this, pickupScene(type, false));
    // The icon copies the animation's current state and frame, so this must come before
    // deleteObject.
    sendTravellingIcon(*this, *m_animation, amount, row.iconKind, type);
    playCollectSound();
    deleteObject();
}

void cPickup::playCollectSound() {
    const Collection& row = kCollections[type];
    // Uses the row's volume and positional flag with a fresh random pitch; no sound means silence.
    if (zSound* sound = chooseSound(row))
        spawnSoundObject(sound, SOUND_PRIORITY, row.volume, randomPickupPitch(), row.positional);
}
