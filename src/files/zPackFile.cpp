/*
 * Reads a pack's header and entry table into a map from name to data offset and size, then serves
 * entry data from the one shared file. A bad header or table closes the pack, leaving it empty;
 * single bad entries are skipped with a log line. Entry streams read through readAt, which seeks
 * and reads under the lock so their positions don't disturb each other.
 */
#include "files/zPackFile.h"

#include "core/zLog.h"
#include "files/zFileFunctions.h"
#include "files/zPackFileStream.h"
#include "files/zPath.h"
#include "os/osFiles.h"

#include <cstring>
#include <vector>

namespace {

zPackFile* s_mountedPack = nullptr;

uint32_t loadU32(const uint8_t* bytes) {
    return (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) | ((uint32_t)bytes[2] << 16) | ((uint32_t)bytes[3] << 24);
}

} // namespace

zPackFile* getMountedPackFile() {
    return s_mountedPack;
}

void setMountedPackFile(zPackFile* pack) {
    s_mountedPack = pack;
}

zString findPackFile(const zString& folder) {
    std::vector<zString> files;
    listFiles(folder, files);
    zString first;
    for (const zString& file : files) {
        // The extension test ignores case; the name comparison below does not.
        if (compareNoCase(getExtension(file), u"zpak") != 0)
            continue;
        zString name = getFileName(file);
        // Keeps the smallest name seen, e.g. b.zpak then A.zpak keeps A.zpak.
        if (first.empty() || name < first)
            first = name;
    }
    return first.empty() ? zString() : joinPath(folder, first);
}

zPackFile* openFirstPackFile(const zString& folder) {
    zString path = findPackFile(folder);
    return path.empty() ? nullptr : new zPackFile(path);
}

zPackFile::zPackFile(const zString& path) {
    open(path);
}

zPackFile::~zPackFile() {
    close();
}

void zPackFile::open(const zString& path) {
    zMutexLock hold(m_lock);
    if (m_file)
        close();
    m_file = os::openFile(path, "rb");
    readIndex();
}

void zPackFile::close() {
    zMutexLock hold(m_lock);
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_entries.clear();
}

void zPackFile::readIndex() {
    if (!m_file)
        return;
    uint8_t header[HEADER_SIZE];
    size_t headerRead = std::fread(header, 1, HEADER_SIZE, m_file);
    // Fewer than four bytes or a different magic is not a pack; closes without a log line.
    if (headerRead < MAGIC_SIZE || std::memcmp(header, "QVMT", MAGIC_SIZE) != 0) {
        close();
        return;
    }
    if (headerRead < HEADER_SIZE) {
        logPrintfNarrow("Pack file: the header is cut short after %zu bytes\n", headerRead);
        close();
        return;
    }
    std::fseek(m_file, 0, SEEK_END);
    long end = std::ftell(m_file);
    uint64_t fileSize = end < 0 ? 0 : (uint64_t)end;
    // Held in 64 bits so the table length computed from it can't overflow.
    uint64_t count = loadU32(header + 4);
    uint32_t base = loadU32(header + 8);

    // The table must lie within the file: this also bounds the allocation.
    if (fileSize < HEADER_SIZE || count * ENTRY_SIZE > fileSize - HEADER_SIZE) {
        logPrintfNarrow("Pack file: the entry table of %llu entries is longer than the file\n",
                        (unsigned long long)count);
        close();
        return;
    }
    // The size test above bounds this: e.g. a 1000-byte file admits at most 7 entries, since 7 ×
    // 136 = 952 fits in the 988 bytes after the header.
    std::vector<uint8_t> table((size_t)(count * ENTRY_SIZE));
    std::fseek(m_file, HEADER_SIZE, SEEK_SET);
    if (!table.empty() && std::fread(table.data(), 1, table.size(), m_file) != table.size()) {
        close();
        return;
    }

    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* record = table.data() + i * ENTRY_SIZE;
        uint32_t offset = base + loadU32(record);
        uint32_t size = loadU32(record + 4);
        const char* name = reinterpret_cast<const char*>(record + 8);
        size_t length = strnlen(name, NAME_SIZE);
        if (length == NAME_SIZE) {
            logPrintfNarrow("Pack file: entry %llu has no name end; skipped\n", (unsigned long long)i);
            continue;
        }
        // Checked in 64 bits so a large offset plus size can't wrap past the test.
        if ((uint64_t)offset + size > fileSize) {
            logPrintfNarrow("Pack file: entry %.*s lies beyond the end of the file; skipped\n",
                            (int)length, name);
            continue;
        }
        zString key = toWide(std::string(name, length));
        normalizeSlashes(key);
        // A later record with the same name replaces the earlier one.
        m_entries[key] = Entry{offset, size};
    }
}

const zPackFile::Entry* zPackFile::findEntry(const zString& path, zString& key) const {
    key = path;
    // Lookups normalise the path as well as its slashes; stored names had only their slashes
    // normalised.
    normalizePath(key);
    normalizeSlashes(key);
    auto found = m_entries.find(key);
    // The pointer points into m_entries and holds only until the pack is closed or reopened.
    return found == m_entries.end() ? nullptr : &found->second;
}

zPackFileStream* zPackFile::openStream(const zString& path) {
    zString key;
    const Entry* entry = findEntry(path, key);
    if (!entry)
        return nullptr;
    return new zPackFileStream(this, key, entry->offset, entry->size);
}

bool zPackFile::hasEntry(const zString& path) const {
    zString key;
    return findEntry(path, key) != nullptr;
}

uint32_t zPackFile::readAt(uint32_t offset, void* destination, uint32_t count) {
    zMutexLock hold(m_lock);
    // Seeking on every read lets several entry streams share the one handle.
    if (!m_file || std::fseek(m_file, (long)offset, SEEK_SET) != 0)
        return 0;
    return (uint32_t)std::fread(destination, 1, count, m_file);
}
