#pragma once
// The ghosts a speed-boosted player tank drags behind it: the tank's last
// twelve poses, sampled every second update whether shown or not, each
// drawn as the hull sprite from the oldest (transparent) to the newest
// (most opaque) while the trail is visible. The tank makes it hidden, shows
// it while a boost runs and hides it again; it is never culled.

#include "Game/Base/settings/cWorldScale.h"
#include "world2D/zRenderable2.h"

#include <list>

class zEventUpdate;
class zEventWorldInitialise;
class zSprite;

class cTankSpeedTrailRenderable : public zRenderable2 {
    Z_DECLARE_CLASS(cTankSpeedTrailRenderable)
public:
    static constexpr int32_t HISTORY_LENGTH = 12;
    static constexpr int32_t SAMPLE_INTERVAL = 2;
    static constexpr float MAX_ALPHA = 0.35f;
    static constexpr int32_t GHOST_SORT_LAYER = 43;
    // Sprite pixels to world units.
    static constexpr float GHOST_SCALE = WORLD_UNITS_PER_PIXEL;
    // Half the largest float: the bounds hold everything without overflowing.
    static constexpr float UNBOUNDED = 1.7014117e38f;

    struct Pose {
        float x = 0.0f;
        float y = 0.0f;
        float angle = 0.0f;
    };

    // The argument (the tank body's sort layer) is not used: the ghosts have their own.
    explicit cTankSpeedTrailRenderable(int32_t bodySortLayer);
    // The same for the tank's body renderable.
    explicit cTankSpeedTrailRenderable(const zRenderable2* body);

    void render(zGfx2D* gfx) override;

    // Newest first.
    const std::list<Pose>& getHistory() const { return m_history; }
    zSprite* getSprite() const { return m_sprite; }
    float getMaxAlpha() const { return m_maxAlpha; }

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);

    zSprite* m_sprite;
    int32_t m_historyLength = HISTORY_LENGTH;
    std::list<Pose> m_history;
    float m_maxAlpha = 0.0f;
    int32_t m_sampleInterval = SAMPLE_INTERVAL;
    int32_t m_sampleCounter = 0;
};
