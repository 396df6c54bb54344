// Vehicles break the wall pieces they touch; other objects do not.

#include "game/Map/support/SegmentTestSupport.h"
#include "game/Units/support/UnitTestSupport.h"

#include "Game/Map/cSegRenderable.h"
#include "Game/Map/cSegmentBreakers.h"
#include "Game/Map/cSegmentedObject.h"
#include "Game/Map/cSegmentedStructure.h"
#include "Game/Units/vehicles/cTrain.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "world2D/zEventContact2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using unittest::Definitions;
using unittest::HookRecorder;
using unittest::UnitWorld;

// Tests which objects break segmented wall pieces and what a break does. breaksSegments() decides
// by the object's kind, and a begin-contact on a piece deletes it only for a vehicle, after which
// the neighbours' renderables open. A vehicle of either team placed over one piece breaks just
// that piece within a few steps. kJeep is the small definition all the tests share: a scene "Jeep"
// whose "Main" state has one collision zone, a 0.8 by 1 rectangle centred on the origin.
const std::string kJeep = "template \"Zone - Collision\"\nend\n"
                          "scene \"Jeep\"\n"
                          "    state \"Main\"\n"
                          "        zone \"Hull\"\n"
                          "            template \"Zone - Collision\"\n"
                          "            point -0.4 -0.5\n            point 0.4 -0.5\n"
                          "            point 0.4 0.5\n            point -0.4 0.5\n"
                          "        end\n"
                          "    end\n"
                          "end\n";

class WallBreak : public segmenttest::SegmentFixture {
protected:
    // A straight 7-unit wall along x from the origin: pieces centred at 1, 3 and 5.
    std::vector<cSegmentedObject*> buildWall(UnitWorld& world) {
        // The builder needs the "wall01" pictures written first, and it must report nothing back
        // (an empty result) for the wall to count as built.
        writeSegmentPictures("wall01", 16);
        auto path = segmenttest::pathElement({zVec2f(0, 0), zVec2f(7, 0)}, 2);
        EXPECT_TRUE(buildSegments(*path, world.layer).empty());
        return world.objectsOf<cSegmentedObject>();
    }
    // at() throws instead of reading past the end if the piece has fewer renderables.
    static cSegRenderable::Shown shown(cSegmentedObject* piece, size_t renderable) {
        return static_cast<cSegRenderable*>(piece->getRenderables().at(renderable))->getShown();
    }
    // The begin-contact is sent straight to the piece, without any physics step.
    static void touch(cSegmentedObject* piece, zWorld2Obj* other) {
        zEventContact2 event;
        event.obj = piece;
        event.otherObj = other;
        event.state = zEventContact2::STATE_BEGIN;
        piece->sendEvent(&event);
    }
};

TEST_F(WallBreak, EveryVehicleKindBreaksWallsAndNothingElseDoes) {
    // breaksSegments depends on this breaker test being set, so a missing one fails here instead
    // of inside the loop.
    ASSERT_NE(getSegmentBreakerTest(), nullptr);
    UnitWorld world;
    HookRecorder hooks;
    Definitions definitions(kJeep);
    cVorlashObject plainObject;
    zWorld2Obj worldObject;
    // Both vehicle kinds are built from the same jeep scene, so only the class differs between
    // them.
    cVehicleTD vehicle(definitions.scene(u"Jeep"), zVec2f(), 0.0f);
    cTrain car(definitions.scene(u"Jeep"), zVec2f(), 0.0f);
    const struct {
        const char* what;
        const zWorld2Obj* object;
        bool breaks;
    } cases[] = {
        {"vehicle", &vehicle, true},
        {"train car", &car, true},
        {"game object", &plainObject, false},
        {"world object", &worldObject, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(breaksSegments(*c.object), c.breaks) << c.what;
}

TEST_F(WallBreak, TouchingTheMiddlePieceDeletesItAndOpensBothNeighbours) {
    UnitWorld world;
    HookRecorder hooks;
    Definitions definitions(kJeep);
    const std::vector<cSegmentedObject*> wall = buildWall(world);
    ASSERT_EQ(wall.size(), 3u);

    // A game object that is no vehicle (a shell, say) breaks nothing.
    auto* shell = new cVorlashObject();
    world.layer.addObject(shell);
    touch(wall[1], shell);
    EXPECT_FALSE(wall[1]->isDeleted());
    EXPECT_EQ(shown(wall[0], 0), cSegRenderable::PREVIOUS_OPEN);

    auto* vehicle = new cVehicleTD(definitions.scene(u"Jeep"), zVec2f(0, 5), 0.0f);
    world.layer.addObject(vehicle);
    touch(wall[1], vehicle);
    EXPECT_TRUE(wall[1]->isDeleted());
    // Both renderables of each neighbour must switch to BOTH_OPEN.
    for (size_t renderable : {0u, 1u}) {
        EXPECT_EQ(shown(wall[0], renderable), cSegRenderable::BOTH_OPEN) << renderable;
        EXPECT_EQ(shown(wall[2], renderable), cSegRenderable::BOTH_OPEN) << renderable;
    }
    // A second touch of the broken piece tells nobody again.
    touch(wall[1], vehicle);
    // After a step only the two end pieces remain. The first's next link and the second's previous
    // link, which pointed at the deleted piece, must now be empty.
    world.step();
    const std::vector<cSegmentedObject*> left = world.objectsOf<cSegmentedObject>();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->next.get(), nullptr);
    EXPECT_EQ(left[1]->previous.get(), nullptr);
}

TEST_F(WallBreak, AVehicleOverlappingOnePieceBreaksOnlyThatPiece) {
    UnitWorld world;
    HookRecorder hooks;
    Definitions definitions(kJeep);
    const std::vector<cSegmentedObject*> wall = buildWall(world);
    ASSERT_EQ(wall.size(), 3u);
    // Each pass starts with the jeep at (100, 100), away from the wall. The first (player) pass
    // finds 3 pieces and the second finds 2, because the first pass broke one. Each pass ends by
    // deleting its vehicle and stepping, so it cannot touch the wall in the next pass.
    for (int32_t team : {cVorlashObject::TEAM_PLAYER, cVorlashObject::TEAM_ENEMY}) {
        auto* vehicle = new cVehicleTD(definitions.scene(u"Jeep"), zVec2f(100, 100), 0.0f);
        vehicle->setTeam(team);
        world.layer.addObject(vehicle);
        world.step();
        EXPECT_EQ(world.objectsOf<cSegmentedObject>().size(), team == cVorlashObject::TEAM_PLAYER ? 3u : 2u);
        // Over the last piece still standing; it overlaps no other.
        const std::vector<cSegmentedObject*> standing = world.objectsOf<cSegmentedObject>();
        // Placed on a piece's centre, the jeep's hull spans only 0.4 units either side along x.
        vehicle->setTransform(standing.back()->getPosition(), 0.0f);
        world.step(3);
        EXPECT_EQ(world.objectsOf<cSegmentedObject>().size(), standing.size() - 1) << "team " << team;
        vehicle->deleteObject();
        world.step();
    }
}

} // namespace
