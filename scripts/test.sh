#!/bin/sh
# Sets up the machine, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs the whole test suite under Xvfb with no sound device and no stdin.
# Arguments go to ctest: -R <regex> for tests by name, -L <regex> by label
# (several labels as one regex: -L 'core|files').
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUARNEL_TEST_BUILD:-$root/build-test}"
"$root/scripts/setup.sh"
# A new test build folder compiles with Clang and links with lld (setup.sh
# installs both): with the sanitizers Clang compiles the engine and the tests
# in about two thirds of GCC's time. A folder keeps the compiler it was made with.
if [ ! -f "$build/CMakeCache.txt" ] && command -v clang++ >/dev/null 2>&1; then
    export CC=clang CXX=clang++
fi
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON -DQUARNEL_TESTS=ON
exec "$root/scripts/run-tests.sh" "$build" "$@"
