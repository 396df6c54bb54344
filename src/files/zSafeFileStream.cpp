/*
 * Writes a target through a uniquely named file created beside it. open makes that file and keeps
 * its path in m_temporaryPath, with the target's path as the stream name. commit syncs the file,
 * closes it and moves it into the target's place; a failure, a discard or the destructor deletes
 * it instead. removeStaleTemporaries clears files left by saves that reached neither commit nor
 * discard.
 */
#include "files/zSafeFileStream.h"

#include "core/zLog.h"
#include "files/zFileStreamWin.h"
#include "files/zPath.h"
#include "os/osFiles.h"

#include <vector>

namespace {

// The new file is named <target><this><unique tail>.
const char16_t* const TEMPORARY_INFIX = u".tmp";

} // namespace

zSafeFileStream::zSafeFileStream() = default;

zSafeFileStream::zSafeFileStream(const zString& path) {
    open(path);
}

zSafeFileStream::~zSafeFileStream() {
    discard();
}

bool zSafeFileStream::open(const zString& path) {
    // Discarding first deletes any file that an earlier open left uncommitted.
    discard();
    FILE* file = os::createUniqueFile(path + TEMPORARY_INFIX, m_temporaryPath);
    if (!file) {
        m_failure = "no file can be made beside it: " + os::lastErrorText();
        return false;
    }
    m_failure.clear();
    m_stream = std::make_unique<zFileStreamWin>(file);
    setName(path);
    return true;
}

bool zSafeFileStream::isOpen() const {
    return m_stream != nullptr;
}

bool zSafeFileStream::commit() {
    if (!m_stream)
        return false;
    // Each step is tried only after the steps before it succeeded; the
    // first failure is the one told.
    const char* failedStep = nullptr;
    if (!m_stream->sync())
        failedStep = "its bytes could not be written";
    // close is called even after a failed sync; failedStep keeps the words of the first failure.
    if (!m_stream->close() && !failedStep)
        failedStep = "its bytes could not be written";
    m_stream.reset();
    if (!failedStep && !os::replaceFile(m_temporaryPath, getName()))
        failedStep = "it could not take the old file's place";
    if (failedStep) {
        m_failure = std::string(failedStep) + ": " + os::lastErrorText();
        discard();
        return false;
    }
    // Clearing the path after a successful replace stops discard, and so the destructor, from
    // deleting the file now in the target's place.
    m_temporaryPath.clear();
    setName(zString());
    return true;
}

void zSafeFileStream::discard() {
    m_stream.reset();
    if (!m_temporaryPath.empty())
        os::deleteFile(m_temporaryPath);
    m_temporaryPath.clear();
    setName(zString());
}

zDataStream* zSafeFileStream::getTarget() const {
    return m_stream.get();
}

int zSafeFileStream::removeStaleTemporaries(const zString& path) {
    const zString folder = parentFolder(path);
    const zString prefix = getFileName(path) + TEMPORARY_INFIX;
    std::vector<zString> stale;
    os::FindData entry;
    os::FindHandle* search = os::findFirstFile(folder, entry);
    // Names are gathered first, and deletion waits until the search is closed.
    for (bool found = search != nullptr; found; found = os::findNextFile(search, entry))
        if (!entry.isDirectory && os::hasUniqueTail(entry.name, prefix))
            stale.push_back(entry.name);
    os::findClose(search);

    int removed = 0;
    for (const zString& name : stale)
        if (os::deleteFile(folder.empty() ? name : appendPath(folder, name)))
            ++removed;
    if (removed > 0)
        logPrintf(u"[%s]: %d new file(s) of a save cut short removed.", path.c_str(), removed);
    return removed;
}

void logFileNotSaved(const zString& what, const zString& path, const std::string& reason) {
    logPrintf(u"%s [%s] not saved: %s", what.c_str(), path.c_str(), toWide(reason).c_str());
}
