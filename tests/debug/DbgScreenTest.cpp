/*
 * Checks the debug screen as a whole through DebugFixture. It covers that the screen exists only
 * under the debug setting, the default page tree and row order, and the activate area and its
 * anchor corners. It also covers opening and closing, page navigation, press and release routing
 * between rows, the built-in overlay toggles, the log, the texture browser's drift, and the
 * teardown order between helpers and the screen. Each pointer call sends one window message and
 * runs one engine frame. frame() returns how many application updates that frame ran, so 2 means
 * the game ran and 0 means it stood still.
 */
#include "gfx2d/debug/zDbgHelper.h"
#include "gfx2d/debug/zDbgHost.h"
#include "gfx2d/debug/zDbgOverlay.h"
#include "gfx2d/debug/zDbgTextMulti.h"
#include "platform/zPlatformWin.h"
#include "render/zTexture.h"

#include <memory>

#include "debug/DebugTestSupport.h"

namespace {

using debugtest::DebugFixture;
using debugtest::NotingRow;
using debugtest::rowLabels;
using Labels = std::vector<std::string>;

// With debug 0 there is no screen or host, and the anchor call answers 0. A helper deletes each
// added row at once and has no page, while the application keeps updating.
TEST_F(DebugFixture, WithoutTheDebugSettingThereIsNoScreenAndHelpersDiscard) {
    start(0);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(zDbgHost::getInstance(), nullptr);
    EXPECT_EQ(m_engine->setDebugOverlayAnchor(1), 0u);

    bool deleted = false;
    zDbgHelper helper;
    helper.setName(u"World");
    helper.addElement(new NotingRow(u"Visualize Physics", &deleted));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(helper.getPage(), nullptr);
    EXPECT_EQ(frame(), 2u); // the application updates as ever
}

// The root lists its header, the built-in "System", then the helpers' pages in the order they were
// first named, with "Exit" last. A helper named "System" appends after the built-in System rows,
// and a later row of "World" joins that same page.
TEST_F(DebugFixture, TheMenuHasItsPagesInOrder) {
    start();
    ASSERT_NE(screen(), nullptr);
    zDbgHelper world, game, system;
    world.setName(u"World");
    game.setName(u"Game");
    system.setName(u"System");
    world.addElement(new zDbgButton(u"Visualize Physics"));
    game.addElement(new zDbgButton(u"End Level"));
    system.addElement(new zDbgButton(u"Extra"));
    world.addElement(new zDbgButton(u"Visualize Grid"));

    zDbgPage& root = *screen()->getRootPage();
    EXPECT_EQ(screen()->getCurrentPage(), &root);
    EXPECT_EQ(rowLabels(root), (Labels{"<header: Back>", "System", "World", "Game", "Exit"}));
    zDbgPage* systemPage = root.findChild(u"System");
    ASSERT_NE(systemPage, nullptr);
    EXPECT_EQ(rowLabels(*systemPage),
              (Labels{"<header: System>", "Toggle FPS", "Toggle Profile", "Toggle Log", "Toggle Render Stats",
                      "System Info", "Textures", "Extra", "Back"}));
    zDbgPage* info = systemPage->findChild(u"System Info");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(rowLabels(*info), (Labels{"<header: System Info>", "Mem - Audio: 0kb Tex: 0kb", "Tris Drawn: 0",
                                        "<zDbgElement>", "Back"}));
    // The fourth row of "System Info" is the screen's log text itself.
    EXPECT_EQ(info->getRows()[3], screen()->getLogText());
    EXPECT_EQ(rowLabels(*root.findChild(u"World")),
              (Labels{"<header: World>", "Visualize Physics", "Visualize Grid", "Back"}));
    // Rows stack by their heights.
    const std::vector<zDbgElement*>& rows = info->getRows();
    // Each row's top equals the previous row's top plus its height, so the rows leave no gaps and
    // do not overlap.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->getY(), rows[i - 1]->getY() + rows[i - 1]->getHeight()) << i;
}

// Corner 1 puts the area at x 964 (1024 - 60), corner 2 at 964, 728 (768 - 40), corner 3 at 0,
// 728, and corner 0 at 0, 0. For each, the call answers with the value shown. Corner 7, outside
// 0..3, answers 7 and leaves the area at 0, 0.
TEST_F(DebugFixture, TheAnchorMovesTheActivateAreaToACorner) {
    start();
    struct Case {
        uint32_t corner;
        uint32_t answer;
        int32_t x, y;
    } cases[] = {
        {1, 964, 964, 0}, {2, 728, 964, 728}, {3, 728, 0, 728}, {0, 0, 0, 0}, {7, 7, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_engine->setDebugOverlayAnchor(c.corner), c.answer) << c.corner;
        EXPECT_EQ(screen()->getActivateButton().getX(), c.x) << c.corner;
        EXPECT_EQ(screen()->getActivateButton().getTop(), c.y) << c.corner;
    }
}

// The press has to start and end inside the area. Sliding off clears the press, and sliding back
// does not restore it. After the area moves to corner 1, the old corner at 10, 10 opens nothing,
// while 1000, 39 still falls inside the new area.
TEST_F(DebugFixture, OnlyAPressAndReleaseInsideTheActivateAreaOpensTheMenu) {
    start();
    m_engine->setDebugOverlayAnchor(1);
    // Pressed inside, slid off, released: stays closed.
    press(1000, 10);
    EXPECT_TRUE(screen()->getActivateButton().isPressed());
    moveHeld(900, 10);
    EXPECT_FALSE(screen()->getActivateButton().isPressed());
    moveHeld(1000, 10); // sliding back does not press it again
    EXPECT_FALSE(screen()->getActivateButton().isPressed());
    release(1000, 10);
    EXPECT_FALSE(screen()->isOpen());
    // The old corner does nothing now.
    click(10, 10);
    EXPECT_FALSE(screen()->isOpen());

    click(1000, 39);
    EXPECT_TRUE(screen()->isOpen());
}

// Counts the application updates in each frame as the menu opens and closes.
TEST_F(DebugFixture, TheGameStandsStillWhileTheMenuIsOpen) {
    start();
    EXPECT_EQ(frame(), 2u);
    press(1, 1);
    // The message is sent directly instead of through release(), so the count of that one frame
    // can be read.
    send(os::WM_LBUTTONUP, 0, 1, 1);
    EXPECT_EQ(frame(), 0u) << "the release opens the menu in the frame's first step";
    ASSERT_TRUE(screen()->isOpen());
    EXPECT_EQ(frame(), 0u);

    // Its header closes it.
    debugtest::DebugFixture::click(10, 5);
    EXPECT_FALSE(screen()->isOpen());
    EXPECT_EQ(frame(), 2u);
}

// Opening forces the cursor visible, and leaving through "Exit" hides it again because it was
// hidden before opening.
TEST_F(DebugFixture, OpeningShowsTheCursorAndClosingRestoresIt) {
    start();
    m_platform->setCursorVisible(false);
    openMenu();
    EXPECT_TRUE(m_platform->isCursorVisible());
    clickRow("Exit");
    EXPECT_FALSE(screen()->isOpen());
    EXPECT_FALSE(m_platform->isCursorVisible());
}

TEST_F(DebugFixture, SwitchingAbilityEightOffClosesTheMenu) {
    start();
    openMenu();
    m_engine->enableAbility(8, false);
    EXPECT_FALSE(screen()->isOpen());
}

// The header closes the menu without leaving the page, so reopening shows "System Info" again.
// Leaving through "Exit" from the root reopens at the root.
TEST_F(DebugFixture, IndexRowsMoveBetweenPagesAndTheMenuReopensWhereItClosed) {
    start();
    openMenu();
    clickRow("System");
    zDbgPage* system = screen()->getRootPage()->findChild(u"System");
    EXPECT_EQ(screen()->getCurrentPage(), system);
    clickRow("System Info");
    zDbgPage* info = system->findChild(u"System Info");
    EXPECT_EQ(screen()->getCurrentPage(), info);

    click(10, 5); // its header closes the menu on this page
    EXPECT_FALSE(screen()->isOpen());
    openMenu();
    EXPECT_EQ(screen()->getCurrentPage(), info);
    clickRow("Back");
    EXPECT_EQ(screen()->getCurrentPage(), system);
    clickRow("Back");
    clickRow("Exit");
    openMenu();
    EXPECT_EQ(screen()->getCurrentPage(), screen()->getRootPage());
}

// A row pressed and then left loses its press. The release over another row calls neither row's
// onRelease and clears the pressed element.
TEST_F(DebugFixture, ReleasingOnAnotherRowCallsNoRelease) {
    start();
    zDbgHelper helper;
    auto* first = new NotingRow(u"First", nullptr);
    auto* second = new NotingRow(u"Second", nullptr);
    helper.addElement(first);
    helper.addElement(second);
    openMenu();
    EXPECT_EQ(rowLabels(*screen()->getRootPage()), (Labels{"<header: Back>", "System", "First", "Second", "Exit"}));

    press(10, first->getY() + 1);
    EXPECT_TRUE(first->isPressed());
    EXPECT_EQ(screen()->getPressedElement(), first);
    moveHeld(10, second->getY() + 1);
    EXPECT_FALSE(first->isPressed());
    EXPECT_FALSE(second->isPressed());
    release(10, second->getY() + 1);
    EXPECT_EQ(first->releases, 0);
    EXPECT_EQ(second->releases, 0);
    EXPECT_FALSE(first->isPressed());
    EXPECT_EQ(screen()->getPressedElement(), nullptr);

    // Below the last row nothing is pressed.
    press(10, 700);
    EXPECT_EQ(screen()->getPressedElement(), nullptr);
    release(10, 700);

    clickRow("First");
    EXPECT_EQ(first->releases, 1);
}

// Overlays set by index are listed in index order, then helper overlays, whichever order they were
// set in.
TEST_F(DebugFixture, TheSystemTogglesSwitchTheBuiltInOverlays) {
    start();
    struct Case {
        const char* row;
        zDbgScreen::BuiltInOverlay overlay;
    } cases[] = {
        {"Toggle FPS", zDbgScreen::OVERLAY_FPS},
        {"Toggle Profile", zDbgScreen::OVERLAY_PROFILE},
        {"Toggle Log", zDbgScreen::OVERLAY_LOG},
        {"Toggle Render Stats", zDbgScreen::OVERLAY_RENDER_STATS},
    };
    struct Plain : zDbgOverlay {
        float draw(zGfx2D&, uint32_t) override { return 10.0f; }
    };
    // Placed out of order, they still stand first in their own order.
    zDbgHelper helper;
    auto* added = new Plain();
    helper.addOverlay(added, u"World Stats");
    std::vector<zDbgOverlay*> builtIn;
    // Runs from the last index down and inserts each overlay at the front, so builtIn ends in
    // index order while the set calls go in reverse.
    for (int i = zDbgScreen::BUILT_IN_OVERLAYS - 1; i >= 0; --i) {
        builtIn.insert(builtIn.begin(), new Plain());
        screen()->setBuiltInOverlay((zDbgScreen::BuiltInOverlay)i, builtIn.front());
    }
    std::vector<zDbgOverlay*> expected = builtIn;
    expected.push_back(added);
    EXPECT_EQ(screen()->getOverlays(), expected);

    openMenu();
    clickRow("System");
    for (const Case& c : cases) {
        clickRow(c.row);
        EXPECT_TRUE(screen()->getBuiltInOverlay(c.overlay)->isEnabled()) << c.row;
        clickRow(c.row);
        EXPECT_FALSE(screen()->getBuiltInOverlay(c.overlay)->isEnabled()) << c.row;
    }
    // Each toggle was clicked twice in the loop, leaving it off. One more click turns the profile
    // on.
    clickRow("Toggle Profile");
    EXPECT_TRUE(screen()->isProfileEnabled());
}

// With the log indent at 1, each logged line starts with four spaces. Text with a newline becomes
// separate lines, in order. The stderr capture keeps the logged text out of the test output.
TEST_F(DebugFixture, TheLogGoesToTheLogText) {
    start();
    zDbgTextMulti* log = screen()->getLogText();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->getLines().empty()) << "the engine's start-up lines";
    m_engine->changeLogIndent(1);
    testing::internal::CaptureStderr();
    m_engine->log(u"first\nsecond");
    testing::internal::GetCapturedStderr();
    m_engine->changeLogIndent(-1);
    ASSERT_GE(log->getLines().size(), 2u);
    EXPECT_EQ(toNarrow(log->getLines().back()), "    second");
    EXPECT_EQ(toNarrow(log->getLines()[log->getLines().size() - 2]), "    first");
}

