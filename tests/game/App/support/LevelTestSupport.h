#pragma once
// Level loader tests: the running program's engine, window and current asset
// set (ResourceFixture), a world whose "Main" layer has the game's physics,
// and level files written into the scratch start folder: scene sources
// compiled with the content tools' scene compiler, 8-bit and colour
// pictures, ground tile grids. The level build's other parts are a double
// that notes every request.

#include "Game/App/cLevelBuildParts.h"
#include "Game/App/cLevelLoader.h"
#include "Game/Base/collision/cCollisionMatrix.h"
#include "game/Base/support/ResourceTestSupport.h"

#include "content/GlaSourceCompiler.h"
#include "game/support/LiveObjects.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "image/zImage.h"
#include "world2D/zLayerRenderTree.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace leveltest {

// Notes the requests of the level build in order; answers the class
// questions from its tables.
class RecordingBuildParts : public cLevelBuildParts {
public:
    std::vector<std::string> calls;
    // What buildSegments answers.
    zString segmentWarning;
    // Made by createFragmentManager when set.
    bool makeFragmentManager = false;
    // What spawnLevelObjects saw: the names of the path objects of the layer.
    std::function<void(cLevelLoader&, cGlaElementGameObj&)> onSpawn;
    std::vector<std::vector<zVec2f>> waterPolygons;
    struct Overhang {
        std::vector<zVec2f> points;
        int32_t flag;
        float length;
    };
    std::vector<Overhang> overhangs;
    std::map<cZoneObjectKind, zWorld2Obj*> zoneObjects;

    std::vector<cVorlashObject*> blockers;

    zWorld2Obj* createFragmentManager() override {
        calls.push_back("fragments");
        if (!makeFragmentManager)
            return nullptr;
        auto* manager = new zWorld2Obj();
        manager->setName(u"Fragments");
        return manager;
    }
    zString buildSegments(cGlaElementPath& path, zWorld2Layer&) override {
        calls.push_back("segments " + toNarrow(path.getName()));
        return segmentWarning;
    }
    void spawnLevelObjects(cLevelLoader& loader, cGlaElementGameObj& element) override {
        calls.push_back("spawn " + toNarrow(element.getName()));
        if (onSpawn)
            onSpawn(loader, element);
    }
    void addWaterZone(cGlaElementZone& zone, zMultiSprite*, zWorld2Layer&) override {
        calls.push_back("water zone " + toNarrow(zone.getName()));
    }
    void addWaterPolygon(zMultiSprite*, zWorld2Layer&, const std::vector<zVec2f>& points) override {
        calls.push_back("water");
        waterPolygons.push_back(points);
    }
    void addOverhangPolygon(zMultiSprite*, zWorld2Layer&, const std::vector<zVec2f>& points, int32_t flag,
                            float length) override {
        calls.push_back("overhang " + std::to_string(flag));
        overhangs.push_back(Overhang{points, flag, length});
    }
    zWorld2Obj* createZoneObject(cZoneObjectKind kind, cGlaElementZone& zone) override {
        calls.push_back("zone object " + std::to_string((int)kind) + " " + toNarrow(zone.getName()));
        auto found = zoneObjects.find(kind);
        return found == zoneObjects.end() ? nullptr : found->second;
    }
    void collectPathGridBlockers(zWorld2Layer&, std::vector<cVorlashObject*>& out) override {
        out.insert(out.end(), blockers.begin(), blockers.end());
    }
};

// Pixels of an 8-bit picture: a fill and rectangles of other values.
struct GreyRect {
    int32_t x, y, width, height;
    uint8_t value;
};

class LevelFixture : public resourcetest::ResourceFixture {
protected:
    static constexpr const char* kLevelsFile = "res/levels/test.cgla";

    void SetUp() override {
        ResourceFixture::SetUp();
        if (HasFatalFailure())
            return;
        world = std::make_unique<zWorld2>();
        layer = new zWorld2Layer();
        layer->setName(u"Main");
        auto* physics = new zPhysicsSystem2();
        physics->setCollisionMatrix(&gCollisionMatrix[0][0], kCollisionGroupCount);
        layer->addLayerComponent(physics);
        layer->addLayerComponent(new zLayerRenderTree());
        world->addLayer(layer);
    }
    void TearDown() override {
        loader.reset();
        world.reset();
        ResourceFixture::TearDown();
    }

    // Compiles the scene source into the levels file.
    void writeLevels(const std::string& source) {
        const std::vector<uint8_t> bytes = content::GlaSourceCompiler::compile(content::SourceText("test.gla", source));
        writeBytes(kLevelsFile, bytes);
    }

    // An 8-bit grey picture; rectangles in the image's rows (row 0 the picture's bottom).
    void writeGrey(const std::string& name, int32_t width, int32_t height, uint8_t fill,
                   const std::vector<GreyRect>& rects) {
        zImage image(width, height, L_8, 1);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image.getRow(y)[x] = fill;
        for (const GreyRect& rect : rects)
            for (int32_t y = rect.y; y < rect.y + rect.height; ++y)
                for (int32_t x = rect.x; x < rect.x + rect.width; ++x)
                    image.getRow(y)[x] = rect.value;
        ASSERT_TRUE(image.save(zString(prepare(name).c_str()))) << name;
    }

    // A ground picture of columns x rows tiles, each tileWidth x tileHeight
    // pixels: "<stem>.txt" and its tiles "<stem>_<i>.png".
    void writeTiles(const std::string& stem, int32_t tileWidth, int32_t tileHeight, int32_t columns, int32_t rows) {
        const std::string leaf = stem.substr(stem.rfind('/') + 1);
        std::string definition = std::to_string(tileWidth * columns) + "\n" + std::to_string(tileHeight * rows) +
                                 "\n" + std::to_string(columns) + "\n" + std::to_string(rows) + "\n";
        for (int32_t i = 0; i < columns * rows; ++i) {
            writePicture(stem + "_" + std::to_string(i) + ".png", tileWidth, tileHeight, (uint32_t)i + 1);
            definition += leaf + "_" + std::to_string(i) + ".png\n";
        }
        const std::vector<uint8_t> bytes(definition.begin(), definition.end());
        writeBytes(stem + ".txt", bytes);
    }

    // Makes a loader over the recording parts and loads the level of the levels file.
    void load(const std::string& levelName) {
        loader = std::make_unique<cLevelLoader>(parts);
        loader->load(zString(kLevelsFile), zString(levelName.c_str()), layer);
    }

    // The layer's objects of the class, in layer order.
    template <typename T>
    std::vector<T*> objectsOf() {
        return gametest::liveObjectsOf<T>(*layer);
    }

    RecordingBuildParts parts;
    std::unique_ptr<zWorld2> world;
    zWorld2Layer* layer = nullptr; // owned by the world
    std::unique_ptr<cLevelLoader> loader;
};

} // namespace leveltest
