/*
 * Tests the layer's render tree: a zLayerRenderTree added through addLayerComponent becomes the
 * layer's renderable manager and keeps one leaf for each object that has at least one renderable,
 * and the object's render proxy names that leaf. The fixture owns a layer with a tree and a shared
 * render record, places objects through addObject and asks the tree through query. The tests
 * follow a leaf as its object gains and loses renderables, is disabled, moves, is moved by physics
 * reports or changes layers. The last test checks that the debug drawing outlines only the leaves
 * inside the camera's view and then puts the batcher back.
 */
#include "gfx2d/support/Gfx2DTestSupport.h"
#include "world2D/support/RecordingRenderable.h"
#include "world2D/support/WorldHost.h"

#include "core/zEventWorld.h"
#include "world2D/zLayerRenderTree.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using worldtest::RecordingRenderable;
using worldtest::RenderRecord;

// Every recording renderable gets this local rectangle, two units square around its owner, so an
// object at (x, y) is found by any box touching x-1..x+1, y-1..y+1.
const zAABB2f kUnitRect(-1.0f, -1.0f, 1.0f, 1.0f);

class RenderTree : public ::testing::Test {
protected:
    RenderTree() {
        // The tree joins the layer before any object does, so every object placed through
        // addObject is taken in as it arrives.
        tree = new zLayerRenderTree();
        layer.addLayerComponent(tree);
    }
    // withRenderable false places a bare object, which has no leaf until a renderable is added to
    // it.
    zWorld2Obj* addObject(const zVec2f& position, bool withRenderable = true) {
        zWorld2Obj* object = new zWorld2Obj();
        object->setPosition(position);
        if (withRenderable)
            object->addComponent(new RecordingRenderable("r", &record, kUnitRect));
        layer.addObject(object);
        return object;
    }
    // query appends to what it is given, so this wrapper always hands it an empty vector.
    std::vector<zWorld2Obj*> query(const zAABB2f& box) {
        std::vector<zWorld2Obj*> out;
        tree->query(box, out);
        return out;
    }

    // The record is declared before the layer, so the layer, and with it every renderable writing
    // to the record, is destroyed first.
    RenderRecord record;
    zWorld2Layer layer;
    zLayerRenderTree* tree;
};

TEST_F(RenderTree, TheLayerKeepsItAsItsRenderableManager) {
    EXPECT_EQ(layer.getRenderableManager(), tree);
    EXPECT_EQ(layer.getPhysics(), nullptr);
}

TEST_F(RenderTree, AnObjectEntersOnceItHasARenderable) {
    zWorld2Obj* object = addObject(zVec2f(10.0f, 10.0f), false);
    // A proxy of 0 stands for no leaf; the tests take any positive value as a leaf.
    EXPECT_EQ(object->getRenderProxy(), 0);
    // Adding the component tells the layer, and the tree takes it in.
    object->addComponent(new RecordingRenderable("r", &record, kUnitRect));
    EXPECT_GT(object->getRenderProxy(), 0);
    EXPECT_EQ(query(zAABB2f(9.0f, 9.0f, 11.0f, 11.0f)), (std::vector<zWorld2Obj*>{object}));
    // Losing its last renderable takes it out again.
    object->removeAllComponents();
    EXPECT_EQ(object->getRenderProxy(), 0);
    EXPECT_TRUE(query(zAABB2f(9.0f, 9.0f, 11.0f, 11.0f)).empty());
}

TEST_F(RenderTree, DisabledObjectsStayInTheTreeButAreNotReturned) {
    zWorld2Obj* object = addObject(zVec2f(0.0f, 0.0f));
    // Kept to show that disabling and enabling keep the same leaf rather than making a new one.
    const int32_t proxy = object->getRenderProxy();
    object->setEnabled(false);
    EXPECT_TRUE(query(kUnitRect).empty());
    EXPECT_EQ(object->getRenderProxy(), proxy);
    object->setEnabled(true);
    EXPECT_EQ(query(kUnitRect), (std::vector<zWorld2Obj*>{object}));
    // Inactive objects are drawn too.
    object->setActive(false);
    EXPECT_EQ(query(kUnitRect), (std::vector<zWorld2Obj*>{object}));
}

TEST_F(RenderTree, BoundsTouchingTheBoxCount) {
    zWorld2Obj* object = addObject(zVec2f(0.0f, 0.0f));
    // The rectangle spans x -1..1, so a box starting at x = 1 touches its edge and counts, while
    // one starting at 1.5 leaves a gap.
    EXPECT_EQ(query(zAABB2f(1.0f, -5.0f, 3.0f, 5.0f)), (std::vector<zWorld2Obj*>{object}));
    EXPECT_TRUE(query(zAABB2f(1.5f, -5.0f, 3.0f, 5.0f)).empty());
}

