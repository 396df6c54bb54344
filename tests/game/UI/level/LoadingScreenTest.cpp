// The loading screen: what it reads from the level list and its scene, the
// parked load-level event of the front end, the level start with its Play,
// Escape and pad starts, the game layer it stops and resumes, the picture it
// chooses, and the objective lists it draws.

#include "game/UI/support/MenuTestSupport.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Map/cMapControl.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaElement.h"
#include "platform/zJoystickXBox.h"
#include "support/LogCapture.h"

#include <SDL.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

// The screen's offset in every objective-mode case is this centre of the test window, so clicks on
// its controls add their scene positions to it.
const zVec2f kLoadingScreenCentre(menutest::kWidth * 0.5f, menutest::kHeight * 0.5f);
// The Play button's place in the scene, relative to the screen's offset; the click in the
// level-start test lands at (kWidth / 2 + 300, kHeight / 2 + 270).
const zVec2f kPlay(300, 270);

// Counts the updates of the layer it is in.
class UpdateCounter : public zWorld2Obj {
public:
    // Counts each zEventUpdate the object receives, so a test can tell whether the main layer was
    // updated while the loading screen stood in front of it.
    UpdateCounter() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<UpdateCounter, zEventUpdate>(this, &UpdateCounter::onUpdate)));
    }
    int updates = 0;

private:
    void onUpdate(zEventUpdate*) { ++updates; }
};

// Notes the load-level events delivered to the world, with the world update
// that delivered them.
class LoadListener : public zWorld2Component {
public:
    // Both handlers go on one world component, so each load event can be stamped with how many
    // world updates had reached this listener before it.
    LoadListener() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<LoadListener, zEventLoadLevel>(this, &LoadListener::onLoad)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<LoadListener, zEventUpdate>(this, &LoadListener::onUpdate)));
    }
    std::vector<int> updatesSeen;
    std::vector<std::string> loads;

private:
    // A post made during update N is delivered at the start of update N + 1, before that update's
    // zEventUpdate, so the stamp recorded here is N.
    void onLoad(zEventLoadLevel* event) {
        updatesSeen.push_back(m_updates);
        // File and level name are joined with "|" so one string comparison checks both fields of
        // the delivered event.
        loads.push_back(toNarrow(event->levelsFile) + "|" + toNarrow(event->levelName));
    }
    void onUpdate(zEventUpdate*) { ++m_updates; }
    int m_updates = 0;
};

