// Every menu page, screen and popup of the game as a player sees it in a
// 1024 x 768 window on the demo pack: no text passes its box, its page or
// the window, no text runs into another, every text stands out from what is
// behind it (contrast at least 3:1), and on the pause, respawn, level-select,
// shop and information screens no picture of a menu passes the window or its
// panel or lies across one of the menu's texts. One game in
// one window serves every case of the suite; each case walks its screens
// and reports every offender by page and text or picture.
// With QUARNEL_READABILITY_SHOTS naming a folder, each page is saved there
// as "<page>.png"; QUARNEL_READABILITY_PACK names another folder holding a
// pack's "res/" to look at in place of the demo pack.

#include "game/UI/support/TextReadability.h"
#include "game/support/PackFrontEndSession.h"
#include "game/support/SharedSessionTest.h"

#include "Game/App/cTestApp.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cHudLayer.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/frontend/cHelpScreens.h"
#include "Game/UI/frontend/cMainMenu.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "Game/UI/level/cLevelEndMenu.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/level/cMissionFailedMenu.h"
#include "Game/UI/level/cPauseMenu.h"
#include "Game/UI/level/cRespawnMenu.h"
#include "Game/UI/menu/cBaseMenu.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "Game/UI/shop/cBuyUpgradeScreen.h"
#include "Game/UI/shop/cEditMenu.h"
#include "Game/UI/shop/cEditUpgradesMenu.h"
#include "audio/zAudioSystem_Software.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "os/osWindow.h"
#include "platform/zEngine.h"
#include "platform/zEngineEvents.h"
#include "platform/zFileSystemWin.h"
#include "platform/zPlatformWin.h"
#include "platform/zRenderContext.h"
#include "platform/zScreenWin.h"
#include "platform/zStartupSettings.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"
#include "world2D/zRenderable2.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using readability::Frame;

constexpr int32_t kReadableTextWidth = 1024;
constexpr int32_t kReadableTextHeight = 768;
// Frames for a screen to slide or fade in and settle.
constexpr int kSettleFrames = 90;
// The space bar, which closes a tutorial card.
constexpr uint32_t kSpaceKey = 0x20;
// Tutorial cards that play may show before the pause menu is reached.
constexpr int kMostTutorialCards = 10;
// Pixels within which a text drawn again counts as the same text.
constexpr float kRepeatDistance = 6.0f;
const char16_t* const kLevelsFile = u"res/levels/levels.cgla";
const char16_t* const kFirstLevel = u"demo1";

// The pack the check reads: the demo pack unless one is named.
std::string readabilityPack() {
    const char* pack = std::getenv("QUARNEL_READABILITY_PACK");
    return pack ? pack : QUARNEL_DEMO_PACK;
}

// The game in a window on the pack the check reads, made once for the
// suite; every case shows its screens on it.
class GameSession : public PackFrontEndSession {
public:
    GameSession() : PackFrontEndSession(readabilityPack(), kReadableTextWidth, kReadableTextHeight) {}

    bool ready() const {
        return PackFrontEndSession::ready() && engine->getScreenWidth() == kReadableTextWidth;
    }

    // A press and release of the key (a virtual-key code), a frame each.
    void pressKey(uint32_t key) {
        m_pack.platform()->windowProc(nullptr, os::WM_KEYDOWN, key, 1);
        frames(1);
        m_pack.platform()->windowProc(nullptr, os::WM_KEYUP, key, 1);
        frames(1);
    }

