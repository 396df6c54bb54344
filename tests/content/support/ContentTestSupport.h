#pragma once
// The content tests: runs of the content tool on sources written to a
// scratch folder, the demo pack's folder, and the GL and asset world the
// engine's loaders need.

#include "gla/support/GlaAssetFixture.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace contenttest {

// The build's folder that holds "res/".
inline std::string packFile(const std::string& name) { return std::string(QUARNEL_DEMO_PACK) + "/" + name; }

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct ToolRun {
    int status = -1;
    std::string errors;
};

// TOOL KIND SOURCE OUT... with the distribution's fonts; stdin closed.
inline ToolRun runToolProgram(const std::string& tool, const std::string& kind, const std::string& source,
                              const std::vector<std::string>& outs, const std::string& errorFile) {
    std::string command = "'" + tool + "' --fonts '" + QUARNEL_FONT_DIR + "' " + kind + " '" + source + "'";
    for (const std::string& out : outs)
        command += " '" + out + "'";
    command += " </dev/null 2>'" + errorFile + "'";
    ToolRun run;
    const int raw = std::system(command.c_str());
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = readFile(errorFile);
    return run;
}

// The build's quarnel_content.
inline ToolRun runTool(const std::string& kind, const std::string& source, const std::vector<std::string>& outs,
                       const std::string& errorFile) {
    return runToolProgram(QUARNEL_CONTENT_TOOL, kind, source, outs, errorFile);
}

} // namespace contenttest