// Builds a two-level list and its own menu scenes, points the common menu set at them for the
// test, and adds a cursor and an update counter to the main layer.
class LoadingScreenTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Entry 0 has three primary objectives, one secondary and a loading graphic; entry 1 has
        // one primary, no secondary and no graphic; a level index past both entries gets empty
        // texts.
        writeLevelList(R"({"levels": [
            {"map_scene": "demo1", "level_name": "Farmland", "level_description": "Cross the fields.",
             "loading_graphic": "res/levels/demo1/loading.png",
             "primary_objectives": ["Reach the farm", "Destroy the guns", "Hold the bridge"],
             "secondary_objectives": ["Find the intel"]},
            {"map_scene": "demo2", "level_name": "Harbour", "level_description": "Take the docks.",
             "primary_objectives": ["Sink the boats"]}]})");
        // The same 22 by 22 sprite backs both the tick box and the level graphic elements, so the
        // screen's tickBox can be compared with it by pointer.
        tickSprite = solidSprite(22, 22, zRGBA(20, 20, 20, 255));
        buildScenes();
        // The pack's set is kept here and put back in TearDown, since the tests swap
        // gCommonResources->menuSet for the kit's set.
        m_packSet = gCommonResources->menuSet;
        gCommonResources->menuSet = &kit.scenes.set;
        cursor = new cMouseRenderable();
        holder->addComponent(cursor);
        // Registered as the display's mouse renderable so the screen can switch its cursorMode,
        // which the tests read back.
        gDisplaySettings->mouseRenderable = cursor;
        game = new UpdateCounter();
        app->main->addObject(game);
    }
    void TearDown() override {
        // Cleared because the picture test points this global at a cFrontEndResources on its own
        // stack.
        gFrontEndResources = nullptr;
        if (gCommonResources)
            gCommonResources->menuSet = m_packSet;
        MenuFixture::TearDown();
    }

    // A two-frame "Spinner" scene with a frame mark at frame 1 plays inside the LoadingAnimation
    // element; "LoadingScreen" is the plain mode's scene and "ObjectiveLoadingScreen" carries
    // PlayBtn.
    void buildScenes() {
        cGlaSceneState* spin = kit.scenes.addSceneState(u"Spinner", 2);
        glatest::SceneBuilder::addFrameMark(*spin, u"Mark", 1);
        kit.addMenu(u"LoadingScreen", {});
        cGlaSceneState* state = kit.addMenu(u"ObjectiveLoadingScreen", {{u"PlayBtn", u"Play", kPlay.x, kPlay.y}});
        // Named rectangles whose positions the screen reads as its layout; the derived values
        // checked in the first test come from the differences between these points.
        const struct {
            const char16_t* name;
            float x, y;
        } places[] = {{u"LevelNamePos", 0, -296},
                      {u"LevelDescriptionPos", -420, 80},
                      {u"PrimaryObjectivesHeadingPos", 30, -252},
                      {u"PrimaryObjective1Pos", 66, -216},
                      {u"PrimaryObjective2Pos", 66, -180},
                      {u"SecondaryObjectivesHeadingPos", 30, -60},
                      {u"ObjectiveTickboxPos", 48, -207},
                      {u"LevelGraphicPos", -220, -90}};
        for (const auto& place : places) {
            auto* rectangle = glatest::SceneBuilder::add<cGlaElementRectangle>(*state, place.name);
            rectangle->visibility.addKey(0, true);
            rectangle->position.addKey(0, zVec2f(place.x, place.y));
            rectangle->size.addKey(0, zVec2f(40, 20));
        }
        for (const char16_t* name : {u"ObjectiveTickboxSprite", u"LevelGraphicSprite"}) {
            auto* sprite = glatest::SceneBuilder::add<cGlaElementSprite>(*state, name);
            sprite->visibility.addKey(0, true);
            sprite->scaleTrack.addKey(0, zVec2f(1, 1));
            sprite->sprite.addKey(0, tickSprite);
        }
        // The level-start test watches this element's visibility to see the animation hidden once
        // Play is offered.
        auto* animation = glatest::SceneBuilder::add<cGlaElementScene>(*state, u"LoadingAnimation");
        animation->visibility.addKey(0, true);
        animation->scene.addKey(0, spin->getScene());
    }

    cLoadingScreen* addScreen(bool objectives) { return add(new cLoadingScreen(objectives)); }
    // Returns null once the screen has removed itself after a start, which is how the tests see
    // that the level started.
    cLoadingScreen* screenOnHolder() {
        return static_cast<cLoadingScreen*>(holder->findComponent(cLoadingScreen::getStaticClass()));
    }
    cGlaControllerButton* playButton(cLoadingScreen* screen) { return screen->scene->findButton(u"PlayBtn"); }
    cGlaControllerSceneElement* animation(cLoadingScreen* screen) {
        return screen->scene->findSceneElement(u"LoadingAnimation");
    }
    // The game layer counts as running only when it is both updated and drawn; the objective mode
    // turns off both.
    bool gameRuns() const { return app->main->isUpdateEnabled() && app->main->isVisible(); }

    menutest::SceneKit kit;
    zSprite* tickSprite = nullptr;
    cMouseRenderable* cursor = nullptr;
    UpdateCounter* game = nullptr;

private:
    cGlaSet* m_packSet = nullptr;
};

