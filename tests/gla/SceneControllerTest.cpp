/*
 * Tests cGlaControllerScene, the player of one scene state. It makes a controller for each element
 * that has a controller class, runs a frame clock through start, advance, setFrame and rewind, and
 * queues action messages. It also plays nested scenes through scene elements, makes custom
 * renderers by class name, and feeds emitters from one particle pool on the root player. The frame
 * mark rectangle "Mark" keys its x position to the frame, so shownFrame tells which frame the
 * player last applied to its controllers. GlaNestedSceneTest adds an outer state that shows a
 * nested scene, for the tests on lookup, messages and nested timing.
 */
#include "gla/support/GlaSceneBuilder.h"
#include "support/LogCapture.h"

#include "gfx2d/zParticleSystem.h"
#include "gla/cGlaControllerCustom.h"
#include "gla/cGlaControllerEvent.h"
#include "gla/cGlaControllerParticleEmiter.h"
#include "gla/cGlaControllerPolyTextured.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A renderer class a scene may name; counts the objects made and the draws.
class TestSceneRenderer : public cGlaCustomRenderer {
    // Counts how many objects are made and how many times they are drawn, so a test can tell
    // whether a class name led to a renderer.
    Z_DECLARE_CLASS(TestSceneRenderer)
public:
    TestSceneRenderer() { ++made; }
    void draw(zGfx2D*) override { ++draws; }
    static int made;
    static int draws;
};
// The counters are static and shared across tests, so SetUp zeroes them.
int TestSceneRenderer::made = 0;
int TestSceneRenderer::draws = 0;
Z_DEFINE_CLASS(TestSceneRenderer, cGlaCustomRenderer)

// A registered class with a factory that is not a renderer: a file that
// names it must not make one.
class TestNotARenderer : public zObject {
    Z_DECLARE_CLASS(TestNotARenderer)
public:
    TestNotARenderer() { ++made; }
    static int made;
};
int TestNotARenderer::made = 0;
Z_DEFINE_CLASS(TestNotARenderer, zObject)

class GlaSceneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both classes are registered and given factories, so a class name in a scene can reach
        // them through the class registry.
        for (zClass* record : {TestSceneRenderer::getStaticClass(), TestNotARenderer::getStaticClass()})
            zClass::registerOne(record);
        TestSceneRenderer::getStaticClass()->setConstructor(new zConstructor<TestSceneRenderer>());
        TestNotARenderer::getStaticClass()->setConstructor(new zConstructor<TestNotARenderer>());
        // Zeroing here means RendererClassNamesFromFilesMakeOnlyRenderers counts only what it
        // makes itself.
        TestSceneRenderer::made = TestSceneRenderer::draws = TestNotARenderer::made = 0;
    }

    // The x of the frame mark "Mark" of the player: the frame last applied.
    static float shownFrame(const cGlaControllerScene& player, const zString& name = u"Mark") {
        const cGlaControllerRectangle* mark = player.findRectangle(name);
        // -1 is returned when the mark is missing, which cannot be confused with any frame.
        return mark ? mark->positionX : -1.0f;
    }
    // A 10-frame state with a frame mark.
    cGlaSceneState* tenFrames() {
        cGlaSceneState* state = scenes.addSceneState(u"Ten", 10);
        glatest::SceneBuilder::addFrameMark(*state, u"Mark", 9);
        return state;
    }

    glatest::SceneBuilder scenes;
};

