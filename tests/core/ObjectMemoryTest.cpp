/*
 * Tests zObjectMemory, which hands out pieces by size class from large chunks and takes them back
 * with free, given the same size. Sizes up to kLargestPooled are pooled and aligned to kGranule,
 * freed pieces are reused newest first within their class, and larger sizes bypass the pool. The
 * tests also cover chunk alignment to kLargePageBytes, the chunk advice callback for old and new
 * chunks, use from several threads, and zObject new/delete through zObjectMemory::objects().
 */
#include "core/zObject.h"
#include "core/zObjectMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

namespace {

struct Piece {
    unsigned char* memory;
    size_t size;
};

uintptr_t addressOf(const void* memory) {
    return reinterpret_cast<uintptr_t>(memory);
}

// Fills each piece with its own byte and checks that no other piece wrote
// over it: pieces never overlap.
void expectIntact(const std::vector<Piece>& pieces) {
    // Every piece is filled before any is checked, so a later fill that overlaps an earlier piece
    // shows up. i % 251 gives pieces fewer than 251 apart different bytes.
    for (size_t i = 0; i < pieces.size(); ++i)
        std::memset(pieces[i].memory, (int)(i % 251), pieces[i].size);
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t byte = 0; byte < pieces[i].size; ++byte)
            ASSERT_EQ(pieces[i].memory[byte], (unsigned char)(i % 251)) << "piece " << i;
}

TEST(ObjectMemory, PiecesOfEverySizeAreAlignedAndApart) {
    zObjectMemory memory;
    // 50 rounds of 9 sizes, zero included, make 450 pieces, and each one counts as used.
    const size_t sizes[] = {0, 1, 15, 16, 17, 144, 800, 1023, zObjectMemory::kLargestPooled};
    std::vector<Piece> pieces;
    for (int round = 0; round < 50; ++round)
        for (size_t size : sizes)
            pieces.push_back({static_cast<unsigned char*>(memory.allocate(size)), size});
    for (const Piece& piece : pieces)
        EXPECT_EQ(addressOf(piece.memory) % zObjectMemory::kGranule, 0u);
    expectIntact(pieces);
    EXPECT_EQ(memory.getUsedCount(), pieces.size());
    EXPECT_EQ(memory.getChunkCount(), 1u);
    for (const Piece& piece : pieces)
        memory.free(piece.memory, piece.size);
    // Freeing nullptr leaves the used count unchanged.
    memory.free(nullptr, 16);
    EXPECT_EQ(memory.getUsedCount(), 0u);
}

TEST(ObjectMemory, FreedPiecesGoBackToTheirSizeClassOnly) {
    zObjectMemory memory;
    void* small = memory.allocate(144);
    void* large = memory.allocate(800);
    memory.free(small, 144);
    // Another size class does not take the freed piece; the same class does,
    // whatever the size within it.
    void* other = memory.allocate(800);
    EXPECT_NE(other, small);
    // 130 falls in the same class as 144, so it gets the piece just freed.
    EXPECT_EQ(memory.allocate(130), small);
    // The newest freed piece comes first.
    memory.free(large, 800);
    memory.free(other, 800);
    EXPECT_EQ(memory.allocate(800), other);
    EXPECT_EQ(memory.allocate(800), large);
    memory.free(small, 130);
    memory.free(large, 800);
    memory.free(other, 800);
    EXPECT_EQ(memory.getUsedCount(), 0u);
}

TEST(ObjectMemory, LargeSizesComeFromTheHeap) {
    zObjectMemory memory;
    const size_t size = zObjectMemory::kLargestPooled + 1;
    void* piece = memory.allocate(size);
    std::memset(piece, 7, size);
    // One byte past kLargestPooled, neither the used count nor the chunk count moves, yet free
    // still takes the size.
    EXPECT_EQ(memory.getUsedCount(), 0u);
    EXPECT_EQ(memory.getChunkCount(), 0u);
    memory.free(piece, size);
}

std::vector<std::pair<void*, size_t>>& advisedChunks() {
    // The record is static, so it outlives each test; the chunk test clears it first.
    static std::vector<std::pair<void*, size_t>> s_chunks;
    return s_chunks;
}

void recordAdvice(void* chunk, size_t bytes) {
    advisedChunks().push_back({chunk, bytes});
}