// In the browser the game stands still. Only a press and release both inside the top bar closes
// it, and the menu stays open underneath.
TEST_F(DebugFixture, TheTextureRowOpensTheBrowserAndItsBarClosesIt) {
    start();
    openMenu();
    clickRow("System");
    clickRow("Textures");
    EXPECT_TRUE(screen()->isBrowserActive());
    EXPECT_EQ(frame(), 0u) << "the game stands still in the browser too";
    click(500, 300); // below the bar: stays
    EXPECT_TRUE(screen()->isBrowserActive());
    press(500, 10);
    moveHeld(500, 100); // released outside the bar: stays
    release(500, 100);
    EXPECT_TRUE(screen()->isBrowserActive());
    click(500, 10);
    EXPECT_FALSE(screen()->isBrowserActive());
    EXPECT_TRUE(screen()->isOpen());
}

// Deleting the platform removes the engine and its screen before the helper. The helper's later
// destruction then finds no host to remove its page from.
TEST_F(DebugFixture, HelpersOutlivingTheScreenLeaveItsPagesAlone) {
    start();
    auto helper = std::make_unique<zDbgHelper>();
    helper->setName(u"World");
    helper->addElement(new zDbgButton(u"Visualize Grid"));
    delete m_platform; // the engine and its debug screen go first
    m_platform = nullptr;
    EXPECT_EQ(zDbgHost::getInstance(), nullptr);
    helper.reset(); // nothing left to take off
}

