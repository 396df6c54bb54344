#pragma once
// GLSL sources of the draw tests.

namespace rendertest {

// Position, colour and texture coordinate through the model-view-projection
// matrix; colour times texture 0.
inline const char* kColourTextureVertex =
    "attribute vec2 a_vertex;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_uv;\n"
    "uniform mat4 u_model_view_projection_mat;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "    v_color = a_color;\n"
    "    v_uv = a_uv;\n"
    "    gl_Position = u_model_view_projection_mat * vec4(a_vertex, 0.0, 1.0);\n"
    "}\n";

inline const char* kColourTextureFragment =
    "uniform sampler2D u_texture0;\n"
    "uniform vec2 u_unused_scale;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "    gl_FragColor = v_color * texture2D(u_texture0, v_uv);\n"
    "}\n";

}  // namespace rendertest
