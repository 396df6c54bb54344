// Object shadows: which scene elements cast, the quadrilaterals built from
// them in world coordinates, their colours, when they are rebuilt, and how
// they are drawn.

#include "game/Effects/support/EffectsDrawSupport.h"
#include "game/Effects/support/EffectsTestSupport.h"

#include "Game/Effects/cShadowProjector.h"
#include "Game/Map/cMapControl.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandler.h"
#include "render/zRenderEnums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gametest::DefinitionBuilder;

// kCaster and kCollision are the element names that caster selection matches. A zone named kCaster
// wins, and without one the collision zone is used instead; any other name, such as a sensor zone,
// never casts.
const char16_t* const kCaster = u"Zone - Shadow Caster";
const char16_t* const kCollision = u"Zone - Collision";

// The corners run counter-clockwise around the origin. The shadow tests rely on this order because
// quads come out in the same edge order as the polygon.
std::vector<zVec2f> rectangle(float halfWidth, float halfHeight) {
    return {zVec2f(-halfWidth, -halfHeight), zVec2f(halfWidth, -halfHeight), zVec2f(halfWidth, halfHeight),
            zVec2f(-halfWidth, halfHeight)};
}

// The quadrilateral of the edge p-q moved by o.
std::vector<zVec2f> quad(const zVec2f& p, const zVec2f& q, const zVec2f& o) { return {p, q, q + o, p + o}; }

// The expected quads are flattened in the order given and compared vertex by vertex within 1e-5.
// Both the order of the quads and the corner order p, q, q+o, p+o inside each quad must match the
// projector's output.
void expectVertices(const std::vector<zVec2f>& actual, const std::vector<std::vector<zVec2f>>& quads,
                    const std::string& what) {
    std::vector<zVec2f> expected;
    for (const std::vector<zVec2f>& q : quads)
        expected.insert(expected.end(), q.begin(), q.end());
    // This is an assert rather than an expect, so a size mismatch stops the check before the loop
    // indexes past the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << what << " vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << what << " vertex " << i;
    }
}

// An object of the layer carrying a projector of the definition's state.
class ShadowProjectorTest : public ::testing::Test {
protected:
    // Emptying the layer removes the object that attach added, so nothing from one test is stepped
    // or drawn in the next.
    void TearDown() override { world.layer.clear(); }

    // The transform is set before the object joins the layer. Joining is what first builds the
    // shadow (rebuild count 1), so the first vertices already reflect this position and angle.
    cShadowProjector* attach(const zVec2f& position, float angle, float length) {
        owner = new cVorlashObject();
        owner->setTransform(position, angle);
        auto* projector = new cShadowProjector(definition.state, length);
        owner->addComponent(projector);
        world.layer.addObject(owner);
        return projector;
    }

    // This is the world whose step() drives update events for the objects added by attach.
    effectstest::EffectsLayer world;
    // Scene elements added here before attach become the casters of every projector that attach
    // creates.
    DefinitionBuilder definition;
    // The owner is kept so a test can move or turn the object after attaching and check when the
    // shadow rebuilds.
    cVorlashObject* owner = nullptr;
};

