#pragma once
// The player tank's world with the HUD's pickup makers recorded: each icon
// and notification the pickups ask for is a plain object, kept with what
// it was made for. A plain game object with a dynamic circle of the
// player's side stands for anything that is not a vehicle.

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Units/pickups/cPickupHud.h"
#include "core/math/zRandom.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <vector>

namespace unittest {

class HudMakersRecorder {
public:
    struct Icon {
        zWorld2Obj* object;
        int32_t amount;
        int32_t kind;
        int32_t type;
    };
    struct Notification {
        zWorld2Obj* object;
        cGlaScene* scene;
    };

    HudMakersRecorder() : m_saved(pickupHudTestSeam()) {
        cPickupHudTestSeam& makers = pickupHudTestSeam();
        makers.createTravellingIcon = [this](zGlaAnimRenderable&, int32_t amount, int32_t kind, int32_t type) {
            icons.push_back({new zWorld2Obj(), amount, kind, type});
            return icons.back().object;
        };
        makers.createBoostNotification = [this](cGlaScene* scene) {
            notifications.push_back({new zWorld2Obj(), scene});
            return notifications.back().object;
        };
    }
    ~HudMakersRecorder() { pickupHudTestSeam() = m_saved; }
    HudMakersRecorder(const HudMakersRecorder&) = delete;
    HudMakersRecorder& operator=(const HudMakersRecorder&) = delete;

    std::vector<Icon> icons;
    std::vector<Notification> notifications;

private:
    cPickupHudTestSeam m_saved;
};

class PickupFixture : public PlayerTankFixture {
protected:
    static constexpr float kTankHitPoints = 200.0f;

    void SetUp() override {
        PlayerTankFixture::SetUp();
        if (HasFatalFailure())
            return;
        seedRandom(7);
        // Full hit points and no regeneration: what a pickup heals shows alone.
        for (uint32_t level = 0; level < 4; ++level) {
            gWeaponStats.player_armour[level] = kTankHitPoints;
            gWeaponStats.player_health_regen[level] = 0.0f;
        }
        tank = addTank();
        step();
    }

    template <typename T>
    T* lay(T* pickup, const zVec2f& at) {
        pickup->setTransform(at, 0.0f);
        main->addObject(pickup);
        return pickup;
    }
    // A plain game object of the player's side that moves.
    cVorlashObject* addCrate(const zVec2f& at) {
        auto* crate = new cVorlashObject();
        auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
        auto* shape = new zCollisionSphere2(0.5f);
        shape->setGroup(GROUP_GROUND_TEAM0);
        body->addShape(shape);
        crate->addComponent(body);
        crate->setTransform(at, 0.0f);
        main->addObject(crate);
        return crate;
    }
    // Deleted objects are freed later: tests hold them by weak reference.
    static bool present(const zWeakRefT<zWorld2Obj>& object) { return object.get() && !object.get()->isDeleted(); }

    cPlayerTank* tank = nullptr;
};

} // namespace unittest
