// Program entry: runs the platform with the game's application inside the
// crash guard, or only shows a crash message when the crash handler started
// it for that.

#include "Game/App/cGameFirstFrame.h"
#include "os/osMemory.h"
#include "platform/zApplication.h"
#include "platform/zCommandLine.h"
#include "platform/zCrashHandler.h"
#include "platform/zPlatformWin.h"

namespace {

struct ProgramArguments {
    int argc;
    char** argv;
};

int runProgram(void* argument) {
    const ProgramArguments* args = static_cast<const ProgramArguments*>(argument);
    return runPlatform(joinCommandLine(args->argc, args->argv), &createApplication, &chooseGameFirstFrame);
}

} // namespace

int main(int argc, char** argv) {
    // Started by the crash handler to show its message.
    if (isCrashMessageMode(argc, argv))
        return showCrashMessage(argv[2], argv[3]);
    os::useLargePagesForObjects();
    ProgramArguments args{argc, argv};
    return runGuarded(runProgram, &args);
}
