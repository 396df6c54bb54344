// The main menu drawn in a real window: the Play button over the splash
// picture after the intro, its grey under the money popup, and the debug
// font it leaves set.

#include "Game/UI/frontend/cShowingMoneyPopup.h"
#include "game/UI/support/FrontEndTestSupport.h"
#include "gfx2d/zGfx2D.h"

namespace {

using frontendtest::FrontEndFixture;

class FrontEndDrawTest : public FrontEndFixture {
protected:
    // The size of a new window's drawable under the test display.
    static constexpr int32_t kWindowWidth = 640;
    static constexpr int32_t kWindowHeight = 480;

    void startInWindow() {
        startGameInWindow(kWindowWidth, kWindowHeight);
        if (HasFatalFailure())
            return;
        frame();
        ASSERT_NE(mainMenu(), nullptr);
    }
};

TEST_F(FrontEndDrawTest, ThePlayButtonShowsOverTheSplashPictureAndGreysUnderTheMoneyPopup) {
    startInWindow();
    gDisplaySettings->showMoneyPopup = true;
    // Inside the Play button's right half, outside the popup's panel.
    zVec2i play = screenPointOf(*mainMenu(), *mainMenu()->getPlayButton());
    play.x -= 5;
    ASSERT_EQ(m_engine->getScreenWidth(), kWindowWidth);

    ASSERT_TRUE(framesUntil([this] { return !componentsOf<cShowingMoneyPopup>().empty(); }));
    cShowingMoneyPopup* popup = componentsOf<cShowingMoneyPopup>().front();
    const zRGBA grey = drawnPixel(play.x, play.y);
    popup->onButton(u"Close");
    frames(2);
    ASSERT_TRUE(componentsOf<cShowingMoneyPopup>().empty());
    const zRGBA ready = drawnPixel(play.x, play.y);
    EXPECT_GT(ready.r, 140);
    EXPECT_LT(ready.g, 70);
    EXPECT_LT(ready.b, 60);
    // Grey is (150, 150, 150) multiplied in.
    EXPECT_NEAR(grey.r, ready.r * 150 / 255, 3);
    EXPECT_NEAR(grey.g, ready.g * 150 / 255, 3);

    // Drawing leaves the engine's debug font set.
    zGfx2D gfx(m_engine->getRenderer());
    mainMenu()->render(&gfx);
    EXPECT_EQ(gfx.getFont(), m_engine->getDebugFont());
}

} // namespace
