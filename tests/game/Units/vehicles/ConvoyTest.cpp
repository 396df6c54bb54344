// Convoys: finding the path, spawning and placing the formation, the slot
// rule, the end of an open path and the loop of a closed one, the count of
// destroyed vehicles, activation by the view and by scripts, and trains cut
// at a destroyed car.

#include "game/Units/support/UnitTestSupport.h"

#include "Game/App/cGameWiring.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/vehicles/cControllerTrain.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "Game/Units/vehicles/cTrain.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaElement.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using unittest::Definitions;
using unittest::EventCounter;
using unittest::HookRecorder;
using unittest::UnitWorld;

// Collision zone shared by the Tank and Car scenes: a box one unit across (x from -0.5 to 0.5) and
// two long (y from -1 to 1), so every spawned vehicle has a body.
const char* const kHull = "        zone \"Hull\"\n            template \"Zone - Collision\"\n"
                          "            point -0.5 -1\n            point 0.5 -1\n            point 0.5 1\n"
                          "            point -0.5 1\n        end\n";

// One formation member. The kind picks the template "Baddy - <kind>", so {"A", "Tank", 1, -2}
// becomes gameObj "A" of template "Baddy - Tank" at pos 1 -2. A more negative y is further ahead
// in the formation, as the placement test shows.
struct Placed {
    const char* name;
    const char* kind; // "Tank", "Car", or a definition that does not exist
    float x;
    float y;
};

// A tank and a train car, a formation "Column" with the keys and the
// members, and a level scene holding the "Convoy1" element at the position.
std::string convoySource(const std::string& keys, const std::vector<Placed>& members, const zVec2f& at,
                         bool withScene = true) {
    // Templates come first because each scene and element below names one of them.
    std::string text = "template \"Zone - Collision\"\nend\ntemplate \"Vehicle - Def\"\nend\n"
                       "template \"Train - Def\"\nend\ntemplate \"Convoy\"\nend\n";
    // "Ghost" gets a template but no scene, so a member of that kind names nothing that can be
    // spawned.
    for (const char* kind : {"Tank", "Car", "Ghost"})
        text += std::string("template \"Baddy - ") + kind + "\"\nend\n";
    text += std::string("scene \"Tank\"\n    template \"Vehicle - Def\"\n    prop float \"Max Speed\" 5\n"
                        "    prop float \"Max Turn Speed\" 90\n    prop float \"Acceleration\" 5\n"
                        "    state \"Main\"\n") +
            kHull + "    end\nend\n";
    text += std::string("scene \"Car\"\n    template \"Train - Def\"\n    state \"Main\"\n") + kHull + "    end\nend\n";
    // The keys are pasted in as they are. The caller passes whole "    prop ..." lines, each
    // ending in a newline, or an empty string for no keys.
    text += "scene \"Column\"\n" + keys + "    state \"Main\"\n";
    // Members are written in the order given, and the tests rely on it: equal offsets keep this
    // order in the group.
    for (const Placed& member : members)
        text += std::string("        gameObj \"") + member.name + "\"\n            template \"Baddy - " + member.kind +
                "\"\n            pos " + std::to_string(member.x) + " " + std::to_string(member.y) + "\n        end\n";
    text += "    end\nend\n";
    // The level element "Convoy1" stands at `at`, and its "Path" key names "Road", which must
    // match the name of the path object the test adds.
    text += "scene \"Level\"\n    state \"Main\"\n        gameObj \"Convoy1\"\n            template \"Convoy\"\n"
            "            pos " +
            std::to_string(at.x) + " " + std::to_string(at.y) + "\n            prop element \"Path\" \"Road\"\n";
    // With withScene false there is no "Scene" key, which gives a convoy without a formation.
    if (withScene)
        text += "            prop scene \"Scene\" \"Column\"\n";
    // The level's path element the key names; the path object itself is the test's.
    return text + "        end\n        path \"Road\"\n            point 0 0\n            point 1 0\n        end\n"
                  "    end\nend\n";
}

