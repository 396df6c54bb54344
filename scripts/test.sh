#!/bin/sh
# Sets up the machine, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs the whole test suite under Xvfb with no sound device and no stdin.
# Arguments go to ctest: -R <regex> for tests by name, -L <regex> by label
# (several labels as one regex: -L 'core|files').
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUARNEL_TEST_BUILD:-$root/build-test}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON -DQUARNEL_TESTS=ON
exec "$root/scripts/run-tests.sh" "$build" "$@"
