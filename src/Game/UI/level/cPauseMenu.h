#pragma once
// The in-game pause screen on the shared set's "MapScreen": the level's
// title, its minimap under a fog that clears where the tank has driven,
// markers on the current objective's targets and on the tank, and the
// objective lines under "MAIN OBJECTIVES:" and "SECONDARY OBJECTIVES:". A
// click or the d-pad picks the current objective; "close", Start, B, Back
// or Escape close it; restart and quit ask first and leave through the
// loading screen; "settings" slides to the in-game options. The HUD object
// holds it hidden; its paused state refreshes and shows it and resumes play
// once `closed` is set.

#include "Game/UI/menu/cBaseMenu.h"
#include "Game/UI/hud/cObjectiveEntry.h"
#include "core/math/zAABB2f.h"
#include "core/zObject.h"
#include "render/zMaterial.h"

#include <memory>
#include <vector>

class cEventObjectiveActivated;
class cObjective;
class cOptionsMenu;
class cGlaControllerSprite;
class zMesh;

class cPauseMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cPauseMenu)
public:
    static const char16_t* const SCENE;
    static const char16_t* const MARKER_SCENE;
    static const char16_t* const PLAYER_MARKER_SCENE;
    static const char16_t* const RESTART_QUESTION;
    static const char16_t* const QUIT_QUESTION;
    static const char16_t* const MAIN_HEADING;
    static const char16_t* const SECONDARY_HEADING;
    static const zRGBA HEADING_COLOUR;
    static constexpr float TITLE_SCALE = 0.75f;
    static constexpr float HEADING_SCALE = 0.5f;
    static constexpr float MARKER_SPEED = 0.5f;
    // The fog clears this far around the tank, in world units.
    static constexpr float FOG_CLEAR_RADIUS = 30.0f;
    static constexpr int32_t CLOSE_BUTTON_LAYER_OFFSET = -100;
    // Mouse buttons whose touch records a click is looked for in.
    static constexpr int32_t MOUSE_BUTTON_COUNT = 8;

    // One activated objective's line in the list.
    struct ObjectiveLine {
        ObjectiveLine(cPauseMenu* owner, cObjective* bound);
        cObjective* getObjective() const;
        // The style colours of the list: open, current, finished.
        static const zRGBA OPEN_COLOUR;
        static const zRGBA CURRENT_COLOUR;

        float x = 0.0f;
        float y = 0.0f;
        zWeakRef objective;
        // The clickable area, relative to the menu: x1, y1, x2, y2.
        zAABB2f rect{0.0f, 0.0f, 0.0f, 0.0f};
        cPauseMenu* menu;
        cObjectiveEntry entry;
    };

    // The fog over the minimap: a grid of black vertices over the game
    // layer's bounds that turn clear where the tank has been.
    class MapFog {
    public:
        // World units between vertices at first; the cell grows when the
        // grid would need more vertices than 16-bit indices reach.
        static constexpr int32_t CELL = 6;
        static constexpr int32_t MAX_VERTICES = 65535;

        // None when the bounds are less than one cell wide or high.
        static std::unique_ptr<MapFog> create(float mapWidth, float mapHeight, const zAABB2f& layerBounds);
        MapFog(float mapWidth, float mapHeight, const zAABB2f& layerBounds, int32_t cell);
        ~MapFog();

        // Clears every vertex within the radius (world units) of the point.
        void clear(const zVec2f& point, float radius);
        zRGBA vertexColour(int32_t i, int32_t j) const;
        // The mesh to draw: its indices list only the triangles that are not
        // wholly clear (those change nothing under them), listed again after
        // a clear changed a vertex.
        zMesh* shownMesh();

        zVec2f worldCell;
        zVec2f mapCell;
        int32_t nx = 0;
        int32_t ny = 0;
        zAABB2f bounds;
        float mapWidth = 0.0f;
        std::unique_ptr<zMesh> mesh;
        zMaterial material;

    private:
        float m_mapHeight = 0.0f;
        // Two triangles a cell, every one of the grid.
        std::vector<uint16_t> m_allIndices;
        bool m_changed = false;
    };

    cPauseMenu();
    ~cPauseMenu() override;

    void render(zGfx2D* gfx) override;
    // "close", "restart", "mainmenu", "settings", compared exactly.
    void onButton(const zString& action) override;
    // Acts on a YES to the restart or quit question.
    void onSubMenuClosed() override;

    // Non-optional lines first, then laid out under their headings, all
    // within objectivesRect.
    void refreshObjectives();

    int32_t stateClose(int32_t phase, int32_t argument);
    int32_t stateQuit(int32_t phase, int32_t argument);
    int32_t stateRestart(int32_t phase, int32_t argument);
    int32_t stateSettings(int32_t phase, int32_t argument);

    // The point of the map where a world point of a layer with those bounds
    // shows, relative to the menu.
    zVec2f mapPoint(const zVec2f& world, const zAABB2f& layerBounds) const;

    zString title;
    // Set when the menu closed; the HUD resumes play when it sees it.
    bool closed = false;
    int32_t lineHeight = 0;
    zAABB2f objectivesRect{0.0f, 0.0f, 0.0f, 0.0f};
    // Hidden; held here until the menu's world object takes it on the
    // menu's first update.
    cOptionsMenu* settingsMenu = nullptr;
    // Clicks, the pad and Escape are ignored in the next visible update.
    bool skipInput = false;
    std::unique_ptr<MapFog> fog;
    std::unique_ptr<cGlaControllerScene> playerMarker;
    std::unique_ptr<cGlaControllerScene> marker;
    zAABB2f mapRect{0.0f, 0.0f, 0.0f, 0.0f};
    cGlaControllerSprite* mapSprite = nullptr;
    zVec2f mainHeadingPos;
    zVec2f secondaryHeadingPos;
    std::vector<std::unique_ptr<ObjectiveLine>> lines;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void onObjectiveActivated(cEventObjectiveActivated* event);
    // The world object takes the options page on the first update.
    void adoptSettingsMenu();
    // The scene's map, title and markers, on the shared set.
    void buildScreen();
    void buildMap();
    void updateLines(float dt);
    void readInput();
    // A click on an active objective's line makes it current.
    void pickClickedObjective();
    void closeFromInput();
    void ask(const zString& question);
    void setGameLayerRunning(bool running);
    // Each line's description is held to what the list's box has left for
    // it below the lines before it and above the room the lines after it need.
    void layOutLines();
    void drawLines(zGfx2D& gfx, bool optional) const;
    void drawMarkers(zGfx2D& gfx) const;

    std::unique_ptr<cOptionsMenu> m_ownedSettings;

    zVec2f m_titlePos;
};
