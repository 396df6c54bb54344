/*
 * Keeps a fixed-length list of the player tank's recent poses and draws the hull sprite once per
 * pose as fading ghosts. The world-initialise handler fills every slot with the current pose and
 * arms the alpha. The update handler then replaces the oldest pose with the newest on every
 * SAMPLE_INTERVAL-th update. render walks the list oldest first, so later, more opaque ghosts are
 * drawn over earlier ones.
 */
#include "Game/Effects/cTankSpeedTrailRenderable.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"

Z_DEFINE_CLASS(cTankSpeedTrailRenderable, zRenderable2)
Z_REGISTER_CLASS(cTankSpeedTrailRenderable, nullptr);

namespace {

constexpr float kFullAlpha = 255.0f;

// The living player tank's pose; false without one.
bool playerTankPose(cTankSpeedTrailRenderable::Pose& pose) {
    const cVorlashObject* tank = findPlayerTank();
    if (!tank)
        return false;
    pose.x = tank->getPosition().x;
    pose.y = tank->getPosition().y;
    pose.angle = tank->getAngle();
    return true;
}

} // namespace

cTankSpeedTrailRenderable::cTankSpeedTrailRenderable(int32_t)
    : m_sprite(gLevelResources ? gLevelResources->shermanBaseSprite : nullptr), m_history(HISTORY_LENGTH) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cTankSpeedTrailRenderable, zEventUpdate>(
        this, &cTankSpeedTrailRenderable::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cTankSpeedTrailRenderable, zEventWorldInitialise>(
        this, &cTankSpeedTrailRenderable::onWorldInitialise)));
    // An effectively infinite local rect keeps the renderable from being culled wherever the
    // ghosts lie.
    setLocalRect(zAABB2f(-UNBOUNDED, -UNBOUNDED, UNBOUNDED, UNBOUNDED));
    setWorldSpace(true);
}

cTankSpeedTrailRenderable::cTankSpeedTrailRenderable(const zRenderable2* body)
    : cTankSpeedTrailRenderable(body ? body->getSortLayer() : 0) {}

void cTankSpeedTrailRenderable::onWorldInitialise(zEventWorldInitialise*) {
    // The alpha is only armed here; before world initialise, step is 0 and every ghost draws fully
    // transparent.
    m_maxAlpha = MAX_ALPHA;
    Pose now;
    if (!playerTankPose(now))
        return;
    // Filling every slot with the current pose stops the first frames from stretching the trail
    // back to the default (0, 0) poses.
    for (Pose& pose : m_history)
        pose = now;
}

void cTankSpeedTrailRenderable::onUpdate(zEventUpdate*) {
    // The test comes before the increment, so with interval 2 the counter runs 0, 1, 2. The first
    // sample is taken on the third update, and one is taken every second update after that.
    if (m_sampleCounter >= m_sampleInterval) {
        m_sampleCounter = 0;
        // Without a tank the poses stay as they are.
        Pose now;
        if (playerTankPose(now)) {
            // Dropping the oldest before adding the newest keeps the list at its constructed
            // length of HISTORY_LENGTH.
            if (!m_history.empty())
                m_history.pop_back();
            m_history.push_front(now);
        }
    }
    ++m_sampleCounter;
}

void cTankSpeedTrailRenderable::render(zGfx2D* gfx) {
    if (!isVisible())
        return;
    gfx->pushLayer();
    gfx->pushTransform();
    gfx->pushColour();
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    gfx->colour = zRGBA::modulate(gfx->colour, getColour());
    // With 12 poses and 0.35, step is about 0.0292. The oldest ghost gets alpha 0 and the newest
    // gets 11 × step, about 0.32, which is 81 out of 255.
    const float step = m_maxAlpha / (float)m_historyLength;
    float alpha = 0.0f;
    for (auto pose = m_history.rbegin(); pose != m_history.rend(); ++pose) {
        gfx->pushTransform();
        gfx->translate(pose->x, pose->y);
        gfx->rotate(pose->angle);
        gfx->layer = GHOST_SORT_LAYER;
        gfx->scale(GHOST_SCALE, GHOST_SCALE);
        // Only the alpha is overwritten, so the renderable's colour tints the ghosts but its alpha
        // has no effect on them.
        gfx->colour.a = (uint8_t)(alpha * kFullAlpha);
        gfx->implDrawSprite(m_sprite, ALIGN_CENTRE);
        gfx->popTransform();
        alpha += step;
    }
    gfx->popColour();
    gfx->popTransform();
    gfx->popLayer();
}
