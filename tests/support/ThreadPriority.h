#pragma once
// The scheduling priority (nice value) of this thread, and whether a thread
// of this process may raise its own above the normal: only where the system
// permits it (the super-user, CAP_SYS_NICE, or a nice limit that allows it).

#include <sys/resource.h>
#include <unistd.h>

#include <thread>

namespace testsupport {

inline int niceOfThisThread() {
    return getpriority(PRIO_PROCESS, (id_t)gettid());
}

inline bool raisingIsPermitted() {
    bool permitted = false;
    std::thread probe([&permitted] {
        permitted = setpriority(PRIO_PROCESS, (id_t)gettid(), niceOfThisThread() - 1) == 0;
    });
    probe.join();
    return permitted;
}

} // namespace testsupport