// Level 5 lies past the two-entry list, so its name, description and both objective lists come out
// empty.
TEST_F(LoadingScreenTest, TheObjectiveModeReadsTheCurrentLevelsEntryAndItsScenesLayout) {
    const struct {
        int32_t level;
        const char* name;
        const char* description;
        std::vector<std::string> primary;
        std::vector<std::string> secondary;
    } cases[] = {
        {0, "1. Farmland", "Cross the fields.", {"Reach the farm", "Destroy the guns", "Hold the bridge"},
         {"Find the intel"}},
        {1, "2. Harbour", "Take the docks.", {"Sink the boats"}, {}},
        {5, "", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        gPlayerStats->currentLevel = c.level;
        // Set to the pointer before each screen is made, so the check that follows shows that the
        // constructor hid it.
        cursor->cursorMode = cMouseRenderable::MODE_POINTER;
        cLoadingScreen* screen = addScreen(true);
        EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_HIDDEN) << "made with the cursor hidden";
        // The name is prefixed with the level's index plus one: level 0 gives "1. Farmland".
        EXPECT_EQ(toNarrow(screen->levelName), c.name);
        EXPECT_EQ(toNarrow(screen->levelDescription), c.description);
        std::vector<std::string> primary, secondary;
        for (const zString& text : screen->primaryObjectives)
            primary.push_back(toNarrow(text));
        for (const zString& text : screen->secondaryObjectives)
            secondary.push_back(toNarrow(text));
        EXPECT_EQ(primary, c.primary);
        EXPECT_EQ(secondary, c.secondary);

        EXPECT_EQ(screen->getSortLayer(), -1);
        EXPECT_EQ(screen->getOffset(), kLoadingScreenCentre);
        EXPECT_TRUE(screen->drawBackground);
        ASSERT_NE(playButton(screen), nullptr);
        EXPECT_FALSE(playButton(screen)->isEnabled());
        EXPECT_EQ(screen->levelNamePos, zVec2f(0, -296));
        EXPECT_EQ(screen->descriptionPos, zVec2f(-420, 80));
        // The spacing is the second objective's place minus the first's: (66, -180) - (66, -216) =
        // (0, 36).
        EXPECT_EQ(screen->objectiveSpacing, zVec2f(0, 36));
        EXPECT_EQ(screen->primaryHeadingPos, zVec2f(30, -252));
        EXPECT_EQ(screen->secondaryHeadingPos, zVec2f(30, -60));
        // The first objective's place minus the primary heading's: (66, -216) - (30, -252) = (36,
        // 36).
        EXPECT_EQ(screen->firstObjectiveOffset, zVec2f(36, 36));
        // The tick box's place minus the first objective's: (48, -207) - (66, -216) = (-18, 9).
        EXPECT_EQ(screen->tickBoxOffset, zVec2f(-18, 9));
        EXPECT_EQ(screen->tickBox, tickSprite);
        EXPECT_EQ(screen->levelGraphicPos, zVec2f(-220, -90));
        EXPECT_EQ(screen->textFont, gCommonResources->fontTypewriter18);
        EXPECT_EQ(screen->objectiveLayout.getMaxWidth(), 400);
        EXPECT_EQ(screen->descriptionLayout.getMaxWidth(), 400);
        EXPECT_FALSE(gameRuns()) << "the game layer stands still and hidden";
        // The main layer is turned back on after each case, so the next case's check that the game
        // stands still shows that its own screen stopped it.
        screen->removeFromOwner();
        app->main->setUpdateEnabled(true);
        app->main->setVisible(true);
    }
}

