// The boost gauge: shown by a boost, following the latest boost's fraction
// and hidden when it runs out, and the lit sector's fan.

#include "game/UI/support/HudPlayTestSupport.h"

#include "Game/UI/hud/cArcingIcon.h"
#include "core/math/zMathUtil.h"
#include "render/zMesh.h"
#include "render/zSprite.h"
#include "render/zVertexFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Supplies a HUD already in play, its player tank as player, and frame() to run game frames.
class BoostGaugeTest : public hudtest::HudPlayFixture {};

TEST_F(BoostGaugeTest, TheGaugeShowsTheLatestBoostUntilThatOneRunsOut) {
    cHud* hud = hudInPlay();
    cArcingIcon* gauge = hud->arcingIcon;
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_EQ(gauge->boostKind, cArcingIcon::NO_BOOST);
    frame(3);
    EXPECT_FALSE(gauge->isVisible()) << "an update never shows it";

    player->boostDuration = 1.0f;
    player->activateBoost(cPlayerTank::BOOST_SPEED, 1.0f);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_EQ(gauge->boostIcon, gHudResources->boostIcons[0]);
    // Activation sets visibility, kind and icon at once, but the fraction is copied only on the
    // next update, so the old value, 0, remains.
    EXPECT_EQ(gauge->remaining, 0.0f) << "the previous fraction until the next update";
    frame(6);
    EXPECT_NEAR(gauge->remaining, player->speedBoostLeft, 1e-6f);
    EXPECT_LT(gauge->remaining, 1.0f);

    // A second boost takes over the gauge: kind and icon switch to the armour boost, icon index 1,
    // while the speed boost carries on.
    player->armourBoostLeft = 1.0f;
    player->activateBoost(cPlayerTank::BOOST_ARMOUR, 1.0f);
    EXPECT_EQ(gauge->boostKind, cPlayerTank::BOOST_ARMOUR);
    EXPECT_EQ(gauge->boostIcon, gHudResources->boostIcons[1]);
    frame();
    EXPECT_NEAR(gauge->remaining, player->armourBoostLeft, 1e-6f);

    player->armourBoostLeft = 0.0f;
    player->armourBoostActive = false;
    // Ending the armour boost hides the gauge on the next update even though the speed boost is
    // still active: only the most recently activated kind is followed.
    frame();
    EXPECT_TRUE(player->speedBoostActive) << "the speed boost still runs";
    EXPECT_FALSE(gauge->isVisible()) << "yet the armour boost shown has ended";
}

TEST_F(BoostGaugeTest, WithoutAPlayerTankOrWithAnUnknownKindTheGaugeHides) {
    cHud* hud = hudInPlay();
    cArcingIcon* gauge = hud->arcingIcon;
    player->activateBoost(cPlayerTank::BOOST_MULTI, 15.0f);
    EXPECT_EQ(gauge->boostIcon, gHudResources->boostIcons[3]);
    frame();
    EXPECT_TRUE(gauge->isVisible());
    // Kind 7 matches no boost: the event changes neither visibility nor icon, and the next update
    // hides the gauge.
    cEventActivateBoost odd(7);
    app->hud->sendEventToObjects(&odd);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_EQ(gauge->boostIcon, gHudResources->boostIcons[3]) << "an unknown kind keeps the icon";
    frame();
    EXPECT_FALSE(gauge->isVisible());

    player->activateBoost(cPlayerTank::BOOST_SPEED, 15.0f);
    // With the player tank deleted, updates keep the gauge hidden despite a fresh speed boost.
    player->deleteObject();
    frame(2);
    EXPECT_FALSE(gauge->isVisible());
}