TEST_F(GlaSceneControllerTest, ALoopingClockShowsEveryFrameThenWrapsAndCountsTheLoop) {
    cGlaControllerScene player(nullptr, tenFrames());
    player.start(true, 1.0f);
    // At speed 1 and the state's default rate, the step is one frame per advance.
    EXPECT_EQ(player.getStep(), 1.0f);
    for (int32_t frame = 1; frame <= 9; ++frame) {
        player.advance();
        EXPECT_EQ(player.getFrame(), frame);
        EXPECT_EQ(shownFrame(player), (float)frame);
    }
    // The tenth advance wraps to frame 0 and counts one loop. The absolute frame is loops × 10 +
    // frame = 10.
    player.advance();
    EXPECT_EQ(player.getFrame(), 0);
    EXPECT_EQ(player.getLoopCount(), 1);
    EXPECT_EQ(player.getAbsoluteFrame(), 10);
    EXPECT_EQ(shownFrame(player), 0.0f);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(GlaSceneControllerTest, ANonLoopingClockStopsOnePastTheEndAndKeepsTheLastFrameShown) {
    cGlaControllerScene player(nullptr, tenFrames());
    player.start(false, 1.0f);
    for (int i = 0; i < 9; ++i)
        player.advance();
    EXPECT_EQ(shownFrame(player), 9.0f);
    // Without looping, the clock stops at 10, one past the last frame. The mark still shows 9
    // because frame 10 is never applied, and later advances do not move the clock.
    player.advance();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.getFrame(), 10);
    EXPECT_EQ(player.getFraction(), 0.0f);
    EXPECT_EQ(player.getAbsoluteFrame(), 10);
    EXPECT_EQ(shownFrame(player), 9.0f);
    player.advance();
    EXPECT_EQ(player.getFrame(), 10);
}

TEST_F(GlaSceneControllerTest, ANegativeSpeedWrapsFromTheFirstToTheLastFrameAndCountsALoop) {
    cGlaControllerScene player(nullptr, tenFrames());
    player.start(true, -1.0f);
    // Going backward from frame 0 wraps to 9 and counts a loop, so the absolute frame is 1 × 10 +
    // 9 = 19.
    player.advance();
    EXPECT_EQ(player.getFrame(), 9);
    EXPECT_EQ(player.getLoopCount(), 1);
    EXPECT_EQ(player.getAbsoluteFrame(), 19);
    EXPECT_EQ(shownFrame(player), 9.0f);

    cGlaControllerScene once(nullptr, tenFrames());
    once.start(false, -1.0f);
    // A clock that does not loop, running backward, stops at frame 0 instead of wrapping.
    once.advance();
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.getFrame(), 0);
}

TEST_F(GlaSceneControllerTest, TheStepFollowsSpeedAndFrameRateAndFractionsCarry) {
    cGlaSceneState* state = tenFrames();
    state->frameRate = 15.0f;
    cGlaControllerScene player(nullptr, state);
    player.start(true, 0.5f);
    // The steps here match speed × frameRate / 30: 0.5 × 15 / 30 = 0.25, and after setSpeed(2), 2
    // × 15 / 30 = 1.
    EXPECT_EQ(player.getStep(), 0.25f);
    // Three steps of 0.25 leave the clock at frame 0 with 0.75 carried over. The fourth step
    // reaches frame 1.
    for (int i = 0; i < 3; ++i)
        player.advance();
    EXPECT_EQ(player.getFrame(), 0);
    EXPECT_EQ(player.getFraction(), 0.75f);
    player.advance();
    EXPECT_EQ(player.getFrame(), 1);
    player.setSpeed(2.0f);
    EXPECT_EQ(player.getStep(), 1.0f);
}

TEST_F(GlaSceneControllerTest, AStateOfOneFrameIsNotAnimated) {
    cGlaSceneState* state = scenes.addSceneState(u"Still", 1);
    glatest::SceneBuilder::addFrameMark(*state, u"Mark", 9);
    cGlaControllerScene player(nullptr, state);
    player.start(true, 1.0f);
    // A state of one frame is not animated, so start leaves the clock stopped with a step of 0.
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.getStep(), 0.0f);
    player.advance();
    EXPECT_EQ(player.getFrame(), 0);
    EXPECT_EQ(shownFrame(player), 0.0f);
    // No state at all: nothing to start.
    cGlaControllerScene empty(nullptr);
    empty.start(true, 1.0f);
    EXPECT_FALSE(empty.isPlaying());
}

