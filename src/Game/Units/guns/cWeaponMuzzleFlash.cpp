/*
 * Builds a flash player from the level resources' mini-gun state when both exist. Every other
 * method checks for the player first, so without that state the flash never plays, advances or
 * draws.
 */
#include "Game/Units/guns/cWeaponMuzzleFlash.h"

#include "Game/Base/resources/cLevelResources.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerScene.h"

namespace {
constexpr float kFlashSpeed = 1.0f;
} // namespace

cWeaponMuzzleFlash::cWeaponMuzzleFlash() {
    // Stays null when there are no level resources, and then no player is built.
    m_state = gLevelResources ? gLevelResources->miniGunState : nullptr;
    if (m_state)
        m_player.reset(new cGlaControllerScene(nullptr, m_state));
}

cWeaponMuzzleFlash::~cWeaponMuzzleFlash() = default;

bool cWeaponMuzzleFlash::isPlaying() const { return m_player && m_player->isPlaying(); }

void cWeaponMuzzleFlash::restart() {
    if (!m_player)
        return;
    m_player->setFrame(0);
    m_player->start(false, kFlashSpeed);
}

void cWeaponMuzzleFlash::advance() {
    if (isPlaying())
        m_player->advance();
}

void cWeaponMuzzleFlash::draw(zGfx2D* gfx, const zRGBA& colour) const {
    if (!isPlaying())
        return;
    gfx->pushColour();
    // The caller's colour is multiplied by the given one, and it is restored by the pop below.
    gfx->colour = zRGBA::modulate(gfx->colour, colour);
    cGlaDrawContext context;
    context.renderer = gfx;
    // The scene draws through its child controllers, using a context whose renderer is this
    // graphics object.
    m_player->notifyChildControllers(context);
    gfx->popColour();
}
