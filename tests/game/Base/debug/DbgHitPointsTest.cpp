// The floating hit-point number: its text, its drift and fade, and the end of
// its owner after one second of update steps.

#include "Game/Base/debug/cDbgHitPoints.h"

#include "core/zEventUpdate.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

namespace {

// A value below one is rounded to one decimal: 0.26 gives "0.3", and 0.0 gives "0.0". A value of
// one or more is truncated, not rounded: 12.9 gives "12" and 99.99 gives "99", while 1.0 gives
// "1".
TEST(DbgHitPoints, ValuesBelowOneKeepOneDecimalOthersTheirWholePart) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.26f, "0.3"}, {12.9f, "12"}, {1.0f, "1"}, {0.0f, "0.0"}, {99.99f, "99"}};
    for (const Case& c : cases) {
        cDbgHitPoints points(c.value);
        EXPECT_EQ(toNarrow(points.getText()), c.text) << c.value;
    }
    cDbgHitPoints points(5.0f);
    EXPECT_EQ(points.getSortLayer(), -1000);
    EXPECT_EQ(points.getColour().toPacked(), zRGBA(255, 0, 0, 255).toPacked());
    EXPECT_EQ(points.getAlpha(), 255);
    // The class record has no factory, so the text can only be made through its constructor.
    EXPECT_EQ(cDbgHitPoints::getStaticClass()->createInstance(), nullptr) << "no factory";
}

TEST(DbgHitPoints, DriftsUpForSixtyStepsThenDeletesItsOwner) {
    zWorld2 world;
    auto* layer = new zWorld2Layer;
    world.addLayer(layer);
    auto* owner = new zWorld2Obj;
    auto* points = new cDbgHitPoints(12.9f);
    owner->addComponent(points);
    layer->addObject(owner);
    // The layer is initialised only after the owner and its component are in place, so the
    // component is set up before the first update.
    layer->initialise();
    // The weak reference reads null once the owner is deleted, so the loop can detect the end
    // without touching a freed object.
    zWeakRef alive(owner);

    zEventUpdate step;
    step.timeStep = 1.0f / 60.0f;
    step.stepsPerSecond = 60.0f;
    step.timeScale = 1.0f;
    int steps = 0;
    float lastY = 0.0f;
    uint8_t lastAlpha = 255;
    // The 120-step cap ends the loop even if the owner is never deleted.
    while (alive.get() && steps < 120) {
        // Position and alpha are read before each update, so after the loop they hold the values
        // from before the final step.
        lastY = owner->getPosition().y;
        lastAlpha = points->getAlpha();
        layer->update(&step);
        ++steps;
    }
    // At a time step of 1/60 s, sixty steps make one second.
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(alive.get(), nullptr);
    // The last position seen is before the 60th step's move of 0.05.
    EXPECT_NEAR(lastY - cDbgHitPoints::RISE_PER_STEP, -3.0f, 1e-4f);
    EXPECT_LT(lastAlpha, 10) << "nearly gone before the last step";
}

} // namespace
