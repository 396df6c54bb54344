// The level's water: the shore band and interior cut per ground cell, one
// renderable and holder per cell reached, the texture coordinates into each
// cell's image, the shore sensor, reduced effects, zones moved by their
// position, and the drawing on layer 63 with the layer's time.

#include "game/Effects/support/EffectsDrawSupport.h"
#include "game/Effects/support/GroundMapSupport.h"
#include "support/MathTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Effects/ground/cWaterDetectionZone.h"
#include "Game/Effects/ground/cWaterRenderable.h"
#include "Game/Effects/ground/cWaterVertex.h"
#include "render/zMesh.h"
#include "render/zRenderEnums.h"
#include "render/zSprite.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using mathtest::box;

using effectstest::GroundMap;

// Reads the mesh's raw vertex bytes as an array of cWaterVertex. Callers index it only below
// getVertexCount, and it only makes sense for meshes built in the water vertex format, whose
// 28-byte stride the first test checks.
const cWaterVertex* waterVerticesOf(const zMesh& mesh) {
    return reinterpret_cast<const cWaterVertex*>(mesh.getVertexData());
}

// Display settings with the reduced-effects flag, current for the test's length.
class ReducedEffects {
public:
    // Saves the current global settings pointer, then points gDisplaySettings at this object's own
    // copy. The object must therefore outlive every call that reads the flag.
    explicit ReducedEffects(bool reduced) : m_previous(gDisplaySettings) {
        m_settings.lowEnd = reduced;
        gDisplaySettings = &m_settings;
    }
    // Puts the saved pointer back, so whatever settings were current before this object are
    // current again once it goes out of scope.
    ~ReducedEffects() { gDisplaySettings = m_previous; }

private:
    cDisplaySettings* m_previous;
    cDisplaySettings m_settings;
};

class WaterTest : public ::testing::Test {
protected:
    // Clearing the layer after every test drops the holders and sensors the test made, so the next
    // test's counts start at zero.
    void TearDown() override { world.layer.clear(); }

    // Walks every object on the layer and keeps each renderable whose class is cWaterRenderable,
    // in the layer's own visiting order. The first test relies on that order being the order in
    // which holders joined.
    std::vector<cWaterRenderable*> waters() {
        std::vector<cWaterRenderable*> found;
        world.layer.forEachObject([&](zWorld2Obj* object) {
            for (zRenderable2* renderable : object->getRenderables())
                if (renderable->isKindOf(cWaterRenderable::getStaticClass()))
                    found.push_back(static_cast<cWaterRenderable*>(renderable));
        });
        return found;
    }
    // The shore sensors are separate objects on the same layer, found by their type.
    std::vector<cWaterDetectionZone*> zones() { return world.objectsOf<cWaterDetectionZone>(); }

    effectstest::EffectsLayer world;
    GroundMap ground{2, 2, 128}; // cells of 4 x 4 units, edges at x = 0 and y = 0
};

// Adds each outline to an empty layer and expects one piece per cell the outline reaches. Each
// piece is tied to that cell's sprite and centre, drawn on layer 63 and held alone by its own
// holder, while the whole outline gets a single shore sensor.
TEST_F(WaterTest, AnOutlineGetsOneRenderableForEveryCellItReaches) {
    // Cells are numbered row by row from the bottom left: 0 and 1 lie below y = 0, 2 and 3 above,
    // and even numbers lie left of x = 0. The expected order 0, 2, 1, 3 for the outline across
    // both edges means both cells of the left column join before the right column.
    const struct {
        const char* what;
        std::vector<zVec2f> outline;
        std::vector<int32_t> cells; // in the order the holders join the layer
    } cases[] = {
        {"inside one cell", box(1.5f, 1.5f, 2.0f, 2.0f), {3}},
        {"across the column edge", box(-1.0f, -3.0f, 1.0f, -2.5f), {0, 1}},
        {"across both edges", box(-0.8f, -0.8f, 0.8f, 0.8f), {0, 2, 1, 3}},
    };
    for (const auto& c : cases) {
        cWaterRenderable::addPolygon(ground.map.get(), world.layer, c.outline);
        const std::vector<cWaterRenderable*> made = waters();
        ASSERT_EQ(made.size(), c.cells.size()) << c.what;
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->getCellSprite(), ground.cell(c.cells[i])) << c.what << " piece " << i;
            EXPECT_EQ(made[i]->getCellCentre(), ground.map->getOffsets()[(size_t)c.cells[i]]) << c.what;
            EXPECT_EQ(made[i]->getSortLayer(), 63);
            EXPECT_EQ(made[i]->getMesh()->getVertexFormat().getStride(), 28);
            const zWorld2Obj* holder = made[i]->getWorldObj();
            EXPECT_TRUE(holder->isKindOf(cVorlashObject::getStaticClass()));
            // Holders sit at the origin, so mesh vertex positions are world coordinates, and later
            // tests compare them directly with outline points and cell edges.
            EXPECT_EQ(holder->getPosition(), zVec2f());
            EXPECT_EQ(holder->getRenderables().size(), 1u);
        }
        EXPECT_EQ(zones().size(), 1u) << c.what << ": one shore sensor per outline";
        // Clearing between cases keeps each case's count of pieces and sensors its own.
        world.layer.clear();
    }
}

