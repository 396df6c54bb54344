/*
 * Checks that creating a zWorld2 adds a "World" page to the debug screen whose toggle rows each
 * flip one bit of the world's debug flags, and that the page is removed along with the world.
 * Clicking rows needs the menu opened and the World page entered first, through openMenu and
 * clickRow. A second test checks that under start(0) the world's debug helper holds no page.
 */
#include "gfx2d/debug/zDbgHelper.h"
#include "world2D/zWorld2.h"

#include "debug/DebugTestSupport.h"

#include <memory>

namespace {

using debugtest::DebugFixture;
using debugtest::rowLabels;
using Labels = std::vector<std::string>;

TEST_F(DebugFixture, TheWorldTogglesItsVisualisationsFromPageWorld) {
    start();
    auto world = std::make_unique<zWorld2>();
    zDbgPage* page = screen()->getRootPage()->findChild(u"World");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rowLabels(*page), (Labels{"<header: World>", "World Stats", "Visualize Physics", "Visualize Render Tree",
                                        "Visualize Sounds", "Visualize Activation", "Visualize Grid", "Back"}));
    EXPECT_EQ(world->getDebugFlags(), 0);

    openMenu();
    clickRow("World");
    // Each click flips one bit and keeps the rest: the second "Visualize Sounds" click clears
    // DEBUG_SOUNDS while Grid and Physics stay set.
    struct Case {
        const char* row;
        int32_t flags;
    } cases[] = {
        {"Visualize Sounds", zWorld2::DEBUG_SOUNDS},
        {"Visualize Grid", zWorld2::DEBUG_SOUNDS | zWorld2::DEBUG_GRID},
        {"Visualize Physics", zWorld2::DEBUG_SOUNDS | zWorld2::DEBUG_GRID | zWorld2::DEBUG_PHYSICS},
        {"Visualize Sounds", zWorld2::DEBUG_GRID | zWorld2::DEBUG_PHYSICS},
        {"Visualize Render Tree", zWorld2::DEBUG_GRID | zWorld2::DEBUG_PHYSICS | zWorld2::DEBUG_RENDER_TREE},
        {"Visualize Activation", zWorld2::DEBUG_GRID | zWorld2::DEBUG_PHYSICS | zWorld2::DEBUG_RENDER_TREE |
                                     zWorld2::DEBUG_ACTIVATION},
    };
    for (const Case& c : cases) {
        clickRow(c.row);
        EXPECT_EQ(world->getDebugFlags(), c.flags) << c.row;
    }

    world.reset();
    EXPECT_EQ(screen()->getRootPage()->findChild(u"World"), nullptr);
    // Destroying the world while its page is current returns the screen to the root page.
    EXPECT_EQ(screen()->getCurrentPage(), screen()->getRootPage());
}

TEST_F(DebugFixture, AWorldWithoutADebugScreenRegistersNothing) {
    start(0);
    zWorld2 world;
    EXPECT_EQ(world.getDebugHelper().getPage(), nullptr);
}

} // namespace
