#pragma once
// Benchmark modes of quarnel_bench. Each mode lives in its own file and
// registers itself with a static BenchModeRegistrar; it prints one line per
// run: "<label> N=<n> ... <metric>=<x>".

#include <vector>

struct BenchMode {
    const char* name;
    const char* usage;                           // arguments after the mode name
    int (*run)(const std::vector<const char*>& args); // exit code
};

const std::vector<BenchMode>& benchModes();

struct BenchModeRegistrar {
    explicit BenchModeRegistrar(const BenchMode& mode);
};
