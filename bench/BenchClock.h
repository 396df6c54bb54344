#pragma once
// Wall time and the calling thread's processor time since construction. On a
// shared machine the processor time leaves out the time the thread waited for
// a core, so runs taken under load compare better by it.

#include <chrono>
#include <time.h>

class BenchClock {
public:
    BenchClock() : m_wallStart(std::chrono::steady_clock::now()), m_cpuStart(threadCpuMs()) {}

    double wallMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_wallStart).count();
    }
    double cpuMs() const { return threadCpuMs() - m_cpuStart; }

private:
    static double threadCpuMs() {
        timespec now;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return (double)now.tv_sec * 1e3 + (double)now.tv_nsec * 1e-6;
    }

    std::chrono::steady_clock::time_point m_wallStart;
    double m_cpuStart;
};
