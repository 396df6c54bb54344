/*
 * Records each 2D drawing call as a pooled command that holds a snapshot of the shader, transform,
 * colour, blend mode, flags and a layer-and-sequence sort key. Line and polygon points are copied
 * into four parallel geometry arrays, and each command addresses its points there by index. flush
 * sorts the pool by key and replays every command not hidden behind a covering layer through the
 * base batcher's immediate implementations. It then empties the pool and rewinds the geometry.
 * m_replaying keeps flushes raised during a replay from re-entering the sort.
 */
#include "gfx2d/zGfx2Dx.h"

#include "core/zLog.h"
#include "render/zMaterial.h"
#include "render/zMesh.h"
#include "render/zShader.h"
#include "render/zSprite.h"
#include "render/zTexture.h"

#include <algorithm>

namespace {

const int32_t kQuadCorners = 4;
const uint32_t kLayerBias = 0x8000;
// Sequence 0 maps to the largest low part, so under the largest-first order of compareCommands the
// earlier calls in a layer replay first.
const uint32_t kSequenceStart = 0xFFFFFFFFu;
const int32_t kLayerShift = 32;
// Default vertex colour for plain and normal-mapped polygons recorded without colours.
const zRGBA kWhite(255, 255, 255, 255);

enum RegionField { REGION_X, REGION_Y, REGION_WIDTH, REGION_HEIGHT };

// The layer's low 16 bits as a signed number plus 32768.
uint64_t layerPart(int32_t layer) { return (uint16_t)((uint32_t)layer + kLayerBias); }

// Casts to the type that the command kind implies; each replay case pairs its kind with the type
// its record call stored, and nothing else checks it.
template <typename T>
T* assetAs(const zWeakRef& reference) {
    return static_cast<T*>(reference.get());
}

} // namespace

// The geometry vectors are built with RESERVED_GEOMETRY elements, not just capacity, so
// ensureGeometry measures room against a real size from the start.
zGfx2Dx::zGfx2Dx(zRenderer* renderer)
    : zGfx2D(renderer, MAX_VERTICES, MAX_INDICES), m_positions(RESERVED_GEOMETRY), m_colours(RESERVED_GEOMETRY),
      m_uvs(RESERVED_GEOMETRY), m_normalUvs(RESERVED_GEOMETRY) {
    m_commands.reserve(RESERVED_COMMANDS);
}

// Example: layer 0 at sequence 0 gives 0x8000 in the high word and 0xFFFFFFFF below it. Layer -1
// gives 0x7FFF high, so it sorts after layer 0, is replayed later and lands on top.
uint64_t zGfx2Dx::makeSortKey(int32_t layer, uint32_t sequence) {
    // The layer's low 16 bits as a signed number plus 32768, above a 32-bit
    // count-down of the sequence, so that no recording is long enough to
    // wrap the order within a layer.
    return (layerPart(layer) << kLayerShift) | (uint64_t)(kSequenceStart - sequence);
}

// Keeps the smallest layer part told, which is the layer drawn nearest the front. For example,
// hideBehind(3) then hideBehind(1) keeps part 32769, so flush drops layer 2 but keeps layer 1 and
// below.
void zGfx2Dx::hideBehind(int32_t coveringLayer) {
    const uint64_t part = layerPart(coveringLayer);
    if (!m_covered || part < m_coverLayerPart)
        m_coverLayerPart = part;
    m_covered = true;
}

// Only the recording shader changes here; the base batcher's shader is set per command during
// replay.
void zGfx2Dx::setShader(zShader* shader) {
    m_recordingShader = shader;
}

void zGfx2Dx::setBlendMode(int32_t mode) {
    m_recordingBlendMode = mode;
}

// Recording.

zGfx2DCommand* zGfx2Dx::record(int32_t kind, uint32_t flags, const char* operation) {
    zGfx2DCommand* command = m_commands.allocate();
    if (!command) {
        logError("%s: Failed to allocate\n", operation);
        return nullptr;
    }
    // State is snapshotted now because replay restores it per command, so later changes must not
    // reach earlier calls.
    command->shader = m_recordingShader.get();
    command->transform = getTransform();
    command->colour = colour;
    // The sequence runs across all layers; only its order within a layer matters, and flush resets
    // it to 0.
    command->sortKey = makeSortKey(layer, m_sequence++);
    command->flags = flags;
    command->blendMode = m_recordingBlendMode;
    command->kind = kind;
    return command;
}

