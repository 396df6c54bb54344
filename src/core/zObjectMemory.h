#pragma once
// Memory for engine objects. Objects made one after another lie side by side
// in large chunks, so that an object, its components and their handlers,
// which the world's walks read in turn, share pages; freed memory goes back
// to a list per size class and is handed out again. Chunks are aligned for a
// large page, and a higher layer may install advice that asks the system to
// back them with large pages. Sizes above kLargestPooled come from the heap.
// Chunks are kept until the memory goes; the objects' memory never goes, as
// objects may be deleted during static destruction.
//
// Threads: objects are made on the main thread and, now and then, on worker
// threads (decoders make assets, which are objects), so every list and count
// is guarded by one mutex. The lock is held only to pop or push a free piece
// or to carve one from the chunk (a new chunk is fetched and advised under
// it, once in 4 MB); sizes above kLargestPooled go to the heap without it.
// Memory freed on one thread may be handed out on another: pieces carry no
// owner.

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

class zObjectMemory {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargestPooled = 1024;
    static constexpr size_t kLargePageBytes = size_t(2) << 20;
    static constexpr size_t kChunkBytes = 2 * kLargePageBytes;

    // Called on each chunk, and on the chunks already made when installed.
    using ChunkAdvice = void (*)(void* chunk, size_t bytes);

    zObjectMemory() = default;
    ~zObjectMemory();
    zObjectMemory(const zObjectMemory&) = delete;
    zObjectMemory& operator=(const zObjectMemory&) = delete;

    // Aligned to kGranule. Thread-safe.
    void* allocate(size_t size);
    // Takes the size the memory was allocated with. Null is ignored.
    void free(void* memory, size_t size);

    void setChunkAdvice(ChunkAdvice advice);

    // Pooled pieces handed out and not yet freed.
    size_t getUsedCount() const;
    size_t getChunkCount() const;

    // What zObject's operator new uses.
    static zObjectMemory& objects();
    // False where objects come straight from the heap: under the address
    // sanitizer, so that it still sees each object as its own block.
    static bool isPoolingObjects();

private:
    struct FreePiece {
        FreePiece* next;
    };
    static constexpr size_t kClassCount = kLargestPooled / kGranule;

    static size_t classOf(size_t size) { return (size - 1) / kGranule; }
    void addChunk();

    mutable std::mutex m_mutex;
    std::array<FreePiece*, kClassCount> m_freeLists{};
    std::vector<unsigned char*> m_chunks;
    unsigned char* m_next = nullptr;
    unsigned char* m_end = nullptr;
    size_t m_usedCount = 0;
    ChunkAdvice m_advice = nullptr;
};
