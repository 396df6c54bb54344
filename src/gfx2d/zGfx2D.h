#pragma once
// The immediate 2D drawing context. It keeps a current transform, colour and
// sort layer, each with a save stack, and collects primitives into one batch
// mesh of a single kind, texture and normal map. The batch is drawn when the
// next primitive needs another kind or texture, when it is full, when a state
// the draw depends on changes, or on flush.

#include "core/zObject.h"
#include "core/zString.h"
#include "core/math/zOBB2f.h"
#include "core/math/zRGBA.h"
#include "core/math/zTransform2f.h"
#include "core/math/zVec2f.h"
#include "render/zMaterial.h"
#include "render/zMesh.h"
#include "render/zShader.h"
#include "render/zTexture.h"
#include "render/zVertexFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

class zFont;
class zRenderer;
class zSprite;
class zTextLayout;
struct zFontGlyph;

// One vertex of the batch, positions already transformed.
struct zGfx2DVertex {
    float x, y;
    zRGBA colour;
    float u, v;          // texture 0
    float nu, nv;        // normal map
    float tangent[4];    // normal-mapped primitives: the 2x2 matrix they were drawn with
};
static_assert(sizeof(zGfx2DVertex) == 44, "the batch vertex is 44 bytes");

// Alignment flags of every quad-shaped drawing: which edge lies on the local
// origin. 0 centres; left wins over right and top over bottom.
enum zAlignFlags : uint32_t {
    ALIGN_CENTRE = 0,
    ALIGN_LEFT = 1,
    ALIGN_RIGHT = 2,
    ALIGN_TOP = 4,    // the edge of smaller y
    ALIGN_BOTTOM = 8,
    ALIGN_LEFT_TOP = ALIGN_LEFT | ALIGN_TOP,
};

enum zGfx2DBatchKind : int32_t {
    GFX2D_BATCH_TRIANGLES = 0,
    GFX2D_BATCH_LINES = 1,
    GFX2D_BATCH_NORMAL_MAPPED = 2,
};

// A rectangle by its corners, in pixels.
struct zRect2f {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    zRect2f() = default;
    zRect2f(float x0_, float y0_, float x1_, float y1_) : x0(x0_), y0(y0_), x1(x1_), y1(y1_) {}
};

class zGfx2D {
public:
    static constexpr int32_t DEFAULT_MAX_VERTICES = 1024;
    static constexpr int32_t DEFAULT_MAX_INDICES = 1536;
    static constexpr size_t STACK_RESERVE = 16;
    static constexpr int32_t CIRCLE_POINTS = 16;
    // Sprites of drawNumber: the digits 0 to 9, then the thousands separator.
    static constexpr int32_t NUMBER_SPRITES = 11;

    // The built-in effects, in the order they are loaded.
    static const char16_t* const SPRITE_EFFECT_NAME;
    static const char16_t* const COLOUR_EFFECT_NAME;
    static const char16_t* const NORMAL_MAP_EFFECT_NAME;

    // Where the built-in effects come from when the asset layer is at hand:
    // false when it has no loader (the renderer loads them then); else true,
    // with the loader's shared shader of the name counted once for the
    // caller, or null when it cannot be loaded.
    using EffectLoader = bool (*)(const zString& name, zShader*& effect);
    static void setEffectLoader(EffectLoader loader);

    // Loads the three built-in effects, through the effect loader when one
    // is installed, else through the renderer; one that cannot be loaded is
    // logged with its name, and what needs it draws nothing.
    zGfx2D(zRenderer* renderer, int32_t maxVertices = DEFAULT_MAX_VERTICES,
           int32_t maxIndices = DEFAULT_MAX_INDICES);
    virtual ~zGfx2D();
    zGfx2D(const zGfx2D&) = delete;
    zGfx2D& operator=(const zGfx2D&) = delete;

    // Position, colour, texture coordinates 0 and 1, tangent: 44 bytes.
    static zVertexFormat getVertexFormat();

