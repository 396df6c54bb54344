/*
 * Hands out drawing records from fixed blocks and keeps the records in use on a doubly linked
 * list. Each block has a stack of free indices. allocate pops a record from the current block,
 * scanning forward and wrapping round; it then resets the record, tags it with its block index and
 * appends it to the list. releaseAll walks that list and pushes each record's index back onto the
 * stack named by its tag. sort relinks only the forward pointers, then rebuilds the backward ones
 * and the tail.
 */
#include "gfx2d/zGfx2DCommandPool.h"

#include "render/zMaterial.h"
#include "render/zShader.h"

#include <new>

// Clears the links and drops every weak reference, so a reused record carries nothing from its
// last use.
void zGfx2DCommand::reset() {
    next = previous = nullptr;
    asset.release();
    secondAsset.release();
    material.release();
    kind = 0;
    transform = zTransform2f();
    colour = zRGBA();
    flags = 0;
    blendMode = 0;
    shader.release();
    first = count = 0;
    for (float& value : region)
        value = 0.0f;
    sortKey = 0;
}

// A block size of 0 becomes 1, because addBlock refuses 0, which would make reserve stop at once
// and allocate fail.
zGfx2DCommandPool::zGfx2DCommandPool(uint32_t blockSize) : m_blockSize(blockSize > 0 ? blockSize : 1) {}

bool zGfx2DCommandPool::addBlock(uint32_t n) {
    if (n == 0)
        return false;
    Block block;
    block.records.reset(new (std::nothrow) zGfx2DCommand[n]);
    block.freeStack.reset(new (std::nothrow) uint32_t[n]);
    // On failure the unique_ptrs free whichever array was made, and neither m_blocks nor m_total
    // changes.
    if (!block.records || !block.freeStack)
        return false;
    // The first record on top of the stack, so a block hands its records out in order.
    for (uint32_t i = 0; i < n; ++i)
        block.freeStack[i] = n - 1 - i;
    // With n = 3 the stack is {2, 1, 0}, so pops give index 0, then 1, then 2.
    block.freeCount = n;
    block.size = n;
    // Only the Block moves into the vector; the record arrays stay where they are, so list
    // pointers survive a reallocation.
    m_blocks.push_back(std::move(block));
    m_total += n;
    return true;
}

void zGfx2DCommandPool::reserve(uint32_t n) {
    // The total can pass n by up to one block less one: block size 64 and n = 100 give 128.
    while (m_total < n)
        if (!addBlock(m_blockSize))
            return;
}

zGfx2DCommand* zGfx2DCommandPool::allocate() {
    // A new block is added only when every record is in use.
    if (m_used >= m_total && !addBlock(m_blockSize))
        return nullptr;
    // Some block has a free record: from the current one on, wrapping round.
    while (m_blocks[m_currentBlock].freeCount == 0)
        m_currentBlock = (m_currentBlock + 1) % (uint32_t)m_blocks.size();
    Block& block = m_blocks[m_currentBlock];
    zGfx2DCommand* command = &block.records[block.freeStack[--block.freeCount]];
    command->reset();
    // releaseAll uses this tag to find the stack the record returns to.
    command->block = m_currentBlock;
    ++m_used;
    append(command);
    return command;
}

void zGfx2DCommandPool::append(zGfx2DCommand* command) {
    command->previous = m_tail;
    command->next = nullptr;
    if (m_tail)
        m_tail->next = command;
    else
        m_head = command;
    m_tail = command;
}

void zGfx2DCommandPool::releaseAll() {
    for (zGfx2DCommand* command = m_head; command;) {
        zGfx2DCommand* next = command->next;
        Block& block = m_blocks[command->block];
        // The record's index in its block, from the pointer difference.
        block.freeStack[block.freeCount++] = (uint32_t)(command - block.records.get());
        // Let go of the objects now rather than when the record is next used.
        command->asset.release();
        command->secondAsset.release();
        command->material.release();
        command->shader.release();
        command = next;
    }
    // The blocks and m_currentBlock are kept, so later frames reuse the same records.
    m_head = m_tail = nullptr;
    m_used = 0;
}

void zGfx2DCommandPool::sort(Compare compare) {
    if (!m_head)
        return;
    // Runs of 1, 2, 4 ... records merged pairwise along the forward links,
    // until a pass makes a single merge.
    zGfx2DCommand* list = m_head;
    // Three records: pass 1 merges (a,b) and (c), two merges; pass 2 makes one merge and stops.
    for (uint32_t runLength = 1;; runLength *= 2) {
        zGfx2DCommand* left = list;
        zGfx2DCommand* tail = nullptr;
        list = nullptr;
        uint32_t merges = 0;
        while (left) {
            ++merges;
            zGfx2DCommand* right = left;
            uint32_t leftSize = 0;
            while (leftSize < runLength && right) {
                ++leftSize;
                right = right->next;
            }
            uint32_t rightSize = runLength;
            // The right run ends after runLength records or at the end of the list.
            while (leftSize > 0 || (rightSize > 0 && right)) {
                zGfx2DCommand* taken;
                // The right run's head goes first only when it strictly comes
                // before the left one's.
                if (leftSize > 0 && (rightSize == 0 || !right || !compare(*right, *left))) {
                    taken = left;
                    left = left->next;
                    --leftSize;
                } else {
                    taken = right;
                    right = right->next;
                    --rightSize;
                }
                if (tail)
                    tail->next = taken;
                else
                    list = taken;
                tail = taken;
            }
            // right now points past the right run, so the next pair starts there.
            left = right;
        }
        // tail is set because the list is not empty.
        tail->next = nullptr;
        if (merges <= 1)
            break;
    }
    m_head = list;
    // The merges left the previous links stale, so they are rebuilt from the head.
    zGfx2DCommand* previous = nullptr;
    for (zGfx2DCommand* command = m_head; command; command = command->next) {
        command->previous = previous;
        previous = command;
    }
    m_tail = previous;
}