TEST_F(LoadingScreenTest, AtLevelStartPlayComesOnTheSixthUpdateAndStartsTheLevel) {
    // Paused beforehand so that the start can be seen clearing it.
    gPlayerStats->getCurrentLevel()->paused = true;
    cLoadingScreen* screen = addScreen(true);
    const int before = game->updates;
    // Five updates leave Play disabled; the sixth enables it.
    frame(5);
    EXPECT_FALSE(playButton(screen)->isEnabled());
    EXPECT_TRUE(animation(screen)->visible);
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_HIDDEN);
    frame();
    EXPECT_TRUE(playButton(screen)->isEnabled()) << "the sixth update";
    EXPECT_FALSE(animation(screen)->visible);
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_POINTER);
    // The counter was read after the screen was added, so an unchanged count means no update
    // reached the game layer during all six frames.
    EXPECT_EQ(game->updates, before) << "the game layer is not updated";
    EXPECT_FALSE(app->main->isVisible()) << "nor drawn";

    // The click lands at the window centre plus the Play button's scene position.
    click((int32_t)(kLoadingScreenCentre.x + kPlay.x), (int32_t)(kLoadingScreenCentre.y + kPlay.y));
    EXPECT_EQ(screenOnHolder(), nullptr) << "gone after the layer's pass";
    EXPECT_TRUE(gameRuns());
    EXPECT_FALSE(gPlayerStats->getCurrentLevel()->paused);
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_POINTER) << "no pad: the pointer stays";
    frame();
    // Exactly one more update shows the game layer resumed on the first frame after the start.
    EXPECT_EQ(game->updates, before + 1);
}

TEST_F(LoadingScreenTest, EscapeStartsOnlyOncePlayIsOfferedAndInThePlainModeAtOnce) {
    cLoadingScreen* screen = addScreen(true);
    // This Escape comes during the first update, before the sixth update offers Play, so the
    // screen still stands after the six frames that follow.
    pressKey(os::VK_ESCAPE);
    frame();
    releaseKey(os::VK_ESCAPE);
    frame(6);
    EXPECT_EQ(screenOnHolder(), screen) << "Escape before Play is offered does nothing";
    pressKey(os::VK_ESCAPE);
    frame();
    releaseKey(os::VK_ESCAPE);
    // Escape only queues stateStart as the pending state; the screen leaves on the next frame.
    EXPECT_EQ(screen->stateMachine.getPendingState(), cBaseMenu::menuState(&cLoadingScreen::stateStart));
    frame();
    EXPECT_EQ(screenOnHolder(), nullptr) << "the start is made at the next update";
    EXPECT_TRUE(gameRuns());

    // With the game already running, this shows that the plain mode neither stops nor hides it.
    cLoadingScreen* plain = addScreen(false);
    ASSERT_NE(plain->scene->getState(), nullptr);
    EXPECT_EQ(plain->scene->getState()->getScene(), kit.scenes.set.findScene(u"LoadingScreen"));
    EXPECT_FALSE(plain->drawBackground);
    EXPECT_TRUE(gameRuns()) << "the plain mode leaves the game layer alone";
    pressKey(os::VK_ESCAPE);
    frame();
    releaseKey(os::VK_ESCAPE);
    frame();
    EXPECT_EQ(screenOnHolder(), nullptr);
}

TEST_F(LoadingScreenTest, AHeldPadButtonDoesNotStartTheLevelItsReleaseDoes) {
    // The test window never has the focus: the pad's buttons must count all the same.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0);
    // A virtual game controller with every axis and button SDL defines; its button states are set
    // by hand below.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    // Joystick 0 of the engine reads the virtual device opened above.
    m_engine->addJoystick(new zJoystickXBox(0));
    const struct {
        SDL_GameControllerButton button;
        const char* name;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_A, "A"}, {SDL_CONTROLLER_BUTTON_B, "B"}, {SDL_CONTROLLER_BUTTON_START, "Start"}};
    // A, B and Start each start the level on release alone: three held frames leave the screen and
    // the stopped game in place, and two frames after release both have changed.
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        cLoadingScreen* screen = addScreen(true);
        ASSERT_TRUE(screen->hasPad);
        frame(6);
        ASSERT_TRUE(playButton(screen)->isEnabled());
        SDL_JoystickSetVirtualButton(stick, b.button, 1);
        frame(3);
        EXPECT_EQ(screenOnHolder(), screen) << "held";
        EXPECT_FALSE(gameRuns());
        SDL_JoystickSetVirtualButton(stick, b.button, 0);
        frame(2);
        EXPECT_EQ(screenOnHolder(), nullptr) << "released";
        EXPECT_TRUE(gameRuns());
        // Unlike the mouse start, a start made with a pad leaves the cursor hidden.
        EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_HIDDEN) << "a pad plays without the pointer";
    }
    // The device is closed and detached, one frame runs, then the subsystem is shut down and the
    // hint reset, so later tests get SDL's default behaviour.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    frame();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
}