TEST_F(GlaSceneControllerTest, SetFrameClampsIntoTheStateAndStopsTheClock) {
    cGlaControllerScene player(nullptr, tenFrames());
    const struct {
        int32_t asked;
        int32_t shown;
    } cases[] = {{50, 9}, {-3, 0}, {4, 4}, {9, 9}, {10, 9}};
    for (const auto& c : cases) {
        // start runs before every case, which shows that setFrame also stops a running clock.
        player.start(true, 1.0f);
        player.setFrame(c.asked, 0.0f);
        EXPECT_FALSE(player.isPlaying()) << c.asked;
        EXPECT_EQ(player.getFrame(), c.shown) << c.asked;
        EXPECT_EQ(player.getAbsoluteFrame(), c.shown) << c.asked;
        EXPECT_EQ(shownFrame(player), (float)c.shown) << c.asked;
    }
    player.setFrame(4);
    player.start(true, 1.0f);
    player.advance();
    // rewind resets the clock to frame 0, stopped and not looping, but does not apply that frame,
    // so the mark keeps frame 5 from the advance.
    player.rewind();
    EXPECT_EQ(player.getFrame(), 0);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isLooping());
    EXPECT_EQ(shownFrame(player), 5.0f); // rewind applies nothing
}

TEST_F(GlaSceneControllerTest, ActionsArePoppedNewestFirstAndLostAtTheNextInputTurn) {
    cGlaControllerScene player(nullptr, tenFrames());
    cGlaMessage first;
    first.type = GLA_MESSAGE_ACTION;
    first.action = u"respawn";
    cGlaMessage second = first;
    second.action = u"buylives";
    // Action messages are queued, and popMessage returns the newest one first.
    player.handleMessage(first);
    player.handleMessage(second);
    ASSERT_TRUE(player.hasMessages());
    EXPECT_EQ(player.popMessage().action, zString(u"buylives"));
    EXPECT_EQ(player.popMessage().action, zString(u"respawn"));
    EXPECT_FALSE(player.hasMessages());
    // Popping from an empty queue returns a message of type 0.
    EXPECT_EQ(player.popMessage().type, 0);

    player.handleMessage(first);
    // The next input turn drops anything left in the queue.
    player.updateInput();
    EXPECT_FALSE(player.hasMessages());
    // Other types are handed to the controllers, not queued.
    player.cancelTouches();
    // The argument 1 is passed through as given. Only action messages are queued, so the queue
    // stays empty.
    player.sendFlagMessage(1);
    EXPECT_FALSE(player.hasMessages());
}

// "Outer" shows the scene "Nested" (which holds "Deep" and its own "Same")
// through the scene element "Inner", beside its own "Same".
class GlaNestedSceneTest : public GlaSceneControllerTest {
protected:
    void SetUp() override {
        GlaSceneControllerTest::SetUp();
        nested = scenes.addScene(u"Nested");
        // The nested state runs 100 frames, and its marks are keyed up to frame 99.
        cGlaSceneState* inside = glatest::SceneBuilder::addState(*nested, u"In", 100);
        glatest::SceneBuilder::addFrameMark(*inside, u"Deep", 99);
        // The nested "Same" gets y 2, so the two marks with the same name can be told apart.
        glatest::SceneBuilder::addFrameMark(*inside, u"Same", 99)->position.getKeys()[0].value.y = 2.0f;
        outer = scenes.addSceneState(u"Outer", 40);
        // "Inner" is added before the outer "Same", so the outer "Same" is controller 1 of the
        // outer player.
        inner = glatest::SceneBuilder::add<cGlaElementScene>(*outer, u"Inner");
        inner->visibility.addKey(0, true);
        inner->scene.addKey(0, nested);
        glatest::SceneBuilder::addFrameMark(*outer, u"Same", 39);
    }

    cGlaScene* nested = nullptr;
    cGlaSceneState* outer = nullptr;
    cGlaElementScene* inner = nullptr;
};

// Frame counts and rates come from files: a state of a negative count that
// plays because the scene it shows is animated, at a huge rate, moves its
// clock by the largest steps there are, and nothing overflows.
TEST_F(GlaNestedSceneTest, ClocksOfNegativeFrameCountsAndHugeRatesStayInRange) {
    // A negative frame count and a huge rate push the clock to its largest steps. The fraction
    // must stay within [0, 1) either way, in both directions, with and without looping.
    outer->frameCount = -32768;
    outer->frameRate = 3.0e38f;
    for (float speed : {1.0f, -1.0f}) {
        for (bool loop : {true, false}) {
            cGlaControllerScene player(nullptr, outer);
            player.start(loop, speed);
            // The outer state still plays, because the scene it shows is animated.
            ASSERT_TRUE(player.isPlaying());
            for (int i = 0; i < 8; ++i) {
                player.advance();
                EXPECT_GE(player.getFraction(), 0.0f);
                EXPECT_LT(player.getFraction(), 1.0f);
            }
        }
    }
}

