/*
 * Gathers named entries in memory, from bytes, disk files or whole folder trees, then writes them
 * in the layout zPackFile reads: header, one table record each, then the data in the order added.
 * Offsets in the table count from the end of the table.
 */
#include "files/zPackFileWriter.h"

#include "files/zFileStreamWin.h"
#include "files/zPackFile.h"
#include "files/zPath.h"
#include "os/osFiles.h"

#include <cstring>

bool zPackFileWriter::toEntryName(const zString& name, std::string& out) {
    // Below 128 units, so the zero-filled record leaves at least one zero byte to end the name.
    if (name.empty() || name.size() >= zPackFile::NAME_SIZE)
        return false;
    out.clear();
    for (char16_t unit : name) {
        // Units 1 to 0xFF and 0xFF80 to 0xFFFF pass as their low byte, e.g. 0xFFE9 becomes byte
        // 0xE9; anything else fails the name.
        if (unit == 0 || (unit > 0xFF && unit < 0xFF80))
            return false;
        out.push_back((char)(unit & 0xFF));
    }
    return true;
}

bool zPackFileWriter::addEntry(const zString& name, const void* data, uint32_t size) {
    Entry entry;
    if (!toEntryName(name, entry.name))
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (size)
        entry.data.assign(bytes, bytes + size);
    m_entries.push_back(std::move(entry));
    return true;
}

bool zPackFileWriter::addFile(const zString& name, const zString& diskPath) {
    zFileStreamWin file(diskPath, 0);
    if (!file.isOpen())
        return false;
    std::string bytes;
    file.readRemainingText(bytes);
    return addEntry(name, bytes.data(), (uint32_t)bytes.size());
}

bool zPackFileWriter::addFolder(const zString& diskFolder, const zString& prefix) {
    os::FindData found;
    os::FindHandle* search = os::findFirstFile(diskFolder, found);
    if (!search)
        return false;
    bool ok = true;
    do {
        if (found.name == u"." || found.name == u"..")
            continue;
        zString diskPath = combinePath(diskFolder, found.name);
        // Names inside the pack are built from the prefix, not from the disk folder.
        zString name = prefix.empty() ? found.name : combinePath(prefix, found.name);
        // Stops at the first entry that fails; a failed subfolder fails the whole call.
        ok = found.isDirectory ? addFolder(diskPath, name) : addFile(name, diskPath);
    } while (ok && os::findNextFile(search, found));
    os::findClose(search);
    return ok;
}

namespace {

void putU32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = (uint8_t)(value >> (8 * i));
}

} // namespace

bool zPackFileWriter::write(zDataStream& out) const {
    uint64_t tableSize = (uint64_t)m_entries.size() * zPackFile::ENTRY_SIZE;
    // E.g. two entries: base = 12 + 2 × 136 = 284, where the first entry's data starts.
    uint64_t base = zPackFile::HEADER_SIZE + tableSize;
    uint64_t total = base;
    for (const Entry& entry : m_entries)
        total += entry.data.size();
    if (total > UINT32_MAX)
        return false;

    std::vector<uint8_t> head((size_t)base, 0);
    std::memcpy(head.data(), "QVMT", 4);
    putU32(&head[4], (uint32_t)m_entries.size());
    putU32(&head[8], (uint32_t)base);
    // Relative to base: each entry's offset is the sum of the data sizes before it.
    uint32_t offset = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        uint8_t* record = &head[zPackFile::HEADER_SIZE + i * zPackFile::ENTRY_SIZE];
        putU32(record, offset);
        putU32(record + 4, (uint32_t)m_entries[i].data.size());
        std::memcpy(record + 8, m_entries[i].name.data(), m_entries[i].name.size());
        offset += (uint32_t)m_entries[i].data.size();
    }
    uint32_t start = out.tell();
    out.write(head.data(), (uint32_t)head.size());
    for (const Entry& entry : m_entries) {
        if (!entry.data.empty())
            out.write(entry.data.data(), (uint32_t)entry.data.size());
    }
    // Write results aren't checked one by one; success is judged by how far the stream's position
    // moved.
    return out.tell() - start == total;
}

bool zPackFileWriter::save(const zString& path) const {
    zFileStreamWin file(path, 1);
    return file.isOpen() && write(file);
}
