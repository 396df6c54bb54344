#!/bin/sh
# Sets up the machine, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs the whole test suite under Xvfb with no sound device and no stdin.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUARNEL_TEST_BUILD:-$root/build-test}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON -DQUARNEL_TESTS=ON

export QUARNEL_HEADLESS=1
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
# -noreset: by default the server resets whenever its last client leaves, and
# drops every connection still being set up then (a test's window fails).
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --output-on-failure -j "${QUARNEL_JOBS:-$(nproc)}" --timeout 300 "$@" </dev/null