TEST_F(GlaNestedSceneTest, FindControllerSearchesNestedScenesAndTheOuterNameWins) {
    cGlaControllerScene player(nullptr, outer);
    ASSERT_EQ(player.getSubScenes().size(), 1u);
    cGlaControllerScene* inside = player.getSubScenes()[0]->getSceneController();
    // A name not found among the outer controllers is searched for in the nested scenes.
    EXPECT_EQ(player.findController(u"Deep"), inside->findController(u"Deep"));
    EXPECT_NE(player.findController(u"Deep"), nullptr);
    // The outer "Same" is found before the nested one.
    EXPECT_EQ(player.findController(u"Same"), player.getControllers()[1].get());
    EXPECT_NE(inside->findController(u"Same"), player.findController(u"Same"));
    // Exact names; typed finders answer only their kind.
    EXPECT_EQ(player.findController(u"deep"), nullptr);
    EXPECT_EQ(player.findSpriteController(u"Deep"), nullptr);
    EXPECT_EQ(player.findSceneElement(u"Inner"), player.getSubScenes()[0]);
    EXPECT_EQ(player.findRectangle(u"Inner"), nullptr);
}

TEST_F(GlaNestedSceneTest, MessagesReachNestedScenesThroughTheirSceneElements) {
    cGlaControllerScene player(nullptr, outer);
    cGlaControllerScene* inside = player.getSubScenes()[0]->getSceneController();
    cGlaMessage action;
    action.type = GLA_MESSAGE_ACTION;
    action.action = u"deeper";
    // An action handed to the element is queued by the nested scene.
    player.getSubScenes()[0]->handleMessage(action);
    EXPECT_TRUE(inside->hasMessages());
    EXPECT_FALSE(player.hasMessages());
    // The outer input turn gives the visible nested scene its turn.
    player.updateInput();
    EXPECT_FALSE(inside->hasMessages());
}

TEST_F(GlaNestedSceneTest, ASceneElementSwitchingScenesStartsTheNewSceneAtItsFirstFrame) {
    cGlaScene* other = scenes.addScene(u"Other");
    glatest::SceneBuilder::addFrameMark(*glatest::SceneBuilder::addState(*other, u"B", 100), u"Deep", 99);
    // From outer frame 20 the element shows "Other". Nested time counts from the key that made the
    // switch, so 20 gives 0, 21 gives 1 and 30 gives 10.
    inner->scene.addKey(20, other);
    cGlaControllerScene player(nullptr, outer);
    const struct {
        int32_t outer;
        float nested;
    } cases[] = {{19, 19}, {20, 0}, {21, 1}, {30, 10}};
    for (const auto& c : cases) {
        player.setFrame(c.outer);
        EXPECT_EQ(shownFrame(player, u"Deep"), c.nested) << c.outer;
    }
    // The element's scene word is added to the nested time.
    inner->sceneWord = 3;
    cGlaControllerScene offset(nullptr, outer);
    offset.setFrame(21);
    EXPECT_EQ(shownFrame(offset, u"Deep"), 4.0f);
}

TEST_F(GlaNestedSceneTest, ANestedStateRunsAtItsOwnRateAndReappearingRestartsIt) {
    // At rate 15, the nested state advances half a frame per outer frame, so outer frame 3 shows
    // floor(1.5) = 1.
    nested->getStates()[0]->frameRate = 15.0f;
    // Hidden at frame 10 and shown again at 12, the nested clock restarts from 0 at 12. Frame 17
    // then gives floor(5 / 2) = 2.
    inner->visibility.addKey(10, false);
    inner->visibility.addKey(12, true);
    cGlaControllerScene player(nullptr, outer);
    const struct {
        int32_t outer;
        float nested;
    } cases[] = {{2, 1}, {3, 1}, {4, 2}, {12, 0}, {13, 0}, {14, 1}, {17, 2}};
    for (const auto& c : cases) {
        player.setFrame(c.outer);
        EXPECT_EQ(shownFrame(player, u"Deep"), c.nested) << c.outer;
    }
}

