#pragma once
// The demo pack's level resources, loaded as in a level (the pack as the
// working folder, the desktop device), with a layer of the game's physics
// for the units made from its definitions. The cases of one suite share the
// window, the engine and the loaded level resources; each case gets its own
// display settings and layer.

#include "game/Base/support/ResourceTestSupport.h"
#include "platform/EngineReuse.h"
#include "support/TempDir.h"

#include "Game/Base/collision/cCollisionMatrix.h"
#include "Game/Base/resources/cLevelResources.h"
#include "gla/cGlaSet.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Layer.h"

#include <memory>
#include <string>
#include <unistd.h>

namespace unittest {

// What the cases of a suite share, made by its first case: the scratch
// folders, the platform with its mixer and music, the window and its engine
// with the settings it started with, and the pack's level resources under
// their own asset set.
struct PackSuite {
    ~PackSuite() {
        if (gLevelResources == level)
            gLevelResources = nullptr;
        assets->pushCurrent();
        delete level;
        assets->popCurrent();
        assets.reset();
        delete platform;
    }

    TempDir root;
    zPlatformWin* platform = nullptr;
    zEngine* engine = nullptr;
    std::unique_ptr<enginetest::EngineSettings> engineSettings;
    std::unique_ptr<zAssetManager> assets = std::make_unique<zAssetManager>();
    cLevelResources* level = nullptr;
    // A case left the engine in a state the next one must not inherit.
    bool spent = false;
};

// The resource fixture's own window, engine and asset set give way to the suite's.
class PackUnitFixture : public resourcetest::ResourceFixture {
public:
    static void TearDownTestSuite() { endSuite(); }

protected:
    void SetUp() override {
        if (suite() && suite()->spent)
            endSuite();
        if (!suite())
            suite() = new PackSuite();
        EngineFixture::SetUp();
        if (!suite()->engine) {
            startSuite();
            if (HasFatalFailure()) {
                suite()->spent = true;
                return;
            }
        }
        m_platform = suite()->platform;
        m_engine = suite()->engine;
        enginetest::releaseInput(*m_engine);
        suite()->engineSettings->restore(*m_engine);
        enginetest::stopChannels(*m_engine);
        suite()->assets->pushCurrent();
        m_assetsCurrent = true;

        ASSERT_EQ(chdir(QUARNEL_DEMO_PACK), 0) << QUARNEL_DEMO_PACK;
        useDevice(resourcetest::kDesktopType, resourcetest::kDesktopFamily);
        if (!suite()->level)
            suite()->level = new cLevelResources();
        level = suite()->level;
        gLevelResources = level;
        auto* physics = new zPhysicsSystem2();
        physics->setGravity(zVec2f(0.0f, 0.0f));
        physics->setCollisionMatrix(&gCollisionMatrix[0][0], kCollisionGroupCount);
        layer.reset(new zWorld2Layer());
        layer->addLayerComponent(physics);
        layer->getActivationRect() = zAABB2f(-1000.0f, -1000.0f, 1000.0f, 1000.0f);
        layer->getDeactivationRect() = zAABB2f(-1000.0f, -1000.0f, 1000.0f, 1000.0f);
        layer->initialise();
    }
    void TearDown() override {
        layer.reset();
        gLevelResources = nullptr;
        level = nullptr;
        gDisplaySettings = nullptr;
        settings.reset();
        if (m_assetsCurrent)
            suite()->assets->popCurrent();
        m_assetsCurrent = false;
        if (m_engine && !enginetest::unplugPads(*m_engine))
            suite()->spent = true;
        // The suite owns the platform and its engine.
        m_platform = nullptr;
        m_engine = nullptr;
        EngineFixture::TearDown();
    }

    const TempDir& scratch() const override { return suite()->root; }

    cGlaScene* definition(const char16_t* name) const {
        return level && level->objectsSet ? level->objectsSet->findScene(name) : nullptr;
    }

    cLevelResources* level = nullptr; // the suite's
    std::unique_ptr<zWorld2Layer> layer;

private:
    static PackSuite*& suite() {
        static PackSuite* s_suite = nullptr;
        return s_suite;
    }
    static void endSuite() {
        delete suite();
        suite() = nullptr;
    }
    // The platform with its mixer and music, the window and the engine.
    void startSuite() {
        makePlatform();
        suite()->platform = m_platform;
        new zAudioSystem_Software();
        new zMusicSystem_Software();
        zScreenWin* window = new zScreenWin();
        m_platform->setScreen(window);
        ASSERT_TRUE(window->getRenderContext() && window->getRenderContext()->hasRenderer())
            << "no OpenGL 2.0 context under this display";
        startEngine();
        suite()->engine = m_engine;
        suite()->engineSettings = std::make_unique<enginetest::EngineSettings>(*m_engine);
    }

    bool m_assetsCurrent = false;
};

} // namespace unittest
