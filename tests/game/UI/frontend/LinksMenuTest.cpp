// The links screen and the legal page open configured web addresses through
// the platform; a button whose address is empty is not offered, and an empty
// address opens nothing. The links screen's title, its way back to the main
// menu, and the address settings file.

#include "game/UI/support/FrontEndTestSupport.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/UI/frontend/cKestoTobuMenu.h"
#include "Game/UI/frontend/cWebLinks.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "Game/UI/options/cOptionsPages.h"
#include "gla/cGlaControllerRectangle.h"
#include "platform/zFileSystemWin.h"
#include "platform/zPlatformWin.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Notes the addresses it is asked to open instead of opening them.
class RecordingPlatform : public zPlatformWin {
public:
    // The address is stored as a narrow string, so the tests can compare it with plain literals.
    void openUrl(const zString& address) override { opened.push_back(toNarrow(address)); }
    std::vector<std::string> opened;
};

class LinksMenuTest : public frontendtest::FrontEndFixture {
protected:
    void TearDown() override {
        // cWebLinks::forget runs before the fixture's own teardown, because the tests write
        // addresses into cWebLinks::current().
        cWebLinks::forget();
        FrontEndFixture::TearDown();
    }
    void startMenu() {
        // The recording platform is installed before startGame. The fixture's m_platform and the
        // typed pointer both refer to it.
        platform = new RecordingPlatform();
        m_platform = platform;
        new zFileSystem_Win(u"TestCompany", u"TestApp");
        startGame();
        frame();
        ASSERT_NE(links(), nullptr);
    }
    // Null until the game has built its front end.
    cKestoTobuMenu* links() const { return frontEnd() ? frontEnd()->getLinksMenu() : nullptr; }
    static cGlaControllerPressable* findAction(const cBaseMenu& menu, const char16_t* action) {
        // Scans the scene's controllers in order and returns the first pressable whose action name
        // matches, or nullptr if none does.
        for (const auto& controller : menu.scene->getControllers())
            if (cGlaControllerPressable* pressable = cGlaControllerPressable::fromController(controller.get()))
                if (pressable->getActionName() == action)
                    return pressable;
        return nullptr;
    }
    void clickAction(const cBaseMenu& menu, const char16_t* action) {
        cGlaControllerPressable* pressable = findAction(menu, action);
        // A missing control fails the test here, before any click is attempted.
        ASSERT_NE(pressable, nullptr) << "no control of action " << toNarrow(action);
        click(menu, *pressable);
    }

    RecordingPlatform* platform = nullptr;
};

TEST_F(LinksMenuTest, TheLinksOpenTheConfiguredAddressesAndEmptyOnesOpenNothing) {
    startMenu();
    cWebLinks& configured = cWebLinks::current();
    // The pack's own settings give neither the maker's desktop page nor the game's site.
    EXPECT_TRUE(configured.makerDesktop.empty() && configured.gameSite.empty()) << "the pack sets no address";
    // The last argument, 1, is the screen value that the main menu also gives this screen.
    frontEnd()->showScreen(cFrontEnd::SCREEN_LINKS, false, false, 1);
    frames(2);
    {
        // Without addresses neither button is offered: a click where they stand opens nothing.
        testsupport::LogCapture log;
        // tobu2 stands for the maker's page and tobu1 for the game's site, as the log lines and
        // the opened order below show.
        for (const char16_t* action : {u"tobu2", u"tobu1"}) {
            ASSERT_NE(findAction(*links(), action), nullptr) << toNarrow(action);
            EXPECT_FALSE(findAction(*links(), action)->isVisible()) << toNarrow(action);
            // The buttons exist but are hidden, and clicking where they stand must reach no
            // platform call.
            clickAction(*links(), action);
        }
        EXPECT_TRUE(platform->opened.empty());
        // The actions themselves, asked for without an address, open nothing and say so.
        links()->onButton(u"tobu2");
        links()->onButton(u"tobu1");
        EXPECT_TRUE(platform->opened.empty());
        EXPECT_EQ(log.countStartingWith("Web links: no address for the maker's page"), 1);
        EXPECT_EQ(log.countStartingWith("Web links: no address for the game's site"), 1);
    }
    configured.makerDesktop = u"https://example.org/desktop";
    configured.makerFamily2 = u"https://example.org/two";
    configured.makerOther = u"https://example.org/other";
    configured.gameSite = u"https://example.org/game";
    // One frame lets the menu notice the new addresses and show both buttons.
    frame();
    for (const char16_t* action : {u"tobu2", u"tobu1"})
        EXPECT_TRUE(findAction(*links(), action)->isVisible()) << "offered once set: " << toNarrow(action);
    clickAction(*links(), u"tobu2");
    clickAction(*links(), u"tobu1");
    // tobu2 opens the desktop maker page rather than the family or other page, and tobu1 opens the
    // game's site, in click order.
    EXPECT_EQ(platform->opened, (std::vector<std::string>{"https://example.org/desktop", "https://example.org/game"}));
    EXPECT_TRUE(links()->isVisible()) << "the screen stays";

    auto* title = links()->scene->findElementAs<cGlaControllerTextBox>(u"MoreGames");
    ASSERT_NE(title, nullptr);
    // The title uses the bold 36 font in the dark red shown.
    EXPECT_EQ(title->getFont(), gCommonResources->fontBold36);
    EXPECT_EQ(title->colour, zRGBA(181, 24, 12, 255));
}

