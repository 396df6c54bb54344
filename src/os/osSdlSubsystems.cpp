/*
 * Runs SDL's subsystem start and stop under one shared mutex.
 */
#include "os/osSdlSubsystems.h"

#include <SDL.h>

#include <mutex>

namespace os {

namespace {

std::mutex& subsystemMutex() {
    // A function-local static, built on first use, so no start order among files matters.
    static std::mutex s_mutex;
    return s_mutex;
}

} // namespace

bool initSdlSubsystem(uint32_t flags) {
    std::lock_guard<std::mutex> lock(subsystemMutex());
    return SDL_InitSubSystem(flags) == 0;
}

void quitSdlSubsystem(uint32_t flags) {
    std::lock_guard<std::mutex> lock(subsystemMutex());
    SDL_QuitSubSystem(flags);
}

} // namespace os
