// Sub menus and the message box: opening over a parent, greying the parents,
// closing with the parent told and resumed, nesting, pages switched on and
// off, and a message box scene that lacks its controls.

#include "game/UI/support/MenuTestSupport.h"

#include "Game/UI/menu/cAreYouSureMessage.h"
#include "Game/UI/menu/cSubMenu.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaElement.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace {

using menutest::NotingMenu;

// Offset of the parent menu and of any page; the scenes place buttons relative to it, so the Ask
// button at (0, -300) is clicked at (512, 84).
const zVec2f kSubMenuHome(512.0f, 384.0f);
// The screen's middle; the tests expect the message box at this offset whatever its opener's
// offset, so its Yes button at (-100, 60) is clicked at this point plus (-100, 60).
const zVec2f kSubMenuCentre(menutest::kWidth * 0.5f, menutest::kHeight * 0.5f);
const zRGBA kWhite(255, 255, 255, 255);

// A page over its parent: "Open" asks a question over it, "Close" closes it.
class Page : public cSubMenu {
public:
    // Routes the world-initialise event to onInitialise, and sets dimParent so that opening this
    // page greys the menu under it, as the nested test checks.
    Page(cBaseMenu* parent, cGlaSet* set) : cSubMenu(parent, set) {
        replaceHandler(this, &Page::onInitialise);
        dimParent = true;
    }
    void onButton(const zString& action) override {
        if (action == u"Open")
            openQuestion();
        else if (action == u"Close")
            close();
    }
    // Counts the closings reported to the page by its own sub menu; the nested test expects
    // exactly one after the box over it is answered.
    void onSubMenuClosed() override { ++closedCount; }
    // Opens a message box over the page the way the fixture's open does over the parent, but with
    // an empty question, so the box shows its default text.
    void openQuestion() {
        auto* box = new cAreYouSureMessage(this, u"");
        subMenu = box;
        // Two layers below the opener, which the fixture's open calls in front.
        box->setSortLayer(getSortLayer() - 2);
        getWorldObj()->addComponent(box);
        // Running is pushed before switching to forwarding so that closing the sub menu can go
        // back to it; the tests check the stack depth returns to what it was.
        stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        stateMachine.setState(&cBaseMenu::stateForward);
    }

    int closedCount = 0;

private:
    // The Page scene is made before cSubMenu handles the event that this handler replaced.
    void onInitialise(zEventWorldInitialise* event) {
        makeScene(u"Page");
        cSubMenu::eventWorldInitialise(event);
    }
};

class SubMenuTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Each entry gives a control name, the action it sends and its position from the menu's
        // offset; the Page button sits at (400, -300), clear of Ask.
        kit.addMenu(u"Menu", {{u"Ask", u"ask", 0, -300}, {u"Ok", u"ok", 0, 300}, {u"Page", u"page", 400, -300}});
        kit.addMenu(u"Page", {{u"Open", u"Open", -300, 0}, {u"Close", u"Close", -300, 100}});
        // The box reads its Yes and No buttons and the QuestionPos rectangle from this scene to
        // place its texts.
        cGlaSceneState* box =
            kit.addMenu(u"MessageBox", {{u"YesBtn", u"Yes", -100, 60}, {u"NoBtn", u"No", 100, 60}});
        // A 300 by 80 rectangle at (0, -40): its position places the question and its 300 width
        // becomes the question layout's wrap width.
        cGlaElementRectangle* question = glatest::SceneBuilder::add<cGlaElementRectangle>(*box, u"QuestionPos");
        question->visibility.addKey(0, true);
        question->position.addKey(0, zVec2f(0, -40));
        question->size.addKey(0, zVec2f(300, 80));
        // The message box is built without a set and takes the shared menu set, so the kit's
        // scenes are swapped in; TearDown puts the saved set back.
        m_packSet = gCommonResources->menuSet;
        gCommonResources->menuSet = &kit.scenes.set;

        parent = new NotingMenu(&kit.scenes.set, u"Menu");
        parent->setOffset(kSubMenuHome.x, kSubMenuHome.y);
        parent->setSortLayer(10);
        // Only "ask" and "page" open something; any other action, such as "ok", opens nothing.
        parent->onAction = [this](const zString& action) {
            if (action == u"ask")
                open(new cAreYouSureMessage(parent, this->question));
            else if (action == u"page")
                open(makePage());
        };
        // The answer is read through subMenu, which still points at the box when the parent is
        // told; a page closing records "other".
        parent->onClosed = [this]() {
            zObject* shown = parent->subMenu.get();
            const bool isBox = shown && shown->isKindOf(cAreYouSureMessage::getStaticClass());
            answers.push_back(isBox ? (static_cast<cAreYouSureMessage*>(shown)->answer ? "yes" : "no") : "other");
        };
        // One frame lets the parent initialise before any test clicks it.
        add(parent);
        frame();
    }
    void TearDown() override {
        // Skipped when the common resources are already gone.
        if (gCommonResources)
            gCommonResources->menuSet = m_packSet;
        MenuFixture::TearDown();
    }
    // Kept in page so the tests can reach it; at the home offset its Open button at (-300, 0) is
    // clicked at (212, 384).
    Page* makePage() {
        page = new Page(parent, &kit.scenes.set);
        page->setOffset(kSubMenuHome.x, kSubMenuHome.y);
        return page;
    }

    // Opening as the parent does: the sub menu in front, the parent forwarding.
    void open(cBaseMenu* menu) {
        // Set first, so parent->subMenu already points at the menu when it is added; onClosed
        // later reads the answer through it.
        parent->subMenu = menu;
        menu->setSortLayer(parent->getSortLayer() - 2);
        holder->addComponent(menu);
        parent->stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        parent->stateMachine.setState(&cBaseMenu::stateForward);
    }
    // The point's coordinates are truncated to integers before the click.
    void clickAt(const zVec2f& point) { click((int32_t)point.x, (int32_t)point.y); }
    template <typename Menu>
    Menu* find() {
        // Returns the holder's component of that class, or null, which is how the tests see a box
        // removed after the layer's pass.
        return static_cast<Menu*>(holder->findComponent(Menu::getStaticClass()));
    }

    menutest::SceneKit kit;
    NotingMenu* parent = nullptr;
    // Set by makePage; null until the Page button is clicked.
    Page* page = nullptr;
    // The question given to boxes the parent opens; the default-text test empties it before
    // clicking.
    zString question = u"Really?";
    // One entry per close reported to the parent: "yes", "no" or "other".
    std::vector<std::string> answers;

private:
    // The shared menu set saved in SetUp.
    cGlaSet* m_packSet = nullptr;
};

