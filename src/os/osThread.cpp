#include "os/osThread.h"

#include <SDL.h>

#include <sched.h>
#include <thread>

namespace os {

namespace {
struct ThreadStart {
    ThreadProc proc;
    void* argument;
    ThreadPriority priority;
};

void* threadEntry(void* p) {
    ThreadStart start = *static_cast<ThreadStart*>(p);
    delete static_cast<ThreadStart*>(p);
    // Refused without a word: the error text goes with the cleanup below.
    if (start.priority == ThreadPriority::Highest)
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    start.proc(start.argument);
    // What SDL keeps for this thread (its error text among it) is freed only
    // for the threads SDL made itself; ours let it go before they end.
    SDL_TLSCleanup();
    return nullptr;
}
} // namespace

ThreadHandle* beginThread(ThreadProc proc, void* argument, ThreadPriority priority) {
    ThreadHandle* handle = new ThreadHandle();
    ThreadStart* start = new ThreadStart{proc, argument, priority};
    if (pthread_create(&handle->thread, nullptr, threadEntry, start) != 0) {
        delete start;
        delete handle;
        return nullptr;
    }
    return handle;
}

int usableCoreCount() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof(mask), &mask) == 0 && CPU_COUNT(&mask) > 0)
        return CPU_COUNT(&mask);
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? (int)cores : 1;
}

void waitAndCloseThread(ThreadHandle* handle) {
    if (!handle)
        return;
    pthread_join(handle->thread, nullptr);
    delete handle;
}

void initializeCriticalSection(CriticalSection* section) {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&section->mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

void enterCriticalSection(CriticalSection* section) { pthread_mutex_lock(&section->mutex); }
void leaveCriticalSection(CriticalSection* section) { pthread_mutex_unlock(&section->mutex); }
void deleteCriticalSection(CriticalSection* section) { pthread_mutex_destroy(&section->mutex); }

} // namespace os