TEST_F(GlaNestedSceneTest, NestedStatesWithoutFramesAndScenesThatShowThemselvesEnd) {
    // A nested state with no frames stays at frame 0 whatever the outer frame is.
    nested->getStates()[0]->frameCount = 0;
    cGlaControllerScene player(nullptr, outer);
    player.setFrame(7);
    EXPECT_EQ(shownFrame(player, u"Deep"), 0.0f);

    // "Loop" shows itself through its element "Again".
    cGlaScene* loop = scenes.addScene(u"Loop");
    cGlaSceneState* again = glatest::SceneBuilder::addState(*loop, u"A", 2);
    cGlaElementScene* self = glatest::SceneBuilder::add<cGlaElementScene>(*again, u"Again");
    self->visibility.addKey(0, true);
    // "Loop" shows itself. The player makes one nested controller for that state, gives it no
    // element controllers, and logs one line.
    self->scene.addKey(0, loop);
    testsupport::LogCapture log;
    cGlaControllerScene looping(nullptr, loop);
    ASSERT_EQ(looping.getSubScenes().size(), 1u);
    const cGlaControllerScene* inside = looping.getSubScenes()[0]->getSceneController();
    EXPECT_EQ(inside->getState(), again);
    EXPECT_TRUE(inside->getControllers().empty());
    EXPECT_EQ(log.countStartingWith("GLA: the state [A] is shown inside itself"), 1);
    // Setting a frame on the self-showing scene must still return.
    looping.setFrame(1);
}

TEST_F(GlaSceneControllerTest, SetStateWithTheCurrentStateKeepsItsControllersAndNoneEmptiesThePlayer) {
    cGlaSceneState* state = tenFrames();
    cGlaControllerScene player(nullptr, state);
    const cGlaControllerElement* mark = player.getControllers().at(0).get();
    player.setFrame(6);
    // Setting the state that is already current keeps the existing controllers and the frame they
    // show.
    player.setState(state);
    EXPECT_EQ(player.getControllers().at(0).get(), mark);
    EXPECT_EQ(shownFrame(player), 6.0f);
    // Setting no state removes every controller but leaves the clock's frame unchanged.
    player.setState(nullptr);
    EXPECT_TRUE(player.getControllers().empty());
    EXPECT_EQ(player.findController(u"Mark"), nullptr);
    EXPECT_EQ(player.getFrame(), 6);
}