// Both answers run in one fixture, so the answers and the parent's noted buttons are cleared at
// the start of each case.
TEST_F(SubMenuTest, AnAnswerClosesTheBoxTellsTheParentOnceAndGivesItsButtonsBack) {
    const struct {
        zVec2f button;
        const char* answer;
    } cases[] = {{zVec2f(kSubMenuCentre.x - 100, kSubMenuCentre.y + 60), "yes"}, {zVec2f(kSubMenuCentre.x + 100, kSubMenuCentre.y + 60), "no"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        answers.clear();
        parent->buttons.clear();
        // Home plus (0, -300) is the Ask button.
        clickAt(zVec2f(kSubMenuHome.x, kSubMenuHome.y - 300));
        auto* box = find<cAreYouSureMessage>();
        ASSERT_NE(box, nullptr) << "added at the end of the layer's pass";
        EXPECT_EQ(parent->subMenu.get(), box);
        EXPECT_EQ(parent->stateMachine.getCurrentState(), &cBaseMenu::stateForward);
        EXPECT_EQ(box->getOffset(), kSubMenuCentre);
        // The parent's layer 10 less 2.
        EXPECT_EQ(box->getSortLayer(), 8);
        EXPECT_TRUE(parent->dimmed);
        EXPECT_EQ(parent->getColour(), zRGBA(150, 150, 150, 255));
        EXPECT_EQ(box->getColour(), kWhite) << "the box itself is not dimmed";
        // The offset from the parent to the box: the centre minus the home offset.
        EXPECT_EQ(box->parentOffset, zVec2f(kSubMenuCentre.x - kSubMenuHome.x, kSubMenuCentre.y - kSubMenuHome.y));

        // The Ok button at home plus (0, 300), under the open box.
        clickAt(zVec2f(kSubMenuHome.x, kSubMenuHome.y + 300));
        EXPECT_EQ(parent->buttons, std::vector<std::string>{"ask"}) << "the parent's buttons wait";
        frame(3);
        EXPECT_EQ(parent->getColour(), zRGBA(150, 150, 150, 255)) << "grey although opaque";

        // Each case's answer button closes the box.
        clickAt(c.button);
        EXPECT_EQ(answers, std::vector<std::string>{c.answer}) << "read through subMenu before the box goes";
        EXPECT_EQ(find<cAreYouSureMessage>(), nullptr) << "gone after the layer's pass";
        EXPECT_EQ(parent->subMenu.get(), nullptr);
        EXPECT_EQ(parent->getColour(), kWhite);
        EXPECT_FALSE(parent->dimmed);
        EXPECT_EQ(parent->stateMachine.getCurrentState(), &cBaseMenu::stateRunning);
        // Closing took back the running state pushed on opening, leaving the stack empty.
        EXPECT_EQ(parent->stateMachine.getStackDepth(), 0u);
        // The same Ok click now reaches the parent.
        clickAt(zVec2f(kSubMenuHome.x, kSubMenuHome.y + 300));
        EXPECT_EQ(parent->buttons, (std::vector<std::string>{"ask", "ok"}));
        EXPECT_EQ(answers.size(), 1u) << "once";
    }
}

TEST_F(SubMenuTest, TheBoxPlacesItsTextsByItsControlsAndWrapsTheQuestionToTheRectangle) {
    // An empty question makes the box show its default text.
    question = u"";
    clickAt(zVec2f(kSubMenuHome.x, kSubMenuHome.y - 300));
    cAreYouSureMessage* box = find<cAreYouSureMessage>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(toNarrow(box->question), "ARE YOU SURE YOU WANT TO PURCHASE THIS?");
    EXPECT_EQ(toNarrow(box->yesLabel), "YES");
    EXPECT_EQ(toNarrow(box->noLabel), "NO");
    // Each text sits at the centre plus its control's scene position.
    EXPECT_EQ(box->questionPos, zVec2f(kSubMenuCentre.x, kSubMenuCentre.y - 40));
    EXPECT_EQ(box->yesPos, zVec2f(kSubMenuCentre.x - 100, kSubMenuCentre.y + 60));
    EXPECT_EQ(box->noPos, zVec2f(kSubMenuCentre.x + 100, kSubMenuCentre.y + 60));
    EXPECT_EQ(box->questionFont, gCommonResources->fontBold48);
    EXPECT_TRUE(box->dimParent);
    ASSERT_NE(box->questionFont, nullptr);
    const zTextLayout& layout = box->questionLayout;
    // The QuestionPos rectangle's width.
    EXPECT_EQ(layout.getMaxWidth(), 300);
    ASSERT_GT(layout.getLines().size(), 1u) << "the default question needs more than 300 pixels";
    std::string joined;
    for (const zTextLine& line : layout.getLines()) {
        // A single word wider than the rectangle keeps its own line.
        if (line.text.find(u' ') != zString::npos) {
            EXPECT_LE(line.width, 300) << toNarrow(line.text);
        }
        // Joins the lines with single spaces, so the result equals the question only if each break
        // fell at a space.
        joined += (joined.empty() ? "" : " ") + toNarrow(line.text);
    }
    EXPECT_EQ(joined, "ARE YOU SURE YOU WANT TO PURCHASE THIS?") << "broken at the spaces";
    // An action the box does not know; after a frame it is still the holder's component.
    box->onButton(u"Maybe");
    frame();
    EXPECT_EQ(find<cAreYouSureMessage>(), box) << "other actions do nothing";
    // Runs the box's render with its wrapped layout.
    draw();
}

TEST_F(SubMenuTest, ClosingABoxOverAPageTellsBothAncestorsAndThePageRunsOn) {
    // Home plus (400, -300) is the parent's Page button, which opens the page.
    clickAt(zVec2f(kSubMenuHome.x + 400, kSubMenuHome.y - 300));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(find<Page>(), page);
    EXPECT_EQ(parent->getColour(), zRGBA(150, 150, 150, 255));
    // The page shares the parent's offset, so the offset between them is zero.
    EXPECT_EQ(page->parentOffset, zVec2f());

    // Home plus (-300, 0) is the page's Open button.
    clickAt(zVec2f(kSubMenuHome.x - 300, kSubMenuHome.y));
    cAreYouSureMessage* box = find<cAreYouSureMessage>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent, page);
    EXPECT_EQ(page->getColour(), zRGBA(150, 150, 150, 255)) << "every sub-menu ancestor";
    EXPECT_EQ(parent->getColour(), zRGBA(150, 150, 150, 255));
    EXPECT_EQ(page->stateMachine.getCurrentState(), &cBaseMenu::stateForward);
    EXPECT_EQ(parent->stateMachine.getCurrentState(), &cBaseMenu::stateForward);
    EXPECT_EQ(parent->stateMachine.getStackDepth(), 2u) << "the page's forwarding pushed one more";
    EXPECT_EQ(parent->stateMachine.getPendingState(), nullptr);

    // The box's Yes button, at the centre plus (-100, 60).
    clickAt(zVec2f(kSubMenuCentre.x - 100, kSubMenuCentre.y + 60));
    EXPECT_EQ(find<cAreYouSureMessage>(), nullptr);
    EXPECT_EQ(page->closedCount, 1);
    EXPECT_EQ(answers, std::vector<std::string>{"other"}) << "the parent is told as well";
    EXPECT_EQ(page->stateMachine.getCurrentState(), &cBaseMenu::stateRunning);
    EXPECT_EQ(parent->stateMachine.getCurrentState(), &cBaseMenu::stateForward) << "the page is still open";
    // The page is still open, so one state remains stacked on the parent.
    EXPECT_EQ(parent->stateMachine.getStackDepth(), 1u);

    // Home plus (-300, 100) is the page's Close button.
    clickAt(zVec2f(kSubMenuHome.x - 300, kSubMenuHome.y + 100));
    EXPECT_EQ(find<Page>(), nullptr);
    EXPECT_EQ(answers, (std::vector<std::string>{"other", "other"}));
    EXPECT_EQ(parent->stateMachine.getCurrentState(), &cBaseMenu::stateRunning);
    EXPECT_EQ(parent->getColour(), kWhite);
}

