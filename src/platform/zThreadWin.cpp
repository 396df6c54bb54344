#include "platform/zThreadWin.h"

void zThread_Impl_Win::threadProc(void* argument) {
    static_cast<zThread*>(argument)->run();
}

void zThread_Impl_Win::start() {
    if (!m_handle)
        m_handle = os::beginThread(&zThread_Impl_Win::threadProc, m_runnable);
}

void zThread_Impl_Win::join() {
    // A thread never started returns at once.
    os::waitAndCloseThread(m_handle);
    m_handle = nullptr;
}

zThread_Impl* createThreadImpl(zThread* runnable) {
    return new zThread_Impl_Win(runnable);
}

zMutex_Impl* createMutexImpl() {
    return new zMutex_Impl_Win();
}
