/*
 * Holds the one installed host in a file-level pointer; a destroyed host uninstalls itself only if
 * current.
 */
#include "gfx2d/zGfx2DHost.h"

namespace {
zGfx2DHost* s_host = nullptr;
}

zGfx2DHost* zGfx2DHost::getInstance() {
    return s_host;
}

void zGfx2DHost::install(zGfx2DHost* host) {
    s_host = host;
}

zGfx2DHost::~zGfx2DHost() {
    if (s_host == this)
        s_host = nullptr;
}
