#include "game/Campaign/support/PlayInterruptions.h"

#include "game/Campaign/support/CampaignSession.h"
#include "game/Campaign/support/MenuWaits.h"

#include "Game/Base/Stats/cPlayerStats.h"
#include "Game/Base/cPlayerTankLink.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "Game/UI/level/cRespawnMenu.h"
#include "Game/UI/shop/cBuyUpgradeScreen.h"
#include "gla/cGlaControllerScene.h"
#include "os/osWindow.h"

namespace campaigntest {

namespace {

// Updates a tutorial card is given to close after "Next" before Space is pressed.
constexpr int32_t kCardCloseUpdates = 120;
const char16_t* const kRespawn = u"respawn";
const char16_t* const kBuyLives = u"buyLives";
const char16_t* const kBuy = u"BuyReload";
const char16_t* const kCancel = u"Cancel";

bool cardShown() {
    return gHud && gHud->tutorialPopup && gHud->tutorialPopup->states.getCurrentState() == &cTutorialPopup::stateShown;
}

bool respawnWaits() { return gHud && gHud->respawnMenu && menuRunning(gHud->respawnMenu); }

void dismissTheCard(CampaignSession& session, PlayAnswers& answers) {
    const cTutorialPopup& card = *gHud->tutorialPopup;
    const zVec2f at = card.scenePlayer ? zVec2f(card.scenePlayer->positionX, card.scenePlayer->positionY) : zVec2f();
    if (!card.scenePlayer || !session.clickButton(*card.scenePlayer, at, cTutorialPopup::NEXT_ACTION) ||
        !session.updateUntil([] { return !cardShown(); }, kCardCloseUpdates))
        session.tapKey(os::VK_SPACE);
    answers.tutorialsDismissed += cardShown() ? 0 : 1;
}

// With no life left, one is bought on the screen "buyLives" opens.
bool buyALife(CampaignSession& session, cRespawnMenu& menu) {
    const zClass* screenClass = cBuyUpgradeScreen::getStaticClass();
    if (!session.clickButton(menu, kBuyLives) || !waitForRunning(session, screenClass))
        return false;
    auto* screen = static_cast<cBuyUpgradeScreen*>(runningMenu(session, screenClass));
    const int32_t lives = gPlayerStats->lives;
    if (screen->isAffordable() && standsStill(session, *screen))
        session.clickButton(*screen, kBuy);
    session.update();
    if (cBaseMenu* open = runningMenu(session, screenClass))
        session.clickButton(*open, kCancel);
    waitUntilGone(session, screenClass);
    session.updateUntil(respawnWaits, kScreenUpdates);
    return gPlayerStats->lives > lives;
}

void respawn(CampaignSession& session, PlayAnswers& answers) {
    cRespawnMenu& menu = *gHud->respawnMenu;
    if (!standsStill(session, menu))
        return;
    if (gPlayerStats && gPlayerStats->lives < 1) {
        if (!buyALife(session, menu)) {
            answers.outOfLives = true;
            return;
        }
        ++answers.livesBought;
    }
    if (session.clickButton(menu, kRespawn) &&
        session.updateUntil([] { return !respawnWaits() && gPlayerTank.get() != nullptr; }, kScreenUpdates))
        ++answers.respawns;
}

} // namespace

bool answerWhatStopsPlay(CampaignSession& session, PlayAnswers& answers) {
    if (answers.outOfLives)
        return false;
    const bool card = cardShown();
    const bool lost = !card && respawnWaits();
    if (!card && !lost)
        return false;
    session.player().letGo();
    session.update();
    if (card)
        dismissTheCard(session, answers);
    else
        respawn(session, answers);
    return true;
}

std::string describeAnswers(const PlayAnswers& answers) {
    return std::to_string(answers.respawns) + " respawns (" + std::to_string(answers.livesBought) +
           " lives bought), " + std::to_string(answers.tutorialsDismissed) + " tutorials dismissed" +
           (answers.outOfLives ? ", out of lives" : "");
}

} // namespace campaigntest
