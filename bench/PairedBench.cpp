// quarnel_bench world-pair N STEPS and physics-pair N STEPS: an engine scene
// and its plain reference (`world` and `world-plain`, `world-physics` and
// `box2d`) built in one process and stepped by turns, a chunk of steps (some
// 20 ms of the engine's) at a time, the first of each pair of chunks taking
// turns too. A shared machine's
// slow spells then fall on both alike, so the ratio holds where separate
// runs differ by a fifth. Prints each scene's processor time a step, their
// ratio, and the median of the ratios of the chunk pairs.

#include "BenchClock.h"
#include "BenchMode.h"
#include "BenchScene.h"
#include "WorldScene.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A scene runs about this long before the other takes its turn: long
// enough that refilling the caches after the other's turn costs little.
constexpr double kChunkMs = 20.0;
// Steps of each scene before the timing, which also size the chunks.
constexpr int kWarmUpSteps = 5;

double runChunk(BenchScene& scene, int steps) {
    const BenchClock clock;
    for (int i = 0; i < steps; ++i)
        scene.step();
    return clock.cpuMs();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

int runPair(const char* mode, const char* label, BenchSceneMaker makeEngine, BenchSceneMaker makeReference,
            const std::vector<const char*>& args) {
    int count = 0, steps = 0;
    if (!worldscene::parseCountAndSteps(mode, args, count, steps))
        return 2;
    std::unique_ptr<BenchScene> engine = makeEngine(count);
    std::unique_ptr<BenchScene> reference = makeReference(count);
    runChunk(*reference, kWarmUpSteps);
    const double warmUpMs = runChunk(*engine, kWarmUpSteps);
    const int chunkSteps = std::max(1, (int)(kChunkMs * kWarmUpSteps / std::max(warmUpMs, 1e-6)));
    double engineMs = 0.0, referenceMs = 0.0;
    std::vector<double> chunkRatios;
    for (int done = 0, turn = 0; done < steps; done += chunkSteps, ++turn) {
        const int chunk = std::min(chunkSteps, steps - done);
        double engineChunk, referenceChunk;
        if (turn % 2 == 0) {
            engineChunk = runChunk(*engine, chunk);
            referenceChunk = runChunk(*reference, chunk);
        } else {
            referenceChunk = runChunk(*reference, chunk);
            engineChunk = runChunk(*engine, chunk);
        }
        engineMs += engineChunk;
        referenceMs += referenceChunk;
        if (referenceChunk > 0.0)
            chunkRatios.push_back(engineChunk / referenceChunk);
    }
    std::printf("%s N=%d steps=%d chunk_steps=%d engine: %s reference: %s engine_cpu_ms_per_step=%.6f "
                "reference_cpu_ms_per_step=%.6f ratio=%.4f median_chunk_ratio=%.4f\n",
                label, count, steps, chunkSteps, engine->figures().c_str(), reference->figures().c_str(), engineMs / steps,
                referenceMs / steps, referenceMs > 0.0 ? engineMs / referenceMs : 0.0,
                chunkRatios.empty() ? 0.0 : median(chunkRatios));
    return 0;
}

int runWorldPair(const std::vector<const char*>& args) {
    return runPair("world-pair", "world-pair", makeEngineWorldScene, makePlainWorldScene, args);
}

int runPhysicsPair(const std::vector<const char*>& args) {
    return runPair("physics-pair", "physics-pair", makeEnginePhysicsScene, makeBox2DScene, args);
}

const BenchModeRegistrar s_worldPairMode({"world-pair", "N STEPS", runWorldPair});
const BenchModeRegistrar s_physicsPairMode({"physics-pair", "N STEPS", runPhysicsPair});

} // namespace
