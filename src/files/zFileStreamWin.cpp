/*
 * Wraps a C stdio handle as a data stream: read-mode files keep the size measured at open, and
 * close reports whether any write, the last flush or the close failed.
 */
#include "files/zFileStreamWin.h"

#include "os/osFiles.h"

zFileStreamWin::zFileStreamWin(const zString& path, int mode) {
    reopen(path, mode);
}

zFileStreamWin::~zFileStreamWin() {
    close();
}

bool zFileStreamWin::reopen(const zString& path, int mode) {
    close();
    m_file = os::openFile(path, mode == 0 ? "rb" : "wb");
    // Write mode leaves the size unknown, as it grows with each write, so getSize measures it
    // every time.
    m_sizeKnown = m_file && mode == 0;
    if (m_sizeKnown)
        m_knownSize = measureSize();
    return m_file != nullptr;
}

bool zFileStreamWin::sync() {
    return m_file && os::syncFile(m_file);
}

bool zFileStreamWin::hasFailed() const {
    return m_file && std::ferror(m_file) != 0;
}

bool zFileStreamWin::close() {
    if (!m_file)
        return true;
    // Asked before fclose, since the error flag can't be read once the handle is gone.
    bool written = !std::ferror(m_file);
    // fclose flushes what the C library still holds.
    written = std::fclose(m_file) == 0 && written;
    m_file = nullptr;
    m_sizeKnown = false;
    return written;
}

int32_t zFileStreamWin::write(const void* source, uint32_t count) {
    // Zero bytes to an open file count as a full write (1); with no file the result is 0.
    if (!m_file || count == 0)
        return m_file ? 1 : 0;
    // One item of count bytes, so the result is all or nothing rather than a byte count.
    return std::fwrite(source, count, 1, m_file) == 1 ? 1 : 0;
}

uint32_t zFileStreamWin::read(void* destination, uint32_t count) {
    if (!m_file || count == 0)
        return 0;
    return (uint32_t)std::fread(destination, 1, count, m_file);
}

int32_t zFileStreamWin::seek(uint32_t position) {
    if (!m_file)
        return -1;
    return std::fseek(m_file, (long)position, SEEK_SET) == 0 ? 0 : -1;
}

uint32_t zFileStreamWin::tell() {
    if (!m_file)
        return 0;
    long position = std::ftell(m_file);
    return position < 0 ? 0 : (uint32_t)position;
}

uint32_t zFileStreamWin::getSize() {
    if (!m_file)
        return 0;
    return m_sizeKnown ? m_knownSize : measureSize();
}

uint32_t zFileStreamWin::measureSize() {
    long position = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    long size = std::ftell(m_file);
    std::fseek(m_file, position < 0 ? 0 : position, SEEK_SET);
    return size < 0 ? 0 : (uint32_t)size;
}
