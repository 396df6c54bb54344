/*
 * Implements the engine's file system over the os layer. The constructor fixes the working, data,
 * program, application-data, documents, caches and temporary paths, all with normalised slashes;
 * it creates the application-data and documents folders if they are missing. listEntries walks one
 * folder for both listFiles and listDirectories. createDirectory makes missing parents
 * recursively, and remove deletes a folder's contents depth-first before the folder itself.
 */
#include "platform/zFileSystemWin.h"

#include "files/zFileStreamWin.h"
#include "files/zPath.h"
#include "os/osFiles.h"
#include "platform/zStartupSettings.h"

Z_DEFINE_CLASS(zFileSystem_Win, zFileSystem)
Z_REGISTER_CLASS(zFileSystem_Win, nullptr);

namespace {

// folder/name, or folder/fallback when the name is not a plain folder name.
zString appendName(const zString& folder, const zString& name, const char16_t* fallback) {
    // When isPlainName rejects the name, the fallback name is used instead.
    return folder + u"/" + (isPlainName(name) ? name : zString(fallback));
}

// The user's folder of that kind, normalised; the fallback when the system
// cannot name one.
zString userFolder(os::SpecialFolder kind, const zString& fallback) {
    zString folder;
    // The fallback is returned as given, so callers pass the already normalised working directory.
    if (!os::getSpecialFolderPath(kind, folder))
        return fallback;
    normalizeSlashes(folder);
    return folder;
}

} // namespace

zFileSystem_Win::zFileSystem_Win(const zString& companyName, const zString& applicationName) {
    zString working;
    // If the current directory cannot be read, m_workingDirectory keeps the value it already had.
    // The data directory copies it either way.
    if (os::getCurrentDirectory(working)) {
        normalizeSlashes(working);
        m_workingDirectory = working;
    }
    m_dataDirectory = m_workingDirectory;
    m_programPath = os::getModuleFileName();
    normalizeSlashes(m_programPath);

    zString appData = userFolder(os::SpecialFolder::ApplicationData, m_workingDirectory);
    m_appDataDirectory = appendName(appendName(appData, companyName, zStartupSettings::DEFAULT_COMPANY_NAME),
                                    applicationName, zStartupSettings::DEFAULT_APPLICATION_NAME);
    if (!exists(m_appDataDirectory))
        createDirectory(m_appDataDirectory);

    zString documents = userFolder(os::SpecialFolder::Documents, m_workingDirectory);
    m_documentsDirectory = appendName(documents, applicationName, zStartupSettings::DEFAULT_APPLICATION_NAME);
    if (!exists(m_documentsDirectory))
        createDirectory(m_documentsDirectory);

    // Caches and tmp are only paths under application data; nothing here creates them.
    m_cachesDirectory = combinePath(m_appDataDirectory, u"Caches");
    m_tempDirectory = combinePath(m_appDataDirectory, u"tmp");
}

void zFileSystem_Win::listEntries(const zString& folder, std::vector<zString>* files,
                                  std::vector<zString>* folders) {
    os::FindData entry;
    // A failed search leaves both lists untouched. Found entries are appended as full paths after
    // whatever the vectors already held, with "." and ".." skipped.
    os::FindHandle* search = os::findFirstFile(folder, entry);
    if (!search)
        return;
    do {
        if (entry.isDirectory) {
            if (folders && entry.name != u"." && entry.name != u"..")
                folders->push_back(combinePath(folder, entry.name));
        } else if (files) {
            files->push_back(combinePath(folder, entry.name));
        }
    } while (os::findNextFile(search, entry));
    os::findClose(search);
}

void zFileSystem_Win::listFiles(const zString& folder, std::vector<zString>& files) {
    listEntries(folder, &files, nullptr);
}

void zFileSystem_Win::listDirectories(const zString& folder, std::vector<zString>& folders) {
    listEntries(folder, nullptr, &folders);
}

bool zFileSystem_Win::exists(const zString& path) {
    return os::pathExists(path);
}

bool zFileSystem_Win::isFile(const zString& path) {
    // Anything that exists and is not a directory counts as a file.
    return exists(path) && !os::isDirectoryPath(path);
}

bool zFileSystem_Win::isDirectory(const zString& path) {
    return os::isDirectoryPath(path);
}

bool zFileSystem_Win::createDirectory(const zString& path) {
    if (path.empty())
        return false;
    size_t slash = path.find_last_of(u'/');
    zString parent = slash == zString::npos ? zString() : path.substr(0, slash);
    // An empty parent (a relative name, or the root "/x") cannot be made.
    if (!exists(parent) && !createDirectory(parent))
        return false;
    return os::makeDirectory(path);
}

zDataStream* zFileSystem_Win::openStream(const zString& path, int mode) {
    zFileStreamWin* stream = new zFileStreamWin(path, mode);
    // A stream that fails to open is deleted and null returned, so callers only ever hold open
    // streams.
    if (!stream->isOpen()) {
        delete stream;
        return nullptr;
    }
    return stream;
}

void zFileSystem_Win::setWorkingDirectory(const zString& path) {
    // The stored path is updated only when the change succeeds, and it is kept exactly as passed,
    // without normalising its slashes.
    if (os::setCurrentDirectory(path))
        m_workingDirectory = path;
}

bool zFileSystem_Win::remove(const zString& path) {
    // A path that is already missing counts as removed.
    if (!exists(path))
        return true;
    // A link is removed itself, never what it points to.
    if (!isDirectory(path) || os::isSymbolicLink(path))
        return os::deleteFile(path);
    std::vector<zString> files;
    listFiles(path, files);
    // Files go first, then subfolders recursively, then the emptied folder. The first failure
    // stops the walk and leaves the rest in place.
    for (const zString& file : files) {
        if (!os::deleteFile(file))
            return false;
    }
    std::vector<zString> folders;
    listDirectories(path, folders);
    for (const zString& folder : folders) {
        if (!remove(folder))
            return false;
    }
    return os::removeDirectory(path);
}
