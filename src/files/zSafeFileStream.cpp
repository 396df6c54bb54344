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
    if (!file)
        return false;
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
    bool written = m_stream->sync();
    written = m_stream->close() && written;
    m_stream.reset();
    if (written && os::replaceFile(m_temporaryPath, getName())) {
        m_temporaryPath.clear();
        setName(zString());
        return true;
    }
    discard();
    return false;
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