TEST_F(LoadingScreenTest, TheParkedEventIsPostedOnceTheSlideInEndedAndHalfASecondRan) {
    // seconds is the step length, slide whether the screen starts right of its home, and firstPost
    // the update on which the parked event is first posted: at 0.125 s a step without a slide,
    // update 5.
    const struct {
        float seconds;
        bool slide;
        int firstPost;
    } cases[] = {{0.125f, false, 5}, {0.0625f, true, 10}, {0.03125f, true, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto* listener = new LoadListener();
        app->world->addComponent(listener);
        auto* screen = new cLoadingScreen(true);
        // Set before the screen is added, so levelEventReady is already true when it enters the
        // world.
        screen->setLevelEvent(zEventLoadLevel(u"res/levelsCOMPUTER/levels.cgla", u"demo1"));
        EXPECT_TRUE(screen->levelEventReady);
        add(screen);
        screen->setVisible(true);
        if (c.slide) {
            screen->slideInFromRight = true;
            screen->placeRightOfHome();
        }
        // Each post is delivered at the start of the next update.
        for (int update = 1; update <= c.firstPost + 2; ++update)
            step(c.seconds);
        EXPECT_EQ(listener->updatesSeen, (std::vector<int>{c.firstPost, c.firstPost + 1}))
            << "first posted on update " << c.firstPost << ", then on every update";
        ASSERT_FALSE(listener->loads.empty());
        EXPECT_EQ(listener->loads[0], "res/levelsCOMPUTER/levels.cgla|demo1");
        // By the time of the posts any slide has ended with the screen back at the window centre.
        EXPECT_EQ(screen->getOffset(), kLoadingScreenCentre);
        pressKey(os::VK_ESCAPE);
        frame(2);
        releaseKey(os::VK_ESCAPE);
        // With a load parked, Escape does not start the level, even after the screen's sixth
        // update.
        EXPECT_EQ(screenOnHolder(), screen) << "Escape does not start a parked load";
        screen->removeFromOwner();
        listener->removeFromOwner();
        // The post from the last stepped update is still queued; this frame delivers it after the
        // listener is gone, so the next case's listener starts clean.
        frame(); // delivers the last post to nobody
        app->main->setUpdateEnabled(true);
        app->main->setVisible(true);
    }
}

TEST_F(LoadingScreenTest, ThePictureIsTheMapsThenTheFrontEndsEntryElseThePlaceholderStays) {
    zSprite* fromMap = solidSprite(4, 4, zRGBA(255, 0, 0, 255));
    zSprite* fromFrontEnd = solidSprite(4, 4, zRGBA(0, 255, 0, 255));
    // loadingGraphics is indexed by level: level 0 has a sprite, level 1 a null entry.
    cFrontEndResources frontEnd;
    frontEnd.loadingGraphics = {fromFrontEnd, nullptr};
    gFrontEndResources = &frontEnd;
    const struct {
        bool map;
        int32_t level;
        zSprite* expected;
    } cases[] = {{true, 1, fromMap}, {false, 0, fromFrontEnd}, {false, 1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        std::unique_ptr<cMapControl> map;
        if (c.map) {
            map.reset(new cMapControl(64, 64));
            map->setLoadingSprite(fromMap);
        }
        gPlayerStats->currentLevel = c.level;
        cLoadingScreen* screen = addScreen(true);
        EXPECT_EQ(screen->levelGraphic, c.expected);
        EXPECT_EQ(screen->scene->findSpriteController(u"LevelGraphicSprite")->visible, c.expected == nullptr);
        screen->removeFromOwner();
        // The map is destroyed only after its screen has been removed.
        map.reset();
    }
}

TEST_F(LoadingScreenTest, TheSecondaryHeadingMovesDownInTwelvesClearOfThePrimaryListAndStaysThere) {
    // One primary objective fits above the secondary heading's scene place at -60; eight push the
    // heading down.
    for (int count : {1, 8}) {
        SCOPED_TRACE(count);
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? ", " : "") + "\"Objective " + std::to_string(i) + "\"";
        // The list is rewritten before each screen is made, since the screen reads the current
        // entry when it is constructed.
        writeLevelList(R"({"levels": [{"map_scene": "demo1", "level_name": "Farmland",
                                       "primary_objectives": [)" + list + R"(], "secondary_objectives": ["Bonus"]}]})");
        cLoadingScreen* screen = addScreen(true);
        ASSERT_EQ(screen->primaryObjectives.size(), (size_t)count);
        // The heading is moved during drawing, so nothing is checked before this draw.
        draw();
        // A one-line layout at the screen's font and 400 width gives the height of one objective
        // line for the expected bottom of the list.
        const zTextLayout probe(screen->textFont, 400, u"Objective 0", 1.0f);
        ASSERT_GT(probe.getHeight(), 0);
        // Below the last primary line: the heading's offset, then a line and a gap each.
        const float after = -252.0f + 36.0f + (float)count * ((float)probe.getHeight() + 16.0f);
        const float heading = screen->secondaryHeadingPos.y;
        // The heading only moves in 12-unit steps down from -60, and ends at least 8 units below
        // the end of the list.
        EXPECT_EQ(std::fmod(heading + 60.0f, 12.0f), 0.0f) << heading;
        EXPECT_GE(heading, -60.0f);
        EXPECT_LE((int32_t)(after - heading), -8);
        if (heading > -60.0f) {
            // One step less would leave under 8 units of clearance, so the heading is not moved
            // further than needed.
            EXPECT_GT((int32_t)(after - (heading - 12.0f)), -8) << "no step more than needed";
        }
        if (count == 1) {
            EXPECT_EQ(heading, -60.0f) << "clear already";
        } else {
            EXPECT_GT(heading, -60.0f) << "pushed down";
        }
        draw();
        // A second draw keeps the position found the first time instead of adding more steps.
        EXPECT_EQ(screen->secondaryHeadingPos.y, heading) << "kept, and not moved again";
        screen->removeFromOwner();
    }
}

