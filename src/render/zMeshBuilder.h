#pragma once
// Collects 2D vertices and the 16-bit indices of triangles (strips, fans,
// filled outlines, pieces cut off by a line), then makes a mesh. The builder
// works over any vertex that starts with float x, y and a packed colour;
// zMeshBuilder is the one of the shared 2D vertex. Cutting interpolates a
// vertex through lerpVertex, which each vertex type provides.

#include "core/math/zRGBA.h"
#include "core/math/zTriangulate.h"
#include "core/math/zVec2f.h"
#include "core/math/zVec3f.h"
#include "render/zMesh.h"
#include "render/zVertexFormat.h"

#include <cstdint>
#include <cstring>
#include <vector>

enum zMeshBuilderMode : int32_t {
    MESH_BUILDER_STRIP = 1,
    MESH_BUILDER_FAN = 2,
};

// Indices are 16 bits wide: a builder holds at most this many vertices.
constexpr size_t kMeshBuilderMaxVertices = 65536;
// A point closer than this to a cutting line lies on it.
constexpr float kMeshSplitTolerance = 0.00001f;

// Logs, once per call, that a builder refused vertices that would pass the index range.
void logMeshBuilderFull(size_t held, size_t asked);

template <typename TVertex>
struct zMeshBuilderT {
    std::vector<TVertex> vertices;
    std::vector<uint16_t> indices;
    int32_t mode = 0;
    // Vertices seen since the strip or fan began, at most 2 between appends.
    int32_t pending = 0;
    // The fan's centre vertex.
    int32_t start = 0;
    // Where the latest append began.
    int32_t last = 0;
    // Set once vertices were refused for the index range (logged the first time).
    bool full = false;

    // Starts a strip or fan whose first vertex is the next one appended.
    void begin(int32_t newMode) {
        mode = newMode;
        pending = 0;
        start = (int32_t)vertices.size();
    }
    // Leaves strip or fan mode.
    void end() { mode = 0; }
    void clear() { *this = zMeshBuilderT(); }
    bool hasRoomFor(size_t count) {
        if (vertices.size() + count <= kMeshBuilderMaxVertices)
            return true;
        if (!full)
            logMeshBuilderFull(vertices.size(), count);
        full = true;
        return false;
    }

    // Ear-clips the outline and appends its points and triangles; nothing
    // when it cannot be triangulated. The new vertices are white, and the
    // latest append begins at the first of them.
    bool addFilledPolygon(const std::vector<zVec2f>& outline);
};

using zMeshBuilder = zMeshBuilderT<zVertex2D>;

// The vertex a fraction t of the way from a to b; colour channels truncated.
inline zVertex2D lerpVertex(const zVertex2D& a, const zVertex2D& b, float t) {
    zVertex2D out;
    out.x = a.x + t * (b.x - a.x);
    out.y = a.y + t * (b.y - a.y);
    out.colour = zRGBA::lerp(zRGBA::fromPacked(a.colour), zRGBA::fromPacked(b.colour), t).toPacked();
    out.u = a.u + t * (b.u - a.u);
    out.v = a.v + t * (b.v - a.v);
    return out;
}

// In strip or fan mode appends a vertex at the point (white, other fields
// zero) and, from the third vertex of the primitive on, its triangle; in
// other modes appends nothing. Records where the append began.
template <typename TVertex>
void appendMeshVertex(const zVec2f& point, zMeshBuilderT<TVertex>& builder) {
    builder.last = (int32_t)builder.vertices.size();
    if (builder.mode != MESH_BUILDER_STRIP && builder.mode != MESH_BUILDER_FAN)
        return;
    if (!builder.hasRoomFor(1))
        return;
    TVertex vertex = TVertex();
    vertex.x = point.x;
    vertex.y = point.y;
    vertex.colour = 0xFFFFFFFFu;
    builder.vertices.push_back(vertex);
    ++builder.pending;
    if (builder.pending < 3)
        return;
    const uint16_t n = (uint16_t)(builder.vertices.size() - 1);
    const uint16_t first = builder.mode == MESH_BUILDER_STRIP ? (uint16_t)(n - 2) : (uint16_t)builder.start;
    builder.indices.push_back(first);
    builder.indices.push_back((uint16_t)(n - 1));
    builder.indices.push_back(n);
    builder.pending = 2;
}

// Sets the colour of every vertex from the latest append to the end.
template <typename TVertex>
void setMeshVertexColours(zMeshBuilderT<TVertex>& builder, uint32_t colour) {
    for (size_t i = (size_t)builder.last; i < builder.vertices.size(); ++i)
        builder.vertices[i].colour = colour;
}

template <typename TVertex>
bool zMeshBuilderT<TVertex>::addFilledPolygon(const std::vector<zVec2f>& outline) {
    last = (int32_t)vertices.size();
    std::vector<uint32_t> triangles;
    if (!triangulatePolygon(outline, triangles) || !hasRoomFor(outline.size()))
        return false;
    const size_t base = vertices.size();
    for (const zVec2f& point : outline) {
        TVertex vertex = TVertex();
        vertex.x = point.x;
        vertex.y = point.y;
        vertex.colour = 0xFFFFFFFFu;
        vertices.push_back(vertex);
    }
    for (uint32_t index : triangles)
        indices.push_back((uint16_t)(base + index));
    return true;
}