    // Draws the screen as it stands, with and without its texts, and notes
    // every offence of its texts under the page's name; with pictures, of
    // the menus' pictures too.
    void check(const std::string& page, bool pictures = false) {
        // The pointer rests in the corner, off every control.
        engine->postEvent(new zMouseMoveEvent(kReadableTextWidth - 1, kReadableTextHeight - 1));
        frames(1);
        std::vector<readability::ProbeCameraRenderer*> probes;
        for (zWorld2Camera* camera : hudLayer()->getCameras()) {
            auto* probe = new readability::ProbeCameraRenderer();
            camera->setRenderer(probe);
            probes.push_back(probe);
        }
        std::vector<readability::DrawnText> texts;
        std::vector<readability::DrawnPicture> drawn;
        const Frame withTexts(drawFrame(probes, false, &texts, &drawn));
        const Frame withoutTexts(drawFrame(probes, true, nullptr, nullptr));
        std::vector<readability::DrawnText> shown;
        for (const readability::DrawnText& text : texts)
            if (!isDimmed(text.source) && !isRepeat(text, shown))
                shown.push_back(text);
        std::vector<readability::DrawnPicture> shownPictures;
        for (const readability::DrawnPicture& picture : drawn)
            if (pictures && !isDimmed(picture.source))
                shownPictures.push_back(picture);
        for (const std::string& offence : readability::checkTexts(page, shown, withTexts, withoutTexts))
            offences.push_back(offence);
        const zRect2f window(0.0f, 0.0f, (float)withTexts.width(), (float)withTexts.height());
        for (const std::string& offence : readability::checkPictures(page, shownPictures, shown, window))
            offences.push_back(offence);
        pagesSeen.push_back(page + " (" + std::to_string(shown.size()) + " texts)");
        if (const char* folder = std::getenv("QUARNEL_READABILITY_SHOTS"))
            withTexts.save(std::string(folder) + "/" + page + ".png");
    }

    // The offences noted since the last call, one line each.
    std::string takeReport() {
        std::string report;
        for (const std::string& line : offences)
            report += line + "\n";
        offences.clear();
        return report;
    }

    std::vector<std::string> offences;
    std::vector<std::string> pagesSeen;

private:
    zImage* drawFrame(const std::vector<readability::ProbeCameraRenderer*>& probes, bool hideTexts,
                      std::vector<readability::DrawnText>* texts, std::vector<readability::DrawnPicture>* pictures) {
        for (readability::ProbeCameraRenderer* probe : probes) {
            probe->gfx().hideTexts = hideTexts;
            probe->gfx().texts.clear();
            probe->gfx().pictures.clear();
        }
        engine->render();
        for (readability::ProbeCameraRenderer* probe : probes) {
            if (texts)
                texts->insert(texts->end(), probe->gfx().texts.begin(), probe->gfx().texts.end());
            if (pictures)
                pictures->insert(pictures->end(), probe->gfx().pictures.begin(), probe->gfx().pictures.end());
        }
        return engine->getRenderer()->grabScreen();
    }
    // A text drawn again a few pixels off (its shadow or glow) is read once.
    static bool isRepeat(const readability::DrawnText& text, const std::vector<readability::DrawnText>& shown) {
        for (const readability::DrawnText& other : shown)
            if (other.text == text.text && other.source == text.source &&
                std::fabs(other.extent.x0 - text.extent.x0) <= kRepeatDistance &&
                std::fabs(other.extent.y0 - text.extent.y0) <= kRepeatDistance)
                return true;
        return false;
    }
    // A menu greyed under a sub menu is not read.
    static bool isDimmed(const zRenderable2* source) {
        return source && source->isKindOf(cBaseMenu::getStaticClass()) &&
               static_cast<const cBaseMenu*>(source)->dimmed;
    }

};

