// One objective line: its defaults and style colours, its texts and measured
// size, the pulse of the current objective, and what it draws: the tick box,
// the target counter with its glow.

#include "game/UI/support/ObjectiveDisplayTestSupport.h"

#include "Game/UI/hud/cHudResources.h"
#include "gfx2d/zFont.h"

#include <string>

namespace {

using objectivedisplaytest::EntryView;
using objectivedisplaytest::ObjectiveScript;

class ObjectiveEntryTest : public objectivedisplaytest::ObjectiveDisplayFixture {
protected:
    // Order matters: the text is measured with the font set just before it, and snapColour jumps
    // the colours to their targets, so tests see final colours rather than a fade.
    void bind(cObjectiveEntry& entry, cObjective* objective) {
        entry.setObjective(objective);
        entry.setFont(gCommonResources->fontTypewriter18);
        entry.updateText();
        entry.snapColour();
    }
    // Returns the first timer line, or an empty string when the entry shows no timer row.
    static std::string timerRow(const cObjectiveEntry& entry) {
        return entry.timerText.getLines().empty() ? "" : toNarrow(entry.timerText.getLines().front().text);
    }
    // Formats the glow as "r,g,b,a" so each pulse step compares as one string.
    static std::string glow(const cObjectiveEntry& entry) {
        const zRGBA& c = entry.glowColour;
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
               std::to_string(c.a);
    }
    // The typewriter font's line height, used as the smallest gap expected between the text and
    // the timer row.
    static int32_t rowLineHeight() { return gCommonResources->fontTypewriter18->getLineHeight(); }
    // The pack's 16-pixel boxes, centred one box below the row's top, reach
    // a box and a half down.
    static constexpr int32_t kPackCounterRowHeight = 24;
};

TEST_F(ObjectiveEntryTest, ItStartsWithTheLinesDefaultsAndStylesChooseTheirColours) {
    const cObjectiveEntry entry;
    EXPECT_EQ(entry.margin, 8);
    EXPECT_EQ(entry.style, 1);
    EXPECT_EQ(entry.tickState, 0);
    EXPECT_EQ(entry.textMode, 1);
    EXPECT_EQ(entry.leftAligned, 1);
    EXPECT_EQ(entry.colourBlend, 0.25f);
    EXPECT_EQ(entry.boxAlpha, 1.0f);
    EXPECT_EQ(entry.boxColour, zRGBA(0, 0, 0, 255));
    EXPECT_EQ(entry.textColour, zRGBA(255, 255, 255, 255));
    EXPECT_EQ(entry.tickOffsetX, -26.0f);
    EXPECT_EQ(entry.tickOffsetY, 9.0f);
    EXPECT_EQ(entry.description.getMaxWidth(), zTextLayout::kNoWidthLimit);

    // Styles 0, 1 and 2 give red, white and green targets. Style 7 is applied after style 2 and
    // leaves green, so an unknown style changes the style field but keeps the last target colour.
    const struct {
        int32_t style;
        zRGBA target;
    } styles[] = {{0, zRGBA(255, 0, 0, 255)},
                  {1, zRGBA(255, 255, 255, 255)},
                  {2, zRGBA(60, 127, 61, 255)},
                  {7, zRGBA(60, 127, 61, 255)}}; // another value keeps the colour
    cObjectiveEntry styled;
    for (const auto& s : styles) {
        styled.setStyle(s.style);
        EXPECT_EQ(styled.style, s.style);
        EXPECT_EQ(styled.targetColour, s.target) << "style " << s.style;
    }

    // The hi-res flag is read when an entry is built, and it is reset at once so later entries
    // keep low-res offsets. Hi-res doubles both tick offsets, from -26 to -52 and from 9 to 18.
    gDisplaySettings->hiRes = true;
    const cObjectiveEntry hiRes;
    gDisplaySettings->hiRes = false;
    EXPECT_EQ(hiRes.tickOffsetX, -52.0f);
    EXPECT_EQ(hiRes.tickOffsetY, 18.0f);
}

// Seconds are cut down to whole seconds: 9.99 gives 00:09, and 65.4 gives 1 minute 5 seconds.
// Minutes are not folded into hours, so 3725 gives 62:05, and zero or negative times give 00:00.
TEST_F(ObjectiveEntryTest, TheClockShowsWholeSecondsAsMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{9.99f, "00:09"},  {65.4f, "01:05"}, {125.9f, "02:05"}, {0.0004f, "00:00"},
                 {3725.0f, "62:05"}, {0.0f, "00:00"},  {-3.0f, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(toNarrow(cObjectiveEntry::formatClock(c.seconds)), c.text) << c.seconds;
}

// A limit of 20 with 10.01 elapsed leaves 9.99 seconds, shown as 00:09 because of the cut to whole
// seconds.
TEST_F(ObjectiveEntryTest, ItsTextFollowsTheModeAndTheTimerRowTheTimeLeftAtTheRefresh) {
    ObjectiveScript script;
    script.description = "Take the bridge";
    script.details = "Before dawn";
    cObjective* objective = addObjective(script);
    objective->timerLimit = 20.0f;
    objective->timerElapsed = 10.01f;

    const struct {
        int32_t mode;
        const char* text;
    } modes[] = {{0, "Take the bridge"}, {1, "Take the bridge"}, {2, "Take the bridge Before dawn"}};
    for (const auto& m : modes) {
        cObjectiveEntry entry;
        entry.textMode = m.mode;
        bind(entry, objective);
        std::string shown;
        for (const zTextLine& line : entry.description.getLines())
            shown += (shown.empty() ? "" : " ") + toNarrow(line.text);
        EXPECT_EQ(shown, m.text) << "mode " << m.mode;
        EXPECT_EQ(timerRow(entry), "Time Left : 00:09");
    }

    cObjectiveEntry entry;
    bind(entry, objective);
    // Mode 5 is set after binding. The refresh keeps the old description but still rebuilds the
    // timer row: with 0 elapsed, 20 seconds reads 00:20.
    entry.textMode = 5;
    objective->timerElapsed = 0.0f;
    const zString before = entry.description.getLines().front().text;
    entry.updateText();
    EXPECT_EQ(entry.description.getLines().front().text, before) << "another mode keeps the text";
    EXPECT_EQ(timerRow(entry), "Time Left : 00:20") << "the refresh reads the time left";
    // Changing the elapsed time without a refresh leaves the row as it was.
    objective->timerElapsed = 15.0f;
    EXPECT_EQ(timerRow(entry), "Time Left : 00:20") << "only a refresh changes the row";
}

TEST_F(ObjectiveEntryTest, ItsSizeCountsTheCounterRowTheTimerRowAndTheBox) {
    ObjectiveScript counted;
    counted.done = 2;
    counted.total = 4;
    ObjectiveScript uncounted;
    uncounted.done = 3;
    uncounted.total = 0;
    cObjective* withTargets = addObjective(counted);
    cObjective* withoutTargets = addObjective(uncounted);
    cObjective* timed = addObjective({});
    timed->timerLimit = 75.0f;

    // With no counter, box or timer, this entry's size is the description's own size, the baseline
    // for every case below.
    cObjectiveEntry plain;
    bind(plain, withoutTargets);
    const int32_t textHeight = plain.description.getHeight();
    const int32_t textWidth = plain.description.getWidth();
    ASSERT_GT(textHeight, 0);
    ASSERT_GT(textWidth, 0);

    const struct {
        const char* name;
        cObjective* objective;
        bool showCounter;
        bool showBox;
        int32_t maxWidth;
        bool hasCounter;
        int32_t extraHeight; // beyond the description
        int32_t extraWidth;  // beyond the description's width
    } cases[] = {
        {"a total of 0", withoutTargets, true, false, zTextLayout::kNoWidthLimit, false, 0, 0},
        {"counter row", withTargets, true, false, zTextLayout::kNoWidthLimit, true, kPackCounterRowHeight, 0},
        {"counter not allowed", withTargets, false, false, zTextLayout::kNoWidthLimit, true, 0, 0},
        {"box", withoutTargets, false, true, zTextLayout::kNoWidthLimit, false, 16, 16},
        {"maximum width", withoutTargets, false, false, 600, false, 0, 600 - textWidth},
    };
    // When the counter is not allowed, the entry still notes it has targets but adds no height.
    // The box adds 16 each way, twice the 8-pixel margin. A maximum width of 600 widens the entry
    // to 600.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cObjectiveEntry entry;
        entry.showCounter = c.showCounter;
        entry.showBox = c.showBox;
        entry.description.setMaxWidth(c.maxWidth);
        bind(entry, c.objective);
        EXPECT_EQ(entry.hasTargetCounter, c.hasCounter);
        EXPECT_EQ(entry.height, textHeight + c.extraHeight);
        EXPECT_EQ(entry.width, textWidth + c.extraWidth);
        EXPECT_EQ(entry.getHeight(), entry.height);
        EXPECT_EQ(entry.getWidth(), entry.width);
    }

    cObjectiveEntry withTimer;
    bind(withTimer, timed);
    EXPECT_EQ(timerRow(withTimer), "Time Left : 01:15");
    // The timer row adds its own height and at least half a line of gap. The width is the wider of
    // the description and the timer row.
    EXPECT_GE(withTimer.height, textHeight + withTimer.timerText.getHeight() + rowLineHeight() / 2);
    EXPECT_EQ(withTimer.width, std::max(textWidth, withTimer.timerText.getWidth()));
}

// The text, the timer row and the counter row lie one below the other, each
// inside the entry's height, whatever rows it shows and however aligned.
TEST_F(ObjectiveEntryTest, ItsRowsLieOneBelowTheOtherInsideItsHeight) {
    ObjectiveScript counted;
    counted.done = 1;
    counted.total = 3;
    cObjective* timedWithTargets = addObjective(counted);
    timedWithTargets->timerLimit = 104.0f;
    cObjective* timed = addObjective({});
    timed->timerLimit = 104.0f;
    cObjective* withTargets = addObjective(counted);
    cObjective* plain = addObjective({});
    const struct {
        cObjective* objective;
        bool timer, counter;
    } objectives[] = {{timedWithTargets, true, true}, {timed, true, false}, {withTargets, false, true},
                      {plain, false, false}};
    // Four objectives, two alignments and two box settings give 16 layouts, each checked for rows
    // in order.
    for (const auto& o : objectives)
        for (bool centred : {false, true})
            for (bool box : {false, true}) {
                SCOPED_TRACE(std::string(o.timer ? "timer" : "no timer") + ", " +
                             (o.counter ? "counter" : "no counter") + (centred ? ", centred" : ", left") +
                             (box ? ", in a box" : ""));
                cObjectiveEntry entry;
                entry.showCounter = true;
                entry.showBox = box;
                if (centred)
                    entry.setCentred();
                bind(entry, o.objective);
                const cObjectiveEntry::RowBands bands = entry.getRowBands();
                EXPECT_EQ(bands.timer.shown(), o.timer);
                EXPECT_EQ(bands.counter.shown(), o.counter);
                // In a box, the rows must fit within the height less a margin on each side.
                const float margins = box ? 2.0f * (float)entry.margin : 0.0f;
                const float inside = (float)entry.height - margins;
                float above = 0.0f;
                for (const cObjectiveEntry::RowBand* row : {&bands.description, &bands.timer, &bands.counter}) {
                    if (!row->shown())
                        continue;
                    EXPECT_GE(row->top, above) << "a row over the one above it";
                    EXPECT_LE(row->bottom, inside) << "a row below the entry";
                    above = row->bottom;
                }
                EXPECT_EQ(entry.getHeight(), entry.height);
                // Whatever lies beyond the description is counted as rows height.
                EXPECT_EQ(entry.getRowsHeight(), entry.height - entry.description.getHeight());
                if (o.counter) {
                    const cObjectiveEntry::CounterRow row = entry.getCounterRow();
                    // The counter row's y is the centre of its boxes, so its top is y less half
                    // the scaled icon height, and that must match the band's top.
                    const float half = 0.5f * row.iconHeight * row.scale;
                    EXPECT_FLOAT_EQ(row.y - half, bands.counter.top) << "the boxes fill the counter band";
                }
            }
}

// An objective's script may answer any counts: the row shows at most its
// most boxes, never a negative total, and done between 0 and the total.
TEST_F(ObjectiveEntryTest, CountsTheRowCannotShowAreHeldToWhatItShows) {
    // Each answer is script text for done and total. A total above the box limit drops to the
    // limit, and a negative or undefined total drops to 0. Done is then held between 0 and that
    // total: 9 of 4 shows 4, -7 shows 0.
    const int32_t most = cObjectiveEntry::MOST_COUNTER_BOXES;
    const struct {
        const char* answer; // done, total
        int32_t done;
        int32_t total;
    } cases[] = {
        {"2, 5", 2, 5},
        {"3, 2147483647", 3, most},
        {"2147483647, 2147483647", most, most},
        {"0, 2^40", 0, most},
        {"-1/0, 1/0", 0, most},
        {"9, 4", 4, 4},
        {"-7, 4", 0, 4},
        {"1, -5", 0, 0},
        {"1, -2147483648", 0, 0},
        {"0/0, 0/0", 0, 0},
        {"3, 0/0", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ObjectiveScript script;
        script.counts = c.answer;
        cObjectiveEntry entry;
        entry.showCounter = true;
        bind(entry, addObjective(script));
        int32_t done = -1;
        int32_t total = -1;
        entry.getShownCounts(done, total);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(total, c.total);
        // Whether the entry has a counter, and its extra 24 pixels, follow the held total, not the
        // raw answer.
        EXPECT_EQ(entry.hasTargetCounter, c.total != 0);
        EXPECT_EQ(entry.height,
                  entry.description.getHeight() + (c.total != 0 ? kPackCounterRowHeight : 0));
    }
    // An entry with no objective overwrites both -1 values with 0.
    cObjectiveEntry unbound;
    int32_t done = -1;
    int32_t total = -1;
    unbound.getShownCounts(done, total);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(total, 0);
}

// The pulse repeats every four seconds. After 1 s the phase is 0.25, the brightest glow. After 2
// more it is 0.75, with no glow. One more second wraps the phase to 0, at half strength. One more
// returns to 0.25.
TEST_F(ObjectiveEntryTest, TheCurrentStylesGlowPulsesOnceEveryFourSeconds) {
    cObjectiveEntry entry;
    entry.setStyle(cObjectiveEntry::STYLE_CURRENT);
    entry.snapColour();
    const struct {
        float dt;
        const char* glow;
    } steps[] = {{1.0f, "255,0,0,128"}, {2.0f, "0,0,0,0"}, {1.0f, "127,0,0,64"}, {1.0f, "255,0,0,128"}};
    for (const auto& s : steps) {
        entry.animatePulse(s.dt);
        EXPECT_EQ(glow(entry), s.glow) << "phase " << entry.pulsePhase;
    }
    EXPECT_EQ(entry.pulsePhase, 0.25f);

    // Sixty steps a second for four seconds come back round.
    for (int i = 0; i < 240; ++i)
        entry.animatePulse(1.0f / 60.0f);
    EXPECT_NEAR(entry.pulsePhase, 0.25f, 1e-4f);
    EXPECT_LT(entry.pulsePhase, 1.0f);
}

// Each call blends the text a quarter of the way to its target even with dt 0. White toward red
// gives 255 − 0.25 × 255 = 191.25, stored as 191. The box alpha rises by 0.01 per call, and the
// box colour moves 0.01 from black toward its target.
TEST_F(ObjectiveEntryTest, ColoursAndTheBoxFadeTowardTheirTargets) {
    cObjectiveEntry entry;
    entry.setStyle(cObjectiveEntry::STYLE_CURRENT);
    entry.boxAlpha = 0.0f;
    entry.boxTargetColour = zRGBA(200, 100, 0, 255);
    entry.animatePulse(0.0f);
    EXPECT_EQ(entry.textColour, zRGBA(255, 191, 191, 255)) << "a quarter of the way to red";
    EXPECT_FLOAT_EQ(entry.boxAlpha, 0.01f);
    EXPECT_EQ(entry.boxColour, zRGBA::lerp(zRGBA(0, 0, 0, 255), entry.boxTargetColour, 0.01f));
    EXPECT_NE(entry.boxColour, zRGBA(0, 0, 0, 255));
    entry.snapColour();
    EXPECT_EQ(entry.textColour, zRGBA(255, 0, 0, 255));
}

class ObjectiveEntryDrawTest : public ObjectiveEntryTest {
protected:
    static constexpr int32_t kIcon = 16;
    static constexpr float kX = 200.0f;
    static constexpr float kY = 100.0f;

    // Solid blue and green 16-pixel sprites replace the counter icons, so a pixel shows which kind
    // of box covers it.
    void SetUp() override {
        ObjectiveEntryTest::SetUp();
        gHudResources->counterEmpty = solidSprite(kIcon, kIcon, kEmpty);
        gHudResources->counterFilled = solidSprite(kIcon, kIcon, kFilled);
    }
    // The view is removed after drawing so later pictures in the same test show only their own
    // entry.
    drawtest::Picture drawEntry(cObjectiveEntry& entry) {
        auto* view = new EntryView(entry, kX, kY);
        holder->addComponent(view);
        drawtest::Picture picture = draw();
        view->removeFromOwner();
        return picture;
    }

    const zRGBA kEmpty{0, 0, 255, 255};
    const zRGBA kFilled{0, 255, 0, 255};
};

TEST_F(ObjectiveEntryDrawTest, ACounterRowShowsDoneTargetsFilledAndGlowsOnTheCurrentObjective) {
    ObjectiveScript script;
    script.done = 2;
    script.total = 4;
    cObjective* objective = addObjective(script);
    for (bool current : {true, false}) {
        SCOPED_TRACE(current ? "current" : "not current");
        // The glow is drawn only when this entry's objective is the current one; the global is
        // cleared after the loop.
        gCurrentObjective = current ? objective : nullptr;
        cObjectiveEntry entry;
        entry.showCounter = true;
        bind(entry, objective);
        entry.setPhase(0.25f); // the glow at its brightest
        const drawtest::Picture picture = drawEntry(entry);
        // rowY is one box below the description's bottom, the boxes' centre line. Box i is centred
        // at kX + 8 + 16i.
        const int32_t rowY = (int32_t)kY + entry.description.getHeight() + kIcon;
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t centreX = (int32_t)kX + kIcon / 2 + i * kIcon;
            EXPECT_EQ(picture.at(centreX, rowY), i < 2 ? kFilled : kEmpty) << "icon " << i;
            // The glow is 2 pixels wider than the icon on every side.
            const zRGBA below = picture.at(centreX, rowY + kIcon / 2);
            EXPECT_EQ(below != drawtest::kBackground, current) << "icon " << i;
        }
        // One pixel left of the first box is lit only by the glow. Three pixels past the fourth
        // box is beyond the 2-pixel glow and stays background.
        const zRGBA beforeRow = picture.at((int32_t)kX - 1, rowY);
        EXPECT_EQ(beforeRow != drawtest::kBackground, current);
        EXPECT_EQ(picture.at((int32_t)kX + 4 * kIcon + 3, rowY), drawtest::kBackground);
    }
    gCurrentObjective = nullptr;
}

// A timed objective with targets: the counter boxes are drawn below the
// stopwatch of the timer row, never over it.
TEST_F(ObjectiveEntryDrawTest, TheCounterRowIsDrawnBelowTheTimerRow) {
    const zRGBA kStopwatch{255, 0, 255, 255};
    zSprite* const packIcon = gHudResources->timerIcon;
    // A 24-pixel magenta stopwatch replaces the pack's icon and is restored right after the one
    // draw.
    gHudResources->timerIcon = solidSprite(24, 24, kStopwatch);
    ObjectiveScript script;
    script.done = 1;
    script.total = 3;
    cObjective* objective = addObjective(script);
    objective->timerLimit = 104.0f;
    cObjectiveEntry entry;
    entry.showCounter = true;
    bind(entry, objective);
    const drawtest::Picture picture = drawEntry(entry);
    gHudResources->timerIcon = packIcon;

    int32_t stopwatchBottom = -1;
    int32_t boxesTop = menutest::kHeight;
    int32_t boxesBottom = -1;
    // The scan covers from 16 pixels left of the entry to the end of four boxes. It records the
    // stopwatch's lowest row and the boxes' top and bottom rows.
    for (int32_t y = 0; y < menutest::kHeight; ++y)
        for (int32_t x = (int32_t)kX - 16; x < (int32_t)kX + 4 * kIcon; ++x) {
            const zRGBA pixel = picture.at(x, y);
            if (pixel == kStopwatch)
                stopwatchBottom = std::max(stopwatchBottom, y);
            if (pixel == kEmpty || pixel == kFilled) {
                boxesTop = std::min(boxesTop, y);
                boxesBottom = std::max(boxesBottom, y);
            }
        }
    ASSERT_GE(stopwatchBottom, 0) << "the stopwatch is drawn";
    ASSERT_GE(boxesBottom, 0) << "the boxes are drawn";
    EXPECT_LT(stopwatchBottom, boxesTop);
    EXPECT_LT(boxesBottom, (int32_t)kY + entry.height) << "the boxes lie inside the entry";
}

TEST_F(ObjectiveEntryDrawTest, ARowOfMoreTargetsThanItShowsStopsAtItsMostBoxes) {
    // Boxes small enough for the whole held row to lie in the picture.
    const int32_t box = 8;
    // 8-pixel boxes keep a full row inside the picture.
    gHudResources->counterEmpty = solidSprite(box, box, kEmpty);
    gHudResources->counterFilled = solidSprite(box, box, kFilled);
    ObjectiveScript script;
    script.done = 70;
    script.total = 100;
    cObjective* objective = addObjective(script);
    cObjectiveEntry entry;
    entry.showCounter = true;
    bind(entry, objective);
    const drawtest::Picture picture = drawEntry(entry);
    const int32_t rowY = (int32_t)kY + entry.description.getHeight() + box;
    const int32_t most = cObjectiveEntry::MOST_COUNTER_BOXES;
    // 70 of 100 are done, but the row is held to MOST_COUNTER_BOXES. The first box and the last
    // held box are filled, and the spot one box further is background.
    for (int32_t i : {0, most - 1}) {
        const int32_t centreX = (int32_t)kX + box / 2 + i * box;
        EXPECT_EQ(picture.at(centreX, rowY), kFilled) << "box " << i;
    }
    EXPECT_EQ(picture.at((int32_t)kX + box / 2 + most * box, rowY), drawtest::kBackground);
}

TEST_F(ObjectiveEntryDrawTest, ATotalOfNoTargetsDrawsNoCounterRow) {
    // The total is left at 0 while the entry is current. Nothing, not even a glow, appears from
    // two pixels below the text down, but the text itself is drawn.
    ObjectiveScript script;
    script.done = 1;
    cObjective* objective = addObjective(script);
    gCurrentObjective = objective;
    cObjectiveEntry entry;
    entry.showCounter = true;
    bind(entry, objective);
    const drawtest::Picture picture = drawEntry(entry);
    const int32_t textBottom = (int32_t)kY + entry.description.getHeight();
    EXPECT_EQ(picture.countOther(0, textBottom + 2, menutest::kWidth, menutest::kHeight, drawtest::kBackground),
              0);
    EXPECT_GT(picture.countOther(0, (int32_t)kY, menutest::kWidth, textBottom, drawtest::kBackground), 0)
        << "the description shows";
    gCurrentObjective = nullptr;
}

TEST_F(ObjectiveEntryDrawTest, OnlyTickStatesOneToThreeDrawTheTickBox) {
    cObjective* objective = addObjective({});
    ASSERT_NE(gHudResources->tickBoxes[0], nullptr) << "the demo pack's tick box";
    // States 1 to 3 light the area around the tick offset, 26 left of the text and 9 below its
    // top. States 0, 4 and -1 leave it background.
    for (int32_t state : {0, 1, 2, 3, 4, -1}) {
        cObjectiveEntry entry;
        entry.tickState = state;
        bind(entry, objective);
        const drawtest::Picture picture = drawEntry(entry);
        // The box is centred 26 pixels left of the text and 9 below its top.
        const int32_t lit = picture.countOther((int32_t)kX - 40, (int32_t)kY - 6, (int32_t)kX - 12,
                                               (int32_t)kY + 24, drawtest::kBackground);
        EXPECT_EQ(lit > 0, state >= 1 && state <= 3) << "tick state " << state;
    }
}

} // namespace