    // Drawing operations that a recording batcher replaces. Sprites and
    // textures that are none draw nothing.
    virtual void setShader(zShader* shader);
    virtual void implDrawSpriteNrmMap(zSprite* sprite, uint32_t flags);
    virtual void implDrawSprite(zSprite* sprite, uint32_t flags);
    // A region of the sprite in its pixels, y counted down from its top row.
    virtual void implDrawSpriteRegion(zSprite* sprite, float x, float y, float width, float height, uint32_t flags);
    virtual void implDrawSpriteRegionNrmMap(zSprite* sprite, float x, float y, float width, float height,
                                            uint32_t flags);
    virtual void implDrawTextureRect(zTexture* texture, const zRect2f& source, const zRect2f& destination);
    virtual void implDrawTexture(zTexture* texture, uint32_t flags);
    virtual void implDrawTextureRegion(zTexture* texture, float x, float y, float width, float height,
                                       uint32_t flags);
    // Colours, when given, are used as they are: lines never take the current colour then.
    virtual void implDrawLines(const zVec2f* points, const zRGBA* colours, int32_t count, bool closed);
    // Polygons are convex fans. Per-point colours are modulated by the current colour.
    virtual void implFillPolyTextured(const zVec2f* points, const zRGBA* colours, const zVec2f* uvs,
                                      zTexture* texture, int32_t count);
    virtual void implFillPoly(const zVec2f* points, const zRGBA* colours, int32_t count);
    virtual void implFillPolyNrmMap(const zVec2f* points, const zRGBA* colours, const zVec2f* uvs,
                                    const zVec2f* normalUvs, zTexture* texture, zTexture* normalMap,
                                    int32_t count);
    // A 1 x 1 quad: its size comes from the transform alone.
    virtual void implDrawPointSprite(zSprite* sprite, uint32_t flags);
    virtual void implFillRect(float width, float height, uint32_t flags);
    // Draws the mesh at once under the current transform (not batched); the
    // colour effect when no material is given.
    virtual void implDrawMesh(zMesh* mesh, zMaterial* material);
    // One line of text in the current font from the origin, up to the first
    // zero unit; nothing without a font. Flags 0 centre it horizontally
    // (halved in integers) and put half the font's top height on the origin;
    // right wins over left and top over bottom.
    virtual void drawText(uint32_t flags, const zString& text);
    // Every line of the layout in the layout's font, placed as drawText
    // places text (but halved without rounding), each glyph drawn twice: the
    // second time grown by that many pixels. Nothing without a layout.
    virtual void drawTextLayout(uint32_t flags, const zTextLayout* layout, float grow);
    // Draws and empties the batch; an empty batch draws nothing.
    virtual void flush();
    // Tells the batcher that an opaque picture on that layer covers the whole
    // target: what lies on layers further back is never seen. The immediate
    // batcher drew those calls already and ignores it.
    virtual void hideBehind(int32_t coveringLayer) { (void)coveringLayer; }
    // 0 no blending, 1 alpha, 2 additive.
    virtual void setBlendMode(int32_t mode);
    virtual void setScissor(int32_t x, int32_t y, int32_t width, int32_t height);
    // The scissor over the whole screen.
    virtual void resetScissor();

    // Built on the operations above.
    void drawLine(float x1, float y1, float x2, float y2);
    void drawLineColoured(const zVec2f& p1, const zRGBA& colour1, const zVec2f& p2, const zRGBA& colour2);
    void drawRect(const zRect2f& rect);
    void fillRect(const zRect2f& rect);
    // 16 points around the local origin, the first at (0, radius).
    void drawCircle(float radius);
    void fillCircle(float radius);
    // The outline on pixel centres of a width x height box placed by the flags.
    void drawBox(float width, float height, uint32_t flags);
    // The sprite stretched along the segment, width across it; nothing when
    // the points are equal.
    void drawSpriteBetween(zSprite* sprite, const zVec2f& from, const zVec2f& to, float width);
    // One colour per corner, corners in the quad order.
    void drawSpriteCorners(zSprite* sprite, uint32_t flags, const zRGBA colours[4]);
    void drawOrientedBox(const zOBB2f& box);
    // An unsigned number from NUMBER_SPRITES sprites; answers the x after the
    // last digit. minDigits 0 draws all digits, else exactly that many
    // (leading zeros, or the rightmost digits of longer numbers).
    float drawNumber(zSprite* const digits[NUMBER_SPRITES], uint32_t value, float x, float y, uint32_t flags,
                     float spacing, int32_t minDigits, bool separators);
    void drawSpriteAt(zSprite* sprite, float x, float y, uint32_t flags);
    void drawSpriteRegionAt(zSprite* sprite, float x, float y, float regionX, float regionY, float regionWidth,
                            float regionHeight, uint32_t flags);
    void fillRectAt(float x, float y, float width, float height, uint32_t flags);
    void drawTextAt(const zVec2f& position, uint32_t flags, const zString& text);
    void drawTextLayoutAt(float x, float y, uint32_t flags, const zTextLayout* layout);

