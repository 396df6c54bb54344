/*
 * Holds the one global file-system pointer and the base class's do-nothing defaults that platform
 * subclasses override.
 */
#include "files/zFileSystem.h"

Z_DEFINE_CLASS(zFileSystem, zObject)
Z_REGISTER_CLASS(zFileSystem, nullptr);

namespace {
zFileSystem* s_fileSystem = nullptr;
}

zFileSystem* getFileSystem() {
    return s_fileSystem;
}

zFileSystem::zFileSystem() {
    // The most recently made instance replaces any earlier one.
    s_fileSystem = this;
}

zFileSystem::~zFileSystem() {
    // Cleared only when this is still the global one, so destroying a replaced instance leaves the
    // newer one installed.
    if (s_fileSystem == this)
        s_fileSystem = nullptr;
}

void zFileSystem::listFiles(const zString&, std::vector<zString>&) {}
void zFileSystem::listDirectories(const zString&, std::vector<zString>&) {}
bool zFileSystem::isFile(const zString&) { return false; }
bool zFileSystem::isDirectory(const zString&) { return false; }
bool zFileSystem::createDirectory(const zString&) { return false; }
bool zFileSystem::exists(const zString&) { return false; }
zDataStream* zFileSystem::openStream(const zString&, int) { return nullptr; }
void zFileSystem::setWorkingDirectory(const zString&) {}
bool zFileSystem::remove(const zString&) { return false; }
