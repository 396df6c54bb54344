#pragma once
// Whether the player's tank is in a fight: it lost hit points a short while
// ago, or a live enemy unit is near. Tutorial pages that come up during play
// wait for a calm moment rather than stop the game in the middle of a fight.

#include <cstdint>

class cVorlashObject;
class zWorld2Layer;

class cHudFightWatch {
public:
    // Seconds without a hit before the tank counts as out of a fight.
    static constexpr float CALM_SECONDS = 3.0f;
    // Enemy units this near (world units) keep the tank in a fight.
    static constexpr float ENEMY_NEAR = 10.0f;

    // One update of the given length with the tank as it is now (none
    // between a loss and the respawn).
    void update(const cVorlashObject* tank, float seconds);
    // No hit for CALM_SECONDS and no live enemy unit within ENEMY_NEAR of the
    // tank in the layer; never calm without a tank.
    bool isCalm(const cVorlashObject* tank, zWorld2Layer* layer) const;

private:
    const cVorlashObject* m_tank = nullptr;
    float m_hitPoints = 0.0f;
    float m_sinceHit = CALM_SECONDS;
};
