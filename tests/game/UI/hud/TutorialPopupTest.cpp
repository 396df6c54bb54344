// The tutorial card on the demo pack's scene: its slides, the game layer it
// holds, "Next", the grace ticks of the program's first card for Space, its
// page layout, and the HUD showing queued pages one after the other.

#include "game/UI/support/HudTestSupport.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaElement.h"

namespace {

// One slide, in or out, takes this many updates: the first test expects exactly 20 updates to
// slide in and 19 or 20 to slide out after the click.
constexpr int kSlideUpdates = 20;
// The point the tests click to press "Next": the screen's centre, 110 pixels lower.
const zVec2f kNextOnScreen(menutest::kWidth * 0.5f, menutest::kHeight * 0.5f + 110);

class TutorialPopupTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // shownTicks is static and outlives each test; zeroing it makes the first card shown in
        // every test the program's first card, with the Space grace ticks that the grace test
        // counts on.
        cTutorialPopup::shownTicks = 0;
        card = new cTutorialPopup(gCommonResources->fontTypewriter18);
        card->setVisible(false);
        holder->addComponent(card);
    }
    void showPage() {
        card->setPage(u"MOVING", u"Drive with the arrows.");
        card->show();
    }
    // States are compared by the address of the state function, so these read the card's state
    // machine directly.
    bool isShown() const { return card->states.getCurrentState() == &cTutorialPopup::stateShown; }
    bool isIdle() const { return card->states.getCurrentState() == &cTutorialPopup::stateIdle; }
    // Updates until the card is shown (or a bound); answers their count.
    int untilShown() {
        int updates = 0;
        // The bound of 100 keeps a stuck card from hanging the test; the count then comes back as
        // 100, which fails any expected slide length.
        while (!isShown() && updates < 100) {
            frame();
            ++updates;
        }
        return updates;
    }
    // Space is held for exactly one update and then released, so each tap is one fresh press on
    // one tick.
    void tapSpace() {
        pressKey(os::VK_SPACE);
        frame();
        releaseKey(os::VK_SPACE);
    }

    cTutorialPopup* card = nullptr;
};

TEST_F(TutorialPopupTest, ItSlidesInHoldsTheGameUntilNextAndSlidesOut) {
    showPage();
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(app->main->isUpdateEnabled()) << "the game stops at once";
    EXPECT_EQ(untilShown(), kSlideUpdates);
    EXPECT_FLOAT_EQ(card->slideX, 0.0f);
    // Turning the game layer back on and running a frame shows the card switches it off on every
    // update while up, not just when it appears.
    app->main->setUpdateEnabled(true);
    frame();
    EXPECT_FALSE(app->main->isUpdateEnabled()) << "kept off while the card is up";

    click((int32_t)kNextOnScreen.x, (int32_t)kNextOnScreen.y);
    EXPECT_EQ(card->states.getCurrentState(), &cTutorialPopup::stateSlideOut) << "Next works at once";
    int updates = 0;
    while (!isIdle() && updates < 100) {
        EXPECT_TRUE(card->isVisible());
        EXPECT_FALSE(app->main->isUpdateEnabled());
        frame();
        ++updates;
    }
    // The loop starts with the card already sliding out, so one update either way of the slide
    // length is accepted.
    EXPECT_GE(updates, kSlideUpdates - 1);
    EXPECT_LE(updates, kSlideUpdates);
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(app->main->isUpdateEnabled());
    // The slide ends at slideDistance, which the layout test ties to the screen width, so the
    // hidden card rests a full screen off to the side.
    EXPECT_FLOAT_EQ(card->slideX, card->slideDistance);
}

TEST_F(TutorialPopupTest, TheProgramsFirstCardIgnoresSpaceForFiveTicksLaterCardsTakeItAtOnce) {
    showPage();
    untilShown();
    // Every tap here also advances a frame; all KEY_GRACE_TICKS - 1 of them must leave the card
    // shown.
    for (int tick = 0; tick < cTutorialPopup::KEY_GRACE_TICKS - 1; ++tick) {
        tapSpace();
        EXPECT_TRUE(isShown()) << "tick " << tick;
    }
    frame(2);
    tapSpace();
    EXPECT_EQ(card->states.getCurrentState(), &cTutorialPopup::stateSlideOut);
    frame(kSlideUpdates + 1);
    ASSERT_TRUE(isIdle());

    // shownTicks is not reset, so this card has no grace and the first tap closes it.
    showPage();
    untilShown();
    tapSpace();
    EXPECT_EQ(card->states.getCurrentState(), &cTutorialPopup::stateSlideOut) << "no grace the second time";
}