// Writes down what a vehicle hears from its convoy.
class Rider : public zComponent2 {
public:
    // Each of the three handlers adds to the fields below, so a test can read back everything the
    // vehicle was told.
    Rider() {
        registerEventHandler(addEventHandler(new zEventHandlerT<Rider, cEventSetConvoy>(this, &Rider::onConvoy)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<Rider, cEventSetConvoyTarget>(this, &Rider::onTarget)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<Rider, cEventSetConvoyTargetOnPath>(this, &Rider::onProgress)));
    }
    // One entry per cEventSetConvoy, in order. A release shows up as a trailing nullptr: {convoy,
    // nullptr}.
    std::vector<cConvoyManager*> convoys;
    int targets = 0;
    zVec2f firstPoint;
    // Starts at -1 so that a first heading of 0 shows an event really set it.
    float firstHeading = -1.0f;
    zVec2f lastPoint;
    float lastHeading = 0.0f;
    int progresses = 0;
    float lastProgress = 0.0f;

private:
    void onConvoy(cEventSetConvoy* event) { convoys.push_back(event->convoy); }
    void onTarget(cEventSetConvoyTarget* event) {
        // The post-increment means only the first event fills first*; targets counts every event,
        // and last* always holds the latest.
        if (targets++ == 0) {
            firstPoint = event->slotPoint;
            firstHeading = event->heading;
        }
        lastPoint = event->slotPoint;
        lastHeading = event->heading;
    }
    // Counts cEventSetConvoyTargetOnPath events. The placement test expects 0 from a convoy that
    // is not a train.
    void onProgress(cEventSetConvoyTargetOnPath* event) {
        ++progresses;
        lastProgress = event->progress;
    }
};

// Every vehicle or car the convoys spawn gets a Rider as its controller, so each spawn can be
// found through riders.
class Convoys : public ::testing::Test {
protected:
    // The body runs after the HookRecorder member is built, so these two hooks replace the
    // recorder's vehicle and train hooks. The recorder's destructor later restores the whole seam.
    Convoys() {
        wireGameLayers();
        unitTestSeam().createVehicleController = [this](cVehicleTD&) -> zComponent2* { return made(); };
        unitTestSeam().createTrainController = [this](cTrain&) -> zComponent2* { return made(); };
    }
    // The level resources hold a pointer into the set that definitions owns. The pointer is
    // cleared before any member is destroyed.
    ~Convoys() override { world.resources().objectsSet = nullptr; }

    // The default name "Road" matches the "Path" key that convoySource writes.
    cPathObject* addPath(const std::vector<zVec2f>& points, bool closed, const char16_t* name = u"Road") {
        auto* path = new cPathObject(points, closed);
        path->setName(name);
        world.layer.addObject(path);
        return path;
    }
    // The convoy of the source's "Convoy1" element, added to the layer, which
    // initialises it and gives it its catch-up update; the components are
    // added first.
    cConvoyManager* addConvoy(const std::string& source, std::vector<zComponent2*> components = {}) {
        // Resetting destroys the previous set. The resources are pointed at the new set before the
        // convoy is built, so the convoy reads this source's scenes.
        definitions.reset(new Definitions(source));
        world.resources().objectsSet = definitions->set.get();
        // The static_cast relies on convoySource writing "Convoy1" as a gameObj element.
        cGlaElement* element = definitions->scene(u"Level")->getStates().front()->findOther(u"Convoy1");
        auto* convoy = new cConvoyManager(*static_cast<cGlaElementGameObj*>(element));
        // Components are added before addObject so they already hear what the convoy sends on
        // joining the layer. In the end-of-path test this gives a count of 1 before any step.
        for (zComponent2* component : components)
            convoy->addComponent(component);
        world.layer.addObject(convoy);
        return convoy;
    }
    // An empty layer again, initialised.
    void restart() {
        // The old vehicles leave with the layer, so the riders list is emptied too and riderOf
        // never walks stale entries.
        world.layer.clear();
        world.layer.initialise();
        riders.clear();
    }
    // A linear search by owner. It returns nullptr when no Rider belongs to the vehicle.
    Rider* riderOf(const zWorld2Obj* vehicle) const {
        for (size_t i = 0; i < riders.size(); ++i)
            if (riders[i]->getWorldObj() == vehicle)
                return riders[i];
        return nullptr;
    }
    static void destroy(zWorld2Obj* vehicle) {
        // A destroying explosion, not critical, from direction (1, 0), delivered at the vehicle's
        // own position.
        cEventDestroy destroyed(zVec2f(1, 0), vehicle->getPosition(), cEventTakeDamage::KIND_EXPLOSION, false);
        vehicle->sendEvent(&destroyed);
    }

