#pragma once
// The physics debug view ("Visualize Physics"): zPhysicsSystem2::drawDebug
// draws each shape in view the way Box2D's own debug drawing does, coloured
// by the state of its body and labelled with its collision group, then the
// joints in view. It draws onto a zPhysicsDebugCanvas, which the world debug
// view implements over the 2D batcher (debug font, sort layer lowered,
// additive blending, flushed at the end).

#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <box2d/b2_draw.h>

#include <vector>

class zPhysicsDebugCanvas {
public:
    virtual ~zPhysicsDebugCanvas() = default;
    virtual void drawLine(const zVec2f& from, const zVec2f& to, const zRGBA& colour) = 0;
    virtual void fillPolygon(const std::vector<zVec2f>& points, const zRGBA& colour) = 0;
    virtual void drawCircle(const zVec2f& centre, float radius, const zRGBA& colour) = 0;
    virtual void fillCircle(const zVec2f& centre, float radius, const zRGBA& colour) = 0;
    // Size in pixels.
    virtual void drawPoint(const zVec2f& point, float size, const zRGBA& colour) = 0;
    // Centred at the position; scale turns the font's pixels into world units.
    virtual void drawText(const zVec2f& centre, float scale, const zString& text, const zRGBA& colour) = 0;
};

// Box2D's debug-draw sink over a canvas. Colours become zRGBA by truncating
// each channel times 255, with a fixed alpha; the last colour used is kept
// for the text that follows a shape.
class zPhysicsDebugDraw : public b2Draw {
public:
    static constexpr float kAlpha = 0.75f;

    explicit zPhysicsDebugDraw(zPhysicsDebugCanvas& canvas) : m_canvas(canvas) {}

    static zRGBA toRGBA(const b2Color& colour);
    const zRGBA& getLastColour() const { return m_lastColour; }

    // Lines between consecutive vertices; the outline is left open.
    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    // The filled circle, then its axis from the centre in the colour (b, r, g).
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform&) override {}
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    zRGBA use(const b2Color& colour);

    zPhysicsDebugCanvas& m_canvas;
    zRGBA m_lastColour;
};