TEST_F(TutorialPopupTest, ThePageWrapsAtTheTextRectangleAndTheButtonTakesItsLabelStyle) {
    const auto* textBox = card->scenePlayer->findRectangle(u"Text");
    ASSERT_NE(textBox, nullptr);
    // The card takes its text origin and wrap width from rectangle 0 of the scene's "Text"
    // element.
    const zAABB2f area = textBox->getElement()->getRect(0);
    EXPECT_EQ(card->textX, area.minX);
    EXPECT_EQ(card->textY, area.minY);
    EXPECT_EQ(card->body.getMaxWidth(), (int32_t)(area.maxX - area.minX));
    EXPECT_EQ(card->slideDistance, width());
    EXPECT_EQ(card->centreY, height() * 0.5f);

    std::string words;
    // Sixty copies of a seven-character word give 420 characters, enough to force several wrapped
    // lines.
    for (int i = 0; i < 60; ++i)
        words += "steady ";
    card->setPage(u"SHOOTING", zString(toWide(words)));
    EXPECT_EQ(toNarrow(card->title), "SHOOTING");
    EXPECT_GT(card->body.getLines().size(), 1u) << "wrapped";
    EXPECT_LE(card->body.getWidth(), card->body.getMaxWidth());
    cGlaControllerButton* next = card->scenePlayer->findButton(u"Next");
    ASSERT_NE(next, nullptr);
    ASSERT_FALSE(next->getLooks().empty());
    // Every look of "Next" must carry a "close" label in the bold 30 font and the card's text
    // colour.
    for (const auto& look : next->getLooks()) {
        auto* label = look->findElementAs<cGlaControllerTextBox>(u"close");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFont(), gCommonResources->fontBold30);
        EXPECT_EQ(label->colour, cTutorialPopup::TEXT_COLOUR);
    }
}

// Every page of the pack's tutorial, wrapped, stays inside the card's text rectangle.
TEST_F(TutorialPopupTest, EveryPageOfThePackFitsTheCard) {
    const auto* textBox = card->scenePlayer->findRectangle(u"Text");
    ASSERT_NE(textBox, nullptr);
    const zAABB2f area = textBox->getElement()->getRect(0);
    // Both the wrapped height and width of each page are checked against the text rectangle.
    for (uint32_t page = 0; page < cWeaponStats::kTutorialPages; ++page) {
        ASSERT_FALSE(gWeaponStats.tutorial[page].empty()) << page;
        card->setPage(gWeaponStats.tutorial_title[page], gWeaponStats.tutorial[page]);
        EXPECT_LE((float)card->body.getHeight(), area.maxY - area.minY) << toNarrow(gWeaponStats.tutorial_title[page]);
        EXPECT_LE(card->body.getWidth(), card->body.getMaxWidth()) << toNarrow(gWeaponStats.tutorial_title[page]);
    }
}

TEST_F(TutorialPopupTest, TheHudShowsQueuedPagesOneAfterTheOther) {
    // Pages 0 and 1 are unread, so the level start queues two pages; the rest count as read.
    gPlayerStats->tutorialShown = {false, false, true, true, true};
    cHud* hud = addHud();
    // The grace ticks are spent in advance, so the first tapSpace closes the first card.
    cTutorialPopup::shownTicks = cTutorialPopup::KEY_GRACE_TICKS;
    if (auto* screen = static_cast<cLoadingScreen*>(hud->loadingScreen.get()))
        screen->onButton(u"Play");
    frame(2);
    ASSERT_TRUE(hud->tutorialPopup->isVisible());
    EXPECT_EQ(toNarrow(hud->tutorialPopup->text), toNarrow(gWeaponStats.tutorial[0]));
    // While page 0 is up, page 1 stays in the queue.
    EXPECT_EQ(hud->announcements().tutorialQueue().size(), 1u);
    // The card finishes sliding in before Space is tapped.
    frame(kSlideUpdates + 1);
    tapSpace();
    // For the whole slide out, page 1 must stay queued.
    for (int i = 0; i < kSlideUpdates - 1; ++i) {
        frame();
        EXPECT_EQ(hud->announcements().tutorialQueue().size(), 1u) << "waits for the first card to slide out";
    }
    // Two more updates let the slide end and the next card come up.
    frame(2);
    EXPECT_TRUE(hud->tutorialPopup->isVisible());
    EXPECT_EQ(toNarrow(hud->tutorialPopup->text), toNarrow(gWeaponStats.tutorial[1]));
    EXPECT_TRUE(hud->announcements().tutorialQueue().empty());
}

} // namespace

namespace {

// Drawn slid in, the card shows its panel around the screen's centre, with
// the page's text in the card's colour on it.
TEST_F(TutorialPopupTest, TheShownCardIsDrawnAtTheScreensCentre) {
    showPage();
    untilShown();
    const drawtest::Picture picture = draw();
    const zRGBA panel(0x2a, 0x24, 0x18, 255);
    // Alpha is ignored; each colour channel must lie within 11 of the expected one.
    const auto close = [](const zRGBA& a, const zRGBA& b) {
        return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
    };
    const int32_t centreX = menutest::kWidth / 2;
    const int32_t centreY = menutest::kHeight / 2;
    // Points 250 pixels either side of centre lie on the panel; 320 to the left lies off it.
    EXPECT_TRUE(close(picture.at(centreX - 250, centreY + 60), panel));
    EXPECT_TRUE(close(picture.at(centreX + 250, centreY - 60), panel));
    EXPECT_FALSE(close(picture.at(centreX - 320, centreY), panel)) << "left of the panel";
    // Some pixels of the page text in the card's colour.
    int textPixels = 0;
    // A 500 by 140 pixel window over the text; more than 20 pixels in TEXT_COLOUR counts as text
    // drawn.
    for (int32_t y = centreY - 80; y < centreY + 60; ++y)
        for (int32_t x = centreX - 250; x < centreX + 250; ++x)
            if (close(picture.at(x, y), cTutorialPopup::TEXT_COLOUR))
                ++textPixels;
    EXPECT_GT(textPixels, 20);
}

} // namespace