TEST_F(RenderTree, TheLeafFollowsTransformsAndPhysics) {
    zWorld2Obj* object = addObject(zVec2f(0.0f, 0.0f));
    object->setPosition(zVec2f(100.0f, 0.0f));
    EXPECT_TRUE(query(kUnitRect).empty());
    EXPECT_EQ(query(zAABB2f(99.0f, -1.0f, 101.0f, 1.0f)), (std::vector<zWorld2Obj*>{object}));

    // The layer has no physics: the body stays unbuilt, but its reports move the object.
    auto* body = new zRigidBody2();
    object->addComponent(body);
    // Sending the physics sync event directly stands in for a physics step, moving the object to
    // (0, 200) along with its leaf.
    zEventSyncTransformFromPhysics sync;
    sync.position = zVec2f(0.0f, 200.0f);
    sync.body = body;
    object->sendEvent(&sync);
    EXPECT_EQ(query(zAABB2f(-1.0f, 199.0f, 1.0f, 201.0f)), (std::vector<zWorld2Obj*>{object}));
}

TEST_F(RenderTree, RemovalDropsTheLeafSoAnotherLayerMakesItsOwn) {
    zWorld2Obj* object = addObject(zVec2f(0.0f, 0.0f));
    addObject(zVec2f(0.5f, 0.0f));
    layer.removeObject(object);
    EXPECT_EQ(object->getRenderProxy(), 0);
    // The second object, at x = 0.5, spans -0.5..1.5 and still overlaps, so exactly one hit
    // remains.
    EXPECT_EQ(query(kUnitRect).size(), 1u);

    zWorld2Layer other;
    auto* otherTree = new zLayerRenderTree();
    other.addLayerComponent(otherTree);
    other.addObject(object);
    EXPECT_GT(object->getRenderProxy(), 0);
    std::vector<zWorld2Obj*> found;
    otherTree->query(kUnitRect, found);
    EXPECT_EQ(found, (std::vector<zWorld2Obj*>{object}));
}

TEST_F(RenderTree, QueryAppends) {
    zWorld2Obj* left = addObject(zVec2f(-10.0f, 0.0f));
    zWorld2Obj* right = addObject(zVec2f(10.0f, 0.0f));
    std::vector<zWorld2Obj*> out;
    tree->query(zAABB2f(-11.0f, -1.0f, -9.0f, 1.0f), out);
    tree->query(zAABB2f(9.0f, -1.0f, 11.0f, 1.0f), out);
    EXPECT_EQ(out, (std::vector<zWorld2Obj*>{left, right}));
}

// A batcher that counts the outlines drawn.
class OutlineCountingGfx : public zGfx2D {
public:
    using zGfx2D::zGfx2D;
    // Counts each line-strip call as one outline and records the batcher's current colour rather
    // than the per-point colours, then draws as the base class does.
    void implDrawLines(const zVec2f* points, const zRGBA* colours, int32_t count, bool closed) override {
        ++outlines;
        outlineColours.push_back(colour);
        zGfx2D::implDrawLines(points, colours, count, closed);
    }
    int outlines = 0;
    std::vector<zRGBA> outlineColours;
};

class RenderTreeDebug : public gfx2dtest::Gfx2DFixture {};

TEST_F(RenderTreeDebug, DrawsOnlyTheLeavesTouchingTheView) {
    worldtest::WorldHost host(renderer.get());
    RenderRecord record;
    zWorld2Layer layer;
    auto* tree = new zLayerRenderTree();
    layer.addLayerComponent(tree);
    // The screen is 64 pixels: at zoom 1 the view spans +-32 around the camera.
    for (float x : {0.0f, 20.0f, 500.0f, 900.0f}) {
        zWorld2Obj* object = new zWorld2Obj();
        object->setPosition(zVec2f(x, 0.0f));
        object->addComponent(new RecordingRenderable("r", &record, kUnitRect));
        layer.addObject(object);
    }
    zWorld2Camera* camera = new zWorld2Camera();
    layer.addObject(camera);
    // More nodes than the four leaves shows the tree has built internal nodes, which the outline
    // count below must leave out.
    ASSERT_GT(tree->getTree().getNodeCount(), 4); // internal nodes too

    OutlineCountingGfx gfx(renderer.get());
    tree->drawDebug(gfx, *camera);
    // With the view at -32..32, only the leaves at x = 0 and x = 20 (spanning 19..21) are inside;
    // those at 500 and 900 are not.
    EXPECT_EQ(gfx.outlines, 2);
    for (const zRGBA& colour : gfx.outlineColours)
        EXPECT_EQ(colour, zRGBA(0, 255, 0, 64));
    // After drawing, the batcher's colour is back to opaque white and its blend mode is 1.
    EXPECT_EQ(gfx.colour, zRGBA(255, 255, 255, 255));
    EXPECT_EQ(gfx.getBlendMode(), 1);
}

} // namespace
