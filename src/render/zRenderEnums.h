#pragma once
// Values the renderer's operations take, all passed as plain 32-bit ints.

#include <cstdint>

enum zMatrixType : int32_t {
    MATRIX_MODEL = 0,
    MATRIX_VIEW = 1,
    MATRIX_PROJECTION = 2,
};

enum zPrimitiveType : int32_t {
    PRIMITIVE_TRIANGLES = 0,
    PRIMITIVE_LINES = 1,
};

enum zBlendMode : int32_t {
    BLEND_MODE_KEEP = 0,  // materials: leave the blend function as it is
    BLEND_MODE_ALPHA = 1,
    BLEND_MODE_ADDITIVE = 2,
    BLEND_MODE_PREMULTIPLIED = 3,
};

enum zRenderState : int32_t {
    RENDER_STATE_BLEND = 0,
    RENDER_STATE_DEPTH_TEST = 1,
    RENDER_STATE_DEPTH_WRITE = 2,
    RENDER_STATE_DEPTH_FUNC = 3,
    RENDER_STATE_CULL = 4,
    RENDER_STATE_SPARE = 5,
    RENDER_STATE_COUNT = 6,
};

enum zDepthFunc : int32_t {
    DEPTH_FUNC_NEVER = 2,
    DEPTH_FUNC_LESS = 3,
    DEPTH_FUNC_EQUAL = 5,
    DEPTH_FUNC_GEQUAL = 6,
    DEPTH_FUNC_ALWAYS = 9,
};

enum zClearFlags : uint32_t {
    CLEAR_DEPTH = 1,
    CLEAR_COLOUR = 2,
    CLEAR_STENCIL = 4,
};

enum zRendererCaps : uint32_t {
    Z_SUPPORTS_PVR_COMPRESSION = 1,
    Z_SUPPORTS_TEXTURE_FLOAT = 2,
    Z_SUPPORTS_TEXTURE_HALF_FLOAT = 4,
};

// Render states 0 to 4 after a reset: blending, depth test and depth write
// off, depth comparison less, culling off. State 5 is left alone.
constexpr int32_t RESET_RENDER_STATE_COUNT = 5;
constexpr int32_t RESET_RENDER_STATES[RESET_RENDER_STATE_COUNT] = {0, 0, 0, DEPTH_FUNC_LESS, 0};
