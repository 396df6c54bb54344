/*
 * Tests vertex formats, mesh storage and how the mesh builder generates indices. zVertexFormat
 * turns descriptor words into elements with offsets, a stride and a table of the first element for
 * each usage. zMesh holds vertex and index storage, clamps its counts to capacity and computes 2D
 * bounds. appendMeshVertex, setMeshVertexColours and createMesh fill a builder and copy it into a
 * mesh, and some tests capture stderr to count bounds reports.
 */
#include "render/zMesh.h"
#include "render/zMeshBuilder.h"
#include "render/zVertexFormat.h"
#include "support/CapturedStderr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Descriptor words for the 2D layout used below; the first test checks the colour word against
// makeVertexDescriptor.
const uint32_t kPosition2f = 0x00000200;
const uint32_t kColour4ub = 0x80020406;
const uint32_t kTexcoord0 = 0x00030200;
const uint32_t kTexcoord1 = 0x01030200;

TEST(MeshVertexFormat, DescriptorWordsGiveStrideOffsetsAndUsageTable) {
    const zVertexFormat format(kPosition2f, kColour4ub, kTexcoord0);
    // Offsets 0, 8 and 12 with a stride of 20 give the position 8 bytes, the colour 4 bytes and
    // the texcoord 8 bytes.
    EXPECT_EQ(format.getStride(), 20);
    ASSERT_EQ(format.getElementCount(), 3);
    EXPECT_EQ(format.getElement(0).offset, 0);
    EXPECT_EQ(format.getElement(1).offset, 8);
    EXPECT_EQ(format.getElement(2).offset, 12);
    EXPECT_EQ(format.getFirstElement(VERTEX_USAGE_POSITION), 0);
    EXPECT_EQ(format.getFirstElement(VERTEX_USAGE_COLOUR), 1);
    EXPECT_EQ(format.getFirstElement(VERTEX_USAGE_TEXCOORD), 2);
    // Usages with no element map to NO_ELEMENT rather than to index 0.
    for (int usage : {VERTEX_USAGE_NORMAL, VERTEX_USAGE_TANGENT, VERTEX_USAGE_SPARE})
        EXPECT_EQ(format.getFirstElement(usage), zVertexFormat::NO_ELEMENT) << usage;

    const zVertexElement& colour = format.getElement(1);
    EXPECT_EQ(colour.getType(), VERTEX_TYPE_UNSIGNED_BYTE);
    EXPECT_EQ(colour.getCount(), 4);
    EXPECT_EQ(colour.getUsage(), VERTEX_USAGE_COLOUR);
    EXPECT_TRUE(colour.isNormalised());
    EXPECT_EQ(makeVertexDescriptor(VERTEX_TYPE_UNSIGNED_BYTE, 4, VERTEX_USAGE_COLOUR, 0, true), kColour4ub);
}

TEST(MeshVertexFormat, SecondTexcoordKeepsFirstInUsageTableAndIsFoundByIndex) {
    zVertexFormat format(kPosition2f, kTexcoord0, kTexcoord1);
    // The usage table keeps the first texcoord at index 1. findElement, given a usage and an
    // index, reaches the second texcoord at offset 8 + 8 = 16, which makes the stride 24.
    EXPECT_EQ(format.getFirstElement(VERTEX_USAGE_TEXCOORD), 1);
    ASSERT_NE(format.findElement(VERTEX_USAGE_TEXCOORD, 1), nullptr);
    EXPECT_EQ(format.findElement(VERTEX_USAGE_TEXCOORD, 1)->offset, 16);
    EXPECT_EQ(format.findElement(VERTEX_USAGE_COLOUR, 0), nullptr);
    EXPECT_EQ(format.getStride(), 24);
}

TEST(MeshVertexFormat, ComponentSizesAndUnknownTypes) {
    const struct {
        uint32_t descriptor;
        int stride;
    } cases[] = {
        {0x00040400, 16},  // four floats of tangent
        {0x00000302, 6},   // three shorts
        {0x00000405, 8},   // four unsigned shorts
        {0x00000303, 3},   // three bytes
        {0x00000201, 8},   // two ints
        {0x00000204, 8},   // two unsigned ints
        {0x00000207, 0},   // unknown type adds nothing
    };
    // Each case uses a fresh format, so the stride is the attribute's count times its component
    // size; for example, three shorts give 3 * 2 = 6.
    for (const auto& c : cases) {
        zVertexFormat format;
        format.addAttribute(c.descriptor);
        EXPECT_EQ(format.getStride(), c.stride) << std::hex << c.descriptor;
    }
}

