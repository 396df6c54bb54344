/*
 * Drives the lost-level screen. At world initialisation it makes its scene from the given set,
 * plays any animated intro at half speed, centres itself and places the level title. Render draws
 * that title only once the scene has stopped playing. Each button sends the menu through the
 * loading state into a state that posts its flow event on entry and then returns to running.
 */
#include "Game/UI/level/cMissionFailedMenu.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/UI/level/cMenuFlow.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMenuTextPen.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2.h"

Z_DEFINE_CLASS(cMissionFailedMenu, cBaseMenu)
Z_REGISTER_CLASS(cMissionFailedMenu, nullptr);

namespace {

const char16_t* const kScene = u"MissionFailedScreen";
const char16_t* const kRestart = u"restart";
const char16_t* const kMainMenu = u"mainMenu";
// Loading mode without objectives; restart passes LOADING_WITH_OBJECTIVES instead.
constexpr int32_t kPlainLoading = 0;

} // namespace

cMissionFailedMenu::cMissionFailedMenu(cGlaSet* set) : cBaseMenu(set) {
    replaceHandler(this, &cMissionFailedMenu::onWorldInitialise);
    setVisible(false);
}

void cMissionFailedMenu::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet) {
        makeScene(kScene);
        const cGlaSceneState* state = scene->getState();
        if (state && state->isAnimated())
            scene->start(false, INTRO_SPEED);
        moveTo(menuElements::screenCentre());
        levelTitle.place(*this);
    }
    // Runs with or without a set, so the base handling happens even when no scene was made.
    eventWorldInitialise(event);
}

void cMissionFailedMenu::render(zGfx2D* gfx) {
    cBaseMenu::render(gfx);
    if (scene && !scene->isPlaying())
        levelTitle.draw(*gfx, *this, gCommonResources ? gCommonResources->fontBold30 : nullptr, kMenuTextCream);
}

void cMissionFailedMenu::onButton(const zString& action) {
    if (action == kRestart)
        menuFlow::leaveThrough(*this, menuState(&cMissionFailedMenu::stateRestart), LOADING_WITH_OBJECTIVES);
    else if (action == kMainMenu)
        menuFlow::leaveThrough(*this, menuState(&cMissionFailedMenu::stateGoMainMenu), kPlainLoading);
}

int32_t cMissionFailedMenu::stateRestart(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        menuFlow::postRestartLevel(*this);
        // Switching away at once keeps the flow event to a single post per entry.
        stateMachine.setState(&cBaseMenu::stateRunning);
    }
    return 0;
}

int32_t cMissionFailedMenu::stateGoMainMenu(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        menuFlow::postLoadMenu(*this, cEventLoadMenu::SCREEN_MAIN_MENU);
        stateMachine.setState(&cBaseMenu::stateRunning);
    }
    return 0;
}
