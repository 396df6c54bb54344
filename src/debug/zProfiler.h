#pragma once
// The frame profiler: a tree of named scopes under "Total", timed for each
// profiled frame, each node keeping its largest frame total. Nodes are told
// apart by the address of their constant name, not by its text. The engine
// makes the one profiler; it serves the zProfileScopes of every layer.

#include "core/zProfileScope.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class zProfileNode {
public:
    zProfileNode(const char* name, zProfileNode* parent) : m_name(name), m_parent(parent) {}

    const char* getName() const { return m_name; }
    zProfileNode* getParent() const { return m_parent; }
    uint64_t getTotalNs() const { return m_totalNs; }
    uint64_t getPeakNs() const { return m_peakNs; }
    bool isOpen() const { return m_openCount != 0; }
    // The child of that name, made on first use.
    zProfileNode* child(const char* name);
    // Children in the order of their names' addresses.
    const std::map<uintptr_t, std::unique_ptr<zProfileNode>>& getChildren() const { return m_children; }
    // This node and all below it.
    size_t countNodes() const;

    // Opening an open node changes nothing.
    void open(uint64_t nowNs);
    // Adds the time since the opening; the peak follows the total.
    void close(uint64_t nowNs);
    // This node's and all descendants' totals back to 0.
    void resetTotals();

private:
    const char* m_name;
    uint64_t m_startNs = 0;
    uint64_t m_totalNs = 0;
    uint64_t m_peakNs = 0;
    zProfileNode* m_parent;
    std::map<uintptr_t, std::unique_ptr<zProfileNode>> m_children;
    int32_t m_openCount = 0;
};

class zProfiler : public zProfilerHooks {
public:
    static constexpr const char* ROOT_NAME = "Total";

    // The clock answers nanoseconds. Becomes the instance and the scopes' hooks.
    explicit zProfiler(std::function<uint64_t()> clock);
    ~zProfiler() override;
    zProfiler(const zProfiler&) = delete;
    zProfiler& operator=(const zProfiler&) = delete;

    static zProfiler* getInstance();

    // Makes the root on first use, opens it and starts the frame.
    void beginFrame();
    // Opens the named child of the innermost open node and pushes it.
    void begin(const char* name);
    void endNode(zProfileNode* node);
    // Closes and pops the innermost open node; nothing outside a frame.
    void end();
    // Closes the root; the root stays on the stack.
    void endFrame();
    void resetFrame();

    bool isActive() const override { return m_active; }
    zProfileNode* getRoot() const { return m_root.get(); }

    // zProfilerHooks.
    void openScope(const char* name) override { begin(name); }
    void closeScope() override { end(); }

private:
    std::function<uint64_t()> m_clock;
    std::vector<zProfileNode*> m_openNodes;
    std::unique_ptr<zProfileNode> m_root;
    bool m_active = false;
};
