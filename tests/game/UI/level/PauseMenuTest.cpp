// The pause screen in a level of the demo pack: its map, fog and markers,
// its objective lines and their order, picking the current objective,
// closing, and restarting or quitting after the question.

#include "Game/UI/level/cPauseMenu.h"

#include "game/UI/support/LevelEndTestSupport.h"

#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/objects/cHudLayer.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Level/cObjective.h"
#include "Game/Map/cMapControl.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cAreYouSureMessage.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "gfx2d/zFont.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"
#include "os/osWindow.h"
#include "render/zMesh.h"
#include "render/zSprite.h"
#include "scripting/zScript.h"
#include "scripting/zScriptComponent.h"
#include "support/FileTestSupport.h"
#include "support/LogCapture.h"

#include "debug/DrawTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using levelendtest::InLevelFixture;

// Flattens a rectangle to minX, minY, maxX, maxY so one vector comparison checks all four edges
// and prints them on failure.
std::vector<float> corners(const zAABB2f& rect) { return {rect.minX, rect.minY, rect.maxX, rect.maxY}; }

// ---- The fog ------------------------------------------------------------------

TEST(PauseMenuFog, ItsGridFollowsTheLayersBoundsAndStaysWithinSixteenBitIndices) {
    // With 6-unit cells a grid has width / 6 + 1 vertices across: 60 by 36 gives 11 by 7, and 65
    // by 13 gives 11 by 3.
    const struct {
        zAABB2f bounds;
        int32_t nx, ny;
    } cases[] = {
        {zAABB2f(0, 0, 60, 36), 11, 7},
        {zAABB2f(-30, -30, 30, 30), 11, 11},
        {zAABB2f(0, 0, 6, 6), 2, 2},
        {zAABB2f(0, 0, 65, 13), 11, 3},
    };
    for (const auto& c : cases) {
        const auto fog = cPauseMenu::MapFog::create(200, 100, c.bounds);
        ASSERT_NE(fog, nullptr);
        EXPECT_EQ(fog->nx, c.nx);
        EXPECT_EQ(fog->ny, c.ny);
        // One vertex per grid point, and two triangles, six indices, per cell: 6 * 10 * 6 = 360
        // for the 11 by 7 grid.
        EXPECT_EQ(fog->mesh->getVertexCount(), c.nx * c.ny);
        EXPECT_EQ(fog->mesh->getIndexCount(), (6 * c.nx - 6) * (c.ny - 1));
    }
    EXPECT_EQ(cPauseMenu::MapFog::create(200, 100, zAABB2f(0, 0, 60, 36))->mesh->getIndexCount(), 360);

    // A large layer takes larger cells; every index reaches a vertex.
    const auto large = cPauseMenu::MapFog::create(256, 256, zAABB2f(0, 0, 3000, 3000));
    ASSERT_NE(large, nullptr);
    EXPECT_LE(large->nx * large->ny, 65535);
    EXPECT_GT(large->nx, 100);
    const uint16_t* indices = large->mesh->getIndexData();
    uint16_t highest = 0;
    for (int32_t i = 0; i < large->mesh->getIndexCount(); ++i)
        highest = std::max(highest, indices[i]);
    // The highest index is the last vertex, so the indices stay within the vertex buffer.
    EXPECT_EQ(highest, large->nx * large->ny - 1);

    // Less than a cell either way: no fog.
    for (const zAABB2f& thin : {zAABB2f(0, 0, 5, 100), zAABB2f(0, 0, 100, 0), zAABB2f(0, 0, 0, 0)})
        EXPECT_EQ(cPauseMenu::MapFog::create(200, 100, thin), nullptr);
}

