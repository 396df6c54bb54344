#pragma once
// Quads in window pixels and pixels read back from the window, for tests that
// draw with a renderer the size of the test window.

#include "render/support/GLTestContext.h"

#include "core/math/zMatrix4f.h"
#include "core/math/zRGBA.h"
#include "render/zMesh.h"
#include "render/zVertexFormat.h"

#include <memory>

namespace rendertest {

// Projection that maps screen pixels of the window (top-left origin) to clip space.
inline zMatrix4f windowPixelProjection() {
    zMatrix4f projection;
    projection.setOrtho(0.0f, (float)kWindowWidth, (float)kWindowHeight, 0.0f, -1.0f, 1.0f);
    return projection;
}

// A quad from (x, y) to (x + size, y + size) in screen pixels, in the shared 2D format.
inline std::unique_ptr<zMesh> makeQuad(float x, float y, float size, const zRGBA& colour) {
    std::unique_ptr<zMesh> mesh(new zMesh(getVertexFormat2D(), 4, 6));
    zVertex2D* v = reinterpret_cast<zVertex2D*>(mesh->getVertexData());
    const uint32_t packed = colour.toPacked();
    v[0] = {x, y, packed, 0.0f, 0.0f};
    v[1] = {x + size, y, packed, 1.0f, 0.0f};
    v[2] = {x + size, y + size, packed, 1.0f, 1.0f};
    v[3] = {x, y + size, packed, 0.0f, 1.0f};
    mesh->setIndices({0, 1, 2, 0, 2, 3});
    return mesh;
}

// The window pixel at screen coordinates (top-left origin).
inline zRGBA readPixel(int x, int y) {
    uint8_t p[4] = {};
    glReadPixels(x, kWindowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return zRGBA(p[0], p[1], p[2], p[3]);
}

}  // namespace rendertest