// Three 64 × 2000 textures without a renderer make a list taller than the screen to scroll.
TEST_F(DebugFixture, TheTextureListDriftsOnAfterTheReleaseSlowingEachStep) {
    start();
    // Tall textures without a renderer: listed, nothing drawn.
    std::vector<std::unique_ptr<zTexture>> textures;
    for (int i = 0; i < 3; ++i)
        textures.emplace_back(new zTexture(nullptr, 64, 2000, 1, 1, 0, 0));
    m_engine->enableAbility(4, true); // the left button is touch slot 0
    screen()->showTextures();

    press(500, 400);
    moveHeld(500, 300); // the list follows the pointer upwards
    // The 100-unit upward move becomes the list's velocity.
    EXPECT_EQ(screen()->getBrowserVelocity().y, 100.0f);
    const float held = screen()->getBrowserScroll().y;
    EXPECT_GT(held, 0.0f);
    release(500, 300);
    // Two steps of drift: 90, then 81.
    EXPECT_FLOAT_EQ(screen()->getBrowserVelocity().y, 81.0f);
    // The numbers show each drift step keeps nine tenths of the speed, 100 to 90 to 81, and adds
    // it to the scroll.
    EXPECT_FLOAT_EQ(screen()->getBrowserScroll().y, held + 90.0f + 81.0f);
    EXPECT_EQ(screen()->getBrowserScroll().x, 0.0f) << "the list is narrower than the screen";
    EXPECT_EQ(screen()->getBrowserSelection(), nullptr);
}

} // namespace
