#!/bin/sh
# Installs the Debian packages the build and the tests need.
# Idempotent: does nothing when every package is already present.
set -e

# The content tools, which build the demo pack, need FreeType, the DejaVu
# fonts and the Vorbis encoder (libvorbis-dev); the program itself decodes
# with Tremor. Clang and lld build the sanitized tests (scripts/test.sh);
# Clang's sanitizer runtimes are only recommended by it, so they are named
# here (Debian 12's Clang is version 14).
PACKAGES="build-essential cmake ninja-build pkg-config git clang lld libclang-rt-14-dev \
  libgtest-dev libgmock-dev \
  liblua5.2-dev libbox2d-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev \
  libjsoncpp-dev libglew-dev libgl1-mesa-dri libgl-dev libvorbisidec-dev \
  libvorbis-dev libfreetype-dev fonts-dejavu-core \
  libsdl2-dev xvfb xauth"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" != "0" ]; then
    SUDO="sudo"
fi

echo "setup: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q </dev/null
$SUDO apt-get install -y -q --no-install-recommends $missing </dev/null
