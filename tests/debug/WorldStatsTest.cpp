// "World Stats": the world's overlay counts its objects and components by
// class, drawn by the debug screen into the real window under Xvfb.

#include "core/zComponent2.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2DbgOverlay.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include "debug/DrawTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A registered world object class, so its instances get their own row in the overlay's objects
// table, keyed by its class record.
class StatsMarkerWithALongClassName : public zWorld2Obj {
    Z_DECLARE_CLASS(StatsMarkerWithALongClassName)
};
Z_DEFINE_CLASS(StatsMarkerWithALongClassName, zWorld2Obj)
Z_REGISTER_CLASS(StatsMarkerWithALongClassName, nullptr);

// A registered component class counted in the components table; each marker in the test carries
// one.
class StatsPart : public zComponent2 {
    Z_DECLARE_CLASS(StatsPart)
};
Z_DEFINE_CLASS(StatsPart, zComponent2)
Z_REGISTER_CLASS(StatsPart, nullptr);

class WorldStatsFixture : public drawtest::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        start();
        world.reset(new zWorld2());
        layer = new zWorld2Layer;
        world->addLayer(layer);
        // The overlay is taken as the screen's last overlay, right after the world is built; the
        // ASSERT stops the test if that overlay is not a zWorld2DbgOverlay.
        stats = dynamic_cast<zWorld2DbgOverlay*>(screen()->getOverlays().back());
        ASSERT_NE(stats, nullptr);
        stats->setEnabled(true);
    }
    void TearDown() override {
        // The world is destroyed before the base fixture tears down.
        world.reset();
        DrawFixture::TearDown();
    }
    zWorld2DbgOverlay::Counts objects(const zClass* record) const { return find(stats->getObjectCounts(), record); }
    zWorld2DbgOverlay::Counts components(const zClass* record) const {
        return find(stats->getComponentCounts(), record);
    }

    std::unique_ptr<zWorld2> world;
    zWorld2Layer* layer = nullptr;
    zWorld2DbgOverlay* stats = nullptr;

private:
    // A class with no row fails the test with the class named, and yields {-1, -1} so the count
    // checks fail too instead of reading the map's end.
    static zWorld2DbgOverlay::Counts find(const zWorld2DbgOverlay::CountMap& map, const zClass* record) {
        auto found = map.find(record);
        EXPECT_NE(found, map.end()) << toNarrow(record->getName());
        return found == map.end() ? zWorld2DbgOverlay::Counts{-1, -1} : found->second;
    }
};

void expectCounts(const zWorld2DbgOverlay::Counts& counts, int32_t active, int32_t total) {
    EXPECT_EQ(counts.active, active);
    EXPECT_EQ(counts.total, total);
}

TEST_F(WorldStatsFixture, ClassesAreCountedActiveAndTotal) {
    auto* awake = new StatsMarkerWithALongClassName;
    auto* asleep = new StatsMarkerWithALongClassName;
    awake->addComponent(new StatsPart);
    asleep->addComponent(new StatsPart);
    layer->addObject(awake);
    layer->addObject(asleep);
    layer->addObject(new zWorld2Obj);
    world->addComponent(new zWorld2Component);
    layer->initialise();
    // initialise activates the layer's objects and then one is put to sleep: the marker class
    // counts 1 active of 2, plain zWorld2Obj 1 of 1.
    layer->deactivateObject(asleep);
    ASSERT_TRUE(awake->isActive());
    ASSERT_FALSE(asleep->isActive());

    // Counts and widths are read only after a drawn frame; after clear the test draws again before
    // checking.
    drawtest::Picture picture = drawFrame();
    expectCounts(objects(StatsMarkerWithALongClassName::getStaticClass()), 1, 2);
    expectCounts(objects(zWorld2Obj::getStaticClass()), 1, 1);
    // An asleep object's part counts in the total only.
    expectCounts(components(StatsPart::getStaticClass()), 1, 2);
    // The component added to the world itself counts too, 1 active of 1.
    expectCounts(components(zWorld2Component::getStaticClass()), 1, 1);
    const float objectsWidth = stats->getObjectsTableWidth();
    EXPECT_GT(objectsWidth, 0.0f);
    EXPECT_GT(stats->getComponentsTableWidth(), 0.0f);
    // The objects table stands at the right edge, the components table left of it.
    EXPECT_GT(picture.countOther(WIDTH - (int32_t)objectsWidth, 0, WIDTH, 20, drawtest::kBackground), 0);
    const int32_t componentsRight = WIDTH - (int32_t)objectsWidth - 4;
    EXPECT_GT(picture.countOther(componentsRight - (int32_t)stats->getComponentsTableWidth(), 0, componentsRight, 20,
                                 drawtest::kBackground),
              0);

    // The rows of classes without instances stay, with zero counts, and
    // the tables keep their width.
    world->clear();
    drawFrame();
    expectCounts(objects(StatsMarkerWithALongClassName::getStaticClass()), 0, 0);
    expectCounts(components(StatsPart::getStaticClass()), 0, 0);
    // Compared exactly: the width must not shrink once the rows read zero.
    EXPECT_EQ(stats->getObjectsTableWidth(), objectsWidth);
}

} // namespace