TEST(MeshVertexFormat, SharedTwoDFormatIsMadeOnce) {
    const zVertexFormat& a = getVertexFormat2D();
    // The addresses are compared, so returning a separate copy on each call would fail this check.
    EXPECT_EQ(&a, &getVertexFormat2D());
    EXPECT_EQ(a.getStride(), 20);
    EXPECT_EQ(a.getElement(1).descriptor, kColour4ub);
    EXPECT_EQ(a.getElement(2).descriptor, kTexcoord0);
}

TEST(MeshVertexFormatBounds, UsageAboveFiveIsReportedAndAddsNothing) {
    zVertexFormat format;
    const std::string report = testsupport::capturedStderr([&] { format.addAttribute(0x00060200); });
    EXPECT_EQ(testsupport::occurrences(report, "i<max_elements"), 1) << report;
    EXPECT_EQ(format.getElementCount(), 0);
    EXPECT_EQ(format.getStride(), 0);
}

TEST(MeshStorage, NewMeshCountsEqualCapacities) {
    // Counts start at full capacity; callers shrink them with setVertexCount and setIndexCount.
    zMesh mesh(getVertexFormat2D(), 4, 6);
    EXPECT_EQ(mesh.getVertexCount(), 4);
    EXPECT_EQ(mesh.getIndexCount(), 6);
    EXPECT_EQ(mesh.getVertexCapacity(), 4);
    EXPECT_EQ(mesh.getIndexCapacity(), 6);
    EXPECT_EQ(mesh.getVertexFormat().getStride(), 20);
}

TEST(MeshStorage, SetIndicesCopiesWhatFits) {
    zMesh mesh(getVertexFormat2D(), 4, 6);
    const std::vector<uint16_t> ten = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    // Ten indices go into a capacity of six, so only the first six are copied and the count is set
    // to six. The pointer overload then sets the smaller count of two.
    mesh.setIndices(ten);
    EXPECT_EQ(mesh.getIndexCount(), 6);
    EXPECT_EQ(std::memcmp(mesh.getIndexData(), ten.data(), 6 * sizeof(uint16_t)), 0);
    mesh.setIndices(ten.data(), 2);
    EXPECT_EQ(mesh.getIndexCount(), 2);
}

TEST(MeshStorage, CountsBeyondCapacitiesAreClamped) {
    zMesh mesh(getVertexFormat2D(), 4, 6);
    const struct {
        int32_t asked, vertices, indices;
    } cases[] = {{3, 3, 3}, {4, 4, 4}, {5, 4, 5}, {100, 4, 6}, {-1, 0, 0}};
    for (const auto& c : cases) {
        mesh.setVertexCount(c.asked);
        mesh.setIndexCount(c.asked);
        EXPECT_EQ(mesh.getVertexCount(), c.vertices) << c.asked;
        EXPECT_EQ(mesh.getIndexCount(), c.indices) << c.asked;
    }
}

TEST(MeshStorage, BoundsCoverTheVerticesInUse) {
    zMesh mesh(getVertexFormat2D(), 3, 0);
    // The vertex memory is written directly as zVertex2D, whose five 4-byte fields match the 2D
    // format's 20-byte stride.
    zVertex2D* v = reinterpret_cast<zVertex2D*>(mesh.getVertexData());
    v[0] = {1.0f, -2.0f, 0, 0, 0};
    v[1] = {-3.0f, 4.0f, 0, 0, 0};
    v[2] = {100.0f, 100.0f, 0, 0, 0};
    // A count of 2 keeps the third vertex at (100, 100) out of the box.
    mesh.setVertexCount(2);
    const zAABB2f box = mesh.computeBounds();
    EXPECT_EQ(box.minX, -3.0f);
    EXPECT_EQ(box.minY, -2.0f);
    EXPECT_EQ(box.maxX, 1.0f);
    EXPECT_EQ(box.maxY, 4.0f);

    // With no vertices the box keeps its starting values: the largest float as the minimum and its
    // negative as the maximum.
    mesh.setVertexCount(0);
    const zAABB2f empty = mesh.computeBounds();
    EXPECT_EQ(empty.minX, 3.4028235e38f);
    EXPECT_EQ(empty.minY, 3.4028235e38f);
    EXPECT_EQ(empty.maxX, -3.4028235e38f);
    EXPECT_EQ(empty.maxY, -3.4028235e38f);
}

