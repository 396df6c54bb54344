/*
 * Opens a file by path into a stream it owns: reads try the mounted pack, then the file system, or
 * the disk directly before a file system exists; close deletes the stream.
 */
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
    // Also reached when the pack has no such entry or the mode writes.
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