TEST(PauseMenuFog, VerticesSpanTheMapInBlackWithAlternatingDiagonals) {
    // The 60 by 36 layer on a 220 by 70 map makes each 6-unit cell 22 map units wide and 70 / 36 *
    // 6 tall.
    const auto fog = cPauseMenu::MapFog::create(220, 70, zAABB2f(0, 0, 60, 36));
    EXPECT_EQ(fog->worldCell, zVec2f(6, 6));
    EXPECT_EQ(fog->mapCell, zVec2f(22, 70.0f / 36.0f * 6.0f));
    const auto* vertices = reinterpret_cast<const zVertex2D*>(fog->mesh->getVertexData());
    // Vertex (i, j) sits at j * nx + i, so 6 * 11 + 10 is the last one, at the map's far corner.
    const zVertex2D& corner = vertices[6 * 11 + 10];
    EXPECT_FLOAT_EQ(corner.x, 220.0f);
    EXPECT_FLOAT_EQ(corner.y, 70.0f);
    EXPECT_FLOAT_EQ(corner.u, 1.0f);
    EXPECT_FLOAT_EQ(corner.v, 0.0f);
    // v runs opposite to y: the first vertex has v = 1 and the far corner v = 0.
    EXPECT_EQ(vertices[0].v, 1.0f);
    EXPECT_EQ(fog->vertexColour(3, 4), zRGBA(0, 0, 0, 255));
    const uint16_t* index = fog->mesh->getIndexData();
    // Cell (0, 0) splits along the 0-12 diagonal and cell (1, 0) along 2-12, so the diagonals
    // alternate from cell to cell.
    EXPECT_EQ(std::vector<uint16_t>(index, index + 12),
              (std::vector<uint16_t>{0, 1, 12, 12, 11, 0, 1, 2, 12, 12, 13, 2}));
}

TEST(PauseMenuFog, ClearingMakesADiscOfVerticesTransparentForGood) {
    const auto fog = cPauseMenu::MapFog::create(220, 70, zAABB2f(0, 0, 60, 36));
    // Around vertex (5, 3), two vertices out.
    fog->clear(zVec2f(30, 18), 12.0f);
    int32_t cleared = 0;
    for (int32_t j = 0; j < fog->ny; ++j)
        for (int32_t i = 0; i < fog->nx; ++i) {
            const bool inDisc = (i - 5) * (i - 5) + (j - 3) * (j - 3) <= 4;
            EXPECT_EQ(fog->vertexColour(i, j).toPacked() == 0, inDisc) << i << " " << j;
            cleared += inDisc ? 1 : 0;
        }
    // The disc i^2 + j^2 <= 4 holds 13 vertices: the centre, four at distance 1, four diagonal and
    // four at distance 2.
    EXPECT_EQ(cleared, 13);
    // At the edge the disc is clipped; far away nothing changes.
    fog->clear(zVec2f(0, 0), 12.0f);
    EXPECT_EQ(fog->vertexColour(0, 0).toPacked(), 0u);
    fog->clear(zVec2f(1.0e30f, 0), 12.0f);
    fog->clear(zVec2f(30, 18), 1.0f);
    EXPECT_EQ(fog->vertexColour(5, 3).toPacked(), 0u) << "cleared for good";
}

// The shown mesh lists, in the grid's order, the triangles of the whole grid
// (a fog never cleared keeps them all) with a vertex still black.
TEST(PauseMenuFog, TheShownMeshLeavesOutWhollyClearTrianglesAndIsListedAgainAfterEachClear) {
    const auto fog = cPauseMenu::MapFog::create(220, 70, zAABB2f(0, 0, 60, 36));
    // A second, never-cleared fog of the same size serves as the reference list of every triangle
    // in the grid's order.
    const auto grid = cPauseMenu::MapFog::create(220, 70, zAABB2f(0, 0, 60, 36));
    const auto* vertices = reinterpret_cast<const zVertex2D*>(fog->mesh->getVertexData());
    const auto shown = [&] {
        const zMesh* mesh = fog->shownMesh();
        return std::vector<uint16_t>(mesh->getIndexData(), mesh->getIndexData() + mesh->getIndexCount());
    };
    // Keeps each reference triangle with at least one vertex whose colour in the cleared fog is
    // non-zero, which is the list the shown mesh should match.
    const auto notWhollyClear = [&] {
        std::vector<uint16_t> kept;
        const uint16_t* all = grid->mesh->getIndexData();
        for (int32_t t = 0; t + 3 <= grid->mesh->getIndexCount(); t += 3)
            if (vertices[all[t]].colour || vertices[all[t + 1]].colour || vertices[all[t + 2]].colour)
                kept.insert(kept.end(), all + t, all + t + 3);
        return kept;
    };
    const int32_t whole = grid->mesh->getIndexCount();
    // Before any clear, every triangle has a black vertex and is shown.
    EXPECT_EQ((int32_t)shown().size(), whole) << "all black";
    const struct {
        const char* what;
        zVec2f at;
        float radius;
        bool fewer;
    } clears[] = {
        {"a disc in the middle", zVec2f(30, 18), 12.0f, true},
        {"the same disc again", zVec2f(30, 18), 12.0f, false},
        {"a disc at the corner", zVec2f(0, 0), 12.0f, true},
        {"far away", zVec2f(1.0e30f, 0), 12.0f, false},
        {"everything", zVec2f(30, 18), 100.0f, true},
    };
    size_t before = shown().size();
    for (const auto& c : clears) {
        SCOPED_TRACE(c.what);
        fog->clear(c.at, c.radius);
        const std::vector<uint16_t> now = shown();
        EXPECT_EQ(now, notWhollyClear());
        // Clearing the same disc again or a disc off the grid leaves the count alone; a new disc
        // or the whole map lowers it.
        EXPECT_EQ(now.size() < before, c.fewer);
        EXPECT_EQ(shown(), now) << "asked again without a clear";
        before = now.size();
    }
    // A radius of 100 around the middle clears every vertex of the 60 by 36 layer, so no triangle
    // is left.
    EXPECT_EQ(before, 0u) << "a cleared map draws no fog";
}

