// Mesh builders: filled outlines, cutting triangles along a line (sides
// with a tolerance, the cut vertex, attribute interpolation, pieces that
// would hold a corner twice) and the 16-bit index range.

#include "render/zMeshBuilder.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Packed colour with every channel at 255, used as the default for test vertices.
const uint32_t kWhite = 0xFFFFFFFFu;

zVertex2D vertex(float x, float y, uint32_t colour = kWhite, float u = 0.0f, float v = 0.0f) {
    return zVertex2D{x, y, colour, u, v};
}

// One triangle per three vertices, indexed in order.
zMeshBuilder triangles(const std::vector<zVertex2D>& corners) {
    // Indices run 0, 1, 2 and so on, so each consecutive group of three corners forms one
    // triangle; area reads them in threes.
    zMeshBuilder builder;
    builder.vertices = corners;
    for (size_t i = 0; i < corners.size(); ++i)
        builder.indices.push_back((uint16_t)i);
    return builder;
}

// The positions of the builder's vertices, sorted.
std::vector<std::pair<float, float>> positions(const zMeshBuilder& builder) {
    // Sorting lets two builders be compared by their sets of positions, whatever order the
    // vertices come in.
    std::vector<std::pair<float, float>> out;
    for (const zVertex2D& v : builder.vertices)
        out.emplace_back(v.x, v.y);
    std::sort(out.begin(), out.end());
    return out;
}