    // The font of drawText; not counted: a font that goes away reads as none.
    void setFont(zFont* font);
    zFont* getFont() const;

    // Transform, colour and layer with their stacks. A pop of an empty stack
    // keeps the current value.
    void pushTransform() { m_transformStack.push_back(m_transform); }
    void popTransform() { popInto(m_transformStack, m_transform); }
    void setTransform(const zTransform2f& transform) { m_transform = transform; }
    const zTransform2f& getTransform() const { return m_transform; }
    // Translate, rotate and scale act in the current local axes.
    void translate(float x, float y) { m_transform.translate(x, y); }
    void rotate(float angle) { m_transform.matrix.rotate(angle); }
    void scale(float sx, float sy);
    void pushColour() { m_colourStack.push_back(colour); }
    void popColour() { popInto(m_colourStack, colour); }
    void pushLayer() { m_layerStack.push_back(layer); }
    void popLayer() { popInto(m_layerStack, layer); }
    void pushState();
    void popState();

    void setViewport(int32_t x, int32_t y, int32_t width, int32_t height);
    // Projection with (0, 0) the top-left pixel of the screen and y growing
    // down. Does not flush.
    void setScreenProjection();

    // Room in the batch for one primitive; each answers its first vertex,
    // for the caller to fill, or null when the primitive is larger than the
    // whole batch. The batch is drawn first when it holds another kind,
    // texture or normal map, or lacks room.
    zGfx2DVertex* beginQuad(zTexture* texture) { return reserveQuad(GFX2D_BATCH_TRIANGLES, texture, nullptr); }
    zGfx2DVertex* beginQuadNrmMap(zTexture* texture, zTexture* normalMap) {
        return reserveQuad(GFX2D_BATCH_NORMAL_MAPPED, texture, normalMap);
    }
    zGfx2DVertex* beginLines(int32_t count, bool closed);
    zGfx2DVertex* beginPoly(int32_t count);
    zGfx2DVertex* beginPolyTextured(int32_t count, zTexture* texture);
    zGfx2DVertex* beginPolyNrmMap(int32_t count, zTexture* texture, zTexture* normalMap);
    // Append without any check or state change.
    zGfx2DVertex* allocVertices(int32_t count);
    uint16_t* allocIndices(int32_t count);

    zRenderer* getRenderer() const { return m_renderer; }
    zMesh* getBatch() const { return m_batch.get(); }
    const zMaterial& getMaterial() const { return m_material; }
    // The lighting values shaders receive as "u_shininess" and "u_specular".
    void setShininess(float shininess) { m_material.shininess = shininess; }
    void setSpecularColour(const zRGBA& colour) { m_material.specularColour = colour; }
    int32_t getBatchKind() const { return m_batchKind; }
    zTexture* getTexture() const { return m_texture.get(); }
    zTexture* getNormalMap() const { return m_normalMap.get(); }
    zShader* getCustomShader() const { return m_customShader.get(); }
    int32_t getBlendMode() const { return m_blendMode; }
    zShader* getSpriteEffect() const { return m_spriteEffect.get(); }
    zShader* getNormalMapEffect() const { return m_normalMapEffect.get(); }
    zShader* getColourEffect() const { return m_colourEffect.get(); }
    // The host's screen size, else the renderer's screen's.
    int32_t getScreenWidth() const;
    int32_t getScreenHeight() const;

    zRGBA colour;
    // Only a sorting batcher uses it: the low 16 bits form its sort key.
    int32_t layer = 0;

protected:
    // The four quad corners of a shape of half sizes (hw, hh) placed by the flags.
    static void getAlignedCorners(float halfWidth, float halfHeight, uint32_t flags, zVec2f corners[4]);
    // The local point mapped through the current transform.
    zVec2f mapPoint(float x, float y) const {
        const float* m = m_transform.matrix.m;
        return zVec2f(m_transform.position.x + m[0] * x + m[2] * y, m_transform.position.y + m[1] * x + m[3] * y);
    }

private:
    // Pops the top of a stack into the value; an empty stack keeps the value.
    template <typename T>
    static void popInto(std::vector<T>& stack, T& value) {
        if (stack.empty())
            return;
        value = stack.back();
        stack.pop_back();
    }

