/*
 * Answers, one at a time, the screens that halt play. answerWhatStopsPlay looks for a shown
 * tutorial card first and only then for a running respawn menu. It lets the player's inputs go,
 * updates once, and then dismisses the card or respawns. Respawning with no lives left first buys
 * one on the buy screen, and a failed purchase marks the answers out of lives, after which nothing
 * more is answered. Every count lands in the caller's PlayAnswers, which carries this state from
 * one call to the next.
 */
#include "game/Campaign/support/PlayInterruptions.h"

#include "game/Campaign/support/CampaignSession.h"
#include "game/Campaign/support/MenuWaits.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/weapons/cWeaponStats.h"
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

// A card counts as shown only while its state machine sits in stateShown, so a card that is
// closing no longer does.
bool cardShown() {
    return gHud && gHud->tutorialPopup && gHud->tutorialPopup->states.getCurrentState() == &cTutorialPopup::stateShown;
}

bool respawnWaits() { return gHud && gHud->respawnMenu && menuRunning(gHud->respawnMenu); }

// The tutorial page the card shows, or -1.
int32_t pageOf(const cTutorialPopup& card) {
    // Both title and text must match one page of the weapon stats' tutorial tables. A card that
    // matches none gives -1, and it is then counted but not recorded by page.
    for (uint32_t page = 0; page < (uint32_t)cPlayerStats::TUTORIAL_PAGE_COUNT; ++page)
        if (card.title == gWeaponStats.tutorial_title[page] && card.text == gWeaponStats.tutorial[page])
            return (int32_t)page;
    return -1;
}

void dismissTheCard(CampaignSession& session, PlayAnswers& answers) {
    const cTutorialPopup& card = *gHud->tutorialPopup;
    const int32_t page = pageOf(card);
    const zVec2f at = card.scenePlayer ? zVec2f(card.scenePlayer->positionX, card.scenePlayer->positionY) : zVec2f();
    // The card's Next button is tried first, at its scene player's position, and the card is given
    // kCardCloseUpdates to close. With no scene player, a failed click or a card still shown,
    // Space is tapped instead.
    if (!card.scenePlayer || !session.clickButton(*card.scenePlayer, at, cTutorialPopup::NEXT_ACTION) ||
        !session.updateUntil([] { return !cardShown(); }, kCardCloseUpdates))
        session.tapKey(os::VK_SPACE);
    // If the card is still shown even after Space, nothing is counted and the next call tries
    // again.
    if (cardShown())
        return;
    ++answers.tutorialsDismissed;
    if (page >= 0)
        answers.tutorialPages.insert(page);
}

// With no life left, one is bought on the screen "buyLives" opens; the gold
// it took is added up.
bool buyALife(CampaignSession& session, cRespawnMenu& menu, PlayAnswers& answers) {
    const zClass* screenClass = cBuyUpgradeScreen::getStaticClass();
    if (!session.clickButton(menu, kBuyLives) || !waitForRunning(session, screenClass))
        return false;
    auto* screen = static_cast<cBuyUpgradeScreen*>(runningMenu(session, screenClass));
    // Lives and gold are read once the screen runs but before the buy, so the differences below
    // are what this visit changed.
    const int32_t lives = gPlayerStats->lives;
    const int32_t gold = gPlayerStats->gold;
    if (screen->isAffordable() && standsStill(session, *screen))
        session.clickButton(*screen, kBuy);
    // One update lets a purchase take effect. Whether it did or not, a screen still running is
    // cancelled so that the respawn menu comes back.
    session.update();
    if (cBaseMenu* open = runningMenu(session, screenClass))
        session.clickButton(*open, kCancel);
    waitUntilGone(session, screenClass);
    session.updateUntil(respawnWaits, kScreenUpdates);
    // The gold spent is counted from the amount read before: 500 before and 350 after adds 150,
    // and an unchanged amount adds 0.
    answers.goldSpentOnLives += gold - gPlayerStats->gold;
    return gPlayerStats->lives > lives;
}

void respawn(CampaignSession& session, PlayAnswers& answers) {
    cRespawnMenu& menu = *gHud->respawnMenu;
    // Nothing is done until the respawn menu has stopped sliding. The next call then finds it
    // still waiting and tries again.
    if (!standsStill(session, menu))
        return;
    if (gPlayerStats && gPlayerStats->lives < 1) {
        if (!buyALife(session, menu, answers)) {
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
    // The card takes precedence, so when both show, the respawn menu waits for a later call.
    const bool lost = !card && respawnWaits();
    if (!card && !lost)
        return false;
    // Held inputs are let go before answering, with one update for the release to take hold.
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