// The offset is the unit diagonal times the length: 2 × 0.70711 ≈ 1.41421 and 0.75 × 0.70711 ≈
// 0.53033. Only edges whose outward normal has a positive or zero dot product with the diagonal
// cast a shadow. The offset never turns with the object: the turned box's corners are rotated, but
// its quads still move by (1.41421, 1.41421).
TEST_F(ShadowProjectorTest, EdgesFacingAwayFromTheLightCastQuadsAlongTheDiagonal) {
    struct Case {
        const char* what;
        std::vector<zVec2f> zone;
        zVec2f zonePosition;
        zVec2f objectPosition;
        float angle;
        float length;
        std::vector<std::vector<zVec2f>> quads;
    } cases[] = {
        {"wide box",
         rectangle(1.0f, 0.5f),
         zVec2f(),
         zVec2f(),
         0.0f,
         2.0f,
         {quad(zVec2f(1, -0.5f), zVec2f(1, 0.5f), zVec2f(1.41421f, 1.41421f)),
          quad(zVec2f(1, 0.5f), zVec2f(-1, 0.5f), zVec2f(1.41421f, 1.41421f))}},
        {"unit square",
         rectangle(0.5f, 0.5f),
         zVec2f(),
         zVec2f(),
         0.0f,
         0.75f,
         {quad(zVec2f(0.5f, -0.5f), zVec2f(0.5f, 0.5f), zVec2f(0.53033f, 0.53033f)),
          quad(zVec2f(0.5f, 0.5f), zVec2f(-0.5f, 0.5f), zVec2f(0.53033f, 0.53033f))}},
        // Turned a quarter: (x, y) becomes (-y, x), then moved to (5, 5).
        {"turned box",
         rectangle(1.0f, 0.5f),
         zVec2f(),
         zVec2f(5, 5),
         Z_PI / 2.0f,
         2.0f,
         {quad(zVec2f(5.5f, 4), zVec2f(5.5f, 6), zVec2f(1.41421f, 1.41421f)),
          quad(zVec2f(5.5f, 6), zVec2f(4.5f, 6), zVec2f(1.41421f, 1.41421f))}},
        // The zone's own position counts before the object's turn.
        {"zone off centre",
         rectangle(0.5f, 0.5f),
         zVec2f(1, 0),
         zVec2f(),
         Z_PI,
         1.0f,
         {quad(zVec2f(-0.5f, 0.5f), zVec2f(-1.5f, 0.5f), zVec2f(0.70711f, 0.70711f)),
          quad(zVec2f(-0.5f, -0.5f), zVec2f(-0.5f, 0.5f), zVec2f(0.70711f, 0.70711f))}},
        // The edge (0, 0)-(1, 1) lies along the light: a quad of no width, still listed.
        {"edge along the light",
         {zVec2f(0, 0), zVec2f(1, 1), zVec2f(0, 1)},
         zVec2f(),
         zVec2f(),
         0.0f,
         1.0f,
         {quad(zVec2f(0, 0), zVec2f(1, 1), zVec2f(0.70711f, 0.70711f)),
          quad(zVec2f(1, 1), zVec2f(0, 1), zVec2f(0.70711f, 0.70711f))}},
    };
    // Each case gets a fresh scene and a stack object that never joins a world, so rebuild() must
    // be called by hand to produce vertices.
    for (const Case& c : cases) {
        DefinitionBuilder scene;
        scene.addZone(kCaster, c.zone, c.zonePosition);
        cVorlashObject object;
        object.setTransform(c.objectPosition, c.angle);
        auto* projector = new cShadowProjector(scene.state, c.length);
        object.addComponent(projector);
        projector->rebuild();
        expectVertices(projector->getVertices(), c.quads, c.what);
    }
}

// A marker casts one quad. Its edge passes through the centre across the light, from centre +
// r(−0.70711, 0.70711) to centre + r(0.70711, −0.70711). With radius 1 at (3, −2) that gives p =
// (2.29289, −1.29289). In the last case the marker's (1, 0) is added to (10, 5) unrotated, so the
// centre is (11, 5) even at a quarter turn.
TEST_F(ShadowProjectorTest, RoundCastersSpanTheirRadiusAcrossTheLightAndDoNotTurn) {
    struct Case {
        zVec2f markerPosition;
        float radius;
        zVec2f objectPosition;
        float angle;
        zVec2f p, q;
    } cases[] = {
        {zVec2f(0, 0), 1.0f, zVec2f(3, -2), 0.0f, zVec2f(2.29289f, -1.29289f), zVec2f(3.70711f, -2.70711f)},
        {zVec2f(0, 0), 1.0f, zVec2f(3, -2), 1.0f, zVec2f(2.29289f, -1.29289f), zVec2f(3.70711f, -2.70711f)},
        {zVec2f(0, 0), 0.5f, zVec2f(10, 5), 0.0f, zVec2f(9.646447f, 5.353553f), zVec2f(10.353553f, 4.646447f)},
        {zVec2f(1, 0), 0.5f, zVec2f(10, 5), Z_PI / 2.0f, zVec2f(10.646447f, 5.353553f), zVec2f(11.353553f, 4.646447f)},
    };
    for (const Case& c : cases) {
        DefinitionBuilder scene;
        scene.addMarker(kCaster, c.markerPosition, c.radius);
        cVorlashObject object;
        object.setTransform(c.objectPosition, c.angle);
        auto* projector = new cShadowProjector(scene.state, 2.0f);
        object.addComponent(projector);
        projector->rebuild();
        // This is the offset for the fixed length 2: 2 × 0.70711 on each axis.
        const zVec2f o(1.41421f, 1.41421f);
        expectVertices(projector->getVertices(), {quad(c.p, c.q, o)}, "marker");
    }
}