TEST_F(LinksMenuTest, BackSlidesOutRightAndTheMainMenuComesInFromTheLeft) {
    startMenu();
    frontEnd()->showScreen(cFrontEnd::SCREEN_LINKS, false, false, 1);
    frames(2);
    // The screen's resting x, taken after two frames once it has arrived.
    const float home = links()->getOffset().x;
    clickAction(*links(), u"Back");
    const float first = links()->getOffset().x;
    // The click already moves the screen right on that same update.
    EXPECT_GT(first, home);
    frame();
    // Each later frame moves it a further 100 pixels to the right.
    EXPECT_FLOAT_EQ(links()->getOffset().x, first + 100.0f);
    ASSERT_TRUE(framesUntil([this] { return !links()->isVisible(); }, 30));
    // Once the links screen is gone, only the main menu shows, and it enters from the left.
    EXPECT_EQ(visibleScreens(), std::vector<cBaseMenu*>{mainMenu()});
    EXPECT_TRUE(mainMenu()->slideInFromLeft);
}

TEST_F(LinksMenuTest, TheLegalPagesButtonsOpenThePublishersDocumentsAndOnlyThoseConfigured) {
    startMenu();
    cWebLinks& configured = cWebLinks::current();
    configured.licence = u"https://example.org/licence";
    configured.privacy = u"https://example.org/privacy";
    // A mailto address is passed through to the platform just like a web one.
    configured.terms = u"mailto:legal@example.org";
    frontEnd()->showScreen(cFrontEnd::SCREEN_OPTIONS, false, false, 1);
    frames(3);
    cOptionsMenu& options = *frontEnd()->getOptionsMenu();
    auto* tab = options.getTab(u"EULABtn");
    ASSERT_NE(tab, nullptr);
    // The EULABtn tab opens the legal page inside the options menu.
    click(options, *tab);
    frame();
    cEULAMenu& legal = *options.legalPage;
    ASSERT_TRUE(legal.isVisible());
    // The four text boxes of the legal page are all set in the typewriter 24 font.
    for (const char16_t* box : {u"FirstLineTBTop", u"SecondLineTBTop", u"FirstLineTB", u"SecondLineTB"}) {
        auto* text = legal.scene->findElementAs<cGlaControllerTextBox>(box);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getFont(), gCommonResources->fontTypewriter24);
    }
    for (const char16_t* action : {u"EULA", u"Private", u"Terms"})
        clickAction(legal, action);
    // The three buttons open their three addresses in click order.
    EXPECT_EQ(platform->opened, (std::vector<std::string>{"https://example.org/licence", "https://example.org/privacy",
                                                         "mailto:legal@example.org"}));

    // A document whose address is emptied is no longer offered.
    configured.privacy = zString();
    // One frame lets the page react to the emptied address by hiding the Private button.
    frame();
    EXPECT_TRUE(findAction(legal, u"EULA")->isVisible());
    EXPECT_FALSE(findAction(legal, u"Private")->isVisible());
    EXPECT_TRUE(findAction(legal, u"Terms")->isVisible());
}

TEST(WebLinks, TheSettingsFileGivesEachAddressAndTheMakersPageFollowsTheFamily) {
    TempDir folder;
    const std::string good = folder.file("links.zdf");
    // The file starts with a comment line, which the loader must skip before the object.
    std::ofstream(good) << "// addresses\n{\"web_links\": {\"licence\": \"https://a/l\", \"privacy\": \"https://a/p\", "
                           "\"terms\": \"https://a/t\", \"maker_family2\": \"https://a/2\", \"maker_desktop\": "
                           "\"https://a/d\", \"maker_other\": \"https://a/o\", \"game_site\": \"https://a/g\"}}";
    const cWebLinks links = cWebLinks::load(zString(good.c_str()));
    EXPECT_EQ(toNarrow(links.licence), "https://a/l");
    EXPECT_EQ(toNarrow(links.privacy), "https://a/p");
    EXPECT_EQ(toNarrow(links.terms), "https://a/t");
    EXPECT_EQ(toNarrow(links.gameSite), "https://a/g");
    const struct {
        int32_t family;
        const char* address;
    } families[] = {{2, "https://a/2"}, {1, "https://a/d"}, {0, "https://a/o"}, {3, "https://a/o"}};
    for (const auto& c : families)
        EXPECT_EQ(toNarrow(links.makerPageFor(c.family)), c.address) << c.family;

    const std::string damaged = folder.file("damaged.zdf");
    // The object is cut off after "licence", so parsing fails.
    std::ofstream(damaged) << "{\"web_links\": {\"licence\": ";
    testsupport::LogCapture log;
    for (const std::string& path : {damaged, folder.file("missing.zdf")}) {
        const cWebLinks none = cWebLinks::load(zString(path.c_str()));
        // A damaged file and a missing one both give a cWebLinks with empty addresses.
        EXPECT_TRUE(none.licence.empty() && none.makerDesktop.empty() && none.gameSite.empty()) << path;
    }
    // Only the damaged file logs a line with the "Web links:" prefix; the missing one is not
    // reported.
    EXPECT_EQ(log.countStartingWith("Web links:"), 1) << "the damaged file is reported";
}

} // namespace
