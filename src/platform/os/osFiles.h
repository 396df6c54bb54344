#pragma once
// Portability layer: file handles, folder search and the user's folders (POSIX).

#include "core/zString.h"

#include <cstdio>
#include <string>

namespace os {

// Paths in the system's text (osText.h): UTF-8, with widened bytes going out
// as those bytes, so every native name round-trips.
std::string toNativePath(const zString& path);
zString fromNativePath(const char* path);

// fopen with a binary mode string ("rb", "wb").
FILE* openFile(const zString& path, const char* mode);

// The process's current folder; false when it cannot be read.
bool getCurrentDirectory(zString& path);
bool setCurrentDirectory(const zString& path);
// Full file name of the running executable; empty when unknown.
zString getModuleFileName();

enum class SpecialFolder { Documents, ApplicationData };
// The user's folder of that kind, made when missing; false when no
// folder can be named (no environment to name it from).
bool getSpecialFolderPath(SpecialFolder folder, zString& path);

bool pathExists(const zString& path);
// False when the path does not exist.
bool isDirectoryPath(const zString& path);
bool isSymbolicLink(const zString& path);
bool makeDirectory(const zString& path);
bool deleteFile(const zString& path);
bool removeDirectory(const zString& path);

// Folder search: every entry of one folder, "." and ".." included, in the
// order the system reports them.
struct FindData {
    zString name;
    bool isDirectory = false;
};
struct FindHandle;
// Null when the folder cannot be read; otherwise the first entry is in data.
FindHandle* findFirstFile(const zString& folder, FindData& data);
bool findNextFile(FindHandle* handle, FindData& data);
void findClose(FindHandle* handle);

} // namespace os
