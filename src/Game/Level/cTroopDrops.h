#pragma once
// Enemy reinforcements from the air: the enemy drop zone ("Zone - Enemy
// Drop") calls in a wave of transport planes the first time the player's
// tank touches it, and then goes; the wave launches its planes one a second
// across the view and goes after the last. The planes, which drop the
// commandos, come from the units' plane makers. The layer owns both objects.

#include "Game/Base/objects/cVorlashObject.h"

class cGlaElementZone;
class zEventContact2;
class zEventUpdate;

class cEnemyDropZone : public cVorlashObject {
    Z_DECLARE_CLASS(cEnemyDropZone)
public:
    explicit cEnemyDropZone(const cGlaElementZone& element);

    // A soldier type (4 to 11).
    int32_t enemyType;
    // Planes in the wave.
    int32_t enemyAmount;
    // Commandos the wave brings in all.
    int32_t troopTotal;

private:
    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);

    bool m_triggered = false;
};

class cBaddyCommandoDrops : public cVorlashObject {
    Z_DECLARE_CLASS(cBaddyCommandoDrops)
public:
    static constexpr float LAUNCH_INTERVAL = 1.0f;

    cBaddyCommandoDrops(int32_t soldierType, int32_t planeCount);

    int32_t soldierType;
    int32_t launched = 0;
    int32_t planeCount;

private:
    void onUpdate(zEventUpdate* event);
    void launch();

    float m_launchTimer = LAUNCH_INTERVAL;
    float m_launchInterval = LAUNCH_INTERVAL;

    zWeakRef m_plane;
    zVec2f m_dropPoint;
};
