#pragma once
// SDL's subsystems start and stop through here only, one call at a time: the
// sound device is opened on a thread of its own while the main thread starts
// others, and SDL keeps its subsystem counts without a lock.

#include <cstdint>

namespace os {

// SDL_InitSubSystem under the lock; true on success.
bool initSdlSubsystem(uint32_t flags);
// SDL_QuitSubSystem under the lock.
void quitSdlSubsystem(uint32_t flags);

} // namespace os