TEST_F(GlaSceneControllerTest, EachElementClassGetsItsControllerClassOrNone) {
    cGlaSceneState* state = scenes.addSceneState(u"All", 1);
    using glatest::SceneBuilder;
    const struct {
        std::function<cGlaElement*()> add;
        // A null controller class means that createController returns null for this element class.
        zClass* controllerClass; // null: no controller
    } cases[] = {
        {[&] { return SceneBuilder::add<cGlaElementSprite>(*state, u"a"); }, cGlaControllerSprite::getStaticClass()},
        {[&] { return SceneBuilder::add<cGlaElementTextBox>(*state, u"b"); }, cGlaControllerTextBox::getStaticClass()},
        {[&] { return SceneBuilder::add<cGlaElementRectangle>(*state, u"c"); },
         cGlaControllerRectangle::getStaticClass()},
        {[&] { return SceneBuilder::add<cGlaElementScene>(*state, u"d"); },
         cGlaControllerSceneElement::getStaticClass()},
        {[&] { return SceneBuilder::add<cGlaElementEvent>(*state, u"e"); }, cGlaControllerEvent::getStaticClass()},
        {[&] { return SceneBuilder::add<cGlaElementPolyTextured>(*state, u"f"); },
         cGlaControllerPolyTextured::getStaticClass()},
        {[&] { return SceneBuilder::add<cGlaElementMultiSprite>(*state, u"g"); },
         cGlaControllerMultiSprite::getStaticClass()},
        {[&] { return SceneBuilder::add<cGlaElementParticleEmiter>(*state, u"h"); },
         cGlaControllerParticleEmiter::getStaticClass()},
        {[&] { return SceneBuilder::add<cGlaElementCustom>(*state, u"i"); }, cGlaControllerCustom::getStaticClass()},
        {[&] { return SceneBuilder::add<cGlaElementPath>(*state, u"j"); }, nullptr},
        {[&] { return SceneBuilder::add<cGlaElementPoly>(*state, u"k"); }, nullptr},
        {[&] { return SceneBuilder::add<cGlaElementZone>(*state, u"l"); }, nullptr},
        {[&] { return SceneBuilder::add<cGlaElementMarker>(*state, u"m"); }, nullptr},
        {[&] { return SceneBuilder::add<cGlaElementGroup>(*state, u"n"); }, nullptr},
        {[&] { return SceneBuilder::add<cGlaElementModel>(*state, u"o"); }, nullptr},
        {[&] { return SceneBuilder::add<cGlaElementTileMap>(*state, u"p"); }, nullptr},
        {[&] { return SceneBuilder::add<cGlaElementSurface>(*state, u"q"); }, nullptr},
        {[&] { return SceneBuilder::add<cGlaElementGameObj>(*state, u"r"); }, nullptr},
    };
    // A player with no state can still make controllers for loose elements.
    cGlaControllerScene player(nullptr);
    int32_t made = 0;
    for (const auto& c : cases) {
        cGlaElement* element = c.add();
        // The test owns each controller that createController returns.
        std::unique_ptr<cGlaControllerElement> controller(player.createController(element));
        if (!c.controllerClass) {
            EXPECT_EQ(controller, nullptr) << toNarrow(element->getName());
            continue;
        }
        ASSERT_NE(controller, nullptr) << toNarrow(element->getName());
        EXPECT_EQ(controller->getClass(), c.controllerClass) << toNarrow(element->getName());
        EXPECT_EQ(controller->getElement(), element);
        ++made;
    }
    // Built for the state, the elements without a controller are skipped.
    player.setState(state);
    EXPECT_EQ((int32_t)player.getControllers().size(), made);
    EXPECT_EQ(player.getSubScenes().size(), 1u);
    for (const auto& controller : player.getControllers())
        EXPECT_EQ(controller->getParent(), &player);
}

TEST_F(GlaSceneControllerTest, RendererClassNamesFromFilesMakeOnlyRenderers) {
    cGlaScene* drawn = scenes.addScene(u"Drawn");
    cGlaSceneState* state = glatest::SceneBuilder::addState(*drawn, u"S", 1);
    glatest::SceneBuilder::addFrameMark(*state, u"Mark", 9);
    const struct {
        const char16_t* className;
        bool renderer;
    } cases[] = {
        {u"TestSceneRenderer", true},
        {u"TestNotARenderer", false},
        {u"NoSuchClass", false},
        {u"cGlaCustomRenderer", false}, // abstract: no factory
    };
    for (const auto& c : cases) {
        // A scene that names a renderer class gets no element controllers in any of these cases,
        // even when no renderer can be made, so "Mark" is never found.
        drawn->setRendererClass(c.className);
        cGlaControllerScene player(nullptr, drawn);
        EXPECT_EQ(player.getCustomRenderer() != nullptr, c.renderer) << toNarrow(c.className);
        EXPECT_TRUE(player.getControllers().empty()) << toNarrow(c.className);
        EXPECT_EQ(player.findController(u"Mark"), nullptr);

        cGlaSceneState* holder = scenes.addSceneState(u"Holder", 1);
        cGlaElementCustom* custom = glatest::SceneBuilder::add<cGlaElementCustom>(*holder, u"Custom");
        // The custom element uses the same class names, so each name is tried for both the scene
        // and the element.
        custom->className = c.className;
        cGlaControllerScene withElement(nullptr, holder);
        const auto* controller = withElement.findElementAs<cGlaControllerCustom>(u"Custom");
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->getRenderer() != nullptr, c.renderer) << toNarrow(c.className);
    }
    // Only the one real renderer class is ever made: once for the scene and once for the element.
    EXPECT_EQ(TestNotARenderer::made, 0);
    EXPECT_EQ(TestSceneRenderer::made, 2);
}

