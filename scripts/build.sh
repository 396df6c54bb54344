#!/bin/sh
# Configures and builds into the given folder: build.sh DIR [cmake options...]
set -e
dir="$1"
shift
# A new build folder uses Ninja: it schedules the build itself, where Make
# starts a cmake process to print each step. A folder keeps its generator.
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null 2>&1; then
    export CMAKE_GENERATOR=Ninja
fi
cmake -S "$(dirname "$0")/.." -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j "${QUARNEL_JOBS:-$(nproc)}"
