/*
 * Implements the POSIX side of the file layer. Each public call converts the engine path to native
 * bytes with toNativePath, which goes through osText, then passes it to one system call and
 * answers that call's success as a bool. getSpecialFolderPath picks an XDG variable or a folder
 * under the home folder, creates the folder tree and hands back the path without a trailing slash.
 * Folder search keeps an open DIR and the native folder name in a heap FindHandle. findFirstFile
 * creates that handle and findClose must release it. readEntry fills FindData for the first entry
 * and for each later one.
 */
#include "platform/os/osFiles.h"

#include "platform/os/osText.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace os {

namespace {

// Drops one trailing slash but leaves a lone "/" as it is: "/home/u/" becomes "/home/u", while "/"
// stays "/".
zString normalisedFolder(const std::string& folder) {
    zString path = fromNativePath(folder.c_str());
    if (path.size() > 1 && path.back() == u'/')
        path.pop_back();
    return path;
}

// Makes parents first by recursing on the text before the last slash; slash > 0 stops at the root,
// and a name without a slash is made as it stands. An existing path succeeds only if it is a
// folder, and EEXIST from mkdir also counts as success, which covers a folder that appeared
// between the stat and the mkdir.
bool makeDirectoryTree(const std::string& folder) {
    struct stat status;
    if (stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeDirectoryTree(folder.substr(0, slash)))
        return false;
    return mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

// HOME wins when it is absolute; otherwise the password entry of the real user is used. The answer
// is empty when neither gives an absolute folder, and getSpecialFolderPath then fails.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return std::string();
}

} // namespace

std::string toNativePath(const zString& path) {
    return toSystemText(path);
}

zString fromNativePath(const char* path) {
    return fromSystemText(path);
}

FILE* openFile(const zString& path, const char* mode) {
    return std::fopen(toNativePath(path).c_str(), mode);
}

bool getCurrentDirectory(zString& path) {
    // Starts at 256 bytes and doubles on ERANGE. Once the buffer passes 1 MiB it gives up, so the
    // last try is 2 MiB; it also gives up at once on any other error.
    std::vector<char> buffer(256);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size())) {
            path = fromNativePath(buffer.data());
            return true;
        }
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return false;
        buffer.resize(buffer.size() * 2);
    }
}

bool setCurrentDirectory(const zString& path) {
    return chdir(toNativePath(path).c_str()) == 0;
}

zString getModuleFileName() {
    std::vector<char> buffer(4096);
    // Reads one byte less than the buffer, because readlink does not terminate its result and the
    // terminator written below must always fit.
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return zString();
    buffer[(size_t)length] = 0;
    return fromNativePath(buffer.data());
}

bool getSpecialFolderPath(SpecialFolder folder, zString& path) {
    const char* variable = folder == SpecialFolder::Documents ? "XDG_DOCUMENTS_DIR" : "XDG_DATA_HOME";
    const char* fallback = folder == SpecialFolder::Documents ? "/Documents" : "/.local/share";
    std::string native;
    const char* value = std::getenv(variable);
    // Relative values are not valid for these variables and are ignored.
    if (value && value[0] == '/') {
        native = value;
    } else {
        std::string home = homeFolder();
        if (home.empty())
            return false;
        // For example, HOME=/home/u with Documents gives "/home/u/Documents".
        native = home + fallback;
    }
    makeDirectoryTree(native);
    path = normalisedFolder(native);
    return true;
}

bool pathExists(const zString& path) {
    return access(toNativePath(path).c_str(), F_OK) == 0;
}

bool isDirectoryPath(const zString& path) {
    struct stat status;
    return stat(toNativePath(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isSymbolicLink(const zString& path) {
    struct stat status;
    return lstat(toNativePath(path).c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool makeDirectory(const zString& path) {
    return mkdir(toNativePath(path).c_str(), 0755) == 0;
}

bool deleteFile(const zString& path) {
    return unlink(toNativePath(path).c_str()) == 0;
}

bool removeDirectory(const zString& path) {
    return rmdir(toNativePath(path).c_str()) == 0;
}

struct FindHandle {
    DIR* directory;
    std::string folder;
};

namespace {

bool readEntry(FindHandle* handle, FindData& data) {
    const dirent* entry = readdir(handle->directory);
    if (!entry)
        return false;
    data.name = fromNativePath(entry->d_name);
    // Only entries of unknown type or symbolic links need a stat. stat follows links, so a link to
    // a folder is reported as a folder and a broken link as a non-folder.
    if (entry->d_type == DT_DIR) {
        data.isDirectory = true;
    } else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
        struct stat status;
        std::string full = handle->folder + "/" + entry->d_name;
        data.isDirectory = stat(full.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    } else {
        data.isDirectory = false;
    }
    return true;
}

} // namespace

FindHandle* findFirstFile(const zString& folder, FindData& data) {
    std::string native = toNativePath(folder);
    DIR* directory = opendir(native.empty() ? "." : native.c_str());
    if (!directory)
        return nullptr;
    // The handle owns the DIR from here on. When no first entry can be read it is freed at once,
    // so callers only ever close handles they actually received.
    FindHandle* handle = new FindHandle{directory, native};
    if (!readEntry(handle, data)) {
        findClose(handle);
        return nullptr;
    }
    return handle;
}

// A null handle answers false, so a failed findFirstFile can still feed a search loop.
bool findNextFile(FindHandle* handle, FindData& data) {
    return handle && readEntry(handle, data);
}

void findClose(FindHandle* handle) {
    if (!handle)
        return;
    closedir(handle->directory);
    delete handle;
}

} // namespace os
