// The splash screen: its two pictures for the logical screen size, and the
// request for the main menu once three seconds of fixed steps have passed.

#include "Game/UI/frontend/cSplashNew.h"
#include "assets/zAssetManager.h"
#include "core/zEventPostQueue.h"
#include "core/zEventUpdate.h"
#include "game/UI/support/FrontEndTestSupport.h"
#include "render/zSprite.h"
#include "support/LogCapture.h"
#include "world2D/zRenderableSprite.h"

#include <memory>

namespace {

using frontendtest::FrontEndFixture;

// Each test gets a fresh asset manager and world through makeSplash; the fixture holds both so
// TearDown can release them in order.
class SplashTest : public FrontEndFixture {
protected:
    // The world, and the splash with it, goes first; then the asset manager it was made under is
    // popped from the current stack and freed; the base fixture tears down last.
    void TearDown() override {
        world.reset();
        if (assets)
            assets->popCurrent();
        assets.reset();
        FrontEndFixture::TearDown();
    }
    // A world of one layer holding a splash made with a splash asset set current.
    cSplashNew* makeSplash() {
        // The manager is made current before the splash is built because the splash fetches its
        // pictures while constructing: the first test reads their sprites straight after this
        // call, with no update.
        assets.reset(new zAssetManager());
        assets->pushCurrent();
        world.reset(new zWorld2());
        auto* layer = new zWorld2Layer();
        world->addLayer(layer);
        auto* splash = new cSplashNew();
        layer->addObject(splash);
        return splash;
    }
    // Gives "none" for a picture with no sprite, so a missing file compares as an ordinary string.
    static std::string spriteName(const zRenderableSprite* picture) {
        return picture->getSprite() ? toNarrow(picture->getSprite()->getAssetName()) : "none";
    }
    // One world update at the engine's fixed step; whether it posted the main menu.
    bool tick() {
        zEventUpdate step;
        step.timeStep = m_engine->getTimeInfo().timeStep;
        world->update(&step);
        // True only for exactly one posted event; the flush then empties the queue so the next
        // tick is judged on its own.
        const bool posted = getPostedEventCount() == 1;
        flushPostedEvents();
        return posted;
    }

    std::unique_ptr<zAssetManager> assets;
    std::unique_ptr<zWorld2> world;
};

TEST_F(SplashTest, ShowsThePublishersPictureOfTheScreenSizeAtTheCentre) {
    startEngineOnly();
    cSplashNew* splash = makeSplash();
    EXPECT_EQ(spriteName(splash->getMakerSplash()), "res/splash/kesto-splash-1024x768.png");
    EXPECT_EQ(spriteName(splash->getPublisherSplash()), "res/splash/Marvendex-splash-1024x768.png");
    EXPECT_EQ(splash->getMakerSplash()->getColour(), zRGBA(255, 255, 255, 0));
    EXPECT_EQ(splash->getPublisherSplash()->getColour(), zRGBA(255, 255, 255, 255));
    for (const zRenderableSprite* picture : {splash->getMakerSplash(), splash->getPublisherSplash()}) {
        // Half of the 1024x768 size named in the file names, so each picture is centred.
        EXPECT_EQ(picture->getOffset().x, 512.0f);
        EXPECT_EQ(picture->getOffset().y, 384.0f);
        EXPECT_EQ(picture->getOwner(), splash);
    }
}

TEST_F(SplashTest, PicturesMissingForTheScreenSizeAreLoggedAndDrawNothing) {
    // At 1280x720 each lookup logs one warning, maker first, and leaves the sprite empty.
    startEngineOnly(u"quarnel", 1280, 720);
    testsupport::LogCapture log;
    cSplashNew* splash = makeSplash();
    EXPECT_EQ(spriteName(splash->getMakerSplash()), "none");
    EXPECT_EQ(spriteName(splash->getPublisherSplash()), "none");
    const std::vector<std::string> expected = {"WARNING: Missing Sprite [res/splash/kesto-splash-1280x720.png]",
                                               "WARNING: Missing Sprite [res/splash/Marvendex-splash-1280x720.png]"};
    EXPECT_EQ(log.lines, expected);
}

TEST_F(SplashTest, AsksForTheMainMenuFromTheTickWhoseSummedStepsReachThreeSecondsOnEveryTick) {
    startEngineOnly();
    cSplashNew* splash = makeSplash();
    const float step = m_engine->getTimeInfo().timeStep;
    // The ticks the splash has run so far, summed as it sums them.
    float summed = 0.0f;
    // Counts ticks the way a float accumulator does: with a step of 0.5, t takes 0, 0.5 ... 2.5,
    // giving six.
    auto expectedTicks = [&] {
        int ticks = 0;
        for (float t = 0.0f; t < cSplashNew::SHOW_SECONDS; t += step)
            ++ticks;
        return ticks;
    }();
    // The test counts initialising the world as the first tick, so summed and ticks start at one
    // step; anything it posts is discarded.
    world->initialise();
    summed += step;
    flushPostedEvents();
    int ticks = 1;
    // Each tick that still leaves the sum short of three seconds must post nothing; with step 0.5
    // the loop ends at ticks = 5, summed = 2.5, and 5 + 1 matches the six counted above.
    while (summed + step < cSplashNew::SHOW_SECONDS) {
        ASSERT_FALSE(tick()) << ticks;
        summed += step;
        ++ticks;
    }
    EXPECT_EQ(ticks + 1, expectedTicks);
    EXPECT_TRUE(tick()) << "the tick that reaches 3.0";
    EXPECT_GE(splash->getTimer(), cSplashNew::SHOW_SECONDS);
    // The request repeats on every tick after the threshold instead of being posted once.
    for (int later = 0; later < 5; ++later)
        EXPECT_TRUE(tick()) << later;
}

// In the full game the splash sits in the HUD layer after one frame, and within 400 frames the
// main menu replaces it.
TEST_F(SplashTest, TheFlowReplacesTheSplashWithTheMainMenu) {
    startGame(u"quarnel");
    frame();
    ASSERT_NE(hudLayer()->getFirstObjectOfClass(cSplashNew::getStaticClass()), nullptr);
    EXPECT_EQ(frontEnd(), nullptr);
    ASSERT_TRUE(framesUntil([this] { return frontEnd() != nullptr; }, 400));
    EXPECT_EQ(hudLayer()->getFirstObjectOfClass(cSplashNew::getStaticClass()), nullptr);
    EXPECT_EQ(visibleScreens(), std::vector<cBaseMenu*>{mainMenu()});
}

} // namespace