// ---- The menu in a level --------------------------------------------------------

class PauseMenuTest : public InLevelFixture {
protected:
    void TearDown() override {
        // The scripts this fixture keeps are released before the base fixture's teardown runs.
        m_scripts.clear();
        InLevelFixture::TearDown();
    }
    cPauseMenu& pause() const { return *gHud->pauseMenu; }
    // An objective of the level whose script describes it so, activated
    // for the HUD's objects.
    cObjective* activate(const std::string& description, bool optional, int32_t state = cObjective::STATE_ACTIVE) {
        // The description is placed between single quotes in the Lua source as it stands.
        return activateWith("getDescription = function() return '" + description + "' end", optional, state);
    }
    // The same with the script table's functions (Lua) given whole.
    cObjective* activateWith(const std::string& functions, bool optional, int32_t state = cObjective::STATE_ACTIVE) {
        // Each objective gets its own script file, numbered by how many scripts exist, so earlier
        // objectives keep theirs.
        const std::string path = startFile("objective" + std::to_string(m_scripts.size()) + ".lua");
        filestest::writeText(path, "return {eventWorldInitialise = function() end, " + functions + "}");
        auto* objective = new cObjective();
        m_scripts.emplace_back(zScript::create(zString(path.c_str())));
        objective->addComponent(new zScriptComponent(m_scripts.back().get()));
        // The objective is added to the main layer and set up before the activation event reaches
        // the HUD layer, so its line is made from those values.
        mainLayer()->addObject(objective);
        objective->optional = optional;
        objective->state = state;
        cEventObjectiveActivated activated(objective);
        sendEventToHudLayer(objective, &activated);
        return objective;
    }
    // Shown as the HUD's pause shows it: the next update ignores input.
    void open() {
        pause().setVisible(true);
        pause().closed = false;
        // skipInput makes the next update ignore input, as when the HUD opens the menu itself.
        pause().skipInput = true;
    }
    std::vector<std::string> lineTexts() const {
        std::vector<std::string> texts;
        for (const auto& line : pause().lines)
            texts.push_back(toNarrow(line->entry.description.getLines().front().text));
        return texts;
    }
    // The window's message for the Escape key.
    void key(uint32_t message) { m_platform->windowProc(nullptr, message, os::VK_ESCAPE, 1); }
    cAreYouSureMessage* question() const {
        // Returns the sub-menu only while it is an are-you-sure question; any other sub-menu, or
        // none, gives null.
        zObject* sub = pause().subMenu.get();
        return sub && sub->isKindOf(cAreYouSureMessage::getStaticClass()) ? static_cast<cAreYouSureMessage*>(sub)
                                                                           : nullptr;
    }

private:
    std::vector<std::unique_ptr<zScript>> m_scripts;
};

