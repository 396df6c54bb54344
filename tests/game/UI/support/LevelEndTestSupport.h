#pragma once
// The game in a level of the demo pack, where the in-game menus appear as
// the HUD brings them: a holder object in the "HUD" layer takes the menu as
// a component. A world component notes the flow events that reach the world
// (and the frame they came on); a layer object notes the extra-life events.

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/level/cLevelTitleLine.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMenuElements.h"
#include "game/UI/support/FrontEndTestSupport.h"
#include "gla/cGlaControllerScene.h"
#include "world2D/zWorld2.h"

#include <string>
#include <vector>

namespace levelendtest {

// Notes each flow event as it reaches the world.
class FlowEventLog : public zWorld2Component {
public:
    explicit FlowEventLog(std::vector<std::string>& notes) : m_notes(notes) {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<FlowEventLog, cEventLoadMenu>(this, &FlowEventLog::onMenu)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<FlowEventLog, zEventRestartLevel>(this, &FlowEventLog::onRestart)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<FlowEventLog, cEventGameComplete>(this, &FlowEventLog::onComplete)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<FlowEventLog, zEventLoadLevel>(this, &FlowEventLog::onLevel)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<FlowEventLog, zEventLoadNextLevel>(this, &FlowEventLog::onNext)));
    }

private:
    void onMenu(cEventLoadMenu* event) { m_notes.push_back("menu " + std::to_string(event->screen)); }
    void onRestart(zEventRestartLevel*) { m_notes.push_back("restart"); }
    void onComplete(cEventGameComplete*) { m_notes.push_back("game complete"); }
    void onLevel(zEventLoadLevel* event) { m_notes.push_back("level " + toNarrow(event->levelName)); }
    void onNext(zEventLoadNextLevel*) { m_notes.push_back("next level"); }

    std::vector<std::string>& m_notes;
};

// Counts the extra lives sent to the objects of its layer.
class LifeCounter : public zWorld2Obj {
public:
    LifeCounter() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<LifeCounter, cEventIncrementLifeCount>(this, &LifeCounter::onLife)));
    }
    int lives = 0;

private:
    void onLife(cEventIncrementLifeCount*) { ++lives; }
};

class InLevelFixture : public frontendtest::FrontEndFixture {
protected:
    // The game in the pack's default level, or the one named; the flow
    // events are noted. In a window, what it draws can be read back
    // (drawnPixel).
    void startInLevel(const zString& levelName = zString(), bool inWindow = false) {
        const zString commandLine =
            levelName.empty() ? zString(u"quarnel -game") : u"quarnel -game -level " + levelName;
        if (inWindow)
            startGameInWindow(kWidth, kHeight, commandLine);
        else
            startGame(commandLine);
        frame();
        ASSERT_NE(gLevelResources, nullptr);
        ASSERT_NE(gHud, nullptr);
        ASSERT_NE(menuElements::hudSet(), nullptr);
        game->getWorld()->addComponent(new FlowEventLog(flowEvents));
        holder = new LifeCounter();
        hudLayer()->addObject(holder);
    }
    zWorld2Layer* mainLayer() const { return game->getWorld()->getLayers().at(0); }
    // Adds the menu to the holder, as the HUD does; answers it.
    template <typename Menu>
    Menu* attach(Menu* menu, bool visible = true) {
        menu->setVisible(visible);
        holder->addComponent(menu);
        return menu;
    }
    // The loading screens the holder holds.
    std::vector<cLoadingScreen*> loadingScreens() const {
        std::vector<zComponent*> found;
        holder->findComponents(cLoadingScreen::getStaticClass(), found);
        std::vector<cLoadingScreen*> screens;
        for (zComponent* component : found)
            screens.push_back(static_cast<cLoadingScreen*>(component));
        return screens;
    }

    // The title line of the menu shown names the level played: one off the
    // list (the endless level of "-game") shows its own, not the stats'
    // current level's. Each level starts a game of its own.
    template <typename ShowMenu>
    void expectTheTitleOfTheLevelPlayed(ShowMenu showMenu) {
        const struct {
            const char16_t* level;
            const char* title;
        } cases[] = {{u"", "Endless"}, {u"demo2", "2. The Crossroads"}};
        for (const auto& c : cases) {
            startInLevel(c.level);
            const cLevelTitleLine& title = showMenu()->levelTitle;
            EXPECT_TRUE(title.placed) << "the pack's \"LevelTitlePos\"";
            EXPECT_EQ(toNarrow(title.text), c.title) << "current level " << gPlayerStats->currentLevel;
            delete m_platform;
            m_platform = nullptr;
        }
    }

    LifeCounter* holder = nullptr;
    std::vector<std::string> flowEvents;
};

} // namespace levelendtest
