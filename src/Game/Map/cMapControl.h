#pragma once
// The level's map: a cost map with one byte per grid cell (0 free, 1-254
// extra cost, 255 blocked), the graph over its cells and the A* solver that
// searches it, and the services built on them: walkability and free-cell
// tests, the searches for free cells in the camera's view, path requests
// served one per update, and the level's map colour image and pictures.
// One per level, made by the level loader and added to the "Main" layer; it
// is the program's gMapControl while it lives.
// Objects draw into the cost map in world units (cPathGridDraw); the graph
// follows only when the changed area is rebuilt.

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Map/cMapPathFinding.h"
#include "Game/Map/micropather/PathSolver.h"
#include "core/math/zRGBA.h"
#include "core/zString.h"
#include "gfx2d/debug/zDbgHelper.h"
#include "image/zImageRasterizer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class cPathTask;
class zEventUpdate;
class zImage;
class zRenderableSprite;
class zSprite;
class zTexture;
class zWorld2Camera;

class cMapControl : public cVorlashObject {
    Z_DECLARE_CLASS(cMapControl)
public:
    // Cost-map values: free ground, blocked ground; values between cost extra.
    static constexpr uint8_t COST_FREE = 0;
    static constexpr uint8_t COST_BLOCKED = 255;
    static constexpr int32_t PIXELS_PER_CELL = 32;
    // Requests between points this far apart (squared) or farther are refused.
    static constexpr float MAX_REQUEST_DISTANCE_SQ = 1600.0f;
    // Larger levels get no grid (reported once).
    static constexpr int64_t MAX_CELLS = 1 << 20;
    // Solver blocks hold a quarter of the grid's cells.
    static constexpr int32_t CELLS_PER_SOLVER_NODE = 4;
    static constexpr int32_t OVERLAY_SORT_LAYER = -1000;
    static constexpr int32_t OVERLAY_BLEND_MODE = 2; // additive

    cMapControl(int32_t widthPixels, int32_t heightPixels);
    ~cMapControl() override;

    // The point's cell lies on the grid and its built cost is not 255.
    bool isWalkable(const zVec2f& point) const;
    // The point's cell lies on the grid and its cost-map value is 0.
    bool isFreeOnMap(const zVec2f& point) const;
    // The map colour image's pixel under the point (rows counted from the
    // bottom, clamped); white without an image.
    zRGBA getMapColour(const zVec2f& point) const;
    // Column search for air drops within the view of the layer's camera:
    // upward from the point's row to just below the view's top row, then
    // downward to just above its bottom row. On success the point becomes the
    // free cell's centre.
    bool findFreeDropPoint(zVec2f& point) const;
    // The centre of a free cell in growing rings around the point's cell,
    // within the camera's view (a point outside it starts from its nearest
    // cell); the point unchanged (and one log line) when the view holds none.
    zVec2f findFreeCellInView(const zVec2f& point) const;

    // Queues the task (pending) when its points lie less than 40 world units
    // apart, else answers it at once with no path (done).
    void requestPath(cPathTask* task);
    size_t getPendingRequestCount() const { return m_pendingRequests.size(); }
    // Cell centres from the first cell after the start's to the goal's; empty
    // for a point off the grid, a blocked goal, the start's own cell, or no
    // solution within the solver's limit.
    void findPath(const zVec2f& start, const zVec2f& goal, std::vector<zVec2f>& path);

    // Rebuilds the cells under the world box grown by one cell, resets the
    // solver and refreshes the overlay.
    void rebuildArea(float minX, float minY, float maxX, float maxY);
    // Rebuilds every cell (once the level is drawn), resets the solver and
    // refreshes the overlay.
    void rebuildAll();

    // Debug overlay of the cost map.
    void setPathVisualisation(bool on);
    void refreshVisualisation();
    zRenderableSprite* getOverlay() const { return m_overlay; }