// A page of the check's own: the settings page's scene with texts written
// over a grey plate of its own: one fits its box and stands out, one passes
// its box in a grey close to the plate's, one runs past the window's edge,
// and one drawn from the left of its marker holds within the marker's width
// laid out from there (though past the half of it right of the point), and
// two that are written over each other. Its pictures, the respawn star: a large one as a panel, a small one across
// that panel's edge, one across a text of its own and one past the window.
class FaultyPage : public cBaseMenu {
public:
    static constexpr float kPlateHalfWidth = 400.0f;
    static constexpr float kPlateHalfHeight = 60.0f;
    // Above the long line, on the plate, in no box of the scene.
    static constexpr float kFitsRaise = 45.0f;
    static inline const zRGBA kPlate{90, 90, 90, 255};
    static inline const zRGBA kFaint{110, 110, 110, 255};
    static inline const zRGBA kWhite{255, 255, 255, 255};
    static inline const char16_t* const kFits = u"OK";
    static inline const char16_t* const kFaintAndLong = u"FAR TOO LONG FOR ITS LITTLE BOX";
    static inline const char16_t* const kAtTheEdge = u"CUT BY THE EDGE";
    static inline const char16_t* const kFromTheLeft = u"LEFT SIDE";
    static inline const char16_t* const kUnderAStar = u"UNDER A STAR";
    static inline const char16_t* const kWrittenUnder = u"ONE";
    static inline const char16_t* const kWrittenOver = u"TWO";
    // The two written over each other: left of the first marker, on the
    // plate at the height of the text that fits, the second a little right.
    static constexpr float kWrittenLeftOfBox = 250.0f;
    static constexpr float kWrittenApart = 30.0f;
    // The plate reaches this far below the second marker.
    static constexpr float kPlateBelowSecond = 30.0f;
    // The star panel: its scale and where it lies from the second marker.
    static constexpr float kPanelScale = 8.0f;
    static inline const zVec2f kPanelFromSecond{250.0f, 170.0f};
    // The text under a star, left of the second marker, and the star from the text.
    static constexpr float kStarredLeftOfSecond = 200.0f;
    static constexpr float kStarFromStarred = 30.0f;

    FaultyPage() : cBaseMenu(gCommonResources->menuSet) { replaceHandler(this, &FaultyPage::onInitialise); }
    void onButton(const zString&) override {}
    void render(zGfx2D* gfx) override {
        cBaseMenu::render(gfx);
        const zVec2f box = menuElements::positionOf(menuElements::rectangle(scene.get(), u"MusicTextPos"));
        const zVec2f second = menuElements::positionOf(menuElements::rectangle(scene.get(), u"SFXTextPos"));
        gfx->pushState();
        gfx->setFont(gCommonResources->fontBold36);
        gfx->translate(getOffset().x, getOffset().y);
        gfx->colour = kPlate;
        gfx->fillRect(zRect2f(box.x - kPlateHalfWidth, box.y - kPlateHalfHeight, box.x + kPlateHalfWidth,
                              second.y + kPlateBelowSecond));
        gfx->colour = kWhite;
        gfx->drawTextAt(zVec2f(box.x, box.y - kFitsRaise), ALIGN_CENTRE, kFits);
        const zVec2f written(box.x - kWrittenLeftOfBox, box.y - kFitsRaise);
        gfx->drawTextAt(written, ALIGN_CENTRE, kWrittenUnder);
        gfx->drawTextAt(zVec2f(written.x + kWrittenApart, written.y), ALIGN_CENTRE, kWrittenOver);
        gfx->drawTextAt(second, ALIGN_LEFT, kFromTheLeft);
        gfx->colour = kFaint;
        gfx->drawTextAt(box, ALIGN_CENTRE, kFaintAndLong);
        gfx->colour = kWhite;
        const zVec2f starred(second.x - kStarredLeftOfSecond, second.y);
        gfx->drawTextAt(starred, ALIGN_CENTRE, kUnderAStar);
        if (zSprite* star = gCommonResources->respawnStar) {
            const zVec2f panel(second.x + kPanelFromSecond.x, second.y + kPanelFromSecond.y);
            const float panelHalf = (float)star->getWidth() * kPanelScale * 0.5f;
            gfx->pushTransform();
            gfx->translate(panel.x, panel.y);
            gfx->scale(kPanelScale, kPanelScale);
            gfx->drawSpriteAt(star, 0.0f, 0.0f, ALIGN_CENTRE);
            gfx->popTransform();
            gfx->drawSpriteAt(star, panel.x + panelHalf - 1.0f, panel.y, ALIGN_CENTRE);
            gfx->drawSpriteAt(star, starred.x + kStarFromStarred, starred.y, ALIGN_CENTRE);
        }
        gfx->popState();
        gfx->colour = kWhite;
        gfx->drawTextAt(zVec2f(getScreenWidth(), getScreenHeight() * 0.5f), ALIGN_CENTRE, kAtTheEdge);
        if (zSprite* star = gCommonResources->respawnStar)
            gfx->drawSpriteAt(star, getScreenWidth(), getScreenHeight() * 0.75f, ALIGN_CENTRE);
    }

private:
    void onInitialise(zEventWorldInitialise* event) {
        makeScene(u"volumeMenu");
        // Only the scene's rectangles serve: its sliders and buttons are not drawn.
        if (scene)
            for (const auto& controller : scene->getControllers())
                if (controller->isKindOf(cGlaControllerGuiObject::getStaticClass()))
                    static_cast<cGlaControllerGuiObject*>(controller.get())->setVisible(false);
        moveTo(menuElements::screenCentre());
        eventWorldInitialise(event);
    }
};