TEST_F(PauseMenuTest, ItShowsTheLevelsMapUnderFogWithTitleAndMarkersAndStartsHidden) {
    startInLevel();
    cPauseMenu& menu = pause();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(menu.closed);
    ASSERT_NE(menu.scene, nullptr);
    EXPECT_EQ(toNarrow(menu.scene->getState()->getScene()->getName()), "MapScreen");
    // The level started by "-game" is not on the level list, so the title is its own, "Endless".
    EXPECT_EQ(toNarrow(menu.title), "Endless") << "the level of \"-game\" is off the list: its own title";
    EXPECT_EQ(menu.getOffset(), zVec2f(kWidth / 2, kHeight / 2));
    EXPECT_EQ(menu.lineHeight, gCommonResources->fontTypewriter18->getLineHeight());
    const cGlaControllerButton* close = menuElements::button(menu.scene.get(), u"CloseBtn");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->layerOffset, -100);

    // The minimap of the level fills the map sprite, inset 2 and 32 pixels.
    ASSERT_NE(gMapControl, nullptr);
    zSprite* minimap = gMapControl->getMinimapSprite();
    ASSERT_NE(minimap, nullptr) << "the pack's level has its minimap";
    ASSERT_NE(menu.mapSprite, nullptr);
    EXPECT_EQ(menu.mapSprite->sprite, minimap);
    const float x = menu.mapSprite->positionX, y = menu.mapSprite->positionY;
    const float w = (float)minimap->getWidth() / 2, h = (float)minimap->getHeight() / 2;
    // The map area is the sprite's extent inset 2 on the left and top and 32 on the right and
    // bottom.
    EXPECT_EQ(corners(menu.mapRect), (std::vector<float>{x - w + 2, y - h + 2, x + w - 32, y + h - 32}));
    ASSERT_NE(menu.fog, nullptr);
    const zAABB2f bounds = mainLayer()->getBoundsRect();
    // Fog cells are 6 world units, so nx is the layer's width over 6, plus one.
    EXPECT_EQ(menu.fog->nx, (int32_t)(bounds.maxX - bounds.minX) / 6 + 1);
    EXPECT_EQ(menu.fog->mapWidth, menu.mapRect.maxX - menu.mapRect.minX);

    ASSERT_NE(menu.marker, nullptr);
    ASSERT_NE(menu.playerMarker, nullptr);
    for (const cGlaControllerScene* player : {menu.marker.get(), menu.playerMarker.get()}) {
        EXPECT_TRUE(player->isPlaying());
        EXPECT_TRUE(player->isLooping());
        EXPECT_EQ(player->getSpeed(), 0.5f);
    }
    // The in-game options wait hidden on the HUD object.
    frame();
    ASSERT_NE(menu.settingsMenu, nullptr);
    EXPECT_EQ(menu.settingsMenu->getOwner(), gHud);
    EXPECT_FALSE(menu.settingsMenu->isVisible());

    // A target in the middle of the layer shows in the middle of the map.
    const zVec2f middle((bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2);
    // mapPoint maps the layer's bounds linearly onto mapRect, so the layer's centre lands on the
    // map's centre.
    EXPECT_EQ(menu.mapPoint(middle, bounds),
              zVec2f((menu.mapRect.minX + menu.mapRect.maxX) / 2, (menu.mapRect.minY + menu.mapRect.maxY) / 2));
    open();
    frames(2);
    EXPECT_TRUE(m_engine->render());
}

TEST_F(PauseMenuTest, TheFogClearsAroundTheTankWhileTheMenuIsHidden) {
    startInLevel();
    cPauseMenu& menu = pause();
    ASSERT_NE(menu.fog, nullptr);
    const cVorlashObject* tank = findPlayerTank();
    ASSERT_NE(tank, nullptr);
    frame();
    EXPECT_FALSE(menu.isVisible());
    const cPauseMenu::MapFog& fog = *menu.fog;
    const zVec2f p = tank->getPosition();
    // The tank's fraction of the layer's width, times nx, gives the column of a vertex next to it;
    // d does the same for the row.
    const int32_t c = (int32_t)((p.x - fog.bounds.minX) / (fog.bounds.maxX - fog.bounds.minX) * (float)fog.nx);
    const int32_t d = (int32_t)((p.y - fog.bounds.minY) / (fog.bounds.maxY - fog.bounds.minY) * (float)fog.ny);
    EXPECT_EQ(fog.vertexColour(c, d).toPacked(), 0u) << "under the tank";
    // k is the number of vertices within 30 world units; a vertex k + 1 away, on whichever side
    // stays inside the grid, lies beyond the cleared disc.
    const int32_t k = (int32_t)((float)fog.nx * 30.0f / (fog.bounds.maxX - fog.bounds.minX));
    ASSERT_GT(k, 1);
    const int32_t outside = c + k + 1 < fog.nx ? c + k + 1 : c - k - 1;
    EXPECT_EQ(fog.vertexColour(outside, d), zRGBA(0, 0, 0, 255)) << "beyond 30 units";
}

