/*
 * Runs the pause menu's check after the base update. While the menu is visible and not closed, it
 * ignores one update when skipInput is set, then closes on Escape. Closing hides the menu and lets
 * the world's first layer update and show again.
 */
#include "Game/UI/cPauseMenu.h"

#include "platform/zEngine.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cPauseMenu, cBaseMenu)

namespace {

constexpr int32_t kKeyEscape = 30;

} // namespace

cPauseMenu::cPauseMenu() : cBaseMenu(static_cast<cGlaSet*>(nullptr)) {
    replaceHandler(this, &cPauseMenu::onUpdate);
    setVisible(false);
}

void cPauseMenu::onUpdate(zEventUpdate* event) {
    eventUpdate(event);
    // A closed menu stops checking Escape until something clears closed.
    if (!isVisible() || closed)
        return;
    if (skipInput) {
        skipInput = false;
        return;
    }
    const zEngine* engine = zEngine::getInstance();
    if (engine && engine->isKeyPressed(kKeyEscape))
        close();
}

void cPauseMenu::close() {
    closed = true;
    setVisible(false);
    zWorld2* world = getWorld();
    // The game layer is taken to be the world's first layer; with no world or no layers, only the
    // menu hides.
    if (!world || world->getLayers().empty())
        return;
    zWorld2Layer* game = world->getLayers().front();
    game->setUpdateEnabled(true);
    game->setVisible(true);
}
