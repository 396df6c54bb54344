#!/bin/sh
# Sets up the machine, builds the program and the demo pack, and runs it: the
# start-up file is read from the project folder, then the program works in
# the build folder, where the pack's "res/" tree is.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNEL_TESTS=OFF
cd "$root"
exec "$root/build/quarnel" -z_fileoffset build "$@"