    std::unique_ptr<Definitions> definitions;
    HookRecorder hooks;
    UnitWorld world;
    std::vector<Rider*> riders;

private:
    Rider* made() {
        riders.push_back(new Rider());
        return riders.back();
    }
};

TEST_F(Convoys, AConvoyNeedsAPathObjectAndAFormationAndAPathWithALength) {
    // For each case: whether a real path object named "Road" exists and with which points, whether
    // the "Scene" key is written, whether the convoy should be deleted, and how many "no length"
    // lines should be logged. Only a missing path object deletes; a path without length logs once.
    const struct {
        const char* what;
        bool pathObject;
        std::vector<zVec2f> points;
        bool withScene;
        bool deleted;
        int logLines;
    } cases[] = {
        {"no path object", false, {}, true, true, 0},
        {"no formation", true, {zVec2f(0, 0), zVec2f(20, 0)}, false, false, 0},
        {"a path of one point", true, {zVec2f(3, 4)}, true, false, 1},
        {"a path of equal points", true, {zVec2f(3, 4), zVec2f(3, 4), zVec2f(3, 4)}, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // The impostor branch puts an object named "Road" in the layer that is not a path, so the
        // lookup finds the name but no path.
        if (c.pathObject) {
            addPath(c.points, false);
        } else {
            // An object of the path's name that is not a path.
            auto* impostor = new cVorlashObject();
            impostor->setName(u"Road");
            world.layer.addObject(impostor);
        }
        // The capture starts just before addConvoy, so only messages from building this case's
        // convoy are counted.
        testsupport::LogCapture log;
        cConvoyManager* convoy = addConvoy(convoySource("    prop float \"Speed\" 2\n    prop bool \"StartActivated\" true\n",
                                                        {{"A", "Tank", 0, 0}}, zVec2f(2, 0), c.withScene));
        EXPECT_EQ(convoy->isDeleted(), c.deleted);
        EXPECT_EQ(log.countStartingWith("Convoy [Convoy1]: its path [Road] has no length"), c.logLines);
        // A deleted convoy gets one step so the layer can remove it before the next case clears
        // the layer.
        if (c.deleted) {
            world.step();
            continue;
        }
        // A convoy that is kept spawns nothing and builds no group, and three steps leave it
        // inactive at its element position (2, 0) even with StartActivated set.
        EXPECT_TRUE(riders.empty()) << "nothing is spawned";
        EXPECT_TRUE(convoy->groups.empty());
        world.step(3);
        EXPECT_FALSE(convoy->active);
        EXPECT_EQ(convoy->getPosition(), zVec2f(2, 0));
    }
}

TEST_F(Convoys, TheFormationIsPlacedBesideThePathInOrderAndEveryElementCounts) {
    // Out of view at first.
    world.layer.getActivationRect() = zAABB2f(500, 500, 510, 510);
    world.layer.getDeactivationRect() = zAABB2f(500, 500, 510, 510);
    addPath({zVec2f(0, 0), zVec2f(20, 0)}, false);
    cConvoyManager* convoy =
        addConvoy(convoySource("    prop float \"Speed\" 2\n    prop bool \"bAllowBreakup\" true\n",
                               {{"Rear", "Tank", 0, 3}, {"A", "Tank", 1, -2}, {"Missing", "Ghost", 0, 0},
                                {"B", "Tank", -1, -2}},
                               zVec2f(5, 0)));
    // Four elements, with the Ghost spawning nothing: initialCount is 4, liveCount and the
    // vehicles list are 3.
    EXPECT_EQ(convoy->initialCount, 4) << "the element that spawns nothing counts";
    EXPECT_EQ(convoy->liveCount, 3);
    EXPECT_TRUE(convoy->allowBreakup);
    EXPECT_FALSE(convoy->active);
    ASSERT_EQ(convoy->vehicles.size(), 3u);
    ASSERT_EQ(convoy->groups.size(), 1u);
    const cConvoyManager::Group& group = convoy->groups.front();
    // t is a spline parameter. A convoy at x = 5 on a path 20 long sits at about t = 0.25.
    EXPECT_NEAR(convoy->spline->getPoint(group.t).x, 5.0f, 0.1f) << "where the convoy stands";
    EXPECT_TRUE(group.moving);
    EXPECT_EQ(group.groupSpeed, 2.0f);
    // Front first; equal offsets keep the scene's order.
    ASSERT_EQ(group.members.size(), 3u);
    // The vehicles list keeps scene order without the Ghost: Rear, A, B. A and B share y = -2 and
    // lead, Rear at y = 3 trails, so the members are A, B, Rear.
    EXPECT_EQ(group.members[0].vehicle.get(), convoy->vehicles[1].get());
    EXPECT_EQ(group.members[1].vehicle.get(), convoy->vehicles[2].get());
    EXPECT_EQ(group.members[2].vehicle.get(), convoy->vehicles[0].get());

    // Lateral 1, two units ahead: the path point 2 / length further on, one unit toward +y, facing +x.
    zWorld2Obj* ahead = convoy->vehicles[1].get();
    // Worked example for A: two units ahead is 2/20 = 0.1 in t, so near t = 0.35, x ≈ 7. Lateral 1
    // adds (0, 1), giving about (7, 1). An angle of π/2 faces +x here.
    const zVec2f expected = convoy->spline->getPoint(group.t + 2.0f / 20.0f) + zVec2f(0, 1);
    EXPECT_NEAR(ahead->getPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(ahead->getPosition().y, expected.y, 1e-4f);
    EXPECT_NEAR(ahead->getAngle(), Z_PI / 2, 1e-4f);
    // The vehicle's activation mode is always, yet it stays inactive until the convoy starts.
    EXPECT_EQ(ahead->getActivationMode(), zWorld2Obj::ACTIVATION_ALWAYS);
    EXPECT_FALSE(ahead->isActive()) << "not started";
    EXPECT_EQ(ahead->getLayer(), &world.layer);

    // The first target is the placed slot with heading 0; then the convoy joins it.
    const Rider* rider = riderOf(ahead);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->targets, 1);
    EXPECT_EQ(rider->firstPoint, ahead->getPosition());
    EXPECT_EQ(rider->firstHeading, 0.0f);
    EXPECT_EQ(rider->convoys, std::vector<cConvoyManager*>{convoy});
    EXPECT_EQ(rider->progresses, 0) << "no train";

    // In view it starts on the next update, and every update after gives each
    // its slot with the heading of travel.
    const float t0 = group.t;
    world.layer.getActivationRect() = zAABB2f(-50, -50, 50, 50);
    world.layer.getDeactivationRect() = zAABB2f(-50, -50, 50, 50);
    world.step(30);
    EXPECT_TRUE(convoy->active);
    EXPECT_TRUE(ahead->isActive());
    const float t = convoy->groups.front().t;
    // The first of the 30 updates only starts the convoy, so 29 advance it by 2/60 units over a
    // length of 20: 29 × 2/60/20 ≈ 0.0483. The rider's 30 targets are the placement one plus those
    // 29.
    EXPECT_NEAR(t, t0 + 29 * 2.0f / 60.0f / 20.0f, 1e-4f);
    EXPECT_EQ(rider->targets, 30);
    // The slot is two units ahead of the group (t + 0.1) and one unit toward +y.
    const zVec2f slot = convoy->spline->getPoint(t + 0.1f) + zVec2f(0, 1);
    EXPECT_NEAR(rider->lastPoint.x, slot.x, 1e-4f);
    EXPECT_NEAR(rider->lastPoint.y, slot.y, 1e-4f);
    EXPECT_NEAR(rider->lastHeading, Z_PI / 2, 1e-4f);
    EXPECT_NEAR(convoy->getPosition().x, convoy->spline->getPoint(t).x, 1e-4f) << "with its first group";
}

TEST_F(Convoys, AnOpenPathEndsWithReachedEndOnEveryMovingUpdateAndAClosedOneLoops) {
    addPath({zVec2f(0, 0), zVec2f(20, 0)}, false);
    auto* reached = new EventCounter<cConvoyReachedEnd>();
    // The end mark is 1 - 4/20 = 0.8, which is x = 16. Starting at x = 17 means the group is past
    // it from the catch-up update on.
    cConvoyManager* convoy =
        addConvoy(convoySource("    prop float \"Speed\" 0.045\n    prop bool \"StartActivated\" true\n",
                               {{"A", "Tank", 0, 0}}, zVec2f(17, 0)),
                  {reached});
    const Rider* rider = riderOf(convoy->vehicles[0].get());
    ASSERT_NE(rider, nullptr);
    // Past 1 - 4 / length from the start (its catch-up update reports first):
    // each update still moving reports, while the speed runs down by 0.01 an update.
    const float speeds[] = {0.045f, 0.035f, 0.025f, 0.015f, 0.005f};
    for (int update = 0; update < 5; ++update) {
        if (update > 0)
            world.step();
        EXPECT_EQ(reached->heard, update + 1) << update;
        ASSERT_EQ(convoy->groups.size(), 1u);
        EXPECT_FALSE(convoy->groups.front().moving);
        EXPECT_NEAR(convoy->groups.front().groupSpeed, speeds[update], 1e-5f) << update;
    }
    // At speed 0 the group is stopped, so this step sends no report.
    world.step();
    EXPECT_EQ(reached->heard, 5) << "stopped: no report";
    EXPECT_EQ(convoy->groups.front().groupSpeed, 0.0f);
    EXPECT_EQ(rider->convoys.size(), 1u);
    // One more step releases the group: the convoy goes inactive and the rider hears a null
    // convoy, while the convoy object itself stays.
    world.step();
    EXPECT_TRUE(convoy->groups.empty());
    EXPECT_FALSE(convoy->active);
    EXPECT_EQ(rider->convoys, (std::vector<cConvoyManager*>{convoy, nullptr})) << "released";
    EXPECT_FALSE(convoy->isDeleted()) << "it stays";

    // A closed square: the group wraps before the end and never reports.
    restart();
    // A closed square with a perimeter of about 40, at speed 30, moves 0.5 units an update. 200
    // updates cover about 100 units, which is enough for at least two wraps.
    addPath({zVec2f(0, 0), zVec2f(10, 0), zVec2f(10, 10), zVec2f(0, 10)}, true);
    reached = new EventCounter<cConvoyReachedEnd>();
    convoy = addConvoy(convoySource("    prop float \"Speed\" 30\n    prop bool \"StartActivated\" true\n",
                                    {{"A", "Tank", 0, 0}}, zVec2f(0, 0)),
                       {reached});
    // On a closed path t must wrap before reaching this mark, so the group never stops and no end
    // is ever reported.
    const float end = 1.0f - 4.0f / convoy->spline->getTotalLength();
    int wraps = 0;
    float before = convoy->groups.front().t;
    for (int update = 0; update < 200; ++update) {
        world.step();
        ASSERT_EQ(convoy->groups.size(), 1u);
        const float t = convoy->groups.front().t;
        // A wrap is counted whenever t falls below its previous value.
        wraps += t < before ? 1 : 0;
        EXPECT_LT(t, end);
        before = t;
    }
    EXPECT_GE(wraps, 2);
    EXPECT_EQ(reached->heard, 0);
    EXPECT_TRUE(convoy->groups.front().moving);
}

TEST_F(Convoys, OnlyTheLastDestroyedVehicleDestroysTheConvoyOnce) {
    addPath({zVec2f(0, 0), zVec2f(40, 0)}, false);
    cConvoyManager* convoy = addConvoy(convoySource(
        "    prop float \"Speed\" 1\n    prop bool \"StartActivated\" true\n",
        {{"A", "Tank", 0, -6}, {"B", "Tank", 0, -3}, {"C", "Tank", 0, 0}, {"D", "Tank", 0, 3}}, zVec2f(10, 0)));
    auto* gone = new EventCounter<cEventConvoyDestroyed>();
    convoy->addComponent(gone);
    ASSERT_EQ(convoy->vehicles.size(), 4u);
    // Deleted, not destroyed: the entry empties but the vehicle is still counted.
    convoy->vehicles[3].get()->deleteObject();
    world.step();
    EXPECT_EQ(convoy->vehicles[3].get(), nullptr);
    EXPECT_EQ(convoy->liveCount, 4);
    // Destroying A, B and C brings liveCount to 3, 2 and 1. Because D's deletion is still counted,
    // liveCount never reaches 0 and no cEventConvoyDestroyed is sent.
    for (int i = 0; i < 3; ++i) {
        destroy(convoy->vehicles[i].get());
        world.step();
        EXPECT_EQ(convoy->liveCount, 3 - i);
    }
    EXPECT_EQ(gone->heard, 0);
    EXPECT_EQ(convoy->liveCount, 1);
    EXPECT_FALSE(convoy->active) << "no vehicle is left to move: the group is released";

    // Three of three.
    restart();
    addPath({zVec2f(0, 0), zVec2f(40, 0)}, false);
    convoy = addConvoy(convoySource("    prop float \"Speed\" 1\n    prop bool \"StartActivated\" true\n",
                                    {{"A", "Tank", 0, -6}, {"B", "Tank", 0, -3}, {"C", "Tank", 0, 0}},
                                    zVec2f(10, 0)));
    gone = new EventCounter<cEventConvoyDestroyed>();
    convoy->addComponent(gone);
    // The event must not come early: it is checked before each destroy, and only after the third
    // destroy is it heard, once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gone->heard, 0) << i;
        destroy(convoy->vehicles[i].get());
        world.step();
    }
    EXPECT_EQ(gone->heard, 1);
    EXPECT_EQ(convoy->initialCount, 3);
    EXPECT_EQ(convoy->liveCount, 0);
    EXPECT_FALSE(convoy->active);
    // Three more steps must not repeat the event, and with no vehicles left the convoy stays
    // inactive.
    world.step(3);
    EXPECT_EQ(gone->heard, 1) << "once";
    EXPECT_FALSE(convoy->active) << "in view, but without vehicles";
}

