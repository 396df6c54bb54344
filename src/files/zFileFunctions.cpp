/*
 * Free functions that pass path queries and folder operations to the global file system, returning
 * false or leaving the list as it is when none exists; only fileExists also checks the mounted
 * pack.
 */
#include "files/zFileFunctions.h"

#include "files/zFileSystem.h"
#include "files/zPackFile.h"

bool fileExists(const zString& path) {
    zPackFile* pack = getMountedPackFile();
    // A pack entry counts even when nothing of that name is on the disk.
    if (pack && pack->hasEntry(path))
        return true;
    zFileSystem* fileSystem = getFileSystem();
    return fileSystem && fileSystem->exists(path);
}

void listFiles(const zString& folder, std::vector<zString>& files) {
    if (zFileSystem* fileSystem = getFileSystem())
        fileSystem->listFiles(folder, files);
}

void listDirectories(const zString& folder, std::vector<zString>& folders) {
    if (zFileSystem* fileSystem = getFileSystem())
        fileSystem->listDirectories(folder, folders);
}

void listDirectoriesAndFiles(const zString& folder, std::vector<zString>& entries) {
    // Both listings append, so folders come before files in the one list, after anything the
    // caller already had in it.
    listDirectories(folder, entries);
    listFiles(folder, entries);
}

bool createDirectory(const zString& path) {
    zFileSystem* fileSystem = getFileSystem();
    return fileSystem && fileSystem->createDirectory(path);
}

bool removePath(const zString& path) {
    zFileSystem* fileSystem = getFileSystem();
    return fileSystem && fileSystem->remove(path);
}

bool isFile(const zString& path) {
    zFileSystem* fileSystem = getFileSystem();
    return fileSystem && fileSystem->isFile(path);
}

bool isDirectory(const zString& path) {
    zFileSystem* fileSystem = getFileSystem();
    return fileSystem && fileSystem->isDirectory(path);
}