TEST_F(GlaSceneControllerTest, AnEventCountsItsInputTurnsDown) {
    cGlaSceneState* state = scenes.addSceneState(u"Timer", 1);
    // Each input turn counts the countdown down by one, and the event fires when it reaches 0.
    glatest::SceneBuilder::add<cGlaElementEvent>(*state, u"Soon")->countdown = 2;
    // With this countdown, the event fires on the first turn.
    glatest::SceneBuilder::add<cGlaElementEvent>(*state, u"Lowest")->countdown = 0x80000000u;
    cGlaControllerScene player(nullptr, state);
    auto* soon = player.findElementAs<cGlaControllerEvent>(u"Soon");
    auto* lowest = player.findElementAs<cGlaControllerEvent>(u"Lowest");
    ASSERT_TRUE(soon && lowest);
    player.updateInput();
    EXPECT_FALSE(soon->isFired());
    EXPECT_EQ(soon->getCountdown(), 1);
    EXPECT_TRUE(lowest->isFired());
    player.updateInput();
    EXPECT_TRUE(soon->isFired());
    EXPECT_EQ(soon->getCountdown(), 0);
    player.updateInput();
    // The countdown stays at 0 once it has fired.
    EXPECT_EQ(soon->getCountdown(), 0);
}

TEST_F(GlaSceneControllerTest, EmittersCarryTheFractionOfTheirRateIntoTheRootsPool) {
    const struct {
        float rate;
        std::vector<int32_t> emitted;
    } cases[] = {{0.5f, {0, 1, 0, 1}}, {2.5f, {2, 3, 2, 3}}, {0.0f, {0, 0}}, {-1.0f, {0, 0}}};
    for (const auto& c : cases) {
        cGlaSceneState* state = scenes.addSceneState(u"Sparks", 1);
        auto* emitter = glatest::SceneBuilder::add<cGlaElementParticleEmiter>(*state, u"Emitter");
        emitter->visibility.addKey(0, true);
        emitter->emission.addKey(0, c.rate);
        cGlaControllerScene player(nullptr, state);
        zParticleSystem* pool = player.getParticlePool();
        ASSERT_NE(pool, nullptr);
        // The root player makes its pool with this fixed capacity.
        EXPECT_EQ(pool->getCapacity(), cGlaControllerScene::kParticlePoolCapacity);
        for (int32_t expected : c.emitted) {
            const int32_t before = pool->getLiveCount();
            player.updateInput();
            EXPECT_EQ(pool->getLiveCount() - before, expected) << c.rate;
        }
    }
}

TEST_F(GlaNestedSceneTest, NestedEmittersUseTheRootsPoolAndHiddenOnesEmitNothing) {
    cGlaSceneState* inside = nested->getStates()[0].get();
    auto* emitter = glatest::SceneBuilder::add<cGlaElementParticleEmiter>(*inside, u"Emitter");
    emitter->visibility.addKey(0, true);
    emitter->emission.addKey(0, 1.0f);
    emitter->f[0] = 4.0f;
    emitter->g[1] = 0.0f;
    cGlaControllerScene player(nullptr, outer);
    const cGlaControllerScene* nestedPlayer = player.getSubScenes()[0]->getSceneController();
    ASSERT_NE(player.getParticlePool(), nullptr);
    // A nested player has no pool of its own and emits into the root's pool.
    EXPECT_EQ(const_cast<cGlaControllerScene*>(nestedPlayer)->getParticlePool(), nullptr);
    player.updateInput();
    EXPECT_EQ(player.getParticlePool()->getLiveCount(), 1);
    EXPECT_EQ(player.getParticlePool()->getFirst()->startSize, zVec2f(4, 4));
    // While the scene element is hidden, the nested emitter adds nothing, so the count stays at 1.
    player.getSubScenes()[0]->visible = false;
    player.updateInput();
    EXPECT_EQ(player.getParticlePool()->getLiveCount(), 1);
    // clear releases the pool.
    player.clear();
    EXPECT_EQ(player.getParticlePool(), nullptr);
}