TEST_F(Convoys, TheViewStartsAndStopsAConvoyUnlessAScriptStartsIt) {
    const zAABB2f far(500, 500, 510, 510);
    const zAABB2f around(-50, -50, 50, 50);
    // The scripted case starts with the view around the convoy, the unscripted case with it far
    // away. Both must wait for their own trigger.
    for (const bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "script activated" : "view activated");
        restart();
        world.layer.getActivationRect() = scripted ? around : far;
        world.layer.getDeactivationRect() = scripted ? around : far;
        addPath({zVec2f(0, 0), zVec2f(40, 0)}, false);
        const std::string keys = std::string("    prop float \"Speed\" 3\n    prop bool \"bAllowDeactivation\" true\n") +
                                 (scripted ? "    prop bool \"ScriptActivated\" true\n"
                                             "    prop bool \"StartActivated\" true\n"
                                           : "");
        cConvoyManager* convoy = addConvoy(convoySource(keys, {{"A", "Tank", 0, 0}, {"B", "Tank", 0, 3}}, zVec2f(10, 0)));
        // Neither case keeps startActivated: the unscripted one never set it, and the scripted one
        // has it forced off.
        EXPECT_FALSE(convoy->startActivated) << "forced off by a script start";
        const float t0 = convoy->groups.front().t;
        // Five steps move nothing: the scripted convoy waits for activate() even though it is in
        // view.
        world.step(5);
        EXPECT_FALSE(convoy->active);
        EXPECT_EQ(convoy->groups.front().t, t0);
        for (const zWeakRefT<zWorld2Obj>& vehicle : convoy->vehicles)
            EXPECT_FALSE(vehicle.get()->isActive());

        if (scripted) {
            // Activating by script also clears allowDeactivation, so the view can no longer stop
            // this convoy.
            convoy->activate();
            EXPECT_FALSE(convoy->allowDeactivation);
        } else {
            world.layer.getActivationRect() = around;
            world.layer.getDeactivationRect() = around;
        }
        world.step();
        EXPECT_TRUE(convoy->active);
        for (const zWeakRefT<zWorld2Obj>& vehicle : convoy->vehicles)
            EXPECT_TRUE(vehicle.get()->isActive());

        // The view leaves the convoy: only a convoy the view started stops.
        world.layer.getActivationRect() = far;
        world.layer.getDeactivationRect() = far;
        const float moved = convoy->groups.front().t;
        world.step(2);
        EXPECT_EQ(convoy->active, scripted);
        EXPECT_EQ(convoy->groups.front().t > moved, scripted);
        for (const zWeakRefT<zWorld2Obj>& vehicle : convoy->vehicles)
            EXPECT_EQ(vehicle.get()->isActive(), scripted);
    }
}

