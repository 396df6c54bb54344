/*
 * Times one scene on its own. It parses N and STEPS, builds the scene with N, steps it STEPS
 * times, then prints the wall time and this thread's processor time per step.
 */
#include "BenchScene.h"

#include "BenchClock.h"
#include "WorldScene.h"

#include <cstdio>

int runSceneMode(const char* mode, const char* label, BenchSceneMaker make, const std::vector<const char*>& args) {
    int count = 0, steps = 0;
    if (!worldscene::parseCountAndSteps(mode, args, count, steps))
        return 2;
    std::unique_ptr<BenchScene> scene = make(count);
    const BenchClock clock;
    for (int i = 0; i < steps; ++i)
        scene->step();
    // Both clocks are read before figures() is called, so its cost stays out of the times.
    const double wallMs = clock.wallMs(), cpuMs = clock.cpuMs();
    std::printf("%s N=%d steps=%d %s ms_per_step=%.6f cpu_ms_per_step=%.6f\n", label, count, steps,
                scene->figures().c_str(), wallMs / steps, cpuMs / steps);
    return 0;
}