// buildArc makes a triangle fan: vertex 0 is the centre and the rest are rim points, so n rim
// points give n - 1 triangles and 3(n - 1) indices; for 0.5, 17 rim points make 16 triangles and
// 48 indices, the last point lying straight below the centre at angle pi.
TEST_F(BoostGaugeTest, TheSectorTurnsCounterClockwiseFromTwelveOClockInsideTheRedImage) {
    const zSprite* red = gHudResources->timerRed;
    ASSERT_NE(red, nullptr);
    const float radius = (float)red->getWidth() * 0.5f;
    const struct {
        float remaining;
        size_t rimPoints;
        float lastAngle; // of the last rim point, from straight up, counter-clockwise
    } cases[] = {
        {1.0f, 35, 2 * Z_PI},
        {0.5f, 17, Z_PI},
        {0.05f, 2, 0.05f * 2 * Z_PI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        std::vector<zVertex2D> vertices;
        std::vector<uint16_t> indices;
        cArcingIcon::buildArc(c.remaining, radius, red, vertices, indices);
        ASSERT_EQ(vertices.size(), c.rimPoints + 1);
        EXPECT_EQ(indices.size(), 3 * (c.rimPoints - 1));
        EXPECT_EQ(vertices[0].x, 0.0f);
        EXPECT_EQ(vertices[0].y, 0.0f);
        EXPECT_NEAR(vertices[1].x, 0.0f, 1e-4f);
        EXPECT_NEAR(vertices[1].y, -radius, 1e-4f);
        EXPECT_LT(vertices[2].x, 0.0f) << "the next rim point lies to the left: counter-clockwise on screen";
        const zVertex2D& last = vertices.back();
        // Screen y grows downward, so angle a, taken counter-clockwise from twelve o'clock, lands
        // at (-r sin a, -r cos a): a = 0 gives (0, -r), the top.
        EXPECT_NEAR(last.x, -radius * std::sin(c.lastAngle), 1e-3f);
        EXPECT_NEAR(last.y, -radius * std::cos(c.lastAngle), 1e-3f);
        // The atlas may hold the image either way up.
        const float u0 = std::min(red->getULeft(), red->getURight()), u1 = std::max(red->getULeft(), red->getURight());
        const float v0 = std::min(red->getVTop(), red->getVBottom()), v1 = std::max(red->getVTop(), red->getVBottom());
        for (const zVertex2D& vertex : vertices) {
            EXPECT_GE(vertex.u, u0 - 1e-6f);
            EXPECT_LE(vertex.u, u1 + 1e-6f);
            EXPECT_GE(vertex.v, v0 - 1e-6f);
            EXPECT_LE(vertex.v, v1 + 1e-6f);
        }
        EXPECT_NEAR(vertices[1].v, red->getVTop(), 1e-6f) << "twelve o'clock samples the image's top edge";
        for (size_t i = 0; i < indices.size(); i += 3)
            EXPECT_EQ(indices[i], 0) << "a fan around the centre";
    }
}

TEST_F(BoostGaugeTest, TheGaugeDrawsItsRingsIconAndSectorWhereTheHudPutIt) {
    cHud* hud = hudInPlay();
    cArcingIcon* gauge = hud->arcingIcon;
    EXPECT_EQ(gauge->timerBack, gHudResources->timerBack);
    EXPECT_EQ(gauge->timerFront, gHudResources->timerFront);
    EXPECT_EQ(gauge->arcMaterial.getTexture(0), gHudResources->timerRed->getTexture());
    EXPECT_EQ(gauge->arcMaterial.getShader(), gLevelResources->gfx2DShader);
    // The mesh is allocated once for 65 vertices and 195 indices, more than the 36 vertices a full
    // circle uses.
    EXPECT_EQ(gauge->arcMesh->getVertexCapacity(), 65);
    EXPECT_EQ(gauge->arcMesh->getIndexCapacity(), 195);
    const drawtest::Picture before = draw();
    player->activateBoost(cPlayerTank::BOOST_ARMOUR, 15.0f);
    frame();
    // Just below full after one frame of a 15-second boost, the sector still uses the full-circle
    // count from the table above: the centre plus 35 rim points.
    EXPECT_EQ(gauge->arcMesh->getVertexCount(), 36);
    const drawtest::Picture after = draw();
    const zVec2f at = gauge->getOffset();
    // The pixel under the gauge's offset must change once the gauge is drawn.
    EXPECT_NE(after.at((int32_t)at.x, (int32_t)at.y).toPacked(), before.at((int32_t)at.x, (int32_t)at.y).toPacked());
}

} // namespace
