#pragma once
// A layer whose activation rectangle is (0,0)-(10,10) and whose deactivation
// rectangle is 4 units larger on every side, with area-activated logging
// objects: the fixture of the activation tests.

#include "world2D/support/LoggingObject.h"

#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

namespace worldtest {

class ActivationLayer : public ::testing::Test {
public:
    static constexpr float AREA_OBJECT_RADIUS = 0.5f;

protected:
    void SetUp() override {
        layer.getActivationRect() = zAABB2f(0, 0, 10, 10);
        layer.getDeactivationRect() = zAABB2f(-4, -4, 14, 14);
    }
    LoggingObject* addAreaObject(const char* name, const zVec2f& position) {
        auto* object = new LoggingObject(name, &log);
        object->setActivationRadius(AREA_OBJECT_RADIUS);
        object->setActivationMode(zWorld2Obj::ACTIVATION_AREA);
        object->setPosition(position);
        layer.addObject(object);
        return object;
    }
    void update() {
        zEventUpdate event = makeUpdate();
        layer.update(&event);
    }

    Log log;
    zWorld2Layer layer;
};

} // namespace worldtest
