/*
 * Decides headlessness from the environment: an explicit flag, or else neither an X11 nor a
 * Wayland display variable.
 */
#include "os/osEnvironment.h"

#include <cstdlib>
#include <cstring>

namespace os {

namespace {
// A variable that is set but empty counts as unset.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
} // namespace

bool isHeadless() {
    const char* headless = std::getenv("QUARNEL_HEADLESS");
    if (headless && std::strcmp(headless, "1") == 0)
        return true;
    return !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY");
}

} // namespace os
