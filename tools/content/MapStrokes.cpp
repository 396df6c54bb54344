/*
 * Draws map features onto a Canvas: stroked paths, randomly scattered discs, shaded tree crowns
 * and railway track, all built from the canvas's disc and outline calls. Placement takes values
 * from the caller's Random in a fixed order: two unit() draws for the position, then one for the
 * radius. The same seed therefore gives the same layout. When canvas.exact() is true, trees and
 * railways draw only their footprint in the given colour, with no shadow, light or rail shading.
 */
#include "MapStrokes.h"

#include <cmath>

namespace content {

namespace {

const Colour kBlack{0, 0, 0, 255};
const Colour kWhite{255, 255, 255, 255};
constexpr uint8_t kShadowAlpha = 90;
constexpr float kShadowShift = 0.35f;
constexpr float kLightShift = 0.3f;
constexpr float kLightSize = 0.5f;
constexpr float kLightAmount = 0.25f;
constexpr float kTreeSmallest = 0.7f;
constexpr float kSleeperSpacing = 0.7f;
constexpr float kSleeperLength = 1.6f;
constexpr float kSleeperWidth = 0.25f;
constexpr float kRailWidth = 0.12f;
constexpr float kRailLight = 0.6f;

// Uniform over [x, x+w) by [y, y+h); x is drawn before y, and changing that order would move every
// shape for a given seed.
zVec2f randomPoint(Random& random, const Area& area) {
    const float x = area.x + (float)random.unit() * area.w;
    const float y = area.y + (float)random.unit() * area.h;
    return zVec2f(x, y);
}

float length(const zVec2f& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

} // namespace

// Segment by segment, so that each covers only its own box, not the whole line's.
void strokePath(Canvas& canvas, const std::vector<zVec2f>& points, float width, const Colour& colour) {
    // A lone point becomes a segment from the point to itself, so it still shows as a dot of the
    // width; an empty vector draws nothing.
    if (points.size() == 1)
        canvas.outline({points[0], points[0]}, width, colour, false);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        canvas.outline({points[i], points[i + 1]}, width, colour, false);
}

void scatterDiscs(Canvas& canvas, Random& random, int32_t count, const Area& area, float radius, const Colour& colour) {
    for (int32_t i = 0; i < count; ++i) {
        const zVec2f at = randomPoint(random, area);
        // Third draw per disc; radius 10 gives radii in [5, 10).
        const float r = radius * (0.5f + 0.5f * (float)random.unit());
        canvas.disc(at.x, at.y, r, colour);
    }
}

void plantTrees(Canvas& canvas, Random& random, int32_t count, const Area& area, float radius, const Colour& colour) {
    Colour shadow = kBlack;
    shadow.a = kShadowAlpha;
    const Colour light = lerp(colour, kWhite, kLightAmount);
    for (int32_t i = 0; i < count; ++i) {
        const zVec2f at = randomPoint(random, area);
        // Radius 10 gives crowns in [7, 10).
        const float r = radius * (kTreeSmallest + (1.0f - kTreeSmallest) * (float)random.unit());
        // The draws above happen before this branch, so an exact picture puts each tree exactly
        // where the shaded picture does.
        if (canvas.exact()) {
            canvas.disc(at.x, at.y, r, colour);
            continue;
        }
        // For r = 10 the shadow is centred 3.5 right and 3.5 down and the light patch 3 up and
        // left with radius 5; the light patch is 25% of the way from the colour to white.
        canvas.disc(at.x + r * kShadowShift, at.y + r * kShadowShift, r, shadow);
        canvas.disc(at.x, at.y, r, colour);
        canvas.disc(at.x - r * kLightShift, at.y - r * kLightShift, r * kLightSize, light);
    }
}

void layRailway(Canvas& canvas, const std::vector<zVec2f>& points, float gauge, const Colour& colour) {
    // A single stroke as wide as a sleeper is long, so the footprint covers sleepers and rails
    // alike.
    if (canvas.exact()) {
        strokePath(canvas, points, gauge * kSleeperLength, colour);
        return;
    }
    const float spacing = gauge * kSleeperSpacing;
    const float halfSleeper = gauge * kSleeperLength / 2.0f;
    const Colour rail = lerp(colour, kWhite, kRailLight);
    float carried = 0.0f; // distance into the current segment of the next sleeper
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const zVec2f a = points[i];
        const zVec2f b = points[i + 1];
        const float span = length(b - a);
        // A zero-length segment is skipped before the division below, and carried passes unchanged
        // to the next segment.
        if (span <= 0.0f)
            continue;
        const zVec2f along = (b - a) * (1.0f / span);
        // across is along turned a quarter turn, still of unit length, so the offsets along it are
        // true distances.
        const zVec2f across(-along.y, along.x);
        // Starting at carried keeps the sleeper spacing even across bends. For gauge 1 the spacing
        // is 0.7: on a segment of span 2 sleepers fall at 0, 0.7 and 1.4, d stops at 2.1, and the
        // next segment's first sleeper lies 0.1 into it.
        float d = carried;
        for (; d <= span; d += spacing) {
            const zVec2f centre = a + along * d;
            canvas.outline({centre - across * halfSleeper, centre + across * halfSleeper}, gauge * kSleeperWidth,
                           colour, false);
        }
        carried = d - span;
        // Rails lie half a gauge either side of the centre line. They are drawn after the
        // segment's sleepers, so they lie over those sleepers.
        for (float side : {-0.5f, 0.5f})
            canvas.outline({a + across * (gauge * side), b + across * (gauge * side)}, gauge * kRailWidth, rail, false);
    }
}

} // namespace content