TEST(ObjectMemory, ChunksAreLargePageAlignedAndAdvised) {
    advisedChunks().clear();
    zObjectMemory memory;
    const size_t size = zObjectMemory::kLargestPooled;
    // perChunk pieces of the largest pooled size fill one chunk, so allocating perChunk + 1 opens
    // a second chunk.
    const size_t perChunk = zObjectMemory::kChunkBytes / size;
    std::vector<void*> pieces;
    for (size_t i = 0; i <= perChunk; ++i)
        pieces.push_back(memory.allocate(size));
    ASSERT_EQ(memory.getChunkCount(), 2u);
    // Consecutive pieces lie side by side within a chunk.
    EXPECT_EQ(addressOf(pieces[1]) - addressOf(pieces[0]), size);
    // The first piece of each chunk sits at the chunk's start, on a large-page boundary.
    EXPECT_EQ(addressOf(pieces[0]) % zObjectMemory::kLargePageBytes, 0u);
    EXPECT_EQ(addressOf(pieces[perChunk]) % zObjectMemory::kLargePageBytes, 0u);

    // Installed advice covers the chunks made before it, then each new one.
    memory.setChunkAdvice(&recordAdvice);
    ASSERT_EQ(advisedChunks().size(), 2u);
    EXPECT_EQ(advisedChunks()[0].first, pieces[0]);
    EXPECT_EQ(advisedChunks()[1].first, pieces[perChunk]);
    EXPECT_EQ(advisedChunks()[1].second, zObjectMemory::kChunkBytes);
    // Chunk 2 has perChunk - 1 places left, so the last of these allocations opens a third chunk,
    // which is advised at once; its first piece is pieces.back().
    for (size_t i = 0; i < perChunk; ++i)
        pieces.push_back(memory.allocate(size));
    ASSERT_EQ(advisedChunks().size(), 3u);
    EXPECT_EQ(advisedChunks()[2].first, pieces.back());
    for (void* piece : pieces)
        memory.free(piece, size);
}

TEST(ObjectMemory, ThreadsTakeAndGivePiecesTogether) {
    zObjectMemory memory;
    const int kThreads = 4;
    const int kPiecesPerThread = 2000;
    std::vector<std::vector<void*>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&memory, &kept, t] {
            // Each thread uses its own size, 16 to 64, and frees every odd piece at once; the fill
            // byte t marks which thread owns a piece.
            const size_t size = 16 * (size_t)(t + 1);
            for (int i = 0; i < kPiecesPerThread; ++i) {
                void* piece = memory.allocate(size);
                std::memset(piece, t, size);
                if (i % 2)
                    memory.free(piece, size);
                else
                    kept[t].push_back(piece);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    std::map<uintptr_t, int> owners;
    for (int t = 0; t < kThreads; ++t)
        for (void* piece : kept[t]) {
            // emplace fails if two threads were handed the same address.
            EXPECT_TRUE(owners.emplace(addressOf(piece), t).second);
            EXPECT_EQ(*static_cast<unsigned char*>(piece), (unsigned char)t);
        }
    // 4 threads keep 1000 pieces each, so 4000 are in use.
    EXPECT_EQ(memory.getUsedCount(), owners.size());
    for (int t = 0; t < kThreads; ++t)
        for (void* piece : kept[t])
            memory.free(piece, 16 * (size_t)(t + 1));
    EXPECT_EQ(memory.getUsedCount(), 0u);
}

struct LargeObject : zObject {
    // Twice kLargestPooled puts LargeObject past the pooled sizes, so it is not counted. That is
    // why the count grows by at most one, for the plain zObject.
    unsigned char payload[2 * zObjectMemory::kLargestPooled] = {};
};

TEST(ObjectMemory, ObjectsComeFromTheObjectMemoryUnlessSanitized) {
    zObjectMemory& objects = zObjectMemory::objects();
    const size_t before = objects.getUsedCount();
    zObject* object = new zObject();
    LargeObject* large = new LargeObject();
    large->payload[sizeof(large->payload) - 1] = 1;
    // When isPoolingObjects is false, new does not touch this memory and the count stays the same.
    EXPECT_EQ(objects.getUsedCount(), before + (zObjectMemory::isPoolingObjects() ? 1u : 0u));
    EXPECT_EQ(addressOf(object) % zObjectMemory::kGranule, 0u);
    // Deleting through the base gives back the piece of the object's own size.
    zObject* asBase = large;
    delete asBase;
    delete object;
    EXPECT_EQ(objects.getUsedCount(), before);
}

} // namespace
