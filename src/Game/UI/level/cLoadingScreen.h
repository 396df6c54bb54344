#pragma once
// The screen between a menu and a level. The plain mode shows the scene
// "LoadingScreen" while a flow change runs. The objective mode shows
// "ObjectiveLoadingScreen" with the current level's number, name,
// description, picture and objectives from the level information file (a
// level off the list: its own title and the objectives of its scripts); the
// game layer stands still and hidden meanwhile. From the front end it holds
// a load-level event and posts it once it has slid in and half a second has
// passed; at the start of a level it offers Play after a few updates and,
// on Play, Escape or a pad's Start, A or B, lets the level run and takes
// itself away. Built on the shared menu set; its owner's world object holds it.

#include "Game/Base/events/cFlowEvents.h"
#include "Game/UI/menu/cBaseMenu.h"
#include "gfx2d/zTextLayout.h"

#include <vector>

class zFont;
class zSprite;

class cLoadingScreen : public cBaseMenu {
    Z_DECLARE_CLASS(cLoadingScreen)
public:
    // In front of the menus.
    static constexpr int32_t SORT_LAYER = -1;
    // Updates counted before Play is offered.
    static constexpr int32_t READY_UPDATES = 5;
    // Seconds between the end of the slide in and the posting of the event.
    static constexpr float POST_DELAY = 0.5f;
    // Width of the description and objective lines; doubled at high resolution.
    static constexpr int32_t TEXT_WIDTH = 400;
    // Extra space below each primary objective.
    static constexpr float PRIMARY_GAP = 16.0f;
    // The secondary heading moves down in these steps until it lies this far
    // below the line after the primary objectives.
    static constexpr float SECONDARY_HEADING_STEP = 12.0f;
    static constexpr int32_t SECONDARY_HEADING_CLEARANCE = 8;

    explicit cLoadingScreen(bool objectiveMode);

    // Parks a copy of the event to post, and hides the mouse cursor.
    void setLevelEvent(const zEventLoadLevel& event);

    void onButton(const zString& action) override;
    void render(zGfx2D* gfx) override;

    // Lets the game layer run again and takes the screen away.
    int32_t stateStart(int32_t phase, int32_t argument);

    // "n. name" of the current level.
    zString levelName;
    zTextLayout objectiveLayout;
    zTextLayout descriptionLayout;
    zFont* textFont = nullptr; // not owned
    zString levelDescription;
    std::vector<zString> primaryObjectives;
    std::vector<zString> secondaryObjectives;
    bool objectiveMode;
    int32_t readyCount = 0;
    zEventLoadLevel levelEvent{zString(), zString()};
    bool levelEventReady = false;
    zSprite* levelGraphic = nullptr; // not owned

    // Layout, relative to the screen's offset.
    zVec2f levelGraphicPos;
    // The area the picture is fitted into; none (0 x 0) draws it at its own size.
    zVec2f levelGraphicSize;
    zSprite* tickBox = nullptr; // not owned
    zVec2f tickBoxOffset;
    zVec2f levelNamePos;
    zVec2f descriptionPos;
    zVec2f objectiveSpacing;
    zVec2f primaryHeadingPos;
    zVec2f secondaryHeadingPos;
    zVec2f firstObjectiveOffset;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void readLevelInformation();
    // The positions and the tick box from the scene's controls.
    void readLayout();
    void chooseLevelGraphic();
    // Stops or resumes the world's game layer, updates and drawing alike.
    void runGameLayer(bool run);
    bool isPlayOffered() const { return readyCount > READY_UPDATES; }
    void offerPlay();
    // Escape just pressed, or Start, A or B of the pad just released.
    bool isStartAsked() const;
    void start();
    // Draws the texts as lines of the layout from the position down, each
    // with a tick box; answers the position below the last.
    zVec2f drawObjectiveList(zGfx2D* gfx, const std::vector<zString>& texts, zVec2f position, float gap);
    // The level's picture centred in its area, scaled to fit it whole.
    void drawLevelGraphic(zGfx2D* gfx) const;

    zString m_loadingGraphicName;
    float m_postDelay = POST_DELAY;

    // The world has initialised the screen: placed it and made its scene.
    bool m_placed = false;
};
