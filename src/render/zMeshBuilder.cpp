/*
 * Logs refused vertex appends and turns 2D builders into meshes of the shared 2D vertex format.
 */
#include "render/zMeshBuilder.h"

#include "core/zLog.h"

void logMeshBuilderFull(size_t held, size_t asked) {
    logPrintf(u"zMeshBuilder: %d more vertices would pass the 16-bit index range (%d held); refused",
              (int)asked, (int)held);
}

zMesh* createMesh(const zMeshBuilder& builder) { return createMesh(builder, getVertexFormat2D()); }
