#pragma once
// Read-only pack of named entries over one file ("zpak").
//
// Layout, little-endian: "QVMT", entry count n, base offset b, then n entries
// of 136 bytes {data offset from b, data size, 128-byte zero-ended name}.

#include "core/zString.h"
#include "core/zThread.h"

#include <cstdint>
#include <cstdio>
#include <map>

class zPackFileStream;

class zPackFile {
public:
    static const uint32_t MAGIC_SIZE = 4;
    static const uint32_t HEADER_SIZE = 12;
    static const uint32_t ENTRY_SIZE = 136;
    static const uint32_t NAME_SIZE = 128;

    zPackFile() = default;
    explicit zPackFile(const zString& path);
    ~zPackFile();
    zPackFile(const zPackFile&) = delete;
    zPackFile& operator=(const zPackFile&) = delete;

    // Replaces what was open; an unusable file leaves the pack empty.
    void open(const zString& path);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    size_t getEntryCount() const { return m_entries.size(); }

    // The path is normalised first; names are case-sensitive. The stream is
    // owned by the caller and must be destroyed before the pack.
    zPackFileStream* openStream(const zString& path);
    bool hasEntry(const zString& path) const;

    // Shared read of the entry streams; returns the bytes read.
    uint32_t readAt(uint32_t offset, void* destination, uint32_t count);

private:
    struct Entry {
        uint32_t offset;
        uint32_t size;
    };

    void readIndex();
    const Entry* findEntry(const zString& path, zString& key) const;

    // Re-entrant: open takes it, then close takes it again.
    zMutex m_lock;
    FILE* m_file = nullptr;
    std::map<zString, Entry> m_entries;
};

// The folder's file with the extension "zpak" (any case) whose name sorts
// first, unit by unit, so the choice never depends on the listing order;
// empty when there is none.
zString findPackFile(const zString& folder);
// Opens the file findPackFile names; null when there is none. Owned by the
// caller.
zPackFile* openFirstPackFile(const zString& folder);

// The pack that zFile and fileExists consult before the disk; null when none
// is mounted. The engine sets it when it mounts its pack and clears it before
// deleting the pack.
zPackFile* getMountedPackFile();
void setMountedPackFile(zPackFile* pack);
