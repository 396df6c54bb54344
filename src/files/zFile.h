#pragma once
// A file opened by name: reading looks in the mounted pack first, then on
// the disk; writing always goes to the disk.

#include "files/zForwardingStream.h"

class zFile : public zForwardingStream {
public:
    zFile() = default;
    zFile(const zString& path, int mode);
    ~zFile() override;

    // Mode 0 reads, any other mode writes. The name is set to the path
    // whether or not the file opened.
    bool open(const zString& path, int mode);
    // Empties the name and releases the stream.
    void close();
    bool isOpen() const { return m_stream != nullptr; }

protected:
    zDataStream* getTarget() const override { return m_stream; }

private:
    zDataStream* m_stream = nullptr;
};
