#pragma once
// Writes a disk file so that it is whole or untouched: the bytes go to a new
// file beside the target, and commit puts that file in the target's place
// only when every write, the flush to the disk and the close succeeded.
// Settings and save files are written through it.

#include "files/zForwardingStream.h"

#include <memory>
#include <string>

class zFileStreamWin;

// The one log line of a save through a zSafeFileStream that failed:
// "<what> [<path>] not saved: <reason>", the reason as getFailure gives it.
void logFileNotSaved(const zString& what, const zString& path, const std::string& reason);

class zSafeFileStream : public zForwardingStream {
public:
    zSafeFileStream();
    explicit zSafeFileStream(const zString& path);
    // Discards what was not committed.
    ~zSafeFileStream() override;

    // Discards what was open, then starts a new file for the path; false when
    // the file beside it cannot be made (the folder is missing, for one).
    bool open(const zString& path);
    bool isOpen() const;
    // Replaces the target with what was written; false, with the target as it
    // was, when anything failed. Either way nothing is left beside it and the
    // stream is closed.
    bool commit();
    // Drops what was written; the target stays as it was.
    void discard();
    // Why the last open or commit failed, in words; empty after a success.
    const std::string& getFailure() const { return m_failure; }

    // Deletes the new files that saves of path cut short (the program ended
    // between open and commit) left beside it: those named as the target,
    // ".tmp" and a unique tail, and nothing else. Logs and answers how many.
    static int removeStaleTemporaries(const zString& path);

protected:
    zDataStream* getTarget() const override;

private:
    std::unique_ptr<zFileStreamWin> m_stream;
    zString m_temporaryPath;
    std::string m_failure;
};