// Drawn, the fog hides the map but where the tank has been: there the
// level's minimap shows through.
TEST_F(PauseMenuTest, TheMinimapShowsThroughTheFogWhereTheTankHasBeen) {
    startInLevel(zString(), true);
    cPauseMenu& menu = pause();
    gHud->announcements().clearTutorials();
    // The briefing, dismissed with Escape once it offers to play; then the game pauses.
    frames(cLoadingScreen::READY_UPDATES + 2);
    key(os::WM_KEYDOWN);
    frame();
    key(os::WM_KEYUP);
    frames(3);
    cEventPauseGame pauseGame;
    gHud->sendEvent(&pauseGame);
    frame();
    ASSERT_TRUE(menu.isVisible());
    ASSERT_NE(menu.fog, nullptr);
    // Faded in.
    frames(30);
    const cVorlashObject* tank = findPlayerTank();
    ASSERT_NE(tank, nullptr);
    const zVec2f offset = menu.getOffset();
    const zVec2f atTank = offset + menu.mapPoint(tank->getPosition(), mainLayer()->getBoundsRect());
    // Beside the tank's arrow, well inside the cleared disc.
    constexpr float kBeside = 16.0f;
    // Sixteen pixels beside the tank's point lies inside the disc cleared around it, so the
    // minimap shows there.
    const zRGBA shown = drawnPixel((int)(atTank.x + kBeside), (int)atTank.y);
    EXPECT_GT(shown.r + shown.g + shown.b, 3 * 40) << "the minimap, not the fog: " << drawtest::describe(shown);
    // The map's corner farthest from the tank lies under the fog.
    const zAABB2f& map = menu.mapRect;
    constexpr float kInside = 3.0f;
    // The corner of mapRect farthest from the tank, 3 pixels inside, should still be under opaque
    // black fog.
    const float x = atTank.x - offset.x < (map.minX + map.maxX) / 2 ? map.maxX - kInside : map.minX + kInside;
    const float y = atTank.y - offset.y < (map.minY + map.maxY) / 2 ? map.maxY - kInside : map.minY + kInside;
    EXPECT_EQ(drawnPixel((int)(offset.x + x), (int)(offset.y + y)), zRGBA(0, 0, 0, 255)) << "fog";
}

TEST_F(PauseMenuTest, LinesListMainObjectivesFirstUnderTheirHeadings) {
    startInLevel();
    cPauseMenu& menu = pause();
    menu.lines.clear(); // only the test's objectives
    activate("Hold the bridge", false);
    activate("Find the map", true);
    cObjective* hill = activate("Take the hill", false);
    // Main objectives come first in the order they were activated, then the optional ones,
    // whatever order they arrived in.
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Hold the bridge", "Take the hill", "Find the map"}));
    // Activated again (its clock starting later), an objective keeps its one line.
    cEventObjectiveActivated again(hill);
    sendEventToHudLayer(hill, &again);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Hold the bridge", "Take the hill", "Find the map"}));
    for (const auto& line : menu.lines) {
        EXPECT_EQ(line->menu, &menu);
        EXPECT_EQ(line->entry.textMode, 2);
        EXPECT_TRUE(line->entry.showCounter);
        EXPECT_EQ(line->entry.description.getMaxWidth(), (int32_t)(menu.objectivesRect.maxX - menu.objectivesRect.minX));
        EXPECT_EQ(line->entry.styleColours[0], zRGBA(47, 46, 38, 255));
        EXPECT_EQ(line->entry.styleColours[1], zRGBA(181, 24, 12, 255));
        EXPECT_EQ(line->entry.styleColours[2], zRGBA(60, 127, 61, 255));
    }
    const int32_t L = menu.lineHeight;
    const float x = menu.objectivesRect.minX;
    // The main heading sits half a 48-point bold line below the box's top; the first line follows
    // 1.5 line heights lower, truncated to whole units.
    float y = menu.objectivesRect.minY + (float)(gCommonResources->fontBold48->getLineHeight() / 2);
    EXPECT_EQ(menu.mainHeadingPos, zVec2f(x, y));
    y += (float)(int32_t)(1.5f * (float)L);
    for (size_t i = 0; i < menu.lines.size(); ++i) {
        const cPauseMenu::ObjectiveLine& line = *menu.lines[i];
        // Before the first optional line one more line height is added, the secondary heading is
        // placed there, and 1.5 line heights follow it; with a line height of 20 that adds 20,
        // then 30.
        if (i == 2) {
            y += (float)L;
            EXPECT_EQ(menu.secondaryHeadingPos, zVec2f(x, y));
            y += (float)(int32_t)(1.5f * (float)L);
        }
        EXPECT_EQ(zVec2f(line.x, line.y), zVec2f(x, y)) << i;
        EXPECT_EQ(line.rect.maxY - line.rect.minY, (float)line.entry.height);
        // Each line advances by its entry's height plus 0.75 line heights, truncated: 15 with a
        // line height of 20.
        y += (float)line.entry.height + (float)(int32_t)(0.75f * (float)L);
    }
    open();
    frames(2);
    EXPECT_TRUE(m_engine->render());
}