TEST_F(LoadingScreenTest, AnEntryWithoutSecondaryObjectivesDrawsNoSecondaryHeading) {
    // Red pixels of the heading's line, left-aligned at the heading's place.
    const auto headingPixels = [&]() {
        const drawtest::Picture picture = draw();
        const int x0 = (int)(kLoadingScreenCentre.x + 30), y0 = (int)(kLoadingScreenCentre.y - 60);
        int red = 0;
        for (int y = y0 - 20; y < y0 + 20; ++y)
            for (int x = x0; x < x0 + 300; ++x) {
                const zRGBA c = picture.at(x, y);
                red += c.r > 120 && c.g < 80 && c.b < 80 ? 1 : 0;
            }
        return red;
    };
    for (int32_t level : {0, 1}) {
        SCOPED_TRACE(level);
        gPlayerStats->currentLevel = level;
        cLoadingScreen* screen = addScreen(true);
        frame();
        // Level 0 has a secondary objective, so its heading is drawn there; level 1 has none, and
        // the band stays free of red.
        if (level == 0) {
            EXPECT_GT(headingPixels(), 0);
        } else {
            EXPECT_EQ(headingPixels(), 0);
        }
        screen->removeFromOwner();
    }
}

// A briefing in a layer the world has not initialised yet (the HUD's, while
// a loading frame draws during a level load) shows nothing: it has no scene
// and no place yet. Once initialised it shows at the centre.
TEST_F(LoadingScreenTest, NothingShowsBeforeTheWorldInitialisesTheScreen) {
    // Counts pixels with red above 120 and green and blue below 80 in the given window rectangle.
    const auto redPixels = [&](int x0, int y0, int width, int height) {
        const drawtest::Picture picture = draw();
        int red = 0;
        for (int y = y0; y < y0 + height; ++y)
            for (int x = x0; x < x0 + width; ++x) {
                const zRGBA c = picture.at(x, y);
                red += c.r > 120 && c.g < 80 && c.b < 80 ? 1 : 0;
            }
        return red;
    };
    const auto allRed = [&] { return redPixels(0, 0, menutest::kWidth, menutest::kHeight); };
    // As a level load leaves the HUD layer: cleared, a camera added, the
    // world's initialisation still to come.
    app->hud->clear();
    // The fixture's holder is dropped after the HUD's clear, and the layer is rebuilt by hand with
    // just a camera at the origin.
    holder = nullptr;
    auto* camera = new zWorld2Camera();
    camera->setAnchor(0.0f, 0.0f);
    camera->setRenderer(new zWorld2CameraRendererDefault());
    app->hud->addObject(camera);
    // The count taken before the briefing is added is the baseline, so only red that the screen
    // draws counts.
    const int before = allRed();
    auto* briefing = new zWorld2Obj();
    briefing->addComponent(new cLoadingScreen(true));
    app->hud->addObject(briefing);
    // Added but not yet initialised, the screen draws nothing.
    EXPECT_EQ(allRed(), before);
    app->hud->initialiseObject(briefing, false);
    EXPECT_GT(allRed(), before) << "the headings";
}

