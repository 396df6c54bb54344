#!/bin/sh
# Runs the built test suite of a build folder under Xvfb with no sound device
# and no stdin: run-tests.sh BUILD [ctest arguments...]. A filter that
# matches no test (a mistyped -R or -L) is a failure, not an empty success.
set -e
build="$1"
shift

export QUARNEL_HEADLESS=1
export SDL_AUDIODRIVER=dummy
# No session bus: without an address, SDL's video start has libdbus launch
# one through the X server, which can hang the test for good under load.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/quarnel-test-bus"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A CTest test runs a whole suite of cases in one process, so -R and -E select
# cases by their names ("<folder>.<Suite>.<Case>") when CTest reads the tests.
QUARNEL_TEST_REGEX=""
QUARNEL_TEST_EXCLUDE=""
count=$#
while [ "$count" -gt 0 ]; do
    arg="$1"
    shift
    count=$((count - 1))
    case "$arg" in
    -R|--tests-regex|-E|--exclude-regex)
        if [ "$count" -eq 0 ]; then
            echo "run-tests.sh: $arg needs a pattern" >&2
            exit 2
        fi
        case "$arg" in
        -R|--tests-regex) QUARNEL_TEST_REGEX="$1" ;;
        *) QUARNEL_TEST_EXCLUDE="$1" ;;
        esac
        shift
        count=$((count - 1))
        ;;
    *)
        set -- "$@" "$arg"
        ;;
    esac
done
export QUARNEL_TEST_REGEX QUARNEL_TEST_EXCLUDE
cd "$build"
# -noreset: by default the server resets whenever its last client leaves, and
# drops every connection still being set up then (a test's window fails).
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --output-on-failure --no-tests=error -j "${QUARNEL_JOBS:-$(nproc)}" --timeout 300 "$@" </dev/null