// When any kCaster zone exists, only kCaster elements are taken. The collision zone and the
// collision marker are dropped, which the radius check tells apart (1 vs 2). Without a kCaster
// zone, the collision zone becomes the caster and markers of both names are kept in the order they
// were added.
TEST_F(ShadowProjectorTest, CastersAreTheShadowCasterZonesElseEverythingOfCollision) {
    DefinitionBuilder both;
    const cGlaElementZone* casterZone = both.addZone(kCaster, rectangle(1, 1));
    both.addMarker(kCaster, zVec2f(), 1.0f);
    both.addZone(kCollision, rectangle(2, 2));
    both.addMarker(kCollision, zVec2f(), 2.0f);
    cShadowProjector withCasterZones(both.state, 1.0f);
    ASSERT_EQ(withCasterZones.getZoneCasters().size(), 1u);
    EXPECT_EQ(withCasterZones.getZoneCasters()[0], casterZone);
    ASSERT_EQ(withCasterZones.getMarkerCasters().size(), 1u) << "collision markers ignored";
    EXPECT_EQ(withCasterZones.getMarkerCasters()[0]->scaleTrack.valueAt(0).x, 1.0f);

    DefinitionBuilder markersOnly;
    const cGlaElementMarker* casterMarker = markersOnly.addMarker(kCaster, zVec2f(), 1.0f);
    const cGlaElementZone* collisionZone = markersOnly.addZone(kCollision, rectangle(2, 2));
    const cGlaElementMarker* collisionMarker = markersOnly.addMarker(kCollision, zVec2f(), 2.0f);
    markersOnly.addZone(u"Zone - Sensor", rectangle(3, 3));
    cShadowProjector fallBack(markersOnly.state, 1.0f);
    ASSERT_EQ(fallBack.getZoneCasters().size(), 1u);
    EXPECT_EQ(fallBack.getZoneCasters()[0], collisionZone);
    ASSERT_EQ(fallBack.getMarkerCasters().size(), 2u);
    EXPECT_EQ(fallBack.getMarkerCasters()[0], casterMarker);
    EXPECT_EQ(fallBack.getMarkerCasters()[1], collisionMarker);

    // A null state yields empty caster lists rather than failing.
    cShadowProjector none(nullptr, 1.0f);
    EXPECT_TRUE(none.getZoneCasters().empty());
    EXPECT_TRUE(none.getMarkerCasters().empty());
}