TEST_F(LoadingScreenTest, AnObjectiveSceneWithoutItsControlsIsLoggedOncePerControlAndStillStarts) {
    menutest::SceneKit bare;
    // The objective scene here has none of the named positions, sprites or Play button that the
    // screen looks up.
    bare.addMenu(u"ObjectiveLoadingScreen", {});
    gCommonResources->menuSet = &bare.scenes.set;
    testsupport::LogCapture log;
    cLoadingScreen* screen = addScreen(true);
    // Each missing control name appears, in quotes, on exactly one captured log line.
    for (const char* name : {"PlayBtn", "LevelNamePos", "LevelDescriptionPos", "PrimaryObjective1Pos",
                             "PrimaryObjective2Pos", "PrimaryObjectivesHeadingPos", "SecondaryObjectivesHeadingPos",
                             "ObjectiveTickboxPos", "ObjectiveTickboxSprite", "LevelGraphicPos"}) {
        int lines = 0;
        for (const std::string& line : log.lines)
            lines += line.find(std::string("\"") + name + "\"") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1) << name;
    }
    // Missing controls leave the matching fields empty: no tick box, and a zero place for the
    // level name.
    EXPECT_EQ(screen->tickBox, nullptr);
    EXPECT_EQ(screen->levelNamePos, zVec2f());
    frame(6);
    draw();
    pressKey(os::VK_ESCAPE);
    frame(2);
    releaseKey(os::VK_ESCAPE);
    // Even without a Play button the screen offers the start after six updates, and Escape takes
    // it.
    EXPECT_EQ(screenOnHolder(), nullptr) << "Play is offered all the same, and Escape takes it";
    EXPECT_TRUE(gameRuns());
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_POINTER);
}

} // namespace