TEST_F(SubMenuTest, SetActiveActsOnlyOnAChangeOnTheLayerAndTheButtons) {
    // Opens the page through the parent's Page button; open gives it layer 8.
    clickAt(zVec2f(kSubMenuHome.x + 400, kSubMenuHome.y - 300));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->baseLayer, 0) << "the layer at construction";
    cGlaControllerButton* open = page->scene->findButton(u"Open");
    cGlaControllerButton* close = page->scene->findButton(u"Close");
    ASSERT_TRUE(open && close);

    // Deactivating moves the page to layer 0 and disables both of its buttons.
    page->setActive(false);
    EXPECT_FALSE(page->active);
    EXPECT_EQ(page->getSortLayer(), 0);
    EXPECT_FALSE(open->isEnabled() || close->isEnabled());
    // The same Open point as in the nested test.
    clickAt(zVec2f(kSubMenuHome.x - 300, kSubMenuHome.y));
    EXPECT_EQ(find<cAreYouSureMessage>(), nullptr) << "an inactive page takes no input";

    // Activating again puts the page on layer -1, one below its base layer of 0, and enables the
    // buttons.
    page->setActive(true);
    EXPECT_EQ(page->getSortLayer(), -1);
    EXPECT_TRUE(open->isEnabled() && close->isEnabled());
    // Already active, so the second call leaves the layer 7 set by hand.
    page->setSortLayer(7);
    page->setActive(true);
    EXPECT_EQ(page->getSortLayer(), 7) << "no change, nothing done";
}

TEST_F(SubMenuTest, AMessageBoxSceneWithoutItsControlsIsLoggedOncePerControlAndStillWorks) {
    // A MessageBox scene with no controls and no QuestionPos rectangle, swapped in as the shared
    // menu set before the click.
    menutest::SceneKit bare;
    bare.addMenu(u"MessageBox", {});
    gCommonResources->menuSet = &bare.scenes.set;
    // Captures log lines from here on, so only messages from building the box are counted.
    testsupport::LogCapture log;
    clickAt(zVec2f(kSubMenuHome.x, kSubMenuHome.y - 300));
    cAreYouSureMessage* box = find<cAreYouSureMessage>();
    ASSERT_NE(box, nullptr);
    // Each missing control must appear in exactly one log line, found by its name in double
    // quotes.
    for (const char* name : {"QuestionPos", "YesBtn", "NoBtn"}) {
        int lines = 0;
        for (const std::string& line : log.lines)
            lines += line.find(std::string("\"") + name + "\"") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1) << name;
    }
    // With no control to read, each text falls back to the box's offset, the centre.
    EXPECT_EQ(box->questionPos, kSubMenuCentre);
    EXPECT_EQ(box->yesPos, kSubMenuCentre);
    EXPECT_EQ(box->questionLayout.getLines().size(), 1u) << "no rectangle, no width limit";
    draw();
    // The No action closes the box even without buttons, and the parent records "no".
    box->onButton(u"No");
    frame();
    EXPECT_EQ(find<cAreYouSureMessage>(), nullptr);
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    // Puts back the kit's set before bare goes out of scope at the end of the test.
    gCommonResources->menuSet = &kit.scenes.set;
}

} // namespace