TEST_F(PauseMenuTest, AClickOnAnActiveObjectivesLineMakesItCurrentAndRed) {
    startInLevel();
    cPauseMenu& menu = pause();
    menu.lines.clear(); // only the test's objectives
    cObjective* done = activate("Done already", false, cObjective::STATE_COMPLETE);
    cObjective* open = activate("Still to do", false);
    // Cleared so that a click that picks nothing leaves it null.
    gCurrentObjective = nullptr;
    this->open();
    frame();
    auto clickLine = [&](size_t index) {
        const cPauseMenu::ObjectiveLine& line = *menu.lines[index];
        // Four pixels in from the line's left edge, halfway down it, in window coordinates.
        const zVec2i at((int32_t)(menu.getOffset().x + line.rect.minX + 4),
                        (int32_t)(menu.getOffset().y + (line.rect.minY + line.rect.maxY) / 2));
        mouseDown(at);
        frame();
        mouseUp(at);
        frame();
    };
    ASSERT_EQ(menu.lines[0]->getObjective(), done);
    clickLine(0);
    EXPECT_EQ(gCurrentObjective, nullptr) << "a completed objective is not picked";
    // The completed line keeps tick state 2 and the green colour, and does not become the current
    // objective.
    EXPECT_EQ(menu.lines[0]->entry.tickState, 2);
    EXPECT_EQ(menu.lines[0]->entry.targetColour, zRGBA(60, 127, 61, 255));
    clickLine(1);
    EXPECT_EQ(gCurrentObjective, open);
    EXPECT_EQ(menu.lines[1]->entry.style, 0);
    EXPECT_EQ(menu.lines[1]->entry.targetColour, zRGBA(181, 24, 12, 255));
    EXPECT_EQ(menu.lines[1]->entry.tickState, 1);
    // The global is reset so that later tests do not see this objective as current.
    gCurrentObjective = nullptr;
}

TEST_F(PauseMenuTest, EscapeInTheOpeningUpdateIsIgnoredAndTheNextOneCloses) {
    startInLevel();
    cPauseMenu& menu = pause();
    // The main layer is stopped and hidden as a pause leaves it, so the close can be seen
    // restoring it.
    mainLayer()->setUpdateEnabled(false);
    mainLayer()->setVisible(false);
    open();
    // This press falls in the opening update, which skipInput makes ignore input, so the menu
    // stays open.
    key(os::WM_KEYDOWN);
    frame();
    key(os::WM_KEYUP);
    frame();
    EXPECT_FALSE(menu.closed);
    EXPECT_TRUE(menu.isVisible());
    // A press in a later update closes the menu and turns the main layer's updates and drawing
    // back on.
    key(os::WM_KEYDOWN);
    frames(2);
    key(os::WM_KEYUP);
    EXPECT_TRUE(menu.closed);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(mainLayer()->isUpdateEnabled());
    EXPECT_TRUE(mainLayer()->isVisible());
}

// A rectangle lies inside another, edges included.
bool within(const zAABB2f& inner, const zAABB2f& outer) {
    return inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY && inner.maxY <= outer.maxY;
}

std::string describeRect(const zAABB2f& rect) {
    return "(" + std::to_string(rect.minX) + ", " + std::to_string(rect.minY) + ", " + std::to_string(rect.maxX) +
           ", " + std::to_string(rect.maxY) + ")";
}

// The glyphs a layout draws: the units of its lines that the font has.
size_t drawnGlyphs(const zTextLayout& layout) {
    // Units without a glyph in the layout's font are not counted.
    size_t glyphs = 0;
    for (const zTextLine& line : layout.getLines())
        for (char16_t unit : line.text)
            glyphs += layout.getFont()->getGlyph(unit) ? 1 : 0;
    return glyphs;
}