// The square from 1.5 to 2.0 and its one-unit shore band, 0.5 to 3.0, both lie inside cell 3 (0 to
// 4 on each axis), so a single uncut piece is expected.
TEST_F(WaterTest, TheMeshIsTheOpaqueInteriorFadingToTheShoreOneUnitOut) {
    cWaterRenderable::addPolygon(ground.map.get(), world.layer, box(1.5f, 1.5f, 2.0f, 2.0f));
    const std::vector<cWaterRenderable*> made = waters();
    ASSERT_EQ(made.size(), 1u);
    // Four corners give a closed strip of 4 inner and outer pairs, which is 8 triangles, plus 2
    // triangles for the interior quad: 3 x 10 = 30 indices.
    const zMesh& mesh = *made[0]->getMesh();
    // The strip of 4 pairs closed by the first pair, and the interior's 4 points.
    EXPECT_EQ(mesh.getIndexCount(), 3 * (8 + 2));
    // The outline's left edge 1.5 less one unit gives 0.5, and its top 2.0 plus one unit gives
    // 3.0.
    const zAABB2f bounds = mesh.computeBounds();
    EXPECT_FLOAT_EQ(bounds.minX, 0.5f);
    EXPECT_FLOAT_EQ(bounds.maxY, 3.0f);
    const cWaterVertex* vertices = waterVerticesOf(mesh);
    // Each vertex must be white and either opaque on or inside the outline square, or fully clear
    // outside it. Any other mix leaves the sum below the vertex count.
    int32_t shore = 0, inside = 0;
    for (int32_t i = 0; i < mesh.getVertexCount(); ++i) {
        const zRGBA colour = zRGBA::fromPacked(vertices[i].colour);
        EXPECT_EQ(zRGBA(colour.r, colour.g, colour.b), zRGBA(255, 255, 255)) << i;
        const bool onOutline = vertices[i].x >= 1.5f && vertices[i].x <= 2.0f && vertices[i].y >= 1.5f &&
                               vertices[i].y <= 2.0f;
        if (colour.a == 255 && onOutline)
            ++inside;
        else if (colour.a == 0 && !onOutline)
            ++shore;
    }
    EXPECT_EQ(shore + inside, mesh.getVertexCount()) << "opaque on the outline, clear beyond it";
    EXPECT_GT(shore, 0);
}

// A triangle straddling x = 0 below y = 0 is cut into pieces for cells 0 and 1. The vertices each
// piece lays on the cut must agree byte for byte in position and colour.
TEST_F(WaterTest, PiecesOnEitherSideOfACellEdgeMeetOnBitIdenticalVertices) {
    cWaterRenderable::addPolygon(ground.map.get(), world.layer, {{-1.3f, -3.5f}, {0.7f, -3.2f}, {-0.2f, -2.4f}});
    const std::vector<cWaterRenderable*> made = waters();
    ASSERT_EQ(made.size(), 2u);
    // Collects the bytes before u of every vertex lying exactly on x = 0, then sorts them and
    // removes duplicates. Each piece thus yields a set that compares regardless of vertex order or
    // repeats.
    auto onEdge = [](const zMesh& mesh) {
        std::vector<std::vector<uint8_t>> found;
        const cWaterVertex* vertices = waterVerticesOf(mesh);
        for (int32_t i = 0; i < mesh.getVertexCount(); ++i)
            if (vertices[i].x == 0.0f) {
                // Position and colour; u, v, nu and nv are each cell's own.
                const auto* bytes = reinterpret_cast<const uint8_t*>(&vertices[i]);
                found.emplace_back(bytes, bytes + offsetof(cWaterVertex, u));
            }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    };
    const auto left = onEdge(*made[0]->getMesh()), right = onEdge(*made[1]->getMesh());
    EXPECT_GE(left.size(), 4u) << "the outline and the shore line cross the edge twice each";
    EXPECT_EQ(left, right);
    for (const cWaterRenderable* piece : made) {
        const zAABB2f bounds = piece->getMesh()->computeBounds();
        // A bound touching 0 on either side still passes, since cut vertices lie exactly on the
        // edge.
        EXPECT_TRUE(bounds.maxX <= 0.0f || bounds.minX >= 0.0f) << "each piece stays in its cell";
    }
}