    static constexpr int32_t QUAD_VERTICES = 4;
    static constexpr int32_t QUAD_INDICES = 6;

    // reserve for a quad, with the common case (same batch, room left) written out here.
    zGfx2DVertex* reserveQuad(int32_t kind, zTexture* texture, zTexture* normalMap) {
        zMesh& batch = *m_batch;
        const int32_t first = batch.getVertexCount(), firstIndex = batch.getIndexCount();
        if (texture != m_texture.get() || normalMap != m_normalMap.get() || kind != m_batchKind ||
            batch.getVertexCapacity() < first + QUAD_VERTICES || batch.getIndexCapacity() < firstIndex + QUAD_INDICES)
            return reserve(kind, texture, normalMap, QUAD_VERTICES, QUAD_INDICES);
        uint16_t* indices = batch.getIndexData() + firstIndex;
        const uint16_t b = (uint16_t)first;
        indices[0] = b;
        indices[1] = (uint16_t)(b + 1);
        indices[2] = (uint16_t)(b + 2);
        indices[3] = b;
        indices[4] = (uint16_t)(b + 2);
        indices[5] = (uint16_t)(b + 3);
        batch.setIndexCount(firstIndex + QUAD_INDICES);
        batch.setVertexCount(first + QUAD_VERTICES);
        return reinterpret_cast<zGfx2DVertex*>(batch.getVertexData()) + first;
    }
    // Draws the batch first when the primitive needs another kind, texture or
    // normal map, or more room; then appends its indices and vertices.
    zGfx2DVertex* reserve(int32_t kind, zTexture* texture, zTexture* normalMap, int32_t vertexCount,
                          int32_t indexCount);
    void startBatch(int32_t kind, zTexture* texture, zTexture* normalMap);
    // Answers the batch texture.
    zTexture* updateMaterialTextures();
    // Four vertices: the corners (x0, y0), (x1, y0), (x1, y1), (x0, y1) mapped,
    // with the current colour and the texture coordinates in that order.
    // Counts the quad as texel-exact when it maps the batch texture's texels
    // one to one onto whole pixels.
    void writeQuad(zGfx2DVertex* vertices, float x0, float y0, float x1, float y1, const zVec2f uvs[4]);
    // The quad of half sizes (hw, hh) placed by the flags.
    void writeAlignedQuad(zGfx2DVertex* vertices, float halfWidth, float halfHeight, uint32_t flags,
                          const zVec2f uvs[4]);
    void writeNormalMapping(zGfx2DVertex* vertices, int32_t count, const zVec2f* normalUvs,
                            const float tangent[4]) const;
    void writePolygon(zGfx2DVertex* vertices, const zVec2f* points, const zRGBA* colours, const zVec2f* uvs,
                      int32_t count) const;
    void drawSpriteQuadNrmMap(zSprite* sprite, float halfWidth, float halfHeight, uint32_t flags,
                              const zVec2f uvs[4], const zVec2f normalUvs[4]);
    zShader* loadEffect(const char16_t* name);
    // The glyphs of the text from the pen at the local origin; with twice,
    // each glyph is drawn a second time, grown by grow pixels.
    void drawGlyphs(const zFont& font, const zString& text, bool twice, float grow);
    void drawGlyph(const zFontGlyph& glyph);
    void drawGrownGlyph(const zFontGlyph& glyph, float grow);

    std::unique_ptr<zMesh> m_batch;
    zWeakRefT<zTexture> m_texture;
    zWeakRefT<zTexture> m_normalMap;
    zWeakRefT<zShader> m_customShader;
    zWeakRefT<zFont> m_font; // for text; set and read by the text operations
    // Counted once each; weak so that a loader that deletes its cache first
    // leaves nothing to release.
    zWeakRefT<zShader> m_spriteEffect;
    zWeakRefT<zShader> m_normalMapEffect;
    zWeakRefT<zShader> m_colourEffect;
    std::vector<zTransform2f> m_transformStack;
    std::vector<zRGBA> m_colourStack;
    std::vector<int32_t> m_layerStack;
    zTransform2f m_transform;
    int32_t m_blendMode = BLEND_MODE_ALPHA;
    zMaterial m_material;
    zRenderer* m_renderer;
    int32_t m_batchKind = GFX2D_BATCH_TRIANGLES;
    // Vertices of the batch written by texel-exact quads: a batch made only
    // of them is sampled at the nearest texel, the same picture for less work.
    int32_t m_texelExactVertices = 0;
};
