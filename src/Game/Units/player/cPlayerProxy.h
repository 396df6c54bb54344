#pragma once
// What stays of a destroyed player tank: it holds the tank's camera and
// sound listener where the tank was, announces the loss to the "HUD" objects
// after a delay, and 0.5 s after the respawn menu asks builds a new tank at
// its place (or on free ground nearby, where the effect follows it),
// invincible for a while, then deletes itself.

#include "Game/Base/objects/cVorlashObject.h"

class cPlayerCamera;
class cPlayerTank;
class zEventUpdate;
class zEventWorldInitialise;
class zGlaAnimRenderable;
class zSoundListener;

class cPlayerProxy : public cVorlashObject {
    Z_DECLARE_CLASS(cPlayerProxy)
public:
    static constexpr float ANNOUNCE_DELAY = 2.0f;
    static constexpr float RESPAWN_DELAY = 0.5f;
    // The proxy goes once this long has passed since the request.
    static constexpr float LIFETIME_AFTER_REQUEST = 2.0f;
    static constexpr float RESPAWN_INVINCIBILITY = 5.0f;
    static constexpr int32_t EFFECT_SORT_LAYER = 3;
    static constexpr float EFFECT_SCALE = 2.0f;
    static constexpr int32_t RESPAWN_SOUND_PRIORITY = 11;

    // Takes the tank's camera and listener and its place.
    explicit cPlayerProxy(cPlayerTank& tank);
    ~cPlayerProxy() override;

    void onUpdate(zEventUpdate* event);

    bool respawnRequested = false;
    cPlayerCamera* camera = nullptr;     // counted while held
    zSoundListener* listener = nullptr;  // counted while held
    bool tankCreated = false;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void respawn();
    void releaseHeld();

    float m_respawnTime = 0.0f;
    float m_gunAngle = 0.0f;
    zGlaAnimRenderable* m_respawnEffect = nullptr;
    float m_announceDelay = ANNOUNCE_DELAY;
    // The tank just made, until the proxy has moved to where it came up.
    zWeakRefT<cPlayerTank> m_newTank;
};