zGfx2DCommand* zGfx2Dx::recordRegion(int32_t kind, zObject* asset, float x, float y, float width, float height,
                                     uint32_t flags, const char* operation) {
    zGfx2DCommand* command = record(kind, flags, operation);
    if (!command)
        return nullptr;
    command->asset = asset;
    // Stored in RegionField order so that replay reads back x, y, width and height from the same
    // slots.
    command->region[REGION_X] = x;
    command->region[REGION_Y] = y;
    command->region[REGION_WIDTH] = width;
    command->region[REGION_HEIGHT] = height;
    return command;
}

// Grows all four arrays together, at least doubling, once the used count plus count would reach
// the size. For example, size 2048 with 2000 used and count 48 gives need 2048, which is not below
// 2048, so each array grows to 4096. Commands keep an index rather than a pointer, so the growth
// leaves earlier records valid.
void zGfx2Dx::ensureGeometry(uint32_t count) {
    const size_t need = (size_t)m_geometryUsed + count;
    if (need < m_positions.size())
        return;
    const size_t size = std::max(m_positions.size() * 2, need);
    m_positions.resize(size);
    m_colours.resize(size);
    m_uvs.resize(size);
    m_normalUvs.resize(size);
}

zGfx2DCommand* zGfx2Dx::recordGeometry(int32_t kind, const zVec2f* points, const zRGBA* colours,
                                       const zRGBA& noColour, const zVec2f* uvs, const zVec2f* normalUvs,
                                       int32_t count, const char* operation) {
    // Null points or a non-positive count record nothing, and the null result makes callers skip
    // setting assets.
    if (!points || count <= 0)
        return nullptr;
    const uint32_t n = (uint32_t)count;
    // Room is made before the command is taken, so the copies below stay inside the arrays.
    ensureGeometry(n);
    zGfx2DCommand* command = record(kind, 0, operation);
    if (!command)
        return nullptr;
    // The command keeps only first and count; replay rebuilds pointers from the arrays as they are
    // at that time.
    const uint32_t first = m_geometryUsed;
    command->first = first;
    command->count = n;
    std::copy(points, points + n, m_positions.begin() + first);
    if (colours)
        std::copy(colours, colours + n, m_colours.begin() + first);
    else
        std::fill(m_colours.begin() + first, m_colours.begin() + first + n, noColour);
    if (uvs)
        std::copy(uvs, uvs + n, m_uvs.begin() + first);
    if (normalUvs)
        std::copy(normalUvs, normalUvs + n, m_normalUvs.begin() + first);
    // Advanced only after a successful record, so a pool failure leaves the used count unchanged.
    m_geometryUsed += n;
    return command;
}

void zGfx2Dx::implDrawSpriteNrmMap(zSprite* sprite, uint32_t flags) {
    if (!sprite)
        return;
    if (zGfx2DCommand* command = record(GFX2D_COMMAND_SPRITE_NRM_MAP, flags, "implDrawSpriteNrmMap"))
        command->asset = sprite;
}

void zGfx2Dx::implDrawSprite(zSprite* sprite, uint32_t flags) {
    if (!sprite)
        return;
    // The normal-mapped pass is recorded first and takes the earlier sequence, so it replays
    // before the plain pass in the same layer.
    if (sprite->getNormalMap())
        implDrawSpriteNrmMap(sprite, flags);
    if (zGfx2DCommand* command = record(GFX2D_COMMAND_SPRITE, flags, "implDrawSprite"))
        command->asset = sprite;
}

void zGfx2Dx::implDrawPointSprite(zSprite* sprite, uint32_t flags) {
    if (!sprite)
        return;
    if (zGfx2DCommand* command = record(GFX2D_COMMAND_POINT_SPRITE, flags, "implDrawPointSprite"))
        command->asset = sprite;
}

