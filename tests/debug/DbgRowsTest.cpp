/*
 * Exercises single debug-menu rows and the helper that groups them into pages. The rows covered
 * are option buttons that cycle through a list, toggles and buttons bound to owner members,
 * read-outs, the scrolling log text with its line cap and scroll bar, and sliders that get their
 * range through a callback. The plain tests call row methods directly. The fixture tests drive the
 * pointer through DebugFixture: they open the menu, click rows by label, and check which page a
 * named helper lands on. They also check how rows, pages and overlays leave when their helper is
 * destroyed.
 */
#include "gfx2d/debug/zDbgHelper.h"
#include "gfx2d/debug/zDbgHost.h"
#include "gfx2d/debug/zDbgOverlay.h"
#include "gfx2d/debug/zDbgTextMulti.h"
#include "gfx2d/debug/zDbgVarSlider.h"

#include "debug/DebugTestSupport.h"

#include <cmath>
#include <memory>

namespace {

using debugtest::DebugFixture;
using debugtest::findRow;
using debugtest::NotingRow;
using debugtest::rowLabels;
using Labels = std::vector<std::string>;

// A value a slider row edits, with its range and step.
struct Tunable {
    // The slider reads min, max, step and value through answer, and ops keeps every op it asked
    // for, in order.
    float min = 0.0f, max = 1.0f, step = 0.0f, value = 0.0f;
    std::vector<int32_t> ops;

