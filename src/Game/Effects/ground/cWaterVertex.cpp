/*
 * Describes the water vertex layout to the renderer and blends two water vertices. A lambda builds
 * the format on the first call, and every later call returns that same object.
 */
#include "Game/Effects/ground/cWaterVertex.h"

#include "core/math/zRGBA.h"

const zVertexFormat& getWaterVertexFormat() {
    static zVertexFormat s_format = [] {
        zVertexFormat format;
        // Attributes follow the struct's field order (x and y, colour, u and v, nu and nv) so
        // their offsets add up to the 28-byte vertex.
        format.addAttribute(makeVertexDescriptor(VERTEX_TYPE_FLOAT, 2, VERTEX_USAGE_POSITION, 0, false));
        format.addAttribute(makeVertexDescriptor(VERTEX_TYPE_UNSIGNED_BYTE, 4, VERTEX_USAGE_COLOUR, 0, true));
        format.addAttribute(makeVertexDescriptor(VERTEX_TYPE_FLOAT, 2, VERTEX_USAGE_TEXCOORD, 0, false));
        format.addAttribute(makeVertexDescriptor(VERTEX_TYPE_FLOAT, 2, VERTEX_USAGE_TEXCOORD, 1, false));
        return format;
    }();
    return s_format;
}

cWaterVertex lerpVertex(const cWaterVertex& a, const cWaterVertex& b, float t) {
    cWaterVertex out;
    out.x = a.x + t * (b.x - a.x);
    out.y = a.y + t * (b.y - a.y);
    // Colour is unpacked into channels, blended and repacked per channel. For the floats, t = 0.25
    // between x 0 and 8 gives 2.
    out.colour = zRGBA::lerp(zRGBA::fromPacked(a.colour), zRGBA::fromPacked(b.colour), t).toPacked();
    out.u = a.u + t * (b.u - a.u);
    out.v = a.v + t * (b.v - a.v);
    out.nu = a.nu + t * (b.nu - a.nu);
    out.nv = a.nv + t * (b.nv - a.nv);
    return out;
}
