/*
 * Keeps the profiler hooks that every zProfileScope reads when it opens.
 */
#include "core/zProfileScope.h"

namespace {
zProfilerHooks* s_profilerHooks = nullptr;
}

zProfilerHooks* getProfilerHooks() {
    return s_profilerHooks;
}

void setProfilerHooks(zProfilerHooks* hooks) {
    s_profilerHooks = hooks;
}
