#pragma once
// The deferred, layer-sorted 2D drawing context. It records the drawing calls
// made on it, with the transform, colour, layer, blend mode and shader current
// at each call, and on flush replays them through the immediate batcher sorted
// by layer: the highest layer first, so the lowest is drawn on top; within a
// layer in recording order. Every camera renderer owns one.

#include "gfx2d/zGfx2D.h"
#include "gfx2d/zGfx2DCommandPool.h"

#include <cstdint>
#include <vector>

enum zGfx2DCommandKind : int32_t {
    GFX2D_COMMAND_SPRITE = 1,
    GFX2D_COMMAND_SPRITE_NRM_MAP = 2,
    GFX2D_COMMAND_POINT_SPRITE = 3,
    GFX2D_COMMAND_SPRITE_REGION = 4,
    GFX2D_COMMAND_SPRITE_REGION_NRM_MAP = 5,
    GFX2D_COMMAND_TEXTURE = 6,
    GFX2D_COMMAND_TEXTURE_REGION = 7,
    GFX2D_COMMAND_MESH = 8,
    GFX2D_COMMAND_LINES_OPEN = 9,
    GFX2D_COMMAND_LINES_CLOSED = 10,
    GFX2D_COMMAND_POLY = 11,
    GFX2D_COMMAND_POLY_TEXTURED = 12,
    GFX2D_COMMAND_POLY_NRM_MAP = 13,
};

class zGfx2Dx : public zGfx2D {
public:
    static constexpr int32_t MAX_VERTICES = 1024;
    static constexpr int32_t MAX_INDICES = 1536;
    static constexpr uint32_t COMMAND_BLOCK_SIZE = 512;
    static constexpr uint32_t RESERVED_COMMANDS = 2048;
    static constexpr uint32_t RESERVED_GEOMETRY = 2048;

    explicit zGfx2Dx(zRenderer* renderer);

    // Stored for the calls recorded next; nothing is drawn.
    void setShader(zShader* shader) override;
    void setBlendMode(int32_t mode) override;

    // Recording. Calls whose sprite, texture, mesh or points are none record
    // nothing. A sprite with a normal map records its normal-mapped pass
    // first, then the plain one.
    void implDrawSpriteNrmMap(zSprite* sprite, uint32_t flags) override;
    void implDrawSprite(zSprite* sprite, uint32_t flags) override;
    void implDrawSpriteRegion(zSprite* sprite, float x, float y, float width, float height, uint32_t flags) override;
    void implDrawSpriteRegionNrmMap(zSprite* sprite, float x, float y, float width, float height,
                                    uint32_t flags) override;
    void implDrawTexture(zTexture* texture, uint32_t flags) override;
    void implDrawTextureRegion(zTexture* texture, float x, float y, float width, float height,
                               uint32_t flags) override;
    // Points are copied. Lines and textured polygons without colours take the
    // current colour, plain and normal-mapped polygons white; the replay then
    // modulates polygon colours by the recorded colour.
    void implDrawLines(const zVec2f* points, const zRGBA* colours, int32_t count, bool closed) override;
    void implFillPolyTextured(const zVec2f* points, const zRGBA* colours, const zVec2f* uvs, zTexture* texture,
                              int32_t count) override;
    void implFillPoly(const zVec2f* points, const zRGBA* colours, int32_t count) override;
    void implFillPolyNrmMap(const zVec2f* points, const zRGBA* colours, const zVec2f* uvs, const zVec2f* normalUvs,
                            zTexture* texture, zTexture* normalMap, int32_t count) override;
    void implDrawPointSprite(zSprite* sprite, uint32_t flags) override;
    // Recorded as a polygon of the four corners.
    void implFillRect(float width, float height, uint32_t flags) override;
    void implDrawMesh(zMesh* mesh, zMaterial* material) override;

    // Sorts, replays and empties the list, then draws the last batch. Called
    // while replaying (by the batcher's own state changes) it draws the batch only.
    // Calls on layers further back than a covering layer told since the last
    // flush are dropped unseen.
    void flush() override;
    // The nearest covering layer told counts.
    void hideBehind(int32_t coveringLayer) override;

    // The sort key of a call on a layer (its low 16 bits, signed) as the
    // sequence-th call of the recording.
    static uint64_t makeSortKey(int32_t layer, uint32_t sequence);
    // True when a is replayed before b: its key is larger.
    static bool compareCommands(const zGfx2DCommand& a, const zGfx2DCommand& b) { return b.sortKey < a.sortKey; }

    const zGfx2DCommandPool& getCommands() const { return m_commands; }
    int32_t getRecordingBlendMode() const { return m_recordingBlendMode; }
    zShader* getRecordingShader() const { return m_recordingShader.get(); }
    size_t getGeometrySize() const { return m_positions.size(); }
    uint32_t getGeometryUsed() const { return m_geometryUsed; }

private:
    // A new record filled with the current state, or null (logged as the
    // operation's failure) when the pool has no room.
    zGfx2DCommand* record(int32_t kind, uint32_t flags, const char* operation);
    zGfx2DCommand* recordRegion(int32_t kind, zObject* asset, float x, float y, float width, float height,
                                uint32_t flags, const char* operation);
    // A command with its points copied into the geometry arrays; colours none
    // fill with the given default.
    zGfx2DCommand* recordGeometry(int32_t kind, const zVec2f* points, const zRGBA* colours, const zRGBA& noColour,
                                  const zVec2f* uvs, const zVec2f* normalUvs, int32_t count, const char* operation);
    void ensureGeometry(uint32_t count);
    void replay(const zGfx2DCommand& command);

    int32_t m_recordingBlendMode = 0;
    uint32_t m_sequence = 0;
    std::vector<zVec2f> m_positions;
    std::vector<zRGBA> m_colours;
    std::vector<zVec2f> m_uvs;
    std::vector<zVec2f> m_normalUvs;
    uint32_t m_geometryUsed = 0;
    zGfx2DCommandPool m_commands{COMMAND_BLOCK_SIZE};
    zWeakRefT<zShader> m_recordingShader;
    bool m_replaying = false;
    // Since the last flush: whether a covering layer was told, and the sort
    // key's layer part of the nearest.
    bool m_covered = false;
    uint64_t m_coverLayerPart = 0;
};