// Sets the builder's mode, start and pending fields directly instead of calling begin, then
// appends points along the x axis and returns only the indices.
std::vector<uint16_t> buildIndices(int32_t mode, int points, int32_t start = 0) {
    zMeshBuilder builder;
    builder.mode = mode;
    builder.start = start;
    builder.pending = 0;
    for (int i = 0; i < points; ++i)
        appendMeshVertex(zVec2f((float)i, 0.0f), builder);
    return builder.indices;
}

TEST(MeshBuilder, StripAndFanIndices) {
    // A strip of 5 points makes the triangles (0,1,2), (1,2,3) and (2,3,4), each joining a new
    // point to the two before it. A fan joins each new point to point 0 and to the point before
    // it. Fewer than three points, or mode 0, gives no indices.
    EXPECT_EQ(buildIndices(MESH_BUILDER_STRIP, 5), (std::vector<uint16_t>{0, 1, 2, 1, 2, 3, 2, 3, 4}));
    EXPECT_EQ(buildIndices(MESH_BUILDER_FAN, 5), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    EXPECT_EQ(buildIndices(MESH_BUILDER_STRIP, 2), std::vector<uint16_t>{});
    EXPECT_EQ(buildIndices(0, 5), std::vector<uint16_t>{});
}

TEST(MeshBuilder, OtherModesAppendNoVertex) {
    zMeshBuilder builder;
    builder.mode = 3;
    appendMeshVertex(zVec2f(1.0f, 2.0f), builder);
    EXPECT_TRUE(builder.vertices.empty());
    EXPECT_EQ(builder.last, 0);
}

TEST(MeshBuilder, ColoursGoToTheVerticesOfTheLatestAppend) {
    zMeshBuilder builder;
    builder.begin(MESH_BUILDER_FAN);
    appendMeshVertex(zVec2f(0.0f, 0.0f), builder);
    // Each colour call changes only the vertices of the latest append, so the first vertex keeps
    // its own colour.
    setMeshVertexColours(builder, 0x11223344u);
    appendMeshVertex(zVec2f(1.0f, 0.0f), builder);
    setMeshVertexColours(builder, 0xAABBCCDDu);
    ASSERT_EQ(builder.vertices.size(), 2u);
    EXPECT_EQ(builder.vertices[0].colour, 0x11223344u);
    EXPECT_EQ(builder.vertices[1].colour, 0xAABBCCDDu);
    EXPECT_EQ(builder.vertices[1].x, 1.0f);
}

TEST(MeshBuilder, CreateMeshCopiesVerticesAndIndices) {
    zMeshBuilder builder;
    builder.begin(MESH_BUILDER_STRIP);
    for (int i = 0; i < 4; ++i)
        appendMeshVertex(zVec2f((float)i, (float)(i * 2)), builder);
    // Four strip points make two triangles, six indices. The mesh takes exactly the builder's
    // counts and bytes, and its bounds reach (3, 6).
    std::unique_ptr<zMesh> mesh(createMesh(builder));
    EXPECT_EQ(mesh->getVertexCount(), 4);
    EXPECT_EQ(mesh->getIndexCount(), 6);
    EXPECT_EQ(std::memcmp(mesh->getIndexData(), builder.indices.data(), 6 * sizeof(uint16_t)), 0);
    EXPECT_EQ(std::memcmp(mesh->getVertexData(), builder.vertices.data(), 4 * sizeof(zVertex2D)), 0);
    const zAABB2f box = mesh->computeBounds();
    EXPECT_EQ(box.maxX, 3.0f);
    EXPECT_EQ(box.maxY, 6.0f);
}

TEST(MeshBuilder, NoIndicesMakesAnEmptyMesh) {
    zMeshBuilder builder;
    builder.begin(MESH_BUILDER_STRIP);
    appendMeshVertex(zVec2f(1.0f, 1.0f), builder);
    // One strip point makes no triangle, so the mesh gets no vertices either, even though the
    // builder holds one.
    std::unique_ptr<zMesh> mesh(createMesh(builder));
    EXPECT_EQ(mesh->getVertexCount(), 0);
    EXPECT_EQ(mesh->getIndexCount(), 0);
}

}  // namespace