float area(const zMeshBuilder& builder) {
    float total = 0.0f;
    // Each triangle adds half the absolute cross product, so winding does not matter; for example,
    // (0,0), (4,0), (0,4) gives |16 - 0| * 0.5 = 8.
    for (size_t i = 0; i + 2 < builder.indices.size(); i += 3) {
        const zVertex2D& a = builder.vertices[builder.indices[i]];
        const zVertex2D& b = builder.vertices[builder.indices[i + 1]];
        const zVertex2D& c = builder.vertices[builder.indices[i + 2]];
        total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
}

// The line x = c.
zVec3f verticalLine(float c) { return zVec3f(1.0f, 0.0f, c); }

TEST(MeshSplit, TrianglesGoToTheSideTheyLieOnAndCrossingOnesAreCut) {
    // Each case gives the expected vertex count and area on each side of x = cut. For example,
    // (0,0), (4,0), (0,4) cut at x = 2 gives a positive triangle (2,0), (4,0), (2,2) of area 2 and
    // a four-vertex negative piece of area 6. The corner at 2.000005 lies within
    // kMeshSplitTolerance, so it counts as on the line.
    const struct {
        const char* what;
        std::vector<zVertex2D> corners;
        float cut;
        size_t negativeVertices, positiveVertices;
        float negativeArea, positiveArea;
    } cases[] = {
        {"wholly negative", {vertex(0, 0), vertex(1, 0), vertex(0, 1)}, 2.0f, 3, 0, 0.5f, 0.0f},
        {"wholly positive", {vertex(3, 0), vertex(4, 0), vertex(3, 1)}, 2.0f, 0, 3, 0.0f, 0.5f},
        {"one corner across", {vertex(0, 0), vertex(4, 0), vertex(0, 4)}, 2.0f, 4, 3, 6.0f, 2.0f},
        {"one corner across, the far side larger", {vertex(0, 0), vertex(4, 0), vertex(0, 4)}, 1.0f, 4, 3, 3.5f,
         4.5f},
        {"two corners across", {vertex(0, 0), vertex(4, 0), vertex(4, 4)}, 1.0f, 3, 4, 0.5f, 7.5f},
        {"an edge on the line, the rest negative", {vertex(0, 0), vertex(2, 0), vertex(2, 2)}, 2.0f, 3, 0, 2.0f,
         0.0f},
        {"within the tolerance counts as on the line", {vertex(0, 0), vertex(2.000005f, 0), vertex(0, 2)}, 2.0f, 3,
         0, 2.000005f, 0.0f},
        {"a corner on the line, the others on either side", {vertex(2, 0), vertex(4, 2), vertex(0, 2)}, 2.0f, 3, 3,
         2.0f, 2.0f},
    };
    for (const auto& c : cases) {
        zMeshBuilder negative, positive;
        splitByLine(triangles(c.corners), verticalLine(c.cut), negative, positive);
        EXPECT_EQ(negative.vertices.size(), c.negativeVertices) << c.what;
        EXPECT_EQ(positive.vertices.size(), c.positiveVertices) << c.what;
        EXPECT_NEAR(area(negative), c.negativeArea, 1e-4f) << c.what;
        EXPECT_NEAR(area(positive), c.positiveArea, 1e-4f) << c.what;
        // Every vertex on a side must lie on that side within kMeshSplitTolerance, the same slack
        // that lets the 2.000005 corner count as on the line.
        for (const zVertex2D& v : negative.vertices)
            EXPECT_LE(v.x, c.cut + kMeshSplitTolerance) << c.what;
        for (const zVertex2D& v : positive.vertices)
            EXPECT_GE(v.x, c.cut - kMeshSplitTolerance) << c.what;
    }
}

TEST(MeshSplit, ACornerOnTheLineBetweenTwoNegativeCornersKeepsTheTriangleWhole) {
    // Whichever corner lies on the line, the negative side gets the whole triangle once.
    const std::vector<zVertex2D> rotations[] = {
        {vertex(2, 1), vertex(0, 0), vertex(0, 3)},
        {vertex(0, 0), vertex(2, 1), vertex(0, 3)},
        {vertex(0, 0), vertex(0, 3), vertex(2, 1)},
    };
    // The corner (2,1) lies on the line and the other two lie at x = 0, so nothing is strictly
    // positive. Wherever the on-line corner sits in the list, the negative side gets the same
    // three positions and an area of 3 (base 3 along x = 0, height 2).
    for (const std::vector<zVertex2D>& corners : rotations) {
        zMeshBuilder negative, positive;
        splitByLine(triangles(corners), verticalLine(2.0f), negative, positive);
        EXPECT_EQ(negative.indices.size(), 3u);
        EXPECT_EQ(positions(negative), positions(triangles(corners)));
        EXPECT_NEAR(area(negative), 3.0f, 1e-5f);
        EXPECT_TRUE(positive.vertices.empty()) << "a lone corner is no piece";
    }
}

TEST(MeshSplit, TheCutVertexIsTheSameWhicheverTriangleOfAnEdgeMakesIt) {
    // Two triangles sharing the edge (0, 0.3)-(5, 1.7), walked in opposite directions.
    const zVertex2D a = vertex(0.0f, 0.3f, 0xFF0000FFu, 0.1f, 0.9f);
    const zVertex2D b = vertex(5.0f, 1.7f, 0x00FF00FFu, 0.7f, 0.2f);
    // Both triangles cross x = 1.37 along the shared edge, but the second one lists b before a, so
    // the two cuts of that edge are made from opposite ends.
    zMeshBuilder source = triangles({a, b, vertex(0.5f, 4.0f), b, a, vertex(4.0f, -3.0f)});
    zMeshBuilder negative, positive;
    splitByLine(source, verticalLine(1.37f), negative, positive);
    std::vector<const zVertex2D*> cuts;
    // On the shared edge the cut lies at x = 1.37, y = 0.3 + 0.28 * 1.37 ≈ 0.68. The y window of
    // 0.5 around 1 keeps these points and drops the cuts on the other edges, which fall near y =
    // 3.56 and y = -0.83.
    for (const zMeshBuilder* side : {&negative, &positive})
        for (const zVertex2D& v : side->vertices)
            if (std::abs(v.x - 1.37f) < 1e-4f && std::abs(v.y - 1.0f) < 0.5f)
                cuts.push_back(&v);
    ASSERT_EQ(cuts.size(), 4u) << "each triangle's cut on the shared edge, on both sides";
    for (const zVertex2D* cut : cuts)
        EXPECT_EQ(std::memcmp(cut, cuts[0], sizeof(zVertex2D)), 0) << "bit for bit";
}

TEST(MeshSplit, CutVerticesInterpolateEveryAttributeWithColoursTruncated) {
    const zVertex2D left = vertex(0, 0, zRGBA(255, 255, 255, 255).toPacked(), 0.0f, 1.0f);
    const zVertex2D right = vertex(4, 0, zRGBA(255, 255, 255, 0).toPacked(), 1.0f, 0.0f);
    zMeshBuilder negative, positive;
    // t from the positive corner (right) to the negative one (left) is 1/4 at x = 3.
    splitByLine(triangles({left, right, vertex(0, 4, kWhite, 0.0f, 1.0f)}), verticalLine(3.0f), negative, positive);
    // The cut point is searched for among the positive vertices because (3,0) is a corner of the
    // piece that holds (4,0).
    const zVertex2D* cut = nullptr;
    for (const zVertex2D& v : positive.vertices)
        if (v.y == 0.0f && v.x == 3.0f)
            cut = &v;
    ASSERT_NE(cut, nullptr);
    // u goes from 1 at the right corner to 0 at the left, so 1 + (0 - 1) * 1/4 = 0.75; v goes from
    // 0 to 1, giving 0.25.
    EXPECT_FLOAT_EQ(cut->u, 0.75f);
    EXPECT_FLOAT_EQ(cut->v, 0.25f);
    EXPECT_EQ(zRGBA::fromPacked(cut->colour), zRGBA(255, 255, 255, 63)) << "255 x 1/4 = 63.75, truncated";
}

TEST(MeshBuilder, FilledOutlinesAreEarClippedOrLeftOut) {
    zMeshBuilder builder;
    // Three strip vertices come first, so the polygon's vertices start at index 3 and its indices
    // have to be offset by three.
    builder.begin(MESH_BUILDER_STRIP);
    for (int i = 0; i < 3; ++i)
        appendMeshVertex(zVec2f((float)i, (float)(i % 2)), builder);
    builder.end();
    // The rectangle adds four vertices and two triangles, giving 3 + 4 = 7 vertices and 3 + 6 = 9
    // indices.
    ASSERT_TRUE(builder.addFilledPolygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
    EXPECT_EQ(builder.last, 3) << "the latest append begins at the outline";
    ASSERT_EQ(builder.vertices.size(), 7u);
    ASSERT_EQ(builder.indices.size(), 9u);
    for (size_t i = 3; i < 9; ++i)
        EXPECT_GE(builder.indices[i], 3) << "offset by the vertices before";
    EXPECT_FALSE(builder.addFilledPolygon({{0, 0}, {1, 0}, {2, 0}})) << "no ear in a straight line";
    // A polygon that fails to fill leaves both arrays as they were.
    EXPECT_EQ(builder.vertices.size(), 7u);
    EXPECT_EQ(builder.indices.size(), 9u);
}

TEST(MeshBuilder, VerticesPastTheIndexRangeAreRefusedWithOneLogLine) {
    testsupport::LogCapture log;
    zMeshBuilder builder;
    // Starting three short of kMeshBuilderMaxVertices, only the first three of five appends fit.
    // The strip's single triangle uses indices 65533 to 65535, and the last two appends are
    // refused.
    builder.vertices.resize(kMeshBuilderMaxVertices - 3);
    builder.begin(MESH_BUILDER_STRIP);
    for (int i = 0; i < 5; ++i)
        appendMeshVertex(zVec2f((float)i, 0.0f), builder);
    EXPECT_EQ(builder.vertices.size(), kMeshBuilderMaxVertices);
    EXPECT_EQ(builder.indices, (std::vector<uint16_t>{65533, 65534, 65535})) << "no index wraps";
    // Once the builder is full, even a three-vertex polygon is refused.
    EXPECT_FALSE(builder.addFilledPolygon({{0, 0}, {1, 0}, {0, 1}}));

    zMeshBuilder negative, positive;
    // Two free slots cannot take a three-vertex piece, so the piece is dropped whole and no
    // partial triangle is indexed.
    negative.vertices.resize(kMeshBuilderMaxVertices - 2);
    splitByLine(triangles({vertex(0, 0), vertex(1, 0), vertex(0, 1)}), verticalLine(5.0f), negative, positive);
    // The second split hits the same full builder, yet only two lines are expected in all, one
    // from each full builder.
    splitByLine(triangles({vertex(0, 0), vertex(1, 0), vertex(0, 1)}), verticalLine(5.0f), negative, positive);
    EXPECT_EQ(negative.vertices.size(), kMeshBuilderMaxVertices - 2) << "the piece is refused whole";
    EXPECT_TRUE(negative.indices.empty());
    EXPECT_EQ(log.countStartingWith("zMeshBuilder:"), 2) << "one line per builder: " << log.lines.size();
}

TEST(MeshBuilder, MeshesOfOtherVertexLayoutsCopyTheirBytes) {
    struct Wide {
        float x, y;
        uint32_t colour;
        float u, v, w;
    };
    // The builder is templated on Wide here; appendMeshVertex does not set w, so it is filled in
    // by hand after each append.
    zMeshBuilderT<Wide> builder;
    builder.begin(MESH_BUILDER_FAN);
    for (int i = 0; i < 4; ++i) {
        appendMeshVertex(zVec2f((float)i, 1.0f), builder);
        builder.vertices.back().w = (float)i * 2.0f;
    }
    // The format describes Wide: two position floats, four normalised colour bytes and three
    // texcoord floats, 8 + 4 + 12 = 24 bytes. The stride has to equal sizeof(Wide) for the byte
    // copy to line up.
    zVertexFormat format(makeVertexDescriptor(VERTEX_TYPE_FLOAT, 2, VERTEX_USAGE_POSITION, 0, false),
                         makeVertexDescriptor(VERTEX_TYPE_UNSIGNED_BYTE, 4, VERTEX_USAGE_COLOUR, 0, true),
                         makeVertexDescriptor(VERTEX_TYPE_FLOAT, 3, VERTEX_USAGE_TEXCOORD, 0, false));
    std::unique_ptr<zMesh> mesh(createMesh(builder, format));
    EXPECT_EQ(mesh->getVertexFormat().getStride(), (int32_t)sizeof(Wide));
    // A fan of four vertices makes two triangles, which is six indices.
    EXPECT_EQ(mesh->getIndexCount(), 6);
    EXPECT_EQ(std::memcmp(mesh->getVertexData(), builder.vertices.data(), 4 * sizeof(Wide)), 0);
}

} // namespace
