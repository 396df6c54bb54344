#include "platform/zThreadWin.h"

#include "platform/zPlatform.h"

void zThread_Impl_Win::threadProc(void* argument) {
    static_cast<zThread*>(argument)->run();
}

void zThread_Impl_Win::start() {
    if (!m_handle)
        m_handle = os::beginThread(&zThread_Impl_Win::threadProc, m_runnable,
                                   m_runnable->getPriority() == zThread::PRIORITY_HIGHEST ? os::ThreadPriority::Highest
                                                                                          : os::ThreadPriority::Normal);
}

void zThread_Impl_Win::join() {
    // A thread never started returns at once.
    os::waitAndCloseThread(m_handle);
    m_handle = nullptr;
}

namespace {

// Through the platform's factories; without a platform, the desktop kinds.
zThread_Impl* createPlatformThread(zThread* runnable) {
    if (zPlatform* platform = zPlatform::getInstance())
        return platform->createThreadImpl(runnable);
    return new zThread_Impl_Win(runnable);
}

zMutex_Impl* createPlatformMutex() {
    if (zPlatform* platform = zPlatform::getInstance())
        return platform->createMutexImpl();
    return new zMutex_Impl_Win();
}

// Core's threads and locks come from here once the program has started.
const bool s_factoriesInstalled = (setThreadFactories({&createPlatformThread, &createPlatformMutex}), true);

} // namespace
