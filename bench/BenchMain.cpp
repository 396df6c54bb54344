// quarnel_bench MODE [ARGS...]: runs one benchmark mode and prints its figures.

#include "BenchMode.h"

#include "os/osMemory.h"

#include <cstdio>
#include <cstring>

namespace {

// A function-local static, so registrars in other files can push into it from their static
// initialisers, whatever order those files initialise in.
std::vector<BenchMode>& registry() {
    static std::vector<BenchMode> s_modes;
    return s_modes;
}

void printUsage() {
    std::fprintf(stderr, "usage: quarnel_bench MODE [ARGS...]\nmodes:\n");
    for (const BenchMode& mode : benchModes())
        std::fprintf(stderr, "  %s %s\n", mode.name, mode.usage);
}

} // namespace

const std::vector<BenchMode>& benchModes() {
    return registry();
}

BenchModeRegistrar::BenchModeRegistrar(const BenchMode& mode) {
    registry().push_back(mode);
}

// Returns 2 when the mode is missing or unknown; otherwise returns the mode's own code, with the
// arguments that follow the mode name.
int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage();
        return 2;
    }
    os::useLargePagesForObjects();
    for (const BenchMode& mode : benchModes()) {
        if (std::strcmp(mode.name, argv[1]) == 0)
            return mode.run(std::vector<const char*>(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "quarnel_bench: unknown mode \"%s\"\n", argv[1]);
    printUsage();
    return 2;
}
