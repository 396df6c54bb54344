#!/bin/sh
# Configures and builds into the given folder: build.sh DIR [cmake options...]
set -e
dir="$1"
shift
cmake -S "$(dirname "$0")/.." -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j "${QUARNEL_JOBS:-$(nproc)}"
