// The engine's core leaves its thread and lock objects to the program that
// hosts it; the platform layer supplies them to the game. The content tool
// runs without the platform and supplies these standard-library kinds.

#include "core/zThread.h"

#include <mutex>
#include <thread>

namespace {

class ToolThread : public zThread_Impl {
public:
    explicit ToolThread(zThread* runnable) : m_runnable(runnable) {}
    void start() override {
        if (!m_thread.joinable())
            m_thread = std::thread([this] { m_runnable->run(); });
    }
    void join() override {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    zThread* m_runnable;
    std::thread m_thread;
};

class ToolMutex : public zMutex_Impl {
public:
    void lock() override { m_mutex.lock(); }
    void unlock() override { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

} // namespace

zThread_Impl* createThreadImpl(zThread* runnable) { return new ToolThread(runnable); }

zMutex_Impl* createMutexImpl() { return new ToolMutex(); }