// The strip from x = -1 to 1 spans cells 2 and 3. Each piece's left edge is its centre at 32 per
// unit, less half the 4-unit cell: a centre of 64 gives 0, the edge the two pieces share.
TEST_F(WaterTest, EachVertexMapsIntoItsOwnCellsImageAndTheNormalMapsFromTheCellsCorner) {
    cWaterRenderable::addPolygon(ground.map.get(), world.layer, box(-1.0f, 1.5f, 1.0f, 2.0f));
    const std::vector<cWaterRenderable*> made = waters();
    ASSERT_EQ(made.size(), 2u);
    for (const cWaterRenderable* piece : made) {
        const zSprite& sprite = *piece->getCellSprite();
        const float left = piece->getCellCentre().x / 32.0f - 2.0f, bottom = piece->getCellCentre().y / 32.0f - 2.0f;
        ASSERT_EQ(piece->getMaterial().getTexture(0), sprite.getTexture()) << "set when the world initialised it";
        const cWaterVertex* vertices = waterVerticesOf(*piece->getMesh());
        bool sawLeftEdge = false, sawRightEdge = false;
        for (int32_t i = 0; i < piece->getMesh()->getVertexCount(); ++i) {
            const cWaterVertex& v = vertices[i];
            // u and v run linearly across the sprite's rectangle by the vertex's fraction of the
            // cell, and v starts from the top coordinate at the cell's bottom edge. For x = 1 in
            // cell 3 the fraction is 0.25.
            EXPECT_NEAR(v.u, sprite.getULeft() + (v.x - left) / 4.0f * (sprite.getURight() - sprite.getULeft()), 1e-6f);
            EXPECT_NEAR(v.v, sprite.getVTop() + (v.y - bottom) / 4.0f * (sprite.getVBottom() - sprite.getVTop()), 1e-6f);
            // The normal coordinates grow by 1 every 10 units from the cell's corner and are not
            // scaled into the sprite.
            EXPECT_NEAR(v.nu, (v.x - left) / 10.0f, 1e-6f);
            EXPECT_NEAR(v.nv, (v.y - bottom) / 10.0f, 1e-6f);
            // On the left edge the fraction is exactly 0, so u and nu must match exactly. The
            // right edge goes through a multiply and an add, so only near-equality is asked there.
            if (v.x == left) {
                sawLeftEdge = true;
                EXPECT_EQ(v.u, sprite.getULeft());
                EXPECT_EQ(v.nu, 0.0f);
            }
            if (v.x == left + 4.0f) {
                sawRightEdge = true;
                EXPECT_FLOAT_EQ(v.u, sprite.getULeft() + (sprite.getURight() - sprite.getULeft()));
            }
        }
        // x = 0 is the right edge of cell 2 and the left edge of cell 3, so each piece must show
        // one of the two.
        EXPECT_TRUE(sawLeftEdge || sawRightEdge) << "every piece has the shared edge";
    }
}

// The first corner sits 0.000004 right of x = 0. Cell 3's piece is expected to keep it at exactly
// those coordinates rather than moved onto the edge, while only the shore band reaches cell 2.
TEST_F(WaterTest, AVertexWithinTheToleranceOfAnEdgeBelongsToTheNextCell) {
    cWaterRenderable::addPolygon(ground.map.get(), world.layer, {{0.000004f, 1.5f}, {1.0f, 1.5f}, {0.5f, 2.5f}});
    const std::vector<cWaterRenderable*> made = waters();
    ASSERT_EQ(made.size(), 2u) << "the shore band reaches across the edge";
    bool found = false;
    for (const cWaterRenderable* piece : made)
        if (piece->getCellSprite() == ground.cell(3)) {
            const cWaterVertex* vertices = waterVerticesOf(*piece->getMesh());
            for (int32_t i = 0; i < piece->getMesh()->getVertexCount(); ++i)
                found = found || (vertices[i].x == 0.000004f && vertices[i].y == 1.5f);
        }
    EXPECT_TRUE(found) << "the corner near the edge stays with the cell to its right";
}