// Whatever a level script answers, the list stays in its box (clear of the
// buttons below it), draws a bounded number of glyphs, and a cut text is
// logged once however often the menu opens.
TEST_F(PauseMenuTest, HostileScriptTextsAndCountsStayInsideTheListsBoxAndAreLoggedOnce) {
    // Far more glyphs than the list's box holds would mean the text was not cut.
    constexpr size_t kMostGlyphs = 2000;
    const struct {
        const char* name;
        std::string functions;
        // logLines is how many "Objective:" log lines the case should produce: one for a text that
        // has to be cut, none for texts that fit.
        int logLines;
    } cases[] = {
        {"a mebibyte of words", "getDescription = function() return string.rep('word ', 209716) end", 1},
        {"a mebibyte in one word", "getDescription = function() return string.rep('x', 1048576) end", 1},
        {"ten thousand lines", "getDescription = function() return string.rep('line\\n', 10000) end", 1},
        {"a mebibyte of details", "getDescription = function() return 'Hold' end, "
                                  "getDetails = function() return string.rep('detail ', 149797) end", 1},
        {"characters outside the font", "getDescription = function() return string.rep('\\200\\255', 524288) end", 1},
        {"empty, with 64 targets", "getDescription = function() return '' end, "
                                   "getTargetCounts = function() return 10, 64 end", 0},
        {"a huge total", "getDescription = function() return 'Many' end, "
                         "getTargetCounts = function() return 3, 1e12 end", 0},
        {"long details and 64 targets", "getDescription = function() return 'Hold' end, "
                                        "getDetails = function() return string.rep('detail ', 400) end, "
                                        "getTargetCounts = function() return 1, 64 end", 1},
    };
    startInLevel();
    cPauseMenu& menu = pause();
    const zAABB2f box = menu.objectivesRect;
    std::vector<zAABB2f> buttons;
    for (const char16_t* name : {u"Restart", u"MainMenu", u"Settings"}) {
        const cGlaControllerButton* button = menuElements::button(menu.scene.get(), name);
        ASSERT_NE(button, nullptr);
        // Each button's hit area in the menu's coordinates: its position plus its hit box.
        buttons.emplace_back(button->positionX + button->hitMinX, button->positionY + button->hitMinY,
                             button->positionX + button->hitMaxX, button->positionY + button->hitMaxY);
    }
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        cObjective* objective = activateWith(c.functions, false);
        cObjective* secondary = activate("Spare the mill", true);
        open();
        frames(3);
        // Refreshing after the menu has opened lays the lines out again, so a cut that is logged
        // again each time would show up in the count below.
        menu.refreshObjectives();
        frames(3);
        EXPECT_EQ(log.countStartingWith("Objective:"), c.logLines) << c.name << ": one line however often it opens";

        size_t glyphs = 0;
        for (const auto& line : menu.lines) {
            const cObjectiveEntry& entry = line->entry;
            glyphs += drawnGlyphs(entry.description);
            // The extent the entry reports for itself, placed at the line's position.
            const zAABB2f drawn(line->x, line->y, line->x + (float)entry.getWidth(),
                                line->y + (float)entry.getHeight());
            EXPECT_TRUE(within(line->rect, box)) << c.name << ": row " << describeRect(line->rect);
            EXPECT_TRUE(within(drawn, box)) << c.name << ": row drawn " << describeRect(drawn);
            for (const zTextLine& text : entry.description.getLines()) {
                // One text line's box, from its y down by one line height of the entry's font.
                const zAABB2f at(line->x, line->y + (float)text.y, line->x + (float)text.width,
                                 line->y + (float)(text.y + entry.description.getFont()->getLineHeight()));
                EXPECT_TRUE(within(at, box)) << c.name << ": text " << describeRect(at);
                for (const zAABB2f& button : buttons)
                    EXPECT_TRUE(at.maxY < button.minY || at.minY > button.maxY || at.maxX < button.minX ||
                                at.minX > button.maxX)
                        << c.name << ": text over the button at " << describeRect(button);
            }
            const cObjectiveEntry::CounterRow row = entry.getCounterRow();
            if (!entry.hasTargetCounter)
                continue;
            EXPECT_GT(row.total, 0) << c.name;
            // Each counter icon is a square of icon width times scale, centred at the row's first
            // x plus i steps.
            for (int32_t i = 0; i < row.total; ++i) {
                const float cx = line->x + row.firstX + (float)i * row.step;
                const float cy = line->y + row.y;
                const float half = 0.5f * row.iconWidth * row.scale;
                const zAABB2f counter(cx - half, cy - half, cx + half, cy + half);
                EXPECT_TRUE(within(counter, box)) << c.name << ": box " << i << " " << describeRect(counter);
            }
        }
        EXPECT_LE(glyphs, kMostGlyphs) << c.name;
        // The secondary objective's "Spare the mill" is drawn even when the first objective's text
        // is hostile.
        EXPECT_GT(glyphs, 0u) << c.name << ": the secondary line at least shows";

        // The menu is closed, both objectives are deleted, and the lines are cleared before the
        // next case activates its own.
        menu.closed = true;
        menu.setVisible(false);
        for (cObjective* each : {objective, secondary})
            each->deleteObject();
        frames(2);
        menu.lines.clear();
    }
}

