/*
 * Passes huge-page advice to madvise, and hooks it onto the object memory so each new chunk gets
 * that advice.
 */
#include "os/osMemory.h"

#include "core/zObjectMemory.h"

#include <sys/mman.h>

namespace os {

bool adviseLargePages(void* memory, size_t bytes) {
#ifdef MADV_HUGEPAGE
    return madvise(memory, bytes, MADV_HUGEPAGE) == 0;
#else
    (void)memory;
    (void)bytes;
    return false;
#endif
}

namespace {
// Drops the result: the hook returns nothing.
void adviseChunk(void* chunk, size_t bytes) {
    adviseLargePages(chunk, bytes);
}
} // namespace

void useLargePagesForObjects() {
    zObjectMemory::objects().setChunkAdvice(&adviseChunk);
}

} // namespace os
