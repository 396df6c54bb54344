/*
 * Builds, once, the table that maps a uniform's name to the semantic number the renderer supplies
 * for it. Fixed names come from a list; texture samplers and their sizes are generated as numbered
 * names. zShader_OGL::link looks up each active uniform name here and skips names that are not
 * found.
 */
#include "render/zShaderSemantics.h"

#include "core/zString.h"

// Adds prefix, number and suffix for 0 to count-1, with semantics first to first+count-1. For
// example, prefix u_texture, suffix _size and i = 3 give u_texture3_size, mapped to first + 3.
// Assigning through operator[] lets a later entry overwrite an earlier one of the same name.
static void addNumbered(std::map<zString, int32_t>& table, const char* prefix, const char* suffix, int32_t first,
                        int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        table[zString(formatStringNarrow("%s%d%s", prefix, (int)i, suffix).c_str())] = first + i;
}

const std::map<zString, int32_t>& getShaderSemanticTable() {
    // A function-local static, so the table is built on the first call only, and C++11 makes that
    // construction thread-safe.
    static const std::map<zString, int32_t> s_table = [] {
        std::map<zString, int32_t> table;
        const struct {
            const char* name;
            int32_t semantic;
        } named[] = {
            {"u_model_mat", SEMANTIC_MODEL},
            {"u_view_mat", SEMANTIC_VIEW},
            {"u_projection_mat", SEMANTIC_PROJECTION},
            {"u_model_view_mat", SEMANTIC_MODEL_VIEW},
            {"u_view_projection_mat", SEMANTIC_VIEW_PROJECTION},
            {"u_model_view_projection_mat", SEMANTIC_MODEL_VIEW_PROJECTION},
            {"u_model_mat_it", SEMANTIC_MODEL_IT},
            {"u_view_mat_it", SEMANTIC_VIEW_IT},
            {"u_projection_mat_it", SEMANTIC_PROJECTION_IT},
            {"u_model_view_mat_it", SEMANTIC_MODEL_VIEW_IT},
            {"u_view_projection_mat_it", SEMANTIC_VIEW_PROJECTION_IT},
            {"u_model_view_projection_mat_it", SEMANTIC_MODEL_VIEW_PROJECTION_IT},
            {"u_normal_mat", SEMANTIC_NORMAL},
            {"u_texture_lightmap", SEMANTIC_TEXTURE0 + 6},
            {"u_shadowmap_texture", SEMANTIC_TEXTURE7},
            {"u_light_dir_world", SEMANTIC_LIGHT_DIR_WORLD},
            {"u_light_dir_model", SEMANTIC_LIGHT_DIR_MODEL},
            {"u_light_ambient", SEMANTIC_LIGHT_AMBIENT},
            {"u_light_diffuse", SEMANTIC_LIGHT_DIFFUSE},
            {"u_light_specular", SEMANTIC_LIGHT_SPECULAR},
            {"u_bone_array_mat", SEMANTIC_BONE_ARRAY},
            {"u_bone_array_mat_it", SEMANTIC_BONE_ARRAY_IT},
            {"u_bones_per_vertex", SEMANTIC_BONES_PER_VERTEX},
            {"u_shadow_map_projection_mat", SEMANTIC_SHADOW_MAP_PROJECTION},
            {"u_shininess", SEMANTIC_SHININESS},
            {"u_specular", SEMANTIC_SPECULAR},
            {"u_time", SEMANTIC_TIME},
            {"u_user_value1", SEMANTIC_USER_VALUE1},
            {"u_user_value2", SEMANTIC_USER_VALUE2},
        };
        for (const auto& entry : named)
            table[zString(entry.name)] = entry.semantic;
        // u_texture0 to u_texture7 get TEXTURE0 to TEXTURE0 + 7, so u_texture6 shares its semantic
        // with u_texture_lightmap.
        addNumbered(table, "u_texture", "", SEMANTIC_TEXTURE0, 8);
        addNumbered(table, "u_texture", "_size", SEMANTIC_TEXTURE0_SIZE, 8);
        return table;
    }();
    return s_table;
}
