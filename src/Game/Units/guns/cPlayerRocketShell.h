#pragma once
// The player tank's rocket: it flies as the enemy rocket does, but looks for
// an enemy unit in a cone ahead of it (at layer entry and on its slot of 32
// layer updates while it holds none), homes on it in the early part of its
// flight, and carries the tank's power or multi boost into its explosion as
// a critical hit (tested on every update, not only at launch).

#include "Game/Effects/projectiles/cRocketShells.h"
#include "Game/Units/cNearbySensor.h"

class cPlayerRocketShell : public cRocketShell {
    Z_DECLARE_CLASS(cPlayerRocketShell)
public:
    static constexpr float SEARCH_RADIUS = 25.0f;
    // Enemies within this angle of the nose are candidates.
    static constexpr float CONE = 0.5f;
    static constexpr uint32_t SEARCH_SLOTS = 32;
    // The group of player shots: what the sight ray can meet.
    static constexpr int32_t SIGHT_GROUP = 5;

    cPlayerRocketShell(float angle, int32_t level);

    void onUpdate(zEventUpdate* event) override;
    void onWorldInitialise(zEventWorldInitialise* event) override;
    // Refreshes the sensor; without a held target takes the nearest enemy in the cone and in sight.
    void searchTarget();

    zWeakRefT<cVorlashObject> target;
    cNearbySensor sensor;
    int32_t staggerSlot;
    bool boostActive = false;

protected:
    float blastDamage() const override;
    float blastRadius() const override;
    bool criticalBlast() const override { return boostActive; }
    void afterRangeTest() override;
    float earlyTurn(float t, float dt) override;

private:
    bool isCandidate(cVorlashObject& object) const;

    // Shared by the player's rockets alone.
    static uint32_t s_made;

    float m_trackingSpeed;
};
