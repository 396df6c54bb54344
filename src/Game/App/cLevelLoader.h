#pragma once
// Turns one scene of a GLA levels file into the playable level inside a
// layer: it loads the scene (or the fallback "Level-02" of the same file),
// scales it from scene pixels to world units, and builds in a fixed order
// the debris manager, the ground (tiles, bounds, traced collision, water and
// overhangs), the named paths and segmented walls, the placed game objects,
// the zones, the map control with its path grid, the decorative sprites and
// map pictures, and the level camera. Problems met on the way are collected
// and shown together in one message box at the end.
// The flow makes one loader per level load and keeps it until the next; the
// loader owns the level's GLA set, the layer owns everything built.

#include "Game/Base/settings/cWorldScale.h"
#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <cstdint>
#include <vector>

class cGlaElementGameObj;
class cGlaElementPath;
class cGlaElementZone;
class cGlaScene;
class cGlaSceneState;
class cGlaSet;
class cGround;
class cLevelBuildParts;
class cMapControl;
class zMultiSprite;
class zWorld2Layer;

class cLevelLoader {
public:
    static constexpr const char16_t* kFallbackLevelName = u"Level-02";
    static constexpr const char16_t* kWarningCaption = u"Load Level Warning";
    // Desktop zoom: the screen height over this, times kBaseZoom.
    static constexpr float kReferenceScreenHeight = 768.0f;
    static constexpr float kBaseZoom = WORLD_PIXELS_PER_UNIT;
    static constexpr float kHiResZoom = 2.0f * WORLD_PIXELS_PER_UNIT;

    struct Warning {
        zString text;
        // 0 for the first occurrence.
        int32_t repeats = 0;
    };

    // Zeroes gLevelBounds and clears gMapControl. The parts outlive the loader.
    explicit cLevelLoader(cLevelBuildParts& parts);
    // Destroys the level set (the level resource set forgets it).
    ~cLevelLoader();
    cLevelLoader(const cLevelLoader&) = delete;
    cLevelLoader& operator=(const cLevelLoader&) = delete;

    // Builds the level named levelName of the GLA file into the layer. A file
    // holding neither that scene nor the fallback builds and shows nothing.
    void load(const zString& fileName, const zString& levelName, zWorld2Layer* layer);
    // A new entry, or one more repeat of the entry with exactly that text.
    void addWarning(const zString& text);

    // Pixels per world unit of the level camera: on the desktop family the
    // screen height / 768 x 32, elsewhere 64 with high-resolution assets, else 32.
    static float levelCameraZoom(int32_t deviceFamily, int32_t screenHeight, bool hiRes);

    zWorld2Layer* getLayer() const { return m_layer; }
    cGlaSet* getLevelSet() const { return m_levelSet; }
    // The loaded level scene; none when nothing was loaded.
    cGlaScene* getScene() const { return m_scene; }
    zMultiSprite* getGroundImage() const { return m_groundImage; }
    cGround* getGround() const { return m_ground; }
    // The map control this loader made; none without ground tiles.
    cMapControl* getMapControl() const { return m_mapControl; }
    cLevelBuildParts& getParts() const { return m_parts; }
    const std::vector<Warning>& getWarnings() const { return m_warnings; }

    // Steps of the build (also used by the parts that build placed objects).
    void buildSegmentedStructures(cGlaElementPath& path);
    void buildZones(cGlaElementZone& zone);
    void buildMapControl(cGlaSceneState& state, int32_t widthPixels, int32_t heightPixels);
    // One simplified outline of the collision image's pixel value (world
    // units): a fixture on the ground's body with the value's collision group
    // and water or overhang; an outline that cannot be a fixture is reported.
    void buildCollisionPolygon(const std::vector<zVec2f>& points, uint8_t value, float overhangLength);

private:
    // The set holding the scene, or none (nothing kept).
    cGlaSet* loadSet(const zString& fileName, const zString& levelName);
    // The build order on the level scene's first state.
    void loadGround(cGlaSceneState& state);
    void buildGroundTiles(cGlaSceneState& state);
    void buildGroundObject();
    // Each game object in scene order; a player start after the first is
    // left out with a warning, so a level has one player tank.
    void spawnPlacedObjects(const std::vector<cGlaElementGameObj*>& objects);
    void buildCollision(cGlaSceneState& state);
    void reportInvalidPolygon(const std::vector<zVec2f>& points);
    void placeSprites(cGlaSceneState& state);
    void attachColourMap(cGlaSceneState& state);
    void addLevelCamera();
    void showWarnings();
    // "[" + the level scene's name + "]".
    zString levelTag() const;

    cLevelBuildParts& m_parts;
    zWorld2Layer* m_layer = nullptr;
    cGlaSet* m_levelSet = nullptr;
    cGlaScene* m_scene = nullptr;
    zMultiSprite* m_groundImage = nullptr;
    cGround* m_ground = nullptr;
    cMapControl* m_mapControl = nullptr;
    std::vector<Warning> m_warnings;
};