// Each outline edge becomes a quad between the edge and its copy one unit out, split into two
// sensor triangles, so four edges give eight. For the bottom edge from (1.5, 1.5) to (2.0, 1.5),
// the outer ends are (0.5, 0.5) and (3.0, 0.5), and the split runs from (1.5, 1.5) to (3.0, 0.5).
TEST_F(WaterTest, TheShoreSensorCoversTheBandWithTwoTrianglesPerEdge) {
    cWaterRenderable::addPolygon(ground.map.get(), world.layer, box(1.5f, 1.5f, 2.0f, 2.0f));
    ASSERT_EQ(zones().size(), 1u);
    cWaterDetectionZone& zone = *zones()[0];
    // The accessor and the public member must name the same body.
    ASSERT_EQ(zone.getBody(), zone.body);
    const std::vector<zCollisionFixture2*>& shapes = zone.body->getShapes();
    ASSERT_EQ(shapes.size(), 8u);
    for (const zCollisionFixture2* shape : shapes) {
        EXPECT_TRUE(shape->isSensor());
        EXPECT_EQ(shape->getGroup(), GROUP_WATER_DETECTION);
        // Zero offsets mean the triangle points are world coordinates.
        EXPECT_EQ(shape->getOffset(), zVec2f());
    }
    const auto& first = static_cast<const zCollisionPoly2&>(*shapes[0]).getPoints();
    const auto& second = static_cast<const zCollisionPoly2&>(*shapes[1]).getPoints();
    EXPECT_EQ(first, (std::vector<zVec2f>{{1.5f, 1.5f}, {0.5f, 0.5f}, {3.0f, 0.5f}}));
    EXPECT_EQ(second, (std::vector<zVec2f>{{1.5f, 1.5f}, {3.0f, 0.5f}, {2.0f, 1.5f}}));
}

// Reduced effects drop only the drawn pieces. A null ground map drops the sensor too, whatever the
// flag.
TEST_F(WaterTest, ReducedEffectsKeepTheSensorAndNoGroundMapMakesNothing) {
    const struct {
        bool reduced;
        bool withGround;
        size_t renderables, sensors;
    } cases[] = {{false, true, 2, 1}, {true, true, 0, 1}, {false, false, 0, 0}, {true, false, 0, 0}};
    for (const auto& c : cases) {
        // Scoped to one iteration, so the flag is restored before the next case.
        ReducedEffects settings(c.reduced);
        cWaterRenderable::addPolygon(c.withGround ? ground.map.get() : nullptr, world.layer,
                                     box(-1.0f, 1.5f, 1.0f, 2.0f));
        EXPECT_EQ(waters().size(), c.renderables) << c.reduced << c.withGround;
        EXPECT_EQ(zones().size(), c.sensors) << c.reduced << c.withGround;
        size_t objects = 0;
        world.layer.forEachObject([&](zWorld2Obj*) { ++objects; });
        // Each piece has its own holder and the sensor is one object, so this total rules out
        // holders left empty.
        EXPECT_EQ(objects, c.renderables + c.sensors) << "no holder without its renderable";
        world.layer.clear();
    }
}

// The outline of plus or minus 0.25 is shifted by its position key at time 0, (2, 2), before any
// cell is chosen. It becomes 1.75 to 2.25 and lands in cell 3, and the sensor's first point is the
// shifted first corner.
TEST_F(WaterTest, AZoneIsMovedByItsPositionFirst) {
    cGlaElementZone zone;
    zone.points = box(-0.25f, -0.25f, 0.25f, 0.25f);
    zone.position.addKey(0, zVec2f(2.0f, 2.0f));
    cWaterRenderable::addZone(zone, ground.map.get(), world.layer);
    const std::vector<cWaterRenderable*> made = waters();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getCellSprite(), ground.cell(3));
    ASSERT_EQ(zones().size(), 1u);
    EXPECT_EQ(static_cast<const zCollisionPoly2&>(*zones()[0]->body->getShapes()[0]).getPoints()[0],
              zVec2f(1.75f, 1.75f));
}

} // namespace

