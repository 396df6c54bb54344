#include "files/zFile.h"

#include "files/zFileStreamWin.h"
#include "files/zFileSystem.h"
#include "files/zPackFile.h"
#include "files/zPackFileStream.h"

zFile::zFile(const zString& path, int mode) {
    open(path, mode);
}

zFile::~zFile() {
    close();
}

bool zFile::open(const zString& path, int mode) {
    close();
    zPackFile* pack = getMountedPackFile();
    if (mode == 0 && pack)
        m_stream = pack->openStream(path);
    if (!m_stream) {
        if (zFileSystem* fileSystem = getFileSystem()) {
            m_stream = fileSystem->openStream(path, mode);
        } else {
            // Before the file system exists only the disk can be read.
            zFileStreamWin* disk = new zFileStreamWin(path, mode);
            if (disk->isOpen())
                m_stream = disk;
            else
                delete disk;
        }
    }
    setName(path);
    return m_stream != nullptr;
}

void zFile::close() {
    setName(zString());
    delete m_stream;
    m_stream = nullptr;
}

int32_t zFile::write(const void* source, uint32_t count) {
    return m_stream ? m_stream->write(source, count) : 0;
}

uint32_t zFile::read(void* destination, uint32_t count) {
    return m_stream ? m_stream->read(destination, count) : 0;
}

int32_t zFile::seek(uint32_t position) {
    return m_stream ? m_stream->seek(position) : -1;
}

uint32_t zFile::tell() {
    return m_stream ? m_stream->tell() : 0;
}

uint32_t zFile::getSize() {
    return m_stream ? m_stream->getSize() : 0;
}
