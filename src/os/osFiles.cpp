/*
 * Implements the file layer over POSIX. Paths pass through toNativePath and fromNativePath, and
 * most calls answer a bool from a single system call. Special folders come from XDG variables,
 * then user-dirs.dirs, then folders under home, and are created when asked for. Unique files come
 * from mkstemp. A directory listing keeps its open DIR and folder in a FindHandle across
 * findFirstFile, findNextFile and findClose.
 */
#include "os/osFiles.h"

#include "os/osText.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace os {

namespace {

zString normalisedFolder(const std::string& folder) {
    zString path = fromNativePath(folder.c_str());
    // A trailing slash is removed except from the root; for example, "/home/a/" becomes "/home/a"
    // while "/" stays as it is.
    if (path.size() > 1 && path.back() == u'/')
        path.pop_back();
    return path;
}

bool makeDirectoryTree(const std::string& folder) {
    struct stat status;
    // An existing path succeeds only if it is a folder; a file in the way fails.
    if (stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    size_t slash = folder.find_last_of('/');
    // Parents are created first, recursively. slash > 0 stops the recursion at the root, so "/a"
    // does not recurse on an empty string.
    if (slash != std::string::npos && slash > 0 && !makeDirectoryTree(folder.substr(0, slash)))
        return false;
    // EEXIST is accepted for a folder that appeared in the meantime.
    return mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    // HOME is used only when absolute, then the password database; the result is empty when
    // neither gives an absolute folder.
    if (home && home[0] == '/')
        return home;
    const passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return std::string();
}

// An absolute folder from the environment variable; empty when unset or relative.
std::string absoluteFolderVariable(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// The folder of a user-dirs.dirs line `<key>="<value>"`: the value without its
// quotes, backslash escapes resolved and a leading "$HOME" replaced by home.
// Empty when the line names another key, is malformed or is relative.
std::string userDirsEntry(const std::string& line, const std::string& key, const std::string& home) {
    static const std::string HOME_PREFIX = "$HOME";
    size_t at = line.find_first_not_of(" \t");
    // The key must open the line after blanks and be followed by blanks and '=', so a longer name
    // such as XDG_DOCUMENTS_DIRX is refused.
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
        return std::string();
    at = line.find_first_not_of(" \t", at + key.size());
    if (at == std::string::npos || line[at] != '=')
        return std::string();
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line[at] != '"')
        return std::string();
    ++at;
    std::string folder;
    if (line.compare(at, HOME_PREFIX.size(), HOME_PREFIX) == 0) {
        at += HOME_PREFIX.size();
        // "$HOME" must be followed by '/' or the closing quote. For example, "$HOME/Docs" gives
        // home + "/Docs", while "$HOMEX" is refused.
        if (at >= line.size() || (line[at] != '/' && line[at] != '"'))
            return std::string();
        folder = home;
    } else if (at >= line.size() || line[at] != '/') {
        return std::string();
    }
    for (; at < line.size() && line[at] != '"'; ++at) {
        // A backslash makes the next character literal; for example, \" keeps a quote inside the
        // value.
        if (line[at] == '\\' && at + 1 < line.size())
            ++at;
        folder.push_back(line[at]);
    }
    // Without its closing quote the line is malformed.
    if (at >= line.size() || folder.empty())
        return std::string();
    return folder;
}

// The documents folder that the user-dirs.dirs file of the user's
// configuration folder names; empty when it names none that can be used.
std::string documentsFromUserDirs(const std::string& home) {
    std::string config = absoluteFolderVariable("XDG_CONFIG_HOME");
    if (config.empty()) {
        if (home.empty())
            return std::string();
        // Without XDG_CONFIG_HOME or a home folder there is no file to read.
        config = home + "/.config";
    }
    // A file that cannot be opened yields no lines, so the result is empty.
    std::ifstream file(config + "/user-dirs.dirs");
    std::string folder;
    std::string line;
    // As the shell that sources the file would see it: the last usable entry wins.
    while (std::getline(file, line)) {
        std::string entry = userDirsEntry(line, "XDG_DOCUMENTS_DIR", home);
        if (!entry.empty())
            folder = entry;
    }
    return folder;
}

// $XDG_DOCUMENTS_DIR, else the user-dirs.dirs entry, else $HOME/Documents.
std::string documentsFolder() {
    std::string folder = absoluteFolderVariable("XDG_DOCUMENTS_DIR");
    if (!folder.empty())
        return folder;
    std::string home = homeFolder();
    folder = documentsFromUserDirs(home);
    // An empty home with no entry gives the empty result, which means failure.
    if (!folder.empty() || home.empty())
        return folder;
    return home + "/Documents";
}

// $XDG_DATA_HOME, else $HOME/.local/share.
std::string applicationDataFolder() {
    std::string folder = absoluteFolderVariable("XDG_DATA_HOME");
    if (!folder.empty())
        return folder;
    std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.local/share";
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
    // The buffer doubles from 256 while getcwd reports ERANGE. The largest size tried is 2 MiB,
    // after which the call fails.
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
    // readlink writes no terminator, so one byte is kept free for it.
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return zString();
    buffer[(size_t)length] = 0;
    return fromNativePath(buffer.data());
}

bool getSpecialFolderPath(SpecialFolder folder, zString& path) {
    // Relative values are not valid for the XDG variables and are ignored.
    std::string native = folder == SpecialFolder::Documents ? documentsFolder() : applicationDataFolder();
    if (native.empty())
        return false;
    // A failure to create the folder is ignored; the path is still returned.
    makeDirectoryTree(native);
    path = normalisedFolder(native);
    return true;
}

namespace {

// mkstemp replaces these with letters and digits.
const char kUniqueTailTemplate[] = "XXXXXX";
// Six, not counting the terminator.
const size_t kUniqueTailLength = sizeof(kUniqueTailTemplate) - 1;

bool isLetterOrDigit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9');
}

} // namespace

// True only for the prefix followed by exactly six letters or digits. With prefix "save",
// "saveA1b2C3" matches, but "saveA1b2C" and "saveA1b2C3.tmp" do not.
bool hasUniqueTail(const zString& name, const zString& prefix) {
    if (name.size() != prefix.size() + kUniqueTailLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!isLetterOrDigit(name[i]))
            return false;
    return true;
}

FILE* createUniqueFile(const zString& pathPrefix, zString& createdPath) {
    static const mode_t NEW_FILE_MODE = 0644;
    std::string name = toNativePath(pathPrefix) + kUniqueTailTemplate;
    // mkstemp creates and opens the file exclusively and rewrites the X's in name in place.
    int descriptor = mkstemp(name.data());
    if (descriptor < 0)
        return nullptr;
    // mkstemp creates the file with mode 0600, and fchmod sets 0644. If either step fails, the
    // descriptor is closed and the file removed, so no empty file is left behind.
    FILE* file = fchmod(descriptor, NEW_FILE_MODE) == 0 ? fdopen(descriptor, "w+b") : nullptr;
    if (!file) {
        close(descriptor);
        unlink(name.c_str());
        return nullptr;
    }
    createdPath = fromNativePath(name.c_str());
    return file;
}

bool syncFile(FILE* file) {
    // Flushes to the kernel, checks the stream's error flag, then fsyncs to storage; any failing
    // step gives false.
    return std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
}

bool replaceFile(const zString& from, const zString& to) {
    // rename replaces an existing target in one step.
    return std::rename(toNativePath(from).c_str(), toNativePath(to).c_str()) == 0;
}

std::string lastErrorText() {
    // Reads errno, so it must come right after the failing call.
    return std::strerror(errno);
}

bool lastErrorIsMissingPath() {
    return errno == ENOENT;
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
    // lstat looks at the link itself, not at its target.
    return lstat(toNativePath(path).c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool makeDirectory(const zString& path) {
    // Creates only the last component, unlike makeDirectoryTree.
    return mkdir(toNativePath(path).c_str(), 0755) == 0;
}

bool deleteFile(const zString& path) {
    return unlink(toNativePath(path).c_str()) == 0;
}

bool removeDirectory(const zString& path) {
    return rmdir(toNativePath(path).c_str()) == 0;
}

// The folder is kept so that readEntry can stat entries whose type readdir does not give.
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
    // d_type avoids a stat per entry. DT_UNKNOWN and links are resolved with stat, so a link to a
    // folder counts as a folder.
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
    // An empty folder lists the current directory.
    DIR* directory = opendir(native.empty() ? "." : native.c_str());
    if (!directory)
        return nullptr;
    FindHandle* handle = new FindHandle{directory, native};
    // The first entry goes into data. A folder that yields no entry closes the handle and answers
    // null. Entries such as "." and ".." are not filtered out.
    if (!readEntry(handle, data)) {
        findClose(handle);
        return nullptr;
    }
    return handle;
}

bool findNextFile(FindHandle* handle, FindData& data) {
    // A null handle answers false.
    return handle && readEntry(handle, data);
}

void findClose(FindHandle* handle) {
    if (!handle)
        return;
    closedir(handle->directory);
    delete handle;
}

} // namespace os