// Each case starts the game and loads a level: one test per case.
struct QuitRestartCase {
    // The case name, printed for the parameter and used as the test's name.
    const char* name;
    // The action passed to the pause menu's onButton.
    const char* button;
    // Whether the first level on the list is marked completed, which changes the quit event from
    // "menu 1" to "menu 2".
    bool firstLevelDone;
    // Whether the question is answered Yes.
    bool yes;
    // The flow events expected after the answer; empty when nothing should be posted.
    std::vector<std::string> posted;
};

// Test names carry the case name; so does the printed parameter.
void PrintTo(const QuitRestartCase& c, std::ostream* os) { *os << c.name; }

class PauseMenuQuitRestartTest : public PauseMenuTest, public ::testing::WithParamInterface<QuitRestartCase> {};

TEST_P(PauseMenuQuitRestartTest, QuitAndRestartActOnlyOnYesAfterTheLoadingScreen) {
    const QuitRestartCase& c = GetParam();
    startInLevel();
    cPauseMenu& menu = pause();
    gPlayerStats->levels.front()->completed = c.firstLevelDone;
    cPlayerTankRecord& tank = *gPlayerStats->currentTank;
    // Different start counts and current item counts, so a restart shows up as itemCounts taking
    // the start counts.
    tank.powerCountsAtStart = {4, 3, 2};
    tank.itemCounts = {1, 0};
    open();
    frame();
    menu.onButton(toWide(c.button));
    frame();
    cAreYouSureMessage* asked = question();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(toNarrow(asked->question), std::string(c.button) == "restart" ? "ARE YOU SURE YOU WANT TO RESTART?"
                                                                            : "ARE YOU SURE YOU WANT TO QUIT?");
    asked->onButton(c.yes ? u"Yes" : u"No");
    // The wait ends at the first flow event or after 20 frames, so a No answer spends all 20
    // frames and posts nothing.
    framesUntil([&] { return !flowEvents.empty(); }, 20);
    EXPECT_EQ(flowEvents, c.posted);
    const bool restarted = !c.posted.empty() && c.posted[0] == "restart";
    // Only a restart resets the tank's items to the start counts; quitting or answering No keeps
    // {1, 0}.
    EXPECT_EQ(tank.itemCounts, restarted ? (std::vector<uint16_t>{4, 3, 2}) : (std::vector<uint16_t>{1, 0}));
    if (!c.yes) {
        // After No the pause menu stays shown and back in its running state.
        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(menu.stateMachine.getCurrentState(), &cBaseMenu::stateRunning);
    }
}

// Five cases: quit and restart, each answered Yes, one quit after the first level is done, and
// quit and restart answered No.
INSTANTIATE_TEST_SUITE_P(Answers, PauseMenuQuitRestartTest,
                         ::testing::Values(QuitRestartCase{"QuitYes", "mainmenu", false, true, {"menu 1"}},
                                           QuitRestartCase{"QuitYesAfterTheFirstLevel", "mainmenu", true, true, {"menu 2"}},
                                           QuitRestartCase{"RestartYes", "restart", false, true, {"restart"}},
                                           QuitRestartCase{"RestartNo", "restart", false, false, {}},
                                           QuitRestartCase{"QuitNo", "mainmenu", false, false, {}}),
                         [](const ::testing::TestParamInfo<QuitRestartCase>& info) { return std::string(info.param.name); });

TEST_F(PauseMenuTest, SettingsSlidesOutLeftAndShowsTheInGameOptions) {
    startInLevel();
    cPauseMenu& menu = pause();
    open();
    frame();
    menu.onButton(u"settings");
    // The pause menu slides away until it is hidden, with the options menu then shown and the
    // pause not closed.
    ASSERT_TRUE(framesUntil([&] { return !menu.isVisible(); }, 60));
    EXPECT_TRUE(menu.settingsMenu->isVisible());
    EXPECT_FALSE(menu.closed);
}

} // namespace
