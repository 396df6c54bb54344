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
// folder can be named (no environment to name it from). Documents:
// $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR entry of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default), else
// $HOME/Documents. Application data: $XDG_DATA_HOME, else
// $HOME/.local/share. Relative or malformed values are passed over.
bool getSpecialFolderPath(SpecialFolder folder, zString& path);

// A new empty file named pathPrefix followed by a unique tail, opened for
// binary reading and writing (readable by all, writable by the owner);
// null when none can be made. createdPath receives its name.
FILE* createUniqueFile(const zString& pathPrefix, zString& createdPath);
// True when name is prefix followed by a tail that createUniqueFile can
// give: six letters or digits.
bool hasUniqueTail(const zString& name, const zString& prefix);
// Flushes the file and hands its bytes to the disk itself; false when that
// or any earlier write failed.
bool syncFile(FILE* file);
// Puts the file from in the place of to in one step, replacing what was
// there; both must lie in one file system.
bool replaceFile(const zString& from, const zString& to);
// The system's words for why the last failed call of this thread failed.
std::string lastErrorText();
// True when the last failed call of this thread failed because the path, or
// a folder on it, does not exist.
bool lastErrorIsMissingPath();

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
