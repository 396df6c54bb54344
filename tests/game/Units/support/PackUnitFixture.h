#pragma once
// The demo pack's level resources, loaded as in a level (the pack as the
// working folder, the desktop device), with a layer of the game's physics
// for the units made from its definitions.

#include "game/Base/support/ResourceTestSupport.h"

#include "Game/Base/cCollisionMatrix.h"
#include "Game/Base/cLevelResources.h"
#include "gla/cGlaSet.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Layer.h"

#include <memory>
#include <string>
#include <unistd.h>

namespace unittest {

class PackUnitFixture : public resourcetest::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(chdir(QUARNEL_DEMO_PACK), 0) << QUARNEL_DEMO_PACK;
        useDevice(resourcetest::kDesktopType, resourcetest::kDesktopFamily);
        level.reset(new cLevelResources());
        gLevelResources = level.get();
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
        level.reset();
        ResourceFixture::TearDown();
    }

    cGlaScene* definition(const char16_t* name) const {
        return level && level->objectsSet ? level->objectsSet->findScene(name) : nullptr;
    }

    std::unique_ptr<cLevelResources> level;
    std::unique_ptr<zWorld2Layer> layer;
};

} // namespace unittest