// A detached projector has no vertices until it is built, a sort layer of 0 unless a third
// argument gives one, and the unit diagonal as its direction.
TEST_F(ShadowProjectorTest, IsBuiltWhenItsObjectJoinsTheWorldAndBoundsItsQuads) {
    definition.addZone(kCaster, rectangle(0.5f, 0.5f));
    cShadowProjector detached(definition.state, 1.0f);
    EXPECT_TRUE(detached.getVertices().empty()) << "nothing before it is attached";
    EXPECT_TRUE(detached.isWorldSpace());
    EXPECT_EQ(detached.getSortLayer(), 0);
    EXPECT_EQ(detached.getLength(), 1.0f);
    EXPECT_FLOAT_EQ(detached.getDirection().x, 0.70710677f);
    EXPECT_FLOAT_EQ(detached.getDirection().y, 0.70710677f);
    EXPECT_EQ(cShadowProjector(definition.state, 0.75f, 52).getSortLayer(), 52);

    cShadowProjector* projector = attach(zVec2f(2, 3), 0.0f, 1.0f);
    EXPECT_EQ(projector->getRebuildCount(), 1);
    // Two edges of the square face away from the light, so there are two quads of four corners
    // each.
    ASSERT_EQ(projector->getVertices().size(), 8u);
    const zAABB2f& bounds = projector->getLocalRect();
    // The square at (2, 3) spans 1.5 to 2.5 and 2.5 to 3.5. The bounds start at its lower corner
    // and reach its upper corner plus the offset 0.70711, so they enclose every quad vertex.
    EXPECT_FLOAT_EQ(bounds.minX, 1.5f);
    EXPECT_FLOAT_EQ(bounds.minY, 2.5f);
    EXPECT_FLOAT_EQ(bounds.maxX, 2.5f + 0.70710677f);
    EXPECT_FLOAT_EQ(bounds.maxY, 3.5f + 0.70710677f);
    EXPECT_FALSE(projector->getFlags() & zRenderable2::FLAG_NO_LOCAL_RECT);

    // Casters from another state replace the shadow at once.
    DefinitionBuilder wreck;
    // buildCasters rebuilds immediately, with no step needed. An empty state leaves no vertices,
    // no colours and a zeroed rectangle.
    projector->buildCasters(wreck.state);
    EXPECT_EQ(projector->getRebuildCount(), 2);
    EXPECT_TRUE(projector->getVertices().empty());
    EXPECT_TRUE(projector->getColours().empty());
    EXPECT_EQ(projector->getLocalRect().minX, 0.0f);
    EXPECT_EQ(projector->getLocalRect().maxY, 0.0f);
}

