#pragma once
// The mission-complete screen on the HUD set's "MissionCompleteScreen". The
// HUD adds it to its object, visible, when a level has been won. Entering
// the world it settles the run: the game layer stops and hides, the run's
// extra life is granted, what is left of the level is counted and merged
// into the current level record, the rank tag is worked out, points and
// career totals are credited and the player stats are saved. It then reveals
// the results, under the title of the level played, in two timed phases (a
// click hurries them on) and offers
// "NextLevel", "Replay" and "MainMenu", each through the loading screen.
// A level off the level list settles on its own run record: the career
// totals are credited and saved, but no campaign record, points or level
// select step, and "NextLevel" opens the level select.

#include "Game/UI/menu/cBaseMenu.h"
#include "Game/UI/level/cLevelTitleLine.h"

#include <cstdint>
#include <map>
#include <vector>

class cGlaControllerScene;
class cGlaControllerSceneElement;
class cLevelRecord;
class cPlayerTankRecord;
class zFont;
class zSprite;

class cLevelEndMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cLevelEndMenu)
public:
    // A timed piece of the scene, and the heading drawn with it.
    struct LabelEntry {
        cGlaControllerScene* player = nullptr; // not owned; none when missing
        zString text;
        float delay = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        uint8_t phase = 1;
    };
    // One result revealed over time.
    struct ResultRow {
        enum Kind : int32_t {
            PRIMARY = 0,
            SECONDARY = 1,
            DESTRUCTION = 2,
            INTEL = 3,
            DIFFICULTY = 4,
            GOLD = 5,
            STARS = 6,
            EXTRA_LIFE = 7,
        };
        int32_t kind = PRIMARY;
        float x = 0.0f;
        float y = 0.0f;
        int32_t value = -1;
        float fraction = -1.0f;
        bool done = false;
        float delay = 0.0f;
        float remaining = 0.0f;
        float duration = 0.0f;
        uint8_t phase = 1;
    };

    static constexpr int32_t LABEL_COUNT = 9;
    // The label of the ribbon, which the level's title comes in with.
    static constexpr int32_t TITLE_LABEL = 1;
    // The secondary objective's heading, left out with its mark in a level
    // that has no secondary objective.
    static constexpr int32_t SECONDARY_LABEL = 3;
    static constexpr int32_t ROW_COUNT = 8;
    static constexpr float LABEL_DELAY_STEP = 0.1f;
    static constexpr float ROW_DELAY_STEP = 0.3f;
    static constexpr float ROW_DURATION = 0.7f;
    // Rows of the second phase start this much earlier.
    static constexpr float SECOND_PHASE_ADVANCE = 1.2f;
    static constexpr float REVEAL_SPEED = 0.5f;
    // A click runs what is left of the reveal at this speed, within this time.
    static constexpr float SKIP_SPEED = 6.0f;
    static constexpr float SKIP_DELAY = 0.01f;
    static constexpr float TICK_SOUND_INTERVAL = 0.15f;
    // Count-up sounds play only in this first part of a count.
    static constexpr float TICK_SOUND_END = 0.6f;
    static constexpr int32_t MAX_INTEL = 5;
    static constexpr int32_t DIFFICULTY_STARS = 3;
    static constexpr int32_t SORT_LAYER = -1;
    static constexpr int32_t NO_MOUSE_BUTTON = -1;
    // Finishing the level at this index opens the halfway comic.
    static constexpr int32_t HALFWAY_LEVEL = 11;
    static constexpr float HEADING_TEXT_SCALE = 0.5f;
    static constexpr float COUNT_TEXT_SCALE = 0.625f;
    static constexpr float RANK_TEXT_SCALE = 0.5f;

    cLevelEndMenu();

    void render(zGfx2D* gfx) override;
    // "NextLevel", "Replay" and "MainMenu", compared exactly.
    void onButton(const zString& action) override;

    int32_t stateRevealLabels(int32_t phase, int32_t argument);
    int32_t stateRevealRows(int32_t phase, int32_t argument);
    int32_t stateGoNextLevel(int32_t phase, int32_t argument);
    int32_t stateReplay(int32_t phase, int32_t argument);
    int32_t stateGoMainMenu(int32_t phase, int32_t argument);

    // A mouse button newly pressed hurries the reveal on; answers whether it did.
    bool skipOnClick();

    // The rank of a destruction fraction (0-1) on a difficulty: step 1-3,
    // the dog tag's sprite name and the rank's title.
    struct Rank {
        int32_t step = 1;
        zString tag;
        zString title;
    };
    static Rank rankFor(float destroyed, int32_t difficulty);
    // The counted-up text of a gold or stars row as it stands; empty for
    // other rows.
    static zString countText(const ResultRow& row);
    // 1 - remaining / total clamped to 0-1; 0 when the level counted no unit.
    static float unitDestruction(const cLevelRecord& record);
    // Every upgrade at its top level (true for a record without upgrades).
    static bool allUpgradesMaxed(const cPlayerTankRecord& tank);

    std::vector<LabelEntry> labels;
    cLevelTitleLine levelTitle;
    std::vector<ResultRow> rows;
    zSprite* destructionBarSprite = nullptr; // not owned
    bool lifeGained = false;
    // The level has an optional objective: the secondary row is shown.
    bool hasSecondaryObjective = false;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);

    void buildLabels();
    void buildRows();
    void setRankTag();
    // The first phase's rows and labels; answers whether every one is done.
    bool revealLabels(float dt);
    bool revealRows(float dt);
    void revealRow(ResultRow& row);
    // Visible and playing once, when not yet visible.
    void showElement(const zString& name);
    // A piece that has played to its end shows its last frame: a piece run
    // fast would otherwise rest on the last frame it passed.
    void settlePieces();
    // Credits the run to the stats and saves them.
    void creditRun(cLevelRecord& record);
    // The game layer's update and drawing.
    void runGameLayer(bool run);
    // Posts the flow event to the world.
    void post(zEvent& event);
    // The leave of the action states.
    void leaveLevel();

    void drawDestructionBar(zGfx2D* gfx);
    void drawHeadings(zGfx2D* gfx);
    void drawCounts(zGfx2D* gfx);
    void drawLevelTitle(zGfx2D* gfx);

    // The named rectangle's position on screen (the menu's offset plus its
    // own); a missing one is logged and reads as the offset.
    zVec2f rectanglePosition(const zString& name) const;
    // Finds the elements the reveal shows (a missing one logged once), hides
    // them and puts the ticks and crosses a layer in front of the menu.
    void resolveElements();
    // Without a secondary objective every piece below its row moves up by one
    // row, so that no empty band is left where it would be.
    void closeUpRows();

    // The scene elements the reveal shows, by name; none where missing.
    std::map<zString, cGlaControllerSceneElement*> m_elements;
    // The time step of the update being run, seconds.
    float m_step = 0.0f;
    // A click has hurried the reveal.
    bool m_hurried = false;

    uint8_t m_revealPhase = 1;
    int32_t m_lastMouseButton = NO_MOUSE_BUTTON;
    float m_tickSoundTimer = 0.0f;
    float m_tickSoundInterval = TICK_SOUND_INTERVAL;

    zFont* m_font = nullptr;                   // not owned
};
