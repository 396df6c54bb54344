#pragma once
// A textured quad given by four free corners, one colour per corner, and the
// tracer: a stretched sprite that grows behind its moving owner into a streak
// of limited length, opaque at the owner and fading out at its far end.

#include "world2D/zRenderable2.h"

class zEventUpdate;
class zEventWorldInitialise;
class zSprite;
class zTexture;

class zStretchedSprite : public zRenderable2 {
    Z_DECLARE_CLASS(zStretchedSprite)
public:
    static constexpr int CORNERS = 4;

    zStretchedSprite();

    // The sprite's page and its corner coordinates; the texture is not counted.
    void setSprite(zSprite* sprite);
    // The whole texture; not counted.
    void setTexture(zTexture* texture);
    void setCornerColours(const zRGBA& c0, const zRGBA& c1, const zRGBA& c2, const zRGBA& c3);
    // Corners 0 and 1 take the head colour, 2 and 3 the tail colour.
    void setColours(const zRGBA& head, const zRGBA& tail);
    void setBlendMode(int32_t mode) { m_blendMode = mode; }
    // A quad of the given width along the segment, corners 0 and 1 at the
    // start. Equal points change nothing.
    void setFromLine(const zVec2f& start, const zVec2f& end, float width);

    const zVec2f* getCorners() const { return m_corners; }
    const zVec2f* getCornerTextureCoordinates() const { return m_uvs; }
    const zRGBA* getCornerColours() const { return m_cornerColours; }
    zTexture* getTexture() const { return m_texture; }
    int32_t getBlendMode() const { return m_blendMode; }

    // The corner colours are modulated by the batcher's colour; the
    // renderable's own colour is not applied.
    void render(zGfx2D* gfx) override;

private:
    zVec2f m_corners[CORNERS];
    zVec2f m_uvs[CORNERS];
    zRGBA m_cornerColours[CORNERS];
    zTexture* m_texture = nullptr;
    int32_t m_blendMode = 0;
};

class zTracerSprite : public zStretchedSprite {
    Z_DECLARE_CLASS(zTracerSprite)
public:
    zTracerSprite(float width, float maxLength);

    const zVec2f& getTraceStart() const { return m_traceStart; }

private:
    // The streak starts where the owner is when its world is initialised.
    void onWorldInitialise(zEventWorldInitialise* event);
    // Runs from the owner's origin along its local +y axis, as long as the
    // owner's distance from the start, at most the maximum length.
    void onUpdate(zEventUpdate* event);

    float m_maxLength;
    zVec2f m_traceStart;
    float m_width;
};