void zGfx2Dx::implDrawSpriteRegion(zSprite* sprite, float x, float y, float width, float height, uint32_t flags) {
    if (sprite)
        recordRegion(GFX2D_COMMAND_SPRITE_REGION, sprite, x, y, width, height, flags, "implDrawSpriteRegion");
}

void zGfx2Dx::implDrawSpriteRegionNrmMap(zSprite* sprite, float x, float y, float width, float height,
                                         uint32_t flags) {
    if (sprite)
        recordRegion(GFX2D_COMMAND_SPRITE_REGION_NRM_MAP, sprite, x, y, width, height, flags,
                     "implDrawSpriteRegionNrmMap");
}

void zGfx2Dx::implDrawTexture(zTexture* texture, uint32_t flags) {
    if (!texture)
        return;
    if (zGfx2DCommand* command = record(GFX2D_COMMAND_TEXTURE, flags, "implDrawTexture"))
        command->asset = texture;
}

void zGfx2Dx::implDrawTextureRegion(zTexture* texture, float x, float y, float width, float height,
                                    uint32_t flags) {
    if (texture)
        recordRegion(GFX2D_COMMAND_TEXTURE_REGION, texture, x, y, width, height, flags, "implDrawTextureRegion");
}

void zGfx2Dx::implDrawMesh(zMesh* mesh, zMaterial* material) {
    if (!mesh)
        return;
    if (zGfx2DCommand* command = record(GFX2D_COMMAND_MESH, 0, "implDrawMesh")) {
        command->asset = mesh;
        // Meshes record no flags; the material travels with the command beside the mesh.
        command->material = material;
    }
}

void zGfx2Dx::implDrawLines(const zVec2f* points, const zRGBA* colours, int32_t count, bool closed) {
    recordGeometry(closed ? GFX2D_COMMAND_LINES_CLOSED : GFX2D_COMMAND_LINES_OPEN, points, colours, colour, nullptr,
                   nullptr, count, "implDrawLines");
}

void zGfx2Dx::implFillPoly(const zVec2f* points, const zRGBA* colours, int32_t count) {
    recordGeometry(GFX2D_COMMAND_POLY, points, colours, kWhite, nullptr, nullptr, count, "implFillPoly");
}

void zGfx2Dx::implFillPolyTextured(const zVec2f* points, const zRGBA* colours, const zVec2f* uvs, zTexture* texture,
                                   int32_t count) {
    // Without colours the current colour is stored, and the replay modulates
    // it by itself: art is made for that.
    if (zGfx2DCommand* command = recordGeometry(GFX2D_COMMAND_POLY_TEXTURED, points, colours, colour, uvs, nullptr,
                                                count, "implFillPoly"))
        command->asset = texture;
}

void zGfx2Dx::implFillPolyNrmMap(const zVec2f* points, const zRGBA* colours, const zVec2f* uvs,
                                 const zVec2f* normalUvs, zTexture* texture, zTexture* normalMap, int32_t count) {
    if (zGfx2DCommand* command = recordGeometry(GFX2D_COMMAND_POLY_NRM_MAP, points, colours, kWhite, uvs, normalUvs,
                                                count, "implFillPolyNrmMap")) {
        command->asset = texture;
        command->secondAsset = normalMap;
    }
}

void zGfx2Dx::implFillRect(float width, float height, uint32_t flags) {
    zVec2f corners[kQuadCorners];
    // getAlignedCorners takes half-extents here; the corners then go through implFillPoly with no
    // colours, so they are stored white.
    getAlignedCorners(width * 0.5f, height * 0.5f, flags, corners);
    implFillPoly(corners, nullptr, kQuadCorners);
}

// Replay.

