#pragma once
// A mine placed in a level: a static, animated object that blocks the path
// grid and goes off the first time anything but the level ground starts
// touching it, or when damage destroys it. It makes a mine explosion
// pointing back the way the toucher came, frees its grid cells, loses its
// body and shows its exploded look, and stays as scenery. A cluster mine
// also throws five explosive bomblets. Both take their look and shapes from
// the level's object scene "mine cluster" (none without it).

#include "Game/Base/objects/cVorlashObject.h"

class cEventDestroy;
class cGlaElementPos;
class cGlaScene;
class zEventContact2;
class zEventWorldInitialise;
class zGlaAnimRenderable;

class cMine : public cVorlashObject {
    Z_DECLARE_CLASS(cMine)
public:
    static const char16_t* const SCENE;
    static constexpr float ACTIVATION_RADIUS = 4.0f;
    static constexpr float HIT_POINTS = 1.0f;
    static constexpr float MIN_ANIMATION_SPEED = 0.3f;
    static constexpr float ANIMATION_SPEED_SPREAD = 0.4f;

    explicit cMine(cGlaElementPos& element);

    virtual void setUp(cGlaElementPos& element);
    virtual void explode(const zVec2f& direction);

    void onContact(zEventContact2* event);
    void onWorldInitialiseMine(zEventWorldInitialise* event);
    void onDestroy(cEventDestroy* event);

    zGlaAnimRenderable* look = nullptr;
    cGlaScene* scene = nullptr;
    bool exploded = false;
};

class cClusterMine : public cMine {
    Z_DECLARE_CLASS(cClusterMine)
public:
    static constexpr int32_t FRAGMENTS = 5;
    static constexpr float FRAGMENT_GRAVITY = 20.0f;
    static constexpr float FRAGMENT_DAMPING = 0.99f;

    explicit cClusterMine(cGlaElementPos& element);

    void explode(const zVec2f& direction) override;

private:
    int32_t m_fragmentCount = FRAGMENTS;
};