class ReadableTextTest : public gametest::SharedSessionTest<GameSession> {
protected:
    cFrontEnd* frontEnd() { return session().frontEnd(); }

    // The front end's numbered screen, settled.
    cBaseMenu* showScreen(int32_t number) {
        frontEnd()->showScreen(number, false, false, 0);
        session().frames(kSettleFrames);
        return frontEnd()->getScreen(number);
    }
    // The button's action on the menu, then time to settle.
    void press(cBaseMenu& menu, const char16_t* action) {
        menu.onButton(action);
        session().frames(kSettleFrames);
    }

    // The visible menu of that class among the object's components, or none.
    template <typename Menu>
    static Menu* findVisible(zWorld2Obj& owner) {
        std::vector<zComponent*> found;
        owner.findComponents(Menu::getStaticClass(), found);
        for (zComponent* component : found)
            if (static_cast<Menu*>(component)->isVisible())
                return static_cast<Menu*>(component);
        return nullptr;
    }
    // The help page on show, or none.
    cHelpScreens* shownHelpPage() { return findVisible<cHelpScreens>(*frontEnd()); }
};

TEST_F(ReadableTextTest, TheFrontEndsScreensArePlainToRead) {
    GameSession& game = session();
    ASSERT_TRUE(game.framesUntil([this] { return frontEnd() && frontEnd()->getMainMenu(); }));
    ASSERT_TRUE(game.framesUntil([this] { return frontEnd()->getMainMenu()->getPlayButton()->isEnabled(); }));
    game.check("main menu");

    // Each screen is left by its own button, as a player leaves it.
    cBaseMenu* help = showScreen(cFrontEnd::SCREEN_HELP);
    game.check("help start");
    press(*help, u"Next");
    // A new player's help ends on the page that chooses the difficulty.
    for (int page = 1; page <= cHelpScreens::FIRST_TIME_PAGE_COUNT; ++page) {
        cHelpScreens* shown = shownHelpPage();
        ASSERT_NE(shown, nullptr) << "help page " << page;
        game.check("help page " + std::to_string(page));
        press(*shown, page < cHelpScreens::FIRST_TIME_PAGE_COUNT ? u"Next" : u"Back");
    }

    auto* options = static_cast<cOptionsMenu*>(showScreen(cFrontEnd::SCREEN_OPTIONS));
    const struct {
        const char16_t* tab;
        const char* page;
        bool pictures;
    } tabs[] = {{u"Volume", "options settings", false}, {u"Controls", "options controls", false},
                {u"Reset", "options reset", true},      {u"EULA", "options legal", true},
                {u"Credits", "options credits", true}};
    for (const auto& tab : tabs) {
        press(*options, tab.tab);
        game.check(tab.page, tab.pictures);
    }
    press(*options, u"Back");
    game.check("level select", true);
    cBaseMenu* levelSelect = frontEnd()->getScreen(cFrontEnd::SCREEN_LEVEL_SELECT);
    ASSERT_NE(levelSelect, nullptr);
    press(*levelSelect, u"Difficulty Hard");
    game.check("level select hard", true);
    press(*levelSelect, u"Difficulty Easy");

    showScreen(cFrontEnd::SCREEN_LINKS);
    game.check("links", true);
    press(*frontEnd()->getScreen(cFrontEnd::SCREEN_LINKS), u"Back");
    showScreen(cFrontEnd::SCREEN_HALFWAY_COMIC);
    game.check("halfway comic");

    auto* shop = static_cast<cEditMenu*>(showScreen(cFrontEnd::SCREEN_UPGRADES));
    game.check("shop upgrades", true);
    cEditUpgradesMenu* upgrades = shop->getUpgradesPage();
    ASSERT_NE(upgrades, nullptr);
    press(*upgrades, u"Upgrade1");
    cBuyUpgradeScreen* buy = findVisible<cBuyUpgradeScreen>(*frontEnd());
    ASSERT_NE(buy, nullptr);
    game.check("shop buy upgrade", true);
    press(*buy, u"Cancel");
    press(*shop, u"DropSlots");
    game.check("shop drop slots", true);

    EXPECT_EQ(game.takeReport(), "");
}

