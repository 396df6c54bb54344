#!/bin/sh
# Sets up the machine, builds the program and runs it.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNEL_TESTS=OFF
cd "$root"
exec "$root/build/quarnel" "$@"