    // Answers one slider request. For the four read ops it fills record->value from the matching
    // field. For OP_SET it stores the slider's chosen value. Any other op only gets recorded.
    void answer(zDbgVarSliderValue* record) {
        ops.push_back(record->op);
        switch (record->op) {
        case zDbgVarSliderValue::OP_MIN: record->value = min; break;
        case zDbgVarSliderValue::OP_MAX: record->value = max; break;
        case zDbgVarSliderValue::OP_STEP: record->value = step; break;
        case zDbgVarSliderValue::OP_GET: record->value = value; break;
        // This is the only op that writes back, so the tests read tunable.value to see what a drag
        // or step chose.
        case zDbgVarSliderValue::OP_SET: value = record->value; break;
        default: break;
        }
    }
};

// Options and toggles note what their member was called with.
struct Owner {
    std::vector<int32_t> indices;
    std::vector<bool> states;
    int presses = 0;
    void choose(int32_t index) { indices.push_back(index); }
    void toggle(bool on) { states.push_back(on); }
    void press() { ++presses; }
    // A fixed value, so the read-out label can be checked exactly as "Count: 42".
    uint32_t count() const { return 42; }
};

// A free function for the zDbgFunc read-out.
zString seven() {
    return u"7";
}

// The label reads "name : current option" and starts at index 0 without calling the member. Each
// release moves to the next index, wrapping at the end, and passes it to the member.
TEST(DbgRowsTest, OptionsCycleAndComposeTheirLabel) {
    Owner owner;
    zDbgButtonMethodOptions<Owner> row(u"Touch Screen Method", &owner, &Owner::choose, u"Normal,Torvid");
    EXPECT_TRUE(owner.indices.empty()) << "making the row calls nothing";
    EXPECT_EQ(toNarrow(row.getLabel()), "Touch Screen Method : Normal");
    for (int i = 0; i < 3; ++i)
        row.onRelease(zVec2i());
    // With two options, three releases step 0→1, 1→0 and 0→1.
    EXPECT_EQ(owner.indices, (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(toNarrow(row.getLabel()), "Touch Screen Method : Torvid");

    // Both ',' and ';' separate options and empty pieces are dropped. When nothing remains, the
    // list is the single entry "INVALID", as with "" and ",;,".
    struct Case {
        const char16_t* text;
        std::vector<std::string> options;
    } cases[] = {
        {u"a;b,,c", {"a", "b", "c"}},
        {u",;x;", {"x"}},
        {u"", {"INVALID"}},
        {u",;,", {"INVALID"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options;
        for (const zString& option : zDbgSplitOptions(c.text))
            options.push_back(toNarrow(option));
        EXPECT_EQ(options, c.options) << toNarrow(c.text);
    }
}

// The toggle starts off, and each release flips it and passes the new state. The plain button
// calls its member on release only, never on press.
TEST(DbgRowsTest, BoundRowsCallTheirMembers) {
    Owner owner;
    zDbgToggleButtonMethod<Owner> toggle(u"Toggle", &owner, &Owner::toggle);
    EXPECT_FALSE(toggle.getState());
    toggle.onRelease(zVec2i());
    toggle.onRelease(zVec2i());
    EXPECT_EQ(owner.states, (std::vector<bool>{true, false}));
    zDbgButtonMethod<Owner> button(u"Press", &owner, &Owner::press);
    button.onPress(zVec2i());
    EXPECT_EQ(owner.presses, 0);
    button.onRelease(zVec2i());
    EXPECT_EQ(owner.presses, 1);
}

// A read-out appends the value to its prefix. With a null owner or a null function it shows "NULL"
// instead of calling anything.
TEST(DbgRowsTest, ReadOutsShowTheValueOrNull) {
    Owner owner;
    EXPECT_EQ(toNarrow(zDbgMethod<Owner, uint32_t>(u"Count: ", &owner, &Owner::count).getLabel()), "Count: 42");
    EXPECT_EQ(toNarrow(zDbgMethod<Owner, uint32_t>(u"Count: ", nullptr, &Owner::count).getLabel()),
              "Count: NULL");
    EXPECT_EQ(toNarrow(zDbgFunc<zString>(u"F ", &seven).getLabel()), "F 7");
    EXPECT_EQ(toNarrow(zDbgFunc<zString>(u"F ", nullptr).getLabel()), "F NULL");
}

TEST(DbgRowsTest, TheScrollingTextKeepsAHundredLines) {
    zDbgTextMulti text(8);
    for (int i = 0; i < 101; ++i)
        text.addLine(formatString(u"line %d", i));
    ASSERT_EQ(text.getLines().size(), zDbgTextMulti::MAX_LINES);
    EXPECT_EQ(toNarrow(text.getLines().front()), "line 1");
    EXPECT_EQ(toNarrow(text.getLines().back()), "line 100");
    // Scrolled so the newest lines fill the view.
    EXPECT_EQ(text.getScroll(), (float)(text.getLineHeight() * (100 - 8)));
    // The height is the 8 visible lines plus 8 more units.
    EXPECT_EQ(text.getHeight(), text.getLineHeight() * 8 + 8);
}

// However long a logged text, a line keeps only what a panel can show.
TEST(DbgRowsTest, TheScrollingTextKeepsTheStartOfALongLine) {
    // The cases sit on either side of the limit: under it, exactly at it, one over, and far over
    // (1 << 20 units). Each one over the limit keeps exactly MOST_LINE_UNITS.
    const size_t most = zDbgTextMulti::MOST_LINE_UNITS;
    const struct {
        const char* name;
        size_t length;
        size_t kept;
    } cases[] = {{"short", 12, 12}, {"as long as kept", most, most}, {"one more", most + 1, most},
                 {"a mebibyte", 1u << 20, most}};
    for (const auto& c : cases) {
        zDbgTextMulti text(8);
        zString line(std::u16string(c.length, u'x'));
        // Marking the first unit shows that the start of the line is kept, not its end.
        line[0] = u'A';
        text.addLine(line);
        ASSERT_EQ(text.getLines().size(), 1u) << c.name;
        EXPECT_EQ(text.getLines().front().size(), c.kept) << c.name;
        EXPECT_EQ(text.getLines().front()[0], u'A') << c.name;
    }
}

// With no lines there is no bar and the outputs are untouched. With one line the bar fills the
// view and top stays finite, which is the zero-division case.
TEST(DbgRowsTest, TheScrollBarNeverDividesByNothingNorOutgrowsItsView) {
    zDbgTextMulti text(8);
    const float view = (float)(text.getLineHeight() * 8);
    float top = -1.0f, height = -1.0f;
    EXPECT_FALSE(text.getScrollBar(view, top, height)) << "no line: no bar";

    text.addLine(u"one");
    ASSERT_TRUE(text.getScrollBar(view, top, height));
    EXPECT_EQ(height, view);
    EXPECT_TRUE(std::isfinite(top));

    for (int i = 0; i < 15; ++i)
        text.addLine(u"more");
    ASSERT_TRUE(text.getScrollBar(view, top, height));
    // 16 lines with 8 visible is 8/16, so the bar is half the view.
    EXPECT_FLOAT_EQ(height, view / 2.0f); // 16 lines, 8 seen
}

// getFillWidth scales value between min and max onto inner, for example 0.5 in 0..1 over 100 gives
// 50. Values past either end are held to 0 and inner. An empty range (3..3), an inverted range
// (1..0) and a negative inner each give 0.
TEST(DbgRowsTest, SliderFillNeverDividesByAnEmptyRange) {
    struct Case {
        float value, min, max;
        int32_t inner, fill;
    } cases[] = {
        {0.5f, 0.0f, 1.0f, 100, 50}, {1.0f, 0.0f, 1.0f, 100, 100}, {0.0f, 0.0f, 1.0f, 100, 0},
        {3.0f, 3.0f, 3.0f, 100, 0},  {5.0f, 0.0f, 1.0f, 100, 100}, {-5.0f, 0.0f, 1.0f, 100, 0},
        {0.5f, 0.0f, 1.0f, -4, 0},   {0.5f, 1.0f, 0.0f, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zDbgVarSliderBase::getFillWidth(c.value, c.min, c.max, c.inner), c.fill)
            << c.value << " in " << c.min << ".." << c.max;
}

// A slider on a named helper's page, driven first by direct calls and then through the menu, with
// its range read from Tunable on each use.
TEST_F(DebugFixture, SlidersDragAndStepWithinTheirRange) {
    start();
    Tunable tunable;
    zDbgHelper helper;
    helper.setName(u"Lighting");
    auto* slider = new zDbgVarSliderMethod<Tunable>(u"Shiny", &tunable, &Tunable::answer);
    helper.addElement(slider);
    slider->layout();
    const zRecti track = slider->getTrackRect();
    // The track ends two row heights before the right edge of the screen.
    EXPECT_EQ(track.x + track.width + 2 * zDbgElement::ROW_HEIGHT, SCREEN_WIDTH);
    const int32_t rowY = slider->getY();
    // Drag positions are measured from track.x + 2, so the usable span starts 2 units in and is 4
    // units narrower than the track.
    const int32_t inner = track.width - 4;

    struct DragCase {
        float step, min, max;
        int32_t tenths;
        float expected;
    } drags[] = {
        {0.5f, 0.0f, 1.0f, 3, 0.5f},   // rounded to the nearest step
        {0.0f, 0.0f, 1.0f, 5, 0.5f},   // no step: continuous
        {0.5f, 0.0f, 1.0f, 2, 0.0f},
        {0.0f, 2.0f, 2.0f, 7, 2.0f},   // an empty range stays at its minimum
        {0.0f, 0.0f, 1.0f, -5, 0.0f},  // left of the track: the minimum
        {0.0f, 0.0f, 1.0f, 20, 1.0f},  // right of it: the maximum
    };
    for (const DragCase& c : drags) {
        tunable.step = c.step;
        tunable.min = c.min;
        tunable.max = c.max;
        // The pointer goes to the given tenths of the inner span. For example, 3 tenths with step
        // 0.5 is 0.3, which rounds to 0.5, while 2 tenths is 0.2, which rounds to 0.0.
        const zVec2i at(track.x + 2 + inner * c.tenths / 10, rowY + 5);
        // Pressing 5 units into the track enters DRAG_TRACK before each drag.
        slider->onPress(zVec2i(track.x + 5, rowY + 5));
        EXPECT_EQ(slider->getDragMode(), zDbgVarSliderBase::DRAG_TRACK);
        slider->onDrag(at);
        EXPECT_FLOAT_EQ(tunable.value, c.expected) << c.tenths << " tenths, step " << c.step;
    }

    // With step 0.25, the plus button moves 0 to 0.25 and 0.75 to 1.0, and each end holds. A press
    // on minus released over plus takes no step, so 0.5 stays 0.5. Minus from 0.3 gives 0.05,
    // which rounds to 0.
    const zRecti minus = slider->getMinusRect(), plus = slider->getPlusRect();
    const zVec2i onMinus(minus.x + 5, rowY + 5), onPlus(plus.x + 5, rowY + 5);
    struct StepCase {
        zVec2i press, release;
        float before, after;
    } steps[] = {
        {onMinus, onMinus, 0.0f, 0.0f},  // at the minimum it stays there
        {onPlus, onPlus, 0.0f, 0.25f},
        {onPlus, onPlus, 0.75f, 1.0f},
        {onPlus, onPlus, 1.0f, 1.0f},    // at the maximum too
        {onMinus, onPlus, 0.5f, 0.5f},   // released off its button: only rounded and limited
        {onMinus, onMinus, 0.3f, 0.0f},  // 0.05 rounds to 0
    };
    tunable.min = 0.0f;
    tunable.max = 1.0f;
    tunable.step = 0.25f;
    for (const StepCase& c : steps) {
        tunable.value = c.before;
        slider->onPress(c.press);
        EXPECT_TRUE(slider->isMinusPressed() || slider->isPlusPressed());
        slider->onRelease(c.release);
        EXPECT_FLOAT_EQ(tunable.value, c.after) << c.before;
        // After a release neither button stays pressed, whichever button the release landed on.
        EXPECT_FALSE(slider->isMinusPressed() || slider->isPlusPressed());
    }

    // Through the menu: a drag on the track.
    tunable.step = 0.0f;
    // Step 0 makes the drag continuous. Moving from the track's start to its far end (inner units
    // on) sets the maximum, 1.0.
    openMenu();
    clickRow("Lighting");
    press(track.x + 2, rowY + 5);
    moveHeld(track.x + 2 + inner, rowY + 5);
    release(track.x + 2 + inner, rowY + 5);
    EXPECT_FLOAT_EQ(tunable.value, 1.0f);
}

// Two helpers with one name share one page. Their rows follow the header in the order they were
// added, and "Back" stays last.
TEST_F(DebugFixture, OwnersNamingOnePageShareIt) {
    start();
    auto first = std::make_unique<zDbgHelper>();
    auto second = std::make_unique<zDbgHelper>();
    first->setName(u"Game");
    second->setName(u"Game");
    first->addElement(new zDbgButton(u"End Level"));
    second->addElement(new zDbgButton(u"Get 5 Lives"));
    zDbgPage* page = first->getPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(second->getPage(), page);
    EXPECT_EQ(rowLabels(*page), (Labels{"<header: Game>", "End Level", "Get 5 Lives", "Back"}));

    openMenu();
    clickRow("Game");
    ASSERT_EQ(screen()->getCurrentPage(), page);

    // Destroying the first helper removes only its row, and the remaining row moves up to sit
    // right under the header.
    first.reset();
    EXPECT_EQ(rowLabels(*page), (Labels{"<header: Game>", "Get 5 Lives", "Back"}));
    EXPECT_EQ(page->getRows()[1]->getY(), zDbgElement::ROW_HEIGHT);
    // When the last helper goes, the page leaves the root. Because that page was showing, the
    // current page falls back to the root.
    second.reset();
    EXPECT_EQ(rowLabels(*screen()->getRootPage()), (Labels{"<header: Back>", "System", "Exit"}));
    EXPECT_EQ(screen()->getCurrentPage(), screen()->getRootPage()) << "it was showing the page";
}

// "System Info" already exists under "System", but a helper with that name gets a new page under
// the root, placed before "Exit".
TEST_F(DebugFixture, OnlyTheRootPageIsSearchedForAName) {
    start();
    zDbgHelper helper;
    helper.setName(u"System Info");
    helper.addElement(new zDbgButton(u"Mine"));
    zDbgPage* nested = screen()->getRootPage()->findChild(u"System")->findChild(u"System Info");
    ASSERT_NE(helper.getPage(), nullptr);
    EXPECT_NE(helper.getPage(), nested);
    EXPECT_EQ(helper.getPage()->getParent(), screen()->getRootPage());
    EXPECT_EQ(rowLabels(*screen()->getRootPage()), (Labels{"<header: Back>", "System", "System Info", "Exit"}));
}

// A helper with no name adds straight to the root page. When the helper goes, its row is deleted
// (NotingRow sets the flag) and taken off the page.
TEST_F(DebugFixture, AHelperWithoutANameAddsToTheRootPage) {
    start();
    bool deleted = false;
    {
        zDbgHelper helper;
        helper.addElement(new NotingRow(u"Top", &deleted));
        EXPECT_EQ(helper.getPage(), screen()->getRootPage());
    }
    EXPECT_TRUE(deleted);
    EXPECT_EQ(rowLabels(*screen()->getRootPage()), (Labels{"<header: Back>", "System", "Exit"}));
}

// A helper overlay is listed after the built-in overlays and starts disabled. A toggle row with
// its label on the helper's page enables it. Destroying the helper removes both the overlay and
// the page.
TEST_F(DebugFixture, HelperOverlaysComeAndGoWithTheirToggleRow) {
    start();
    struct Panel : zDbgOverlay {
        float draw(zGfx2D&, uint32_t) override { return 12.0f; }
    };
    const std::vector<zDbgOverlay*> builtIn = screen()->getOverlays();
    auto helper = std::make_unique<zDbgHelper>();
    helper->setName(u"World");
    auto* overlay = new Panel();
    helper->addOverlay(overlay, u"World Stats");
    std::vector<zDbgOverlay*> withPanel = builtIn;
    withPanel.push_back(overlay);
    EXPECT_EQ(screen()->getOverlays(), withPanel) << "after the built-in ones";
    EXPECT_FALSE(overlay->isEnabled());

    openMenu();
    clickRow("World");
    clickRow("World Stats");
    EXPECT_TRUE(overlay->isEnabled());
    EXPECT_TRUE(static_cast<zDbgToggleButton*>(findRow(*helper->getPage(), "World Stats"))->getState());

    helper.reset();
    EXPECT_EQ(screen()->getOverlays(), builtIn);
    EXPECT_EQ(screen()->getRootPage()->findChild(u"World"), nullptr);
}

} // namespace
