#include "files/zSafeFileStream.h"

#include "files/zFileStreamWin.h"
#include "os/osFiles.h"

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
