#pragma once
// Builds pack files: the header, the entry table, then the entries' data.

#include "core/zString.h"

#include <cstdint>
#include <string>
#include <vector>

class zDataStream;

class zPackFileWriter {
public:
    // Names are stored as 8-bit text (at most 127 bytes): each unit must be
    // a byte value or a widened byte (0xFF80..0xFFFF). False for any other name.
    bool addEntry(const zString& name, const void* data, uint32_t size);
    // The bytes of a disk file; false when it cannot be read.
    bool addFile(const zString& name, const zString& diskPath);
    // Every file below the disk folder, named "prefix/relative/path" (or the
    // relative path alone when the prefix is empty).
    bool addFolder(const zString& diskFolder, const zString& prefix);

    size_t getEntryCount() const { return m_entries.size(); }
    bool write(zDataStream& out) const;
    bool save(const zString& path) const;

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> data;
    };

    static bool toEntryName(const zString& name, std::string& out);

    std::vector<Entry> m_entries;
};
