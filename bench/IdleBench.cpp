// quarnel_bench idle SECONDS: the whole program (platform, window, main
// loop, engine, sound and music services) with an application that draws
// nothing, for the given time; prints the share of one core the process used
// meanwhile (start-up left out), that of the main thread alone (the rest is
// the drivers' and the services' threads) and the updates it ran. Runs in a
// scratch folder of its own (start-up file without the debug screen, home).

#include "BenchMode.h"

#include "platform/zApplication.h"
#include "platform/zEngine.h"
#include "platform/zPlatformWin.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {

double readClockSeconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

// Quits once the time has passed since its first update; notes the process
// time used from then on.
class IdleApplication : public zApplication {
public:
    static double s_seconds;
    static double s_wall;
    static double s_cpu;
    static double s_mainCpu;
    static long s_updates;
    static zApplication* create() { return new IdleApplication(); }

    void update(zTimeInfo&) override {
        const double wall = readClockSeconds(CLOCK_MONOTONIC);
        if (s_updates++ == 0) {
            m_wallStart = wall;
            m_cpuStart = readClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
            m_mainCpuStart = readClockSeconds(CLOCK_THREAD_CPUTIME_ID);
            return;
        }
        if (wall - m_wallStart < s_seconds)
            return;
        s_wall = wall - m_wallStart;
        s_cpu = readClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - m_cpuStart;
        s_mainCpu = readClockSeconds(CLOCK_THREAD_CPUTIME_ID) - m_mainCpuStart;
        zEngine::getInstance()->quit();
    }

private:
    double m_wallStart = 0.0;
    double m_cpuStart = 0.0;
    double m_mainCpuStart = 0.0;
};
double IdleApplication::s_seconds = 0.0;
double IdleApplication::s_wall = 0.0;
double IdleApplication::s_cpu = 0.0;
double IdleApplication::s_mainCpu = 0.0;
long IdleApplication::s_updates = 0;

int runIdle(const std::vector<const char*>& args) {
    const double seconds = args.size() == 1 ? std::atof(args[0]) : 0.0;
    if (!(seconds > 0.0)) {
        std::fprintf(stderr, "usage: quarnel_bench idle SECONDS\n");
        return 2;
    }
    char folder[] = "/tmp/quarnel-idle-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) {
        std::fprintf(stderr, "idle: no scratch folder\n");
        return 1;
    }
    setenv("HOME", folder, 1);
    std::ofstream("quarnel_startup.zdf") << "{\"quarnel_startup\": {\"debug\": 0}}\n";

    IdleApplication::s_seconds = seconds;
    const int code = runPlatform(u"quarnel_bench", &IdleApplication::create);
    std::system((std::string("rm -rf '") + folder + "'").c_str());
    if (code != 0 || IdleApplication::s_wall <= 0.0) {
        std::fprintf(stderr, "idle: the program did not run (code %d)\n", code);
        return 1;
    }
    std::printf("idle seconds=%.1f updates=%ld cpu=%.2f%% main-thread=%.2f%%\n", IdleApplication::s_wall,
                IdleApplication::s_updates, 100.0 * IdleApplication::s_cpu / IdleApplication::s_wall,
                100.0 * IdleApplication::s_mainCpu / IdleApplication::s_wall);
    return 0;
}

const BenchModeRegistrar s_registrar({"idle", "SECONDS", runIdle});

} // namespace
