#pragma once
// Scan converter of the polygon fills: walks the left and right chains of a
// polygon down from its top vertex and yields one span per row.

#include "core/math/zVec2f.h"

#include <cstdint>

class zPolygonEdgeWalker {
public:
    zPolygonEdgeWalker(const zVec2f* points, int32_t count, int32_t clipX0, int32_t clipY0, int32_t clipX1,
                       int32_t clipY1);

    // The next row's span within the clip rectangle; false once the shape or
    // the clip rectangle has no more rows.
    bool nextSpan(int32_t& y, float& xLeft, float& xRight);

private:
    struct Chain {
        int32_t lastIndex = 0;    // the vertex the chain passed most recently
        int32_t currentIndex = 0; // the end vertex of the current edge
        int32_t endRow = 0;       // floor of the edge's end y
        zVec2f start;
        float x = 0.0f; // x on the last row boundary
        float inverseHeight = 0.0f;
        zVec2f end;
        bool done = false;
    };

    // Moves a chain onto its next edge (step -1: lower indices, +1: higher).
    void moveOn(Chain& chain, const Chain& other, int32_t step);
    // Widens [xLeft, xRight] by the chain's extent on the current row.
    void walkRow(Chain& chain, const Chain& other, int32_t step, float& bound, bool isLeft);
    float xAtBoundary(const Chain& chain, int32_t row) const;
    // Moves both chains, without output, to the boundary above the given row.
    void skipTo(int32_t row);

    const zVec2f* m_points;
    int32_t m_count;
    int32_t m_clipX0, m_clipY0, m_clipX1, m_clipY1;
    int32_t m_row = 0;
    Chain m_left;
    Chain m_right;
};

// Floor of a coordinate as a row or column, kept within +-2^28 (NaN gives the low bound).
int32_t floorToPixel(float v);