TEST_F(GlaSceneControllerTest, TheLayerTableGivesElementsTheirDrawLayerOffset) {
    const int32_t table[] = {0, 12, 13, 14, 15, 16, 28, 29, 30, 31, 32, 38, 39,
                             40, 41, 42, 46, 47, 48, 49, 50, 58, 59, 60, 61, 62};
    // With a table of 26 entries installed, indices 0 through 25 give their entry as the layer
    // offset, and any index outside that range gives 0.
    setGlaFontTable(table, 26);
    const struct {
        int32_t index;
        int32_t offset;
    } cases[] = {{0, 0}, {3, 14}, {25, 62}, {26, 0}, {-1, 0}};
    cGlaSceneState* state = scenes.addSceneState(u"Layers", 1);
    for (const auto& c : cases) {
        EXPECT_EQ(getGlaLayerOffset(c.index), c.offset) << c.index;
        auto* sprite = glatest::SceneBuilder::add<cGlaElementSprite>(*state, u"s");
        sprite->layerIndex = c.index;
        // Each controller reads its offset from the table when it is constructed.
        cGlaControllerSprite controller(nullptr, sprite);
        EXPECT_EQ(controller.layerOffset, c.offset) << c.index;
    }
    // Once the table is removed, every index gives 0.
    setGlaFontTable(nullptr, 0);
    EXPECT_EQ(getGlaLayerOffset(3), 0);
}

TEST_F(GlaSceneControllerTest, RectanglesMoveOnWholeFramesAndSpritesWithTheFraction) {
    cGlaSceneState* state = scenes.addSceneState(u"Move", 10);
    glatest::SceneBuilder::addFrameMark(*state, u"Mark", 9);
    auto* sprite = glatest::SceneBuilder::add<cGlaElementSprite>(*state, u"Glide");
    sprite->position.addKey(0, zVec2f(0, 0));
    sprite->position.addKey(9, zVec2f(9, 0));
    cGlaControllerScene player(nullptr, state);
    // At frame 2 plus one half, rectangles apply the whole frame 2. Sprites interpolate from x 0
    // to 9 over frames 0 to 9, which gives 2.5.
    player.setFrame(2, 0.5f);
    EXPECT_EQ(shownFrame(player), 2.0f);
    EXPECT_EQ(player.findSpriteController(u"Glide")->positionX, 2.5f);
    // No sprite at the frame: not visible.
    EXPECT_FALSE(player.findSpriteController(u"Glide")->visible);
}

TEST_F(GlaSceneControllerTest, TextBoxesAlignByTheElementsNumberAndKeepTheirText) {
    const struct {
        uint32_t alignment;
        uint32_t flags;
        float offsetX;
        float offsetY;
    } cases[] = {{0, 0, 0, 0}, {1, 1, -10, 0}, {2, 2, 10, 0}, {3, 4, 0, 3}, {4, 8, 0, -3}, {7, 0, 0, 0}};
    cGlaSceneState* state = scenes.addSceneState(u"Texts", 1);
    for (const auto& c : cases) {
        auto* box = glatest::SceneBuilder::add<cGlaElementTextBox>(*state, u"Box");
        box->visibility.addKey(0, true);
        box->size.addKey(0, zVec2f(20, 6));
        box->alignment = c.alignment;
        box->text = u"Play";
        box->textColour.addKey(0, zRGBA(10, 20, 30, 40));
        cGlaControllerTextBox text(nullptr, box);
        EXPECT_EQ(text.alignFlags, c.flags) << c.alignment;
        EXPECT_EQ(text.offsetX, c.offsetX) << c.alignment;
        EXPECT_EQ(text.offsetY, c.offsetY) << c.alignment;
        EXPECT_EQ(text.colour, zRGBA(10, 20, 30, 40));
        // The shadow is black with the text colour's alpha.
        EXPECT_EQ(text.shadowColour, zRGBA(0, 0, 0, 40));
        EXPECT_EQ(text.getText(), zString(u"Play"));
        // setText returns whether the text changed, so setting the same text returns false.
        EXPECT_FALSE(text.setText(u"Play"));
        EXPECT_TRUE(text.setText(u"Quit"));
        EXPECT_EQ(text.getText(), zString(u"Quit"));
    }
}

} // namespace