TEST_F(ReadableTextTest, TheCheckNamesEveryTextThatPassesItsBoxOrTheWindowOrFadesIntoItsGround) {
    GameSession& game = session();
    ASSERT_TRUE(game.framesUntil([this] { return frontEnd() && frontEnd()->getMainMenu(); }));
    auto* holder = new zWorld2Obj();
    auto* page = new FaultyPage();
    holder->addComponent(page);
    game.hudLayer()->addObject(holder);
    game.frames(kSettleFrames);
    // The page alone on the screen: whatever the earlier cases showed is hidden meanwhile.
    std::vector<zRenderable2*> hidden;
    game.hudLayer()->forEachObject([&hidden, page](zWorld2Obj* object) {
        for (zRenderable2* renderable : object->getRenderables())
            if (renderable->isVisible() && renderable != page) {
                renderable->setVisible(false);
                hidden.push_back(renderable);
            }
    });
    game.check("faulty", true);
    const std::string report = game.takeReport();
    const float markerWidth = menuElements::sizeOf(menuElements::rectangle(page->scene.get(), u"SFXTextPos")).x;
    const float leftWidth = (float)gCommonResources->fontBold36->getTextWidth(FaultyPage::kFromTheLeft);
    EXPECT_GT(leftWidth, markerWidth * 0.5f) << "the text drawn from the left runs past the marker's middle";
    EXPECT_LT(leftWidth, markerWidth);
    holder->deleteObject();
    for (zRenderable2* renderable : hidden)
        renderable->setVisible(true);
    game.frames(1);

    const auto linesAbout = [&report](const std::string& text) {
        std::vector<std::string> found;
        size_t start = 0;
        for (size_t end = report.find('\n'); end != std::string::npos; start = end + 1, end = report.find('\n', start))
            if (report.compare(start, end - start, "") != 0 && report.find("\"" + text + "\"", start) < end)
                found.push_back(report.substr(start, end - start));
        return found;
    };
    const struct {
        const char16_t* text;
        std::vector<std::string> offences;
    } cases[] = {
        {FaultyPage::kFits, {}},
        {FaultyPage::kFaintAndLong, {"passes its box volumeMenu.Main.MusicTextPos", "has contrast"}},
        {FaultyPage::kAtTheEdge, {"passes the window", "passes the page bounds"}},
        {FaultyPage::kFromTheLeft, {}},
        {FaultyPage::kUnderAStar, {"lies across"}},
        // One line names both: the later text runs into the earlier one.
        {FaultyPage::kWrittenUnder, {"runs into"}},
        {FaultyPage::kWrittenOver, {"runs into"}},
    };
    // The pictures: the star past the window, the one across its panel's edge
    // and the one across its text; the panel itself holds everything.
    const auto countOf = [&report](const std::string& what) {
        size_t count = 0;
        for (size_t at = report.find(what); at != std::string::npos; at = report.find(what, at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(countOf(": picture "), 3u) << report;
    EXPECT_EQ(countOf("passes its panel"), 1u) << report;
    EXPECT_EQ(countOf("lies across"), 1u) << report;
    EXPECT_EQ(countOf("runs into"), 1u) << report;
    for (const auto& c : cases) {
        const std::vector<std::string> lines = linesAbout(toNarrow(c.text));
        EXPECT_EQ(lines.size(), c.offences.size()) << toNarrow(c.text) << "\n" << report;
        for (const std::string& offence : c.offences) {
            bool named = false;
            for (const std::string& line : lines)
                named = named || line.find(offence) != std::string::npos;
            EXPECT_TRUE(named) << toNarrow(c.text) << ": " << offence << "\n" << report;
        }
    }
}

TEST_F(ReadableTextTest, TheScreensOfPlayArePlainToRead) {
    GameSession& game = session();
    zEventLoadLevel load(kLevelsFile, kFirstLevel);
    game.game->getWorld()->postEvent(&load);
    ASSERT_TRUE(game.framesUntil([&game] { return game.hud() && game.hud()->loadingScreen.get(); }));
    game.frames(kSettleFrames);
    game.check("briefing");
    auto* briefing = static_cast<cLoadingScreen*>(game.hud()->loadingScreen.get());
    press(*briefing, u"Play");
    game.frames(kSettleFrames);
    game.check("play");
    // A new player's first cards of the tutorial, each read, then closed.
    for (int card = 1; game.hud()->tutorialPopup->isVisible() && card <= kMostTutorialCards; ++card) {
        game.check("tutorial card " + std::to_string(card));
        game.pressKey(kSpaceKey);
        game.frames(kSettleFrames);
    }

    cPauseMenu* menu = game.hud()->pauseMenu;
    ASSERT_TRUE(game.framesUntil([&game, menu] {
        cEventPauseGame pause;
        sendEventToHudLayer(game.hud(), &pause);
        return menu->isVisible();
    }));
    game.frames(kSettleFrames);
    game.check("pause menu", true);
    press(*menu, u"settings");
    cOptionsMenu* options = findVisible<cOptionsMenu>(*game.hud());
    ASSERT_NE(options, nullptr);
    game.check("pause settings");
    press(*options, u"Controls");
    game.check("pause controls");

    press(*options, u"Back");
    press(*menu, u"close");
    ASSERT_TRUE(game.framesUntil([menu] { return !menu->isVisible(); }));

    // The respawn screen with a life to spend, then with none left.
    cRespawnMenu* respawn = game.hud()->respawnMenu;
    ASSERT_NE(respawn, nullptr);
    const int32_t lives = gPlayerStats->lives;
    gPlayerStats->lives = 1;
    cEventPlayerDestroyed destroyed;
    sendEventToHudLayer(game.hud(), &destroyed);
    game.frames(kSettleFrames);
    game.check("respawn", true);
    gPlayerStats->lives = 0;
    game.frames(kSettleFrames);
    game.check("respawn buy a life", true);
    gPlayerStats->lives = lives;
    respawn->setVisible(false);
    game.frames(1);

    // The level's two endings, as the HUD brings them once play goes on.
    game.hud()->states.setState(&cHud::stateLevelFailed);
    game.frames(kSettleFrames);
    game.check("mission failed");
    game.hud()->missionFailedMenu->setVisible(false);
    game.hud()->states.setState(&cHud::stateLevelComplete);
    ASSERT_TRUE(game.framesUntil([&game] {
        const auto* end = static_cast<const cLevelEndMenu*>(game.hud()->levelEndMenu.get());
        return end && end->stateMachine.getCurrentState() == &cBaseMenu::stateRunning;
    })) << "the level end's reveal runs to its buttons";
    game.frames(kSettleFrames);
    game.check("level end");

    EXPECT_EQ(game.takeReport(), "");
}

} // namespace