// Colours are laid out per quad. The first two corners (the edge itself) take the shadow colour
// and the two offset corners take the same colour with alpha 0, hence the i % 4 pattern.
TEST_F(ShadowProjectorTest, NearCornersTakeTheLevelsShadowColourAndFarCornersAreTransparent) {
    definition.addZone(kCaster, rectangle(0.5f, 0.5f));
    cShadowProjector* projector = attach(zVec2f(), 0.0f, 1.0f);
    const std::vector<zRGBA> noMap = {zRGBA(0, 0, 0, 255), zRGBA(0, 0, 0, 255), zRGBA(0, 0, 0, 0),
                                      zRGBA(0, 0, 0, 0)};
    ASSERT_EQ(projector->getColours().size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(projector->getColours()[i], noMap[i % 4]) << "without a map control, vertex " << i;

    // The map control's shadow colour is only read when the shadow is built, so the colours change
    // only after the explicit rebuild() below.
    cMapControl map(64, 64);
    map.setShadowColour(zRGBA(10, 20, 30, 200));
    projector->rebuild();
    const std::vector<zRGBA> level = {zRGBA(10, 20, 30, 200), zRGBA(10, 20, 30, 200), zRGBA(10, 20, 30, 0),
                                      zRGBA(10, 20, 30, 0)};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(projector->getColours()[i], level[i % 4]) << "vertex " << i;
}

// Updates are off by default, so a move followed by a step leaves the shadow as it was.
TEST_F(ShadowProjectorTest, WithUpdatesItRebuildsOnlyWhenItsObjectMovedOrTurned) {
    definition.addZone(kCaster, rectangle(0.5f, 0.5f));
    cShadowProjector* projector = attach(zVec2f(1, 1), 0.25f, 1.0f);
    ASSERT_EQ(projector->getRebuildCount(), 1);
    owner->setPosition(zVec2f(4, 4));
    world.step();
    EXPECT_EQ(projector->getRebuildCount(), 1) << "no updates yet";

    // Enabling twice must still register one update handler, which the loop below counts on the
    // owner's dispatcher.
    projector->enableUpdates();
    projector->enableUpdates();
    EXPECT_TRUE(projector->areUpdatesEnabled());
    int handlers = 0;
    for (const zEventHandler* handler : *owner->getDispatcher().getHandlers(zEventUpdate::getStaticClass()))
        handlers += handler->getOwner() == projector ? 1 : 0;
    EXPECT_EQ(handlers, 1);

    world.step();
    EXPECT_EQ(projector->getRebuildCount(), 2) << "moved since the last rebuild";
    // The first vertex comes from the square around the new position (4, 4), so it lies within 1
    // of it.
    EXPECT_NEAR(projector->getVertices()[0].x, 4.0f, 1.0f);
    world.step(3);
    EXPECT_EQ(projector->getRebuildCount(), 2) << "standing still";

    // Each move changes only one thing from the last rebuilt pose: x by 0.001, then y, then only
    // the angle. Each one alone triggers exactly one rebuild on the next step.
    const struct {
        const char* what;
        zVec2f position;
        float angle;
    } moves[] = {{"x", zVec2f(4.001f, 4), 0.25f}, {"y", zVec2f(4.001f, 3.5f), 0.25f}, {"angle", zVec2f(4.001f, 3.5f), 0.3f}};
    int expected = 2;
    for (const auto& move : moves) {
        owner->setTransform(move.position, move.angle);
        world.step();
        EXPECT_EQ(projector->getRebuildCount(), ++expected) << move.what;
    }
}

// This fixture supplies gfx, which records each draw call, plus clear() and rgbAt() for reading
// back window pixels.
class ShadowProjectorDraw : public effectstest::EffectsDrawFixture {};

// The projector draws on its own sort layer 52 and not the current gfx layer 7, which render()
// puts back afterwards. Each quad is one four-point polygon with a colour per corner,
// alpha-blended.
TEST_F(ShadowProjectorDraw, DrawsEachQuadBlendedFromTheShadowColourToNothing) {
    // A 40-pixel square at (200, 200) of the window, a shadow 100 pixels long.
    DefinitionBuilder scene;
    scene.addZone(kCaster, rectangle(20.0f, 20.0f));
    cVorlashObject object;
    object.setPosition(zVec2f(200, 200));
    auto* projector = new cShadowProjector(scene.state, 100.0f, 52);
    object.addComponent(projector);
    projector->rebuild();

    const zRGBA white(255, 255, 255);
    clear(white);
    gfx->layer = 7;
    projector->render(gfx.get());
    gfx->flush();
    ASSERT_EQ(gfx->draws.size(), 2u);
    for (const effectstest::NotingGfx::Draw& draw : gfx->draws) {
        EXPECT_STREQ(draw.kind, "poly");
        EXPECT_EQ(draw.layer, 52);
        EXPECT_EQ(draw.blendMode, BLEND_MODE_ALPHA);
        EXPECT_EQ(draw.points.size(), 4u);
        EXPECT_EQ(draw.colours.size(), 4u);
    }
    EXPECT_EQ(gfx->layer, 7) << "the layer is restored";

    // Along the diagonal from the caster's lower right corner: dark near it,
    // lighter farther off, untouched beyond the shadow's reach.
    const zRGBA nearPixel = rgbAt(228, 224), farPixel = rgbAt(280, 276), beyond = rgbAt(300, 300);
    // The square spans 180 to 220 on both axes. The offset is 100 × 0.70711 ≈ 70.7 per axis, so
    // the shadow ends near 290.7 and (300, 300) stays white. Alpha falls from the edge to the far
    // corners, so over white the red channel rises with distance.
    EXPECT_LT(nearPixel.r, 60);
    EXPECT_GT(farPixel.r, nearPixel.r + 80);
    EXPECT_EQ(beyond, white);
    EXPECT_EQ(rgbAt(150, 250), white) << "the lit side casts nothing";
}

} // namespace