// A new mesh of the format sized exactly to the builder, both lists copied;
// no indices give a mesh with nothing in use. The caller owns it.
template <typename TVertex>
zMesh* createMesh(const zMeshBuilderT<TVertex>& builder, const zVertexFormat& format) {
    zMesh* mesh = new zMesh(format, (int32_t)builder.vertices.size(), (int32_t)builder.indices.size());
    if (builder.indices.empty()) {
        mesh->setVertexCount(0);
        mesh->setIndexCount(0);
        return mesh;
    }
    mesh->setIndices(builder.indices);
    if (!builder.vertices.empty())
        std::memcpy(mesh->getVertexData(), builder.vertices.data(), builder.vertices.size() * sizeof(TVertex));
    return mesh;
}

// A new mesh in the shared 2D format; the caller owns it.
zMesh* createMesh(const zMeshBuilder& builder);

namespace zMeshSplit {

// -1, 0 or +1: the side of the line (x, y the unit normal, z the distance).
inline int32_t sideOf(float x, float y, const zVec3f& line) {
    const float distance = line.x * x + line.y * y - line.z;
    if (distance < -kMeshSplitTolerance)
        return -1;
    if (distance > kMeshSplitTolerance)
        return 1;
    return 0;
}

// The point where the edge from the positive vertex a to the negative vertex
// b meets the line; always taken in this direction, so that two triangles
// sharing the edge make the same vertex.
template <typename TVertex>
TVertex cut(const TVertex& positive, const TVertex& negative, const zVec3f& line) {
    const float dx = negative.x - positive.x, dy = negative.y - positive.y;
    const float t = (line.z - (line.x * positive.x + line.y * positive.y)) / (line.x * dx + line.y * dy);
    return lerpVertex(positive, negative, t);
}

// Equal neighbours (the last against the first too) merged, so that ear
// clipping sees distinct corners.
template <typename TVertex>
void mergeRepeats(std::vector<TVertex>& piece) {
    std::vector<TVertex> merged;
    for (const TVertex& vertex : piece)
        if (merged.empty() || merged.back().x != vertex.x || merged.back().y != vertex.y)
            merged.push_back(vertex);
    while (merged.size() > 1 && merged.back().x == merged.front().x && merged.back().y == merged.front().y)
        merged.pop_back();
    piece.swap(merged);
}

// Ear-clips the piece and appends it whole to the target; dropped when it
// has fewer than three corners, cannot be clipped or would pass the index range.
template <typename TVertex>
void appendPiece(std::vector<TVertex>& piece, zMeshBuilderT<TVertex>& target) {
    mergeRepeats(piece);
    if (piece.size() < 3)
        return;
    std::vector<zVec2f> outline;
    outline.reserve(piece.size());
    for (const TVertex& vertex : piece)
        outline.emplace_back(vertex.x, vertex.y);
    std::vector<uint32_t> triangles;
    if (!triangulatePolygon(outline, triangles) || !target.hasRoomFor(piece.size()))
        return;
    const size_t base = target.vertices.size();
    target.vertices.insert(target.vertices.end(), piece.begin(), piece.end());
    for (uint32_t index : triangles)
        target.indices.push_back((uint16_t)(base + index));
}

} // namespace zMeshSplit

// Appends the parts of the source's triangles on the negative side of the
// line to the negative builder and the rest to the positive one. A vertex
// within the tolerance of the line goes to the positive piece, and to the
// negative one too when a neighbouring corner is negative. Pieces share no
// vertices.
template <typename TVertex>
void splitByLine(const zMeshBuilderT<TVertex>& source, const zVec3f& line, zMeshBuilderT<TVertex>& negative,
                 zMeshBuilderT<TVertex>& positive) {
    std::vector<TVertex> negativePiece, positivePiece;
    for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        const TVertex corners[3] = {source.vertices[source.indices[i]], source.vertices[source.indices[i + 1]],
                                    source.vertices[source.indices[i + 2]]};
        int32_t sides[3];
        for (int k = 0; k < 3; ++k)
            sides[k] = zMeshSplit::sideOf(corners[k].x, corners[k].y, line);
        negativePiece.clear();
        positivePiece.clear();
        int32_t previous = 2;
        for (int32_t current = 0; current < 3; previous = current, ++current) {
            const TVertex& before = corners[previous];
            const TVertex& here = corners[current];
            if (sides[current] < 0) {
                if (sides[previous] == 0)
                    negativePiece.push_back(before);
                else if (sides[previous] > 0) {
                    const TVertex crossing = zMeshSplit::cut(before, here, line);
                    positivePiece.push_back(crossing);
                    negativePiece.push_back(crossing);
                }
                negativePiece.push_back(here);
            } else if (sides[current] > 0) {
                if (sides[previous] < 0) {
                    const TVertex crossing = zMeshSplit::cut(here, before, line);
                    positivePiece.push_back(crossing);
                    negativePiece.push_back(crossing);
                }
                positivePiece.push_back(here);
            } else {
                positivePiece.push_back(here);
                if (sides[previous] < 0)
                    negativePiece.push_back(here);
            }
        }
        zMeshSplit::appendPiece(negativePiece, negative);
        zMeshSplit::appendPiece(positivePiece, positive);
    }
}
