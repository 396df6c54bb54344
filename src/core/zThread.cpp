/*
 * Provides the default thread and lock kinds over the C++ standard library, and the factory table
 * through which zThread and zMutex get theirs. Each zThread and zMutex asks the table once, in its
 * constructor. Installing factories therefore affects only objects made afterwards, and each
 * object keeps the kind it was made with.
 */
#include "core/zThread.h"

#include "core/zLog.h"

#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Core's own kinds, over the C++ standard library.
class zThread_Impl_Std : public zThread_Impl {
public:
    explicit zThread_Impl_Std(zThread* runnable) : m_runnable(runnable) {}
    ~zThread_Impl_Std() override { join(); }

    void start() override {
        // Starting again is ignored until the running thread has been joined.
        if (m_thread.joinable())
            return;
        // A failed launch is logged and leaves the thread unjoinable, so a later join returns at
        // once.
        try {
            m_thread = std::thread([this] { m_runnable->run(); });
        } catch (const std::system_error& error) {
            logPrintfNarrow("A thread could not start: %s", error.what());
        }
    }
    void join() override {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    zThread* m_runnable;
    std::thread m_thread;
};

class zMutex_Impl_Std : public zMutex_Impl {
public:
    void lock() override { m_mutex.lock(); }
    void unlock() override { m_mutex.unlock(); }

private:
    // Recursive, so a thread that holds the lock may lock it again, as re-entrant locks require.
    std::recursive_mutex m_mutex;
};

zThread_Impl* createStdThread(zThread* runnable) {
    return new zThread_Impl_Std(runnable);
}

zMutex_Impl* createStdMutex() {
    return new zMutex_Impl_Std();
}

// Constant-initialised, so locks made during static initialisation find it.
zThreadFactories s_factories = {&createStdThread, &createStdMutex};

} // namespace

void setThreadFactories(const zThreadFactories& factories) {
    // Null entries fall back to core's own, so the table never holds a null function.
    s_factories.createThread = factories.createThread ? factories.createThread : &createStdThread;
    s_factories.createMutex = factories.createMutex ? factories.createMutex : &createStdMutex;
}

const zThreadFactories& getThreadFactories() {
    return s_factories;
}

zThread_Impl* createThreadImpl(zThread* runnable) {
    return s_factories.createThread(runnable);
}

zMutex_Impl* createMutexImpl() {
    return s_factories.createMutex();
}

zThread::zThread(Priority priority) : m_priority(priority), m_impl(createThreadImpl(this)) {}

zThread::~zThread() {
    m_impl->join();
    delete m_impl;
}

void zThread::start() {
    m_impl->start();
}

zMutex::zMutex() : m_impl(createMutexImpl()) {}

zMutex::~zMutex() {
    delete m_impl;
}