TEST_F(Convoys, ATrainCutAtADestroyedCarLeavesTheRearToCoastAndBrakeToIdle) {
    // The cars run their own controllers.
    unitTestSeam().createTrainController = nullptr;
    addPath({zVec2f(0, 0), zVec2f(60, 0)}, false);
    cConvoyManager* convoy = addConvoy(convoySource(
        "    prop float \"Speed\" 1.2\n    prop bool \"StartActivated\" true\n    prop bool \"Train\" true\n",
        {{"Car4", "Car", 0, 0}, {"Car3", "Car", 0, -3}, {"Car2", "Car", 0, -6}, {"Car1", "Car", 0, -9}},
        zVec2f(12, 0)));
    ASSERT_EQ(convoy->vehicles.size(), 4u);
    std::vector<cTrain*> cars;
    std::vector<cControllerTrain*> controllers;
    // Going from the last vehicle back to the first gives cars[0] = Car1 (y = -9, the front)
    // through cars[3] = Car4.
    for (int i = 3; i >= 0; --i) {
        auto* car = static_cast<cTrain*>(convoy->vehicles[i].get());
        cars.push_back(car);
        controllers.push_back(static_cast<cControllerTrain*>(car->findComponent(cControllerTrain::getStaticClass())));
        ASSERT_NE(controllers.back(), nullptr);
        EXPECT_EQ(controllers.back()->convoy.get(), convoy);
        EXPECT_EQ(controllers.back()->driver.path, convoy->path.get());
    }
    world.step(10);
    for (cControllerTrain* controller : controllers)
        EXPECT_EQ(controller->stateMachine.getCurrentState(),
                  static_cast<cControllerTrain::State>(&cControllerTrain::stateConvoy));

    // Destroying Car2 splits the train: Car1 stays alone in the moving front group, while Car3 and
    // Car4 form a rear group that is not moving.
    destroy(cars[1]);
    world.step();
    ASSERT_EQ(convoy->groups.size(), 2u);
    const cConvoyManager::Group& front = convoy->groups[0];
    const cConvoyManager::Group& rear = convoy->groups[1];
    ASSERT_EQ(front.members.size(), 1u);
    EXPECT_EQ(front.members[0].vehicle.get(), cars[0]);
    ASSERT_EQ(rear.members.size(), 2u);
    EXPECT_EQ(rear.members[0].vehicle.get(), cars[2]);
    EXPECT_EQ(rear.members[1].vehicle.get(), cars[3]);
    EXPECT_FALSE(rear.moving);
    EXPECT_TRUE(front.moving);

    // The rear coasts 1.2 down to 0 by 0.01 an update, then is released.
    int releasedAfter = 0;
    // Going from 1.2 down to 0 at 0.01 an update takes 120 updates, and the release comes on the
    // next one, so about 121. The loop stops as soon as only one group is left.
    for (int update = 1; update <= 200 && convoy->groups.size() == 2; ++update) {
        world.step();
        releasedAfter = update;
    }
    EXPECT_NEAR(releasedAfter, 121, 2);
    ASSERT_EQ(convoy->groups.size(), 1u);
    // The released rear cars lose their convoy and go idle.
    for (int i : {2, 3}) {
        EXPECT_EQ(controllers[i]->convoy.get(), nullptr) << i;
        EXPECT_EQ(controllers[i]->stateMachine.getCurrentState(),
                  static_cast<cControllerTrain::State>(&cControllerTrain::stateIdle));
    }
    // After 120 more steps the idle rear cars' own drivers have stopped, with their speed at
    // exactly 0.
    world.step(120);
    for (int i : {2, 3}) {
        EXPECT_TRUE(controllers[i]->driver.isStopped()) << i;
        EXPECT_EQ(controllers[i]->driver.speed, 0.0f);
        EXPECT_EQ(controllers[i]->stateMachine.getCurrentState(),
                  static_cast<cControllerTrain::State>(&cControllerTrain::stateIdle));
    }

    // The front car keeps to its slot: nine units ahead of the group.
    const float length = convoy->spline->getTotalLength();
    // The front car's slot is nine units ahead of the group: t + 9/length.
    const float slot = convoy->groups.front().t + 9.0f / length;
    EXPECT_NEAR(controllers[0]->convoyParameter, slot, 1e-5f);
    // The driver's distance lags the group by one update's advance, 1.2/60 = 0.02 units. So it is
    // t × length - 0.02 + 9, within 0.05.
    EXPECT_NEAR(controllers[0]->driver.distance, (convoy->groups.front().t - 1.2f / 60.0f / length + 9.0f / length) * length,
                0.05f);
    // The car is checked to stand within 0.2 of the path point at its driver's distance.
    const zVec2f onPath = convoy->spline->getPoint(controllers[0]->driver.distance / length);
    EXPECT_NEAR(cars[0]->getPosition().x, onPath.x, 0.2f);
    EXPECT_NEAR(cars[0]->getPosition().y, onPath.y, 0.2f);
}

} // namespace
