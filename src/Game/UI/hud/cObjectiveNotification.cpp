/*
 * Plays one-shot banner scenes of the HUD set. Construction makes a player for each of the three
 * scenes; each show call points currentPlayer at one of them and restarts it from frame 0. Each
 * update advances that player and hides the banner once it has no player or has stopped playing.
 * render draws only the current player's scene, under the banner's own transform and colour.
 */
#include "Game/UI/hud/cObjectiveNotification.h"

#include "Game/Base/resources/cResourceLoader.h"
#include "Game/UI/hud/cHudResources.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "render/zRenderEnums.h"

Z_DEFINE_CLASS(cObjectiveNotification, zRenderable2)

const char16_t* const cObjectiveNotification::COMPLETE_SCENE = u"Objective-complete";
const char16_t* const cObjectiveNotification::SECONDARY_FAIL_SCENE = u"SecondObjective-fail";
const char16_t* const cObjectiveNotification::EXTRACTION_SCENE = u"level_complete_extraction";

namespace {

std::unique_ptr<cGlaControllerScene> makePlayer(const zString& sceneName) {
    // Gives no player when the HUD resources, their set or the named scene is missing.
    cGlaSceneState* state = cResourceLoader::firstState(gHudResources ? gHudResources->hudSet : nullptr, sceneName);
    return state ? std::make_unique<cGlaControllerScene>(nullptr, state) : nullptr;
}

} // namespace

cObjectiveNotification::cObjectiveNotification()
    : completePlayer(makePlayer(COMPLETE_SCENE)), secondaryFailPlayer(makePlayer(SECONDARY_FAIL_SCENE)),
      extractionPlayer(makePlayer(EXTRACTION_SCENE)) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cObjectiveNotification, zEventUpdate>(this, &cObjectiveNotification::onUpdate)));
}

cObjectiveNotification::~cObjectiveNotification() = default;

void cObjectiveNotification::showObjectiveComplete() { show(completePlayer.get()); }
void cObjectiveNotification::showSecondaryFailed() { show(secondaryFailPlayer.get()); }
void cObjectiveNotification::showExtraction() { show(extractionPlayer.get()); }

void cObjectiveNotification::show(cGlaControllerScene* player) {
    // A missing scene still makes the banner visible, but the next update hides it.
    currentPlayer = player;
    if (player) {
        player->rewind();
        player->setFrame(0, 0.0f);
        // Only an animated scene is started. Each banner restarts its scene even while another is
        // showing, because showing replaces currentPlayer.
        if (player->getState()->isAnimated())
            player->start(false, PLAY_SPEED);
    }
    // m_time is set back to 0 on each show; nothing in the code reads it.
    m_time = 0.0f;
    setVisible(true);
}

void cObjectiveNotification::onUpdate(zEventUpdate*) {
    if (currentPlayer)
        currentPlayer->advance();
    // A banner without a scene, or one that stopped, is done.
    if (!currentPlayer || !currentPlayer->isPlaying())
        setVisible(false);
}

void cObjectiveNotification::render(zGfx2D* gfx) {
    if (!currentPlayer)
        return;
    const int32_t blendMode = gfx->getBlendMode();
    gfx->pushState();
    gfx->translate(getOffset().x, getOffset().y);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
    gfx->colour = getColour();
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    // The scene draws under alpha blending. The caller's blend mode is saved above and set back
    // after the pop.
    currentPlayer->notifyChildControllersWithValue(gfx);
    gfx->popState();
    gfx->setBlendMode(blendMode);
}