void zGfx2Dx::replay(const zGfx2DCommand& c) {
    // The zGfx2D:: qualification reaches the immediate implementations, because the overrides in
    // this class would record the call again instead of drawing it.
    zGfx2D::setShader(c.shader.get());
    setTransform(c.transform);
    colour = c.colour;
    zGfx2D::setBlendMode(c.blendMode);
    const float* r = c.region;
    const int32_t n = (int32_t)c.count;
    // These pointers are formed even for kinds without geometry; only the line and polygon cases
    // read them.
    const zVec2f* points = m_positions.data() + c.first;
    const zRGBA* colours = m_colours.data() + c.first;
    const zVec2f* uvs = m_uvs.data() + c.first;
    switch (c.kind) {
    case GFX2D_COMMAND_SPRITE: zGfx2D::implDrawSprite(assetAs<zSprite>(c.asset), c.flags); break;
    case GFX2D_COMMAND_SPRITE_NRM_MAP: zGfx2D::implDrawSpriteNrmMap(assetAs<zSprite>(c.asset), c.flags); break;
    case GFX2D_COMMAND_POINT_SPRITE: zGfx2D::implDrawPointSprite(assetAs<zSprite>(c.asset), c.flags); break;
    case GFX2D_COMMAND_SPRITE_REGION:
        zGfx2D::implDrawSpriteRegion(assetAs<zSprite>(c.asset), r[REGION_X], r[REGION_Y], r[REGION_WIDTH],
                                     r[REGION_HEIGHT], c.flags);
        break;
    case GFX2D_COMMAND_SPRITE_REGION_NRM_MAP:
        zGfx2D::implDrawSpriteRegionNrmMap(assetAs<zSprite>(c.asset), r[REGION_X], r[REGION_Y], r[REGION_WIDTH],
                                           r[REGION_HEIGHT], c.flags);
        break;
    case GFX2D_COMMAND_TEXTURE: zGfx2D::implDrawTexture(assetAs<zTexture>(c.asset), c.flags); break;
    case GFX2D_COMMAND_TEXTURE_REGION:
        zGfx2D::implDrawTextureRegion(assetAs<zTexture>(c.asset), r[REGION_X], r[REGION_Y], r[REGION_WIDTH],
                                      r[REGION_HEIGHT], c.flags);
        break;
    case GFX2D_COMMAND_MESH: zGfx2D::implDrawMesh(assetAs<zMesh>(c.asset), c.material.get()); break;
    case GFX2D_COMMAND_LINES_OPEN:
    case GFX2D_COMMAND_LINES_CLOSED:
        zGfx2D::implDrawLines(points, colours, n, c.kind == GFX2D_COMMAND_LINES_CLOSED);
        break;
    case GFX2D_COMMAND_POLY: zGfx2D::implFillPoly(points, colours, n); break;
    case GFX2D_COMMAND_POLY_TEXTURED:
        zGfx2D::implFillPolyTextured(points, colours, uvs, assetAs<zTexture>(c.asset), n);
        break;
    case GFX2D_COMMAND_POLY_NRM_MAP:
        zGfx2D::implFillPolyNrmMap(points, colours, uvs, m_normalUvs.data() + c.first, assetAs<zTexture>(c.asset),
                                   assetAs<zTexture>(c.secondAsset), n);
        break;
    default: break;
    }
}

void zGfx2Dx::flush() {
    // A base state change made during replay can call flush; this branch draws only the batch and
    // leaves alone the pool being walked.
    if (m_replaying) {
        zGfx2D::flush();
        return;
    }
    if (m_commands.getUsedCount() > 0) {
        // Set before any replay so that nested flushes take the branch above.
        m_replaying = true;
        m_sequence = 0;
        // Replay sets each command's transform, so the caller's transform is saved here and
        // restored afterwards.
        pushTransform();
        m_commands.sort(compareCommands);
        for (const zGfx2DCommand* command = m_commands.getFirst(); command; command = command->next)
            if (!m_covered || (command->sortKey >> kLayerShift) <= m_coverLayerPart)
                replay(*command);
        popTransform();
        // The arrays keep their grown size; rewinding the used count to 0 reuses them from the
        // start.
        m_commands.releaseAll();
        m_geometryUsed = 0;
        m_replaying = false;
    }
    // A cover lasts for one flush only and is cleared even when nothing was recorded.
    m_covered = false;
    zGfx2D::flush();
}
