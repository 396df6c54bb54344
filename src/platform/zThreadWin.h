/*
 * Adapts the portability layer's threads and critical sections to core's thread and lock
 * interfaces. A thread starts at most once, and its new thread calls the runnable's run(); a lock
 * enters and leaves one critical section.
 */
#pragma once
// Thread and lock implementations over the portability layer.

#include "core/zThread.h"
#include "os/osThread.h"

class zThread_Impl_Win : public zThread_Impl {
public:
    explicit zThread_Impl_Win(zThread* runnable) : m_runnable(runnable) {}
    // Destroying the object waits for its thread to end and closes the handle first.
    ~zThread_Impl_Win() override { join(); }
    void join() override;
    void start() override;

private:
    static void threadProc(void* argument);

    os::ThreadHandle* m_handle = nullptr;
    zThread* m_runnable;
};

class zMutex_Impl_Win : public zMutex_Impl {
public:
    zMutex_Impl_Win() { os::initializeCriticalSection(&m_section); }
    ~zMutex_Impl_Win() override { os::deleteCriticalSection(&m_section); }
    void lock() override { os::enterCriticalSection(&m_section); }
    void unlock() override { os::leaveCriticalSection(&m_section); }

private:
    os::CriticalSection m_section;
};
