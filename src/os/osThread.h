#pragma once
// Portability layer: threads and re-entrant critical sections (POSIX).

#include <pthread.h>

namespace os {

using ThreadProc = void (*)(void* argument);

// A started thread; stays joinable after its body has returned.
struct ThreadHandle {
    pthread_t thread;
};

// How urgently the system runs a thread.
enum class ThreadPriority { Normal, Highest };

// Starts a thread with the default stack size; null on failure. A thread of
// the highest priority raises its own priority before the body runs, and
// runs on at normal priority where the system does not permit that.
ThreadHandle* beginThread(ThreadProc proc, void* argument, ThreadPriority priority = ThreadPriority::Normal);
// Waits without time-out for the thread to end, then frees the handle.
void waitAndCloseThread(ThreadHandle* handle);

// The cores this process may run on (its affinity mask), at least 1.
int usableCoreCount();

// A lock that the holding thread may enter again; it counts its entries.
struct CriticalSection {
    pthread_mutex_t mutex;
};

void initializeCriticalSection(CriticalSection* section);
void enterCriticalSection(CriticalSection* section);
void leaveCriticalSection(CriticalSection* section);
void deleteCriticalSection(CriticalSection* section);

} // namespace os
