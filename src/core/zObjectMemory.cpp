/*
 * Pools engine objects by size class. A pooled piece of class c is (c + 1) * kGranule bytes,
 * carved from large aligned chunks and reused through a per-class free list. Chunks go back only
 * when the pool is destroyed, and requests over kLargestPooled use the global heap. Under address
 * sanitizer, isPoolingObjects answers false.
 */
#include "core/zObjectMemory.h"

#include "core/zLog.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define Z_OBJECTS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Z_OBJECTS_FROM_HEAP 1
#endif
#endif

namespace {
// Chunks come from the aligned operator new, so the destructor must free them with the matching
// aligned delete.
constexpr std::align_val_t kChunkAlignment{zObjectMemory::kLargePageBytes};
}

zObjectMemory::~zObjectMemory() {
    Z_ASSERT(m_usedCount==0, u"Object memory goes with %d pieces in use.", (int)m_usedCount);
    for (unsigned char* chunk : m_chunks)
        ::operator delete(chunk, kChunkAlignment);
}

void zObjectMemory::addChunk() {
    unsigned char* chunk = static_cast<unsigned char*>(::operator new(kChunkBytes, kChunkAlignment));
    m_chunks.push_back(chunk);
    m_next = chunk;
    m_end = chunk + kChunkBytes;
    if (m_advice)
        m_advice(chunk, kChunkBytes);
}

void* zObjectMemory::allocate(size_t size) {
    if (size == 0)
        size = 1;
    if (size > kLargestPooled)
        return ::operator new(size);
    // Example: for class 2, a piece is 3 * kGranule bytes. The free list is tried first;
    // otherwise, if the chunk's remainder is smaller than that, a new chunk is started.
    const size_t sizeClass = classOf(size);
    const size_t pieceBytes = (sizeClass + 1) * kGranule;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The count is raised before either path serves the piece; pieces over kLargestPooled are
    // never counted.
    ++m_usedCount;
    if (FreePiece* piece = m_freeLists[sizeClass]) {
        m_freeLists[sizeClass] = piece->next;
        return piece;
    }
    // The rest of a chunk too small for the piece is left unused.
    if ((size_t)(m_end - m_next) < pieceBytes)
        addChunk();
    void* piece = m_next;
    m_next += pieceBytes;
    return piece;
}

void zObjectMemory::free(void* memory, size_t size) {
    if (!memory)
        return;
    if (size == 0)
        size = 1;
    // The caller must pass the size given to allocate, or the piece lands on the wrong free list
    // or the wrong heap.
    if (size > kLargestPooled) {
        ::operator delete(memory);
        return;
    }
    FreePiece* piece = static_cast<FreePiece*>(memory);
    const size_t sizeClass = classOf(size);
    std::lock_guard<std::mutex> lock(m_mutex);
    Z_ASSERT(m_usedCount>0, u"Object memory freed with nothing in use.");
    if (m_usedCount == 0)
        return;
    --m_usedCount;
    piece->next = m_freeLists[sizeClass];
    m_freeLists[sizeClass] = piece;
}

// New advice is applied at once to every existing chunk, and addChunk applies it to later ones.
void zObjectMemory::setChunkAdvice(ChunkAdvice advice) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_advice = advice;
    if (advice)
        for (unsigned char* chunk : m_chunks)
            advice(chunk, kChunkBytes);
}

size_t zObjectMemory::getUsedCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_usedCount;
}

size_t zObjectMemory::getChunkCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_chunks.size();
}

zObjectMemory& zObjectMemory::objects() {
    // Created once and never deleted, so the pool stays usable while static objects are destroyed
    // at exit.
    static zObjectMemory* memory = new zObjectMemory;
    return *memory;
}

bool zObjectMemory::isPoolingObjects() {
#ifdef Z_OBJECTS_FROM_HEAP
    return false;
#else
    return true;
#endif
}