namespace {

class WaterDrawTest : public effectstest::LevelDrawFixture {};

TEST_F(WaterDrawTest, APieceDrawsItsMeshOnItsLayerUnblendedWithTheLayersTime) {
    effectstest::EffectsLayer world;
    GroundMap ground{2, 2, 128};
    cWaterRenderable::addPolygon(ground.map.get(), world.layer, box(1.5f, 1.5f, 2.0f, 2.0f));
    cWaterRenderable* water = nullptr;
    world.layer.forEachObject([&](zWorld2Obj* object) {
        for (zRenderable2* renderable : object->getRenderables())
            if (renderable->isKindOf(cWaterRenderable::getStaticClass()))
                water = static_cast<cWaterRenderable*>(renderable);
    });
    ASSERT_NE(water, nullptr);
    // Blending is off and the blend mode is kept, so the mesh draws unblended.
    EXPECT_EQ(water->getMaterial().getRenderState(RENDER_STATE_BLEND), 0);
    EXPECT_EQ(water->getMaterial().getBlendMode(), BLEND_MODE_KEEP);

    // The steps accumulate: 0 updates give 0 s, 90 give 1.5 s, and 30 more make 120 updates, 2.0
    // s, at 60 updates per second.
    for (const auto& c : {std::make_pair(0, 0.0f), std::make_pair(90, 1.5f), std::make_pair(30, 2.0f)}) {
        world.step(c.first);
        gfx->draws.clear();
        // A layer other than 63 is set first so the test can see the render switch to 63 and put
        // the caller's layer back.
        gfx->layer = 5;
        water->render(gfx.get());
        ASSERT_EQ(gfx->draws.size(), 1u);
        EXPECT_STREQ(gfx->draws[0].kind, "mesh");
        EXPECT_EQ(gfx->draws[0].layer, 63);
        EXPECT_EQ(gfx->draws[0].what, water->getMesh());
        EXPECT_EQ(gfx->layer, 5) << "restored";
        EXPECT_FLOAT_EQ(water->getMaterial().time, c.second) << "seconds of layer updates";
    }
    world.layer.clear();
}

} // namespace

namespace {

// The water effect of the demo pack, drawn for real: tinted over the
// outline, fading into the plain ground toward the shore line, nothing beyond.
class WaterEffectTest : public effectstest::LevelDrawFixture {
protected:
    // Remembers the working folder before moving into the demo pack. TearDown moves back before
    // the base teardown, so later tests resolve paths from where they began.
    void SetUp() override {
        LevelDrawFixture::SetUp();
        m_folder = std::filesystem::current_path();
        // Effects and textures are found below the working folder.
        std::filesystem::current_path(QUARNEL_DEMO_PACK);
    }
    void TearDown() override {
        std::filesystem::current_path(m_folder);
        LevelDrawFixture::TearDown();
    }

private:
    std::filesystem::path m_folder;
};

// A uniform 256-pixel ground texture makes one 8-unit cell, so the colour under the outline (plus
// or minus 1) and under its shore band (out to plus or minus 2) can be compared with the plain
// colour.
TEST_F(WaterEffectTest, TheOutlineIsTintedAndTheShoreFadesIntoTheGround) {
    const zRGBA groundColour(200, 180, 40, 255);
    zTexture* picture = textureOf(256, 256, std::vector<zRGBA>(256 * 256, groundColour));
    effectstest::EffectsLayer world;
    GroundMap ground{1, 1, 256, picture}; // one cell from -4 to 4
    cWaterRenderable::addPolygon(ground.map.get(), world.layer, box(-1.0f, -1.0f, 1.0f, 1.0f));
    cWaterRenderable* water = nullptr;
    world.layer.forEachObject([&](zWorld2Obj* object) {
        for (zRenderable2* renderable : object->getRenderables())
            water = static_cast<cWaterRenderable*>(renderable);
    });
    ASSERT_NE(water, nullptr);
    ASSERT_NE(water->getMaterial().getShader(), nullptr) << "water.pfx of the demo pack";
    EXPECT_TRUE(water->getMaterial().getShader()->isLoaded());
    EXPECT_NE(water->getMaterial().getTexture(1), nullptr);
    EXPECT_NE(water->getMaterial().getTexture(2), nullptr);
    // 30 updates give the material half a second of time.
    world.step(30);

    clear(zRGBA(0, 0, 0, 255));
    const zVec2f centre((float)rendertest::kWindowWidth / 2.0f, (float)rendertest::kWindowHeight / 2.0f);
    gfx->translate(centre.x, centre.y);
    // At 32 pixels per unit around the window centre, 1.95 units right is just inside the shore
    // line at 2. Three units right is outside the band, where the black clear colour must remain.
    gfx->scale(32.0f, 32.0f);
    water->render(gfx.get());
    gfx->flush();

    const zRGBA middle = rgbAt((int)centre.x, (int)centre.y);
    EXPECT_LT(middle.r, groundColour.r - 30) << "tinted toward the water's blue";
    EXPECT_GT(middle.b, groundColour.b + 20);
    const zRGBA nearShore = rgbAt((int)(centre.x + 1.95f * 32.0f), (int)centre.y);
    EXPECT_TRUE(effectstest::nearColour(nearShore, groundColour, 12)) << "almost the plain ground at the shore line";
    EXPECT_EQ(rgbAt((int)(centre.x + 3.0f * 32.0f), (int)centre.y), zRGBA(0, 0, 0, 255)) << "nothing beyond";
    world.layer.clear();
}

} // namespace
