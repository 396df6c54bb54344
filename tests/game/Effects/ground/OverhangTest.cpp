// Overhangs: the opaque filled interior and the blended band of the overhang
// length, each cut per ground cell onto holders that are never active, with
// their materials and texture coordinates.

#include "game/Effects/support/GroundMapSupport.h"
#include "support/MathTestSupport.h"

#include "Game/Effects/ground/cOverhangRenderable.h"
#include "render/zMesh.h"
#include "render/zRenderEnums.h"
#include "render/zSprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using mathtest::box;

// Overhang pieces sit on holder objects in the layer, so the helper gathers them from every object
// in the layer's order.
class OverhangTest : public ::testing::Test {
protected:
    void TearDown() override { world.layer.clear(); }

    std::vector<cOverhangRenderable*> overhangs() {
        std::vector<cOverhangRenderable*> found;
        world.layer.forEachObject([&](zWorld2Obj* object) {
            for (zRenderable2* renderable : object->getRenderables())
                if (renderable->isKindOf(cOverhangRenderable::getStaticClass()))
                    found.push_back(static_cast<cOverhangRenderable*>(renderable));
        });
        return found;
    }

    effectstest::EffectsLayer world;
    effectstest::GroundMap ground{2, 2, 128}; // cells of 4 x 4 units, edges at x = 0 and y = 0
};

// A width above 0 gives a blended band; otherwise the interior is filled, and the opaque flag then
// picks the KEEP blend mode without blending or the ALPHA mode with blending.
TEST_F(OverhangTest, AWidthAboveZeroLaysAnOpaqueWhiteBandElseTheInteriorIsFilled) {
    const struct {
        const char* what;
        bool opaque;
        float width;
        int32_t blendMode, blending;
        int32_t indices;
        float minX;
    } cases[] = {
        {"filled, opaque", true, 0.0f, BLEND_MODE_KEEP, 0, 6, 1.6f},
        {"a width of 0 fills whatever the flag", false, 0.0f, BLEND_MODE_ALPHA, 1, 6, 1.6f},
        {"a negative width fills too", true, -1.0f, BLEND_MODE_KEEP, 0, 6, 1.6f},
        {"a band, blended", false, 1.5f, BLEND_MODE_ALPHA, 1, 3 * 8, 0.1f},
    };
    for (const auto& c : cases) {
        cOverhangRenderable::addPolygon(ground.map.get(), world.layer, box(1.6f, 1.6f, 2.4f, 2.4f), c.opaque, c.width);
        const std::vector<cOverhangRenderable*> made = overhangs();
        ASSERT_EQ(made.size(), 1u) << c.what;
        const cOverhangRenderable& overhang = *made[0];
        EXPECT_EQ(overhang.getSortLayer(), 17) << c.what;
        EXPECT_EQ(overhang.getMaterial().getBlendMode(), c.blendMode) << c.what;
        EXPECT_EQ(overhang.getMaterial().getRenderState(RENDER_STATE_BLEND), c.blending) << c.what;
        const zMesh& mesh = *overhang.getMesh();
        EXPECT_EQ(mesh.getIndexCount(), c.indices) << c.what;
        EXPECT_EQ(mesh.getVertexFormat().getStride(), 20) << c.what;
        EXPECT_FLOAT_EQ(mesh.computeBounds().minX, c.minX) << c.what;
        const auto* vertices = reinterpret_cast<const zVertex2D*>(mesh.getVertexData());
        // Every vertex is opaque white whether or not the piece is blended.
        for (int32_t i = 0; i < mesh.getVertexCount(); ++i)
            EXPECT_EQ(zRGBA::fromPacked(vertices[i].colour), zRGBA(255, 255, 255, 255)) << c.what << " vertex " << i;
        // Clearing between cases keeps overhangs() to this case's piece alone.
        world.layer.clear();
    }
}

TEST_F(OverhangTest, PiecesPerCellSitOnHoldersThatNeverBecomeActive) {
    // The box from -1 to 1 crosses the cell edges at x = 0 and y = 0, so each call cuts one piece
    // in each of the four cells.
    cOverhangRenderable::addPolygon(ground.map.get(), world.layer, box(-1.0f, -1.0f, 1.0f, 1.0f), true, 0.0f);
    cOverhangRenderable::addPolygon(ground.map.get(), world.layer, box(-1.0f, -1.0f, 1.0f, 1.0f), false, 0.5f);
    // Stepping the layer shows that updates do not wake the holders.
    world.step(3);
    const std::vector<cOverhangRenderable*> made = overhangs();
    ASSERT_EQ(made.size(), 8u) << "a filled piece and a band piece in each of the four cells";
    // The pieces are found fill first, then band, with cells in the order 0, 2, 1, 3 in each.
    const int32_t cells[] = {0, 2, 1, 3, 0, 2, 1, 3};
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->getCellSprite(), ground.cell(cells[i])) << i;
        const zWorld2Obj* holder = made[i]->getWorldObj();
        EXPECT_EQ(holder->getActivationMode(), zWorld2Obj::ACTIVATION_NEVER);
        EXPECT_FALSE(holder->isActive()) << i;
        EXPECT_EQ(made[i]->getMaterial().getTexture(0), made[i]->getCellSprite()->getTexture());
        const zSprite& sprite = *made[i]->getCellSprite();
        // Cells are 128 pixels for 4 units, 32 pixels per unit, so a cell centre at 64 pixels
        // gives a left edge of 64 / 32 - 2 = 0 units.
        const float left = made[i]->getCellCentre().x / 32.0f - 2.0f;
        const float bottom = made[i]->getCellCentre().y / 32.0f - 2.0f;
        const auto* vertices = reinterpret_cast<const zVertex2D*>(made[i]->getMesh()->getVertexData());
        for (int32_t k = 0; k < made[i]->getMesh()->getVertexCount(); ++k) {
            const zVertex2D& v = vertices[k];
            // u runs linearly from the sprite's left to its right across the 4 units of the cell,
            // and v runs from its top value at the cell's bottom edge to its bottom value at the
            // top edge.
            EXPECT_NEAR(v.u, sprite.getULeft() + (v.x - left) / 4.0f * (sprite.getURight() - sprite.getULeft()), 1e-6f);
            EXPECT_NEAR(v.v, sprite.getVTop() + (v.y - bottom) / 4.0f * (sprite.getVBottom() - sprite.getVTop()),
                        1e-6f);
        }
    }
}

TEST_F(OverhangTest, NoGroundMapMakesNothing) {
    // Without a ground map not even a holder object is added.
    cOverhangRenderable::addPolygon(nullptr, world.layer, box(1.0f, 1.0f, 3.0f, 2.0f), true, 0.0f);
    size_t objects = 0;
    world.layer.forEachObject([&](zWorld2Obj*) { ++objects; });
    EXPECT_EQ(objects, 0u);
}

} // namespace