    // What objects draw into the cost map, in world units: a convex polygon
    // (at least 3 points) or a filled circle of the cost.
    void fillPolygon(const zVec2f* points, int32_t count, uint8_t cost);
    void fillCircle(const zVec2f& centre, float radius, uint8_t cost);

    bool hasGrid() const { return m_costMap != nullptr; }
    const zImage* getCostMap() const { return m_costMap.get(); }
    // Draws in world units, clipped inside the border ring.
    zImageRasterizer& getRasterizer() { return *m_rasterizer; }
    const cMapPathFinding& getGrid() const { return m_grid; }
    micropather::PathSolver& getSolver() { return m_solver; }
    int32_t getGridWidth() const { return m_grid.getGridWidth(); }
    int32_t getGridHeight() const { return m_grid.getGridHeight(); }
    float getCellSize() const { return m_grid.getCellSize(); }
    int32_t getWidthPixels() const { return m_widthPixels; }
    int32_t getHeightPixels() const { return m_heightPixels; }
    float getWorldWidth() const { return m_worldWidth; }
    float getWorldHeight() const { return m_worldHeight; }

    // Pictures and values of the level for other parts; not owned.
    zSprite* getMinimapSprite() const { return m_minimapSprite; }
    void setMinimapSprite(zSprite* sprite) { m_minimapSprite = sprite; }
    zSprite* getLoadingSprite() const { return m_loadingSprite; }
    void setLoadingSprite(zSprite* sprite) { m_loadingSprite = sprite; }
    zImage* getMapColourImage() const { return m_mapColourImage; }
    // Also sets the image's pixels per world unit.
    void setMapColourImage(zImage* image);
    float getMapColourScaleX() const { return m_mapColourScaleX; }
    float getMapColourScaleY() const { return m_mapColourScaleY; }
    const zRGBA& getShadowColour() const { return m_shadowColour; }
    void setShadowColour(const zRGBA& colour) { m_shadowColour = colour; }
    const zString& getLevelName() const { return m_levelName; }
    void setLevelName(const zString& name) { m_levelName = name; }
    // The title the level gives itself; empty when it gives none.
    const zString& getLevelTitle() const { return m_levelTitle; }
    void setLevelTitle(const zString& title) { m_levelTitle = title; }

private:
    // The grid a level of that size gets: none (0 x 0) when it is too small
    // or too large.
    struct Layout {
        int32_t gridWidth = 0;
        int32_t gridHeight = 0;
        float cellSize = 1.0f;
    };
    static Layout layoutFor(int32_t widthPixels, int32_t heightPixels);
    cMapControl(int32_t widthPixels, int32_t heightPixels, const Layout& layout);

    void onUpdate(zEventUpdate* event);
    // The cost-map value of a cell; cells off the grid are never free.
    bool isFreeCell(int32_t column, int32_t row) const;
    zWorld2Camera* getViewCamera() const;
    void createOverlay(bool visible);
    void destroyOverlay();

    int32_t m_widthPixels;
    int32_t m_heightPixels;
    float m_worldWidth;
    float m_worldHeight;
    cMapPathFinding m_grid;
    micropather::PathSolver m_solver;
    std::unique_ptr<zImage> m_costMap;
    std::unique_ptr<zImageRasterizer> m_rasterizer;
    std::vector<uint32_t> m_statePath;
    std::deque<zWeakRefT<cPathTask>> m_pendingRequests;

    std::unique_ptr<zSprite> m_overlaySprite;
    zTexture* m_overlayTexture = nullptr; // counted
    zRenderableSprite* m_overlay = nullptr; // a component of this object

    zSprite* m_minimapSprite = nullptr;
    zSprite* m_loadingSprite = nullptr;
    zImage* m_mapColourImage = nullptr;
    float m_mapColourScaleX = 0.0f;
    float m_mapColourScaleY = 0.0f;
    zRGBA m_shadowColour{0, 0, 0, 255};
    zString m_levelName;
    zString m_levelTitle;
    zDbgHelper m_debugHelper;
};

// The current level's map control, or null.
extern cMapControl* gMapControl;
