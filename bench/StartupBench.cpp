// quarnel_bench startup RUNS [ARGS...]: starts the program "quarnel" that
// lies beside the benchmark RUNS times with the given arguments (run it in
// the folder that holds "res/"), each time with a scratch home, and reads
// the start-up marks that the program logs when QUARNEL_STARTUP_TRACE holds
// the time of its start. A run ends once the marks "first frame" and
// "screen ready" (the first screen completely built) have come, or after a
// minute; the program is then killed.
// Prints the time from the start to the first presented frame and to the
// ready screen as minimum and median, and the median of every other mark,
// in the order the marks came.

#include "BenchMode.h"

#include "core/zStartupTrace.h"
#include "os/osWindow.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRunTimeoutMs = 60000;
constexpr size_t kReadChunk = 4096;
const char* const kMarkPrefix = "Startup: ";

struct Mark {
    std::string what;
    double ms = 0.0;
};

std::string programPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return "quarnel";
    std::string own(path, (size_t)length);
    const size_t slash = own.rfind('/');
    return (slash == std::string::npos ? std::string() : own.substr(0, slash + 1)) + "quarnel";
}

// "Startup: <what> <ms> ms" anywhere in the line.
bool parseMark(const std::string& line, Mark& mark) {
    const size_t at = line.find(kMarkPrefix);
    if (at == std::string::npos)
        return false;
    std::string rest = line.substr(at + std::strlen(kMarkPrefix));
    const size_t unit = rest.rfind(" ms");
    const size_t number = unit == std::string::npos ? std::string::npos : rest.rfind(' ', unit - 1);
    if (number == std::string::npos)
        return false;
    mark.what = rest.substr(0, number);
    mark.ms = std::atof(rest.substr(number + 1, unit - number - 1).c_str());
    return true;
}

void runChild(const std::string& program, const std::vector<const char*>& args, int output, const char* home) {
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    setenv("HOME", home, 1);
    setenv(zStartupTrace::kEnvironmentVariable, std::to_string(zStartupTrace::nowNanoseconds()).c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const char* arg : args)
        argv.push_back(const_cast<char*>(arg));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

// The marks of one run, in the order they came; empty when the program did not start.
std::vector<Mark> runOnce(const std::string& program, const std::vector<const char*>& args) {
    char home[] = "/tmp/quarnel-startup-XXXXXX";
    int pipeEnds[2];
    if (!mkdtemp(home) || pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
        runChild(program, args, pipeEnds[1], home);
    close(pipeEnds[1]);

    std::vector<Mark> marks;
    std::string pending;
    bool ready = false;
    bool presented = false;
    const uint64_t deadline = zStartupTrace::nowNanoseconds() + (uint64_t)kRunTimeoutMs * 1000000ull;
    while (child > 0 && !(ready && presented) && zStartupTrace::nowNanoseconds() < deadline) {
        pollfd waiting{pipeEnds[0], POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        char chunk[kReadChunk];
        const ssize_t got = read(pipeEnds[0], chunk, sizeof(chunk));
        if (got <= 0)
            break;
        pending.append(chunk, (size_t)got);
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            Mark mark;
            if (parseMark(pending.substr(0, end), mark)) {
                marks.push_back(mark);
                ready = ready || mark.what == zStartupTrace::kScreenReady;
                presented = presented || mark.what == zStartupTrace::kFirstFrame;
            }
            pending.erase(0, end + 1);
        }
    }
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(pipeEnds[0]);
    std::system((std::string("rm -rf '") + home + "'").c_str());
    return marks;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double minimum(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

int runStartup(const std::vector<const char*>& args) {
    const int runs = args.empty() ? 0 : std::atoi(args[0]);
    if (runs <= 0) {
        std::fprintf(stderr, "usage: quarnel_bench startup RUNS [ARGS...]\n");
        return 2;
    }
    const std::vector<const char*> programArgs(args.begin() + 1, args.end());
    std::string shownArgs;
    for (const char* arg : programArgs)
        shownArgs += (shownArgs.empty() ? "" : " ") + std::string(arg);

    // A display server whose last client leaves resets, and the next client
    // waits while it sets up again (its keyboard map compiled anew, about
    // 80 ms under Xvfb). A desktop's server never does: the bench holds a
    // connection of its own through the runs.
    const bool holdingDisplay = os::startVideo();
    const std::string program = programPath();
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> times;
    for (int run = 0; run < runs; ++run) {
        for (const Mark& mark : runOnce(program, programArgs)) {
            if (!times.count(mark.what))
                order.push_back(mark.what);
            times[mark.what].push_back(mark.ms);
        }
    }
    if (holdingDisplay)
        os::stopVideo();
    const std::vector<double>& firstFrame = times[zStartupTrace::kFirstFrame];
    const std::vector<double>& ready = times[zStartupTrace::kScreenReady];
    if (firstFrame.empty()) {
        std::fprintf(stderr, "startup: no run presented a frame (%s)\n", program.c_str());
        return 1;
    }
    std::printf("startup args=\"%s\" N=%d first-frame-min=%.1fms first-frame-median=%.1fms ready-min=%.1fms "
                "ready-median=%.1fms\n",
                shownArgs.c_str(), runs, minimum(firstFrame), median(firstFrame), minimum(ready), median(ready));
    std::printf("  marks (median ms):");
    for (const std::string& what : order)
        std::printf(" [%s]=%.1f", what.c_str(), median(times[what]));
    std::printf("\n");
    return 0;
}

const BenchModeRegistrar s_registrar({"startup", "RUNS [ARGS...]", runStartup});

} // namespace
