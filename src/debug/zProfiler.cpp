/*
 * Times nested scopes in a tree of nodes. beginFrame opens the root, begin and end push and pop
 * named children on a stack of open nodes, and endFrame closes the root. Each node adds the time
 * between its outermost open and the matching close to a running total, and resetFrame clears the
 * totals of the whole tree. The most recently constructed profiler becomes the static instance and
 * the scope hooks.
 */
#include "debug/zProfiler.h"

namespace {

zProfiler* s_profiler = nullptr;

} // namespace

zProfileNode* zProfileNode::child(const char* name) {
    // Keyed by the pointer value, so two equal names stored at different addresses make two
    // sibling nodes. operator[] inserts an empty slot, which the next line fills.
    std::unique_ptr<zProfileNode>& slot = m_children[reinterpret_cast<uintptr_t>(name)];
    if (!slot)
        slot.reset(new zProfileNode(name, this));
    return slot.get();
}

size_t zProfileNode::countNodes() const {
    size_t count = 1;
    for (const auto& entry : m_children)
        count += entry.second->countNodes();
    return count;
}

void zProfileNode::open(uint64_t nowNs) {
    if (m_openCount != 0)
        return;
    m_openCount = 1;
    m_startNs = nowNs;
}

void zProfileNode::close(uint64_t nowNs) {
    const int32_t was = m_openCount;
    // Only the close that brings the count from 1 to 0 adds time: opened at 100 and closed at 350,
    // the total grows by 250. The peak is compared with the running total, which resetTotals
    // clears but the peak keeps.
    m_openCount -= 1;
    if (was != 1)
        return;
    m_totalNs += nowNs - m_startNs;
    if (m_totalNs > m_peakNs)
        m_peakNs = m_totalNs;
}

void zProfileNode::resetTotals() {
    m_totalNs = 0;
    for (auto& entry : m_children)
        entry.second->resetTotals();
}

zProfiler::zProfiler(std::function<uint64_t()> clock) : m_clock(std::move(clock)) {
    s_profiler = this;
    setProfilerHooks(this);
}

zProfiler::~zProfiler() {
    if (s_profiler == this) {
        s_profiler = nullptr;
        setProfilerHooks(nullptr);
    }
}

zProfiler* zProfiler::getInstance() {
    return s_profiler;
}

void zProfiler::beginFrame() {
    if (!m_root) {
        m_root.reset(new zProfileNode(ROOT_NAME, nullptr));
        // The root is pushed only once and stays at the bottom of the stack, so after the first
        // frame begin always finds a parent.
        m_openNodes.push_back(m_root.get());
    }
    m_active = true;
    m_root->open(m_clock());
}

void zProfiler::begin(const char* name) {
    if (m_openNodes.empty())
        return;
    zProfileNode* node = m_openNodes.back()->child(name);
    node->open(m_clock());
    m_openNodes.push_back(node);
}

void zProfiler::endNode(zProfileNode* node) {
    if (node)
        node->close(m_clock());
}

void zProfiler::end() {
    // The root stays at the bottom of the stack.
    if (!m_active || m_openNodes.size() <= 1)
        return;
    endNode(m_openNodes.back());
    m_openNodes.pop_back();
}

void zProfiler::endFrame() {
    if (!m_active)
        return;
    endNode(m_root.get());
    m_active = false;
}

void zProfiler::resetFrame() {
    if (m_root)
        m_root->resetTotals();
}
