/*
 * Tests the pack reader, its entry streams and the writer, and how a mounted pack takes part in
 * ordinary file access. As RawPack lays it out, a pack starts with four magic bytes and two
 * little-endian 32-bit words, the entry count and the base offset. These are followed by one
 * 136-byte record per entry: offset, size and a 128-byte zero-terminated name; entry data lives at
 * base plus offset. Most tests save a zPackFileWriter to packPath and reopen it through zPackFile,
 * while RawPack hand-crafts damaged or foreign packs that the writer would not produce.
 */
#include "files/zFile.h"
#include "files/zFileFunctions.h"
#include "files/zPackFile.h"
#include "files/zPackFileStream.h"
#include "files/zPackFileWriter.h"
#include "platform/zFileSystemWin.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

namespace {

using filestest::wide;

// Drains what is left of the stream, from its current position, as text.
std::string readAll(zDataStream& stream) {
    std::string text;
    stream.readRemainingText(text);
    return text;
}

// Raw pack bytes, for packs the writer would never make.
struct RawPack {
    std::vector<uint8_t> bytes;

    RawPack(uint32_t count, uint32_t base, const char* magic = "QVMT") {
        bytes.assign(magic, magic + 4);
        putU32(count);
        putU32(base);
    }
    void putU32(uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back((uint8_t)(value >> (8 * i)));
    }
    // Appends one 136-byte record. A terminated name is cut to 127 characters and zero-filled; an
    // unterminated one fills all 128 bytes, padding with 'n' so that no zero byte appears.
    void entry(uint32_t offset, uint32_t size, const std::string& name, bool terminated = true) {
        putU32(offset);
        putU32(size);
        std::vector<uint8_t> field(128, terminated ? 0 : 'n');
        std::memcpy(field.data(), name.data(), std::min<size_t>(name.size(), terminated ? 127 : 128));
        bytes.insert(bytes.end(), field.begin(), field.end());
    }
    void padTo(size_t size, uint8_t value) {
        while (bytes.size() < size)
            bytes.push_back(value);
    }
};

class PackFileTest : public ::testing::Test {
protected:
    TempDir folder;
    // Relies on folder being declared first: members are initialised in declaration order, so
    // folder is built before file() is called on it.
    std::string packPath = folder.file("data.zpak");

    void save(const zPackFileWriter& writer) { ASSERT_TRUE(writer.save(wide(packPath))); }
};

} // namespace

TEST_F(PackFileTest, LookupNormalisesTheRequestButKeepsCase) {
    zPackFileWriter writer;
    ASSERT_TRUE(writer.addEntry(u"res\\gfx\\a.png", "png!", 4));
    save(writer);
    zPackFile pack(wide(packPath));
    ASSERT_TRUE(pack.isOpen());
    // Lookup turns backslashes into slashes and resolves '..' in the request, but compares names
    // case-sensitively and in full, so an uppercase folder or a shortened extension both miss.
    const struct {
        zString request;
        bool found;
    } cases[] = {
        {u"res/gfx/a.png", true},
        {u"res\\gfx\\a.png", true},
        {u"res/gfx/../gfx/a.png", true},
        {u"RES/gfx/a.png", false},
        {u"res/gfx/a.pn", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pack.hasEntry(c.request), c.found);
        std::unique_ptr<zPackFileStream> stream(pack.openStream(c.request));
        EXPECT_EQ(stream != nullptr, c.found);
        if (stream) {
            EXPECT_EQ(readAll(*stream), "png!");
        }
    }
}

TEST_F(PackFileTest, EntryStreamIsBoundedByTheEntry) {
    std::vector<uint8_t> forty(40), after(8, 0xEE);
    for (size_t i = 0; i < forty.size(); ++i)
        forty[i] = (uint8_t)i;
    zPackFileWriter writer;
    writer.addEntry(u"forty", forty.data(), 40);
    writer.addEntry(u"after", after.data(), 8);
    save(writer);
    zPackFile pack(wide(packPath));
    std::unique_ptr<zPackFileStream> stream(pack.openStream(u"forty"));
    ASSERT_TRUE(stream);
    // The stream covers only the entry's 40 bytes: a 100-byte read returns 40, the next read
    // returns 0, a seek past the end fails and leaves the position at 40, and writing is refused.
    EXPECT_EQ(stream->getSize(), 40u);
    std::vector<uint8_t> buffer(100, 0);
    EXPECT_EQ(stream->read(buffer.data(), 100), 40u);
    EXPECT_TRUE(std::equal(forty.begin(), forty.end(), buffer.begin()));
    EXPECT_EQ(stream->read(buffer.data(), 100), 0u);
    EXPECT_EQ(stream->seek(1000), 0);
    EXPECT_EQ(stream->tell(), 40u);
    EXPECT_EQ(stream->write("xx", 2), 0);
    stream->seek(38);
    // Only bytes 38 and 39 (0x26, 0x27) remain, and the two missing bytes come back as zero,
    // giving 0x2726 little-endian rather than bytes of the next entry.
    EXPECT_EQ(stream->readU32(), 0x2726u);
    // A 12-byte header, two 136-byte records, and 40 plus 8 data bytes.
    EXPECT_EQ(filestest::readBytes(packPath).size(), 12u + 2 * 136 + 48);
}

TEST_F(PackFileTest, BaseOffsetPlacesTheData) {
    // The entry's offset 0 is relative to the base, so its ten digits are read from byte 4096
    // rather than from just after the table.
    RawPack raw(1, 4096);
    raw.entry(0, 10, "ten");
    raw.padTo(4096, 0xAA);
    for (int i = 0; i < 10; ++i)
        raw.bytes.push_back((uint8_t)('0' + i));
    filestest::writeBytes(packPath, raw.bytes);
    zPackFile pack(wide(packPath));
    std::unique_ptr<zPackFileStream> stream(pack.openStream(u"ten"));
    ASSERT_TRUE(stream);
    EXPECT_EQ(readAll(*stream), "0123456789");
}

TEST_F(PackFileTest, LaterEntryOfTheSameNameWins) {
    zPackFileWriter writer;
    writer.addEntry(u"dup", "first", 5);
    // "dup/" normalises to "dup", so the second add replaces the first and the pack holds one
    // entry with the later data.
    writer.addEntry(u"dup/", "second", 6);
    save(writer);
    zPackFile pack(wide(packPath));
    EXPECT_EQ(pack.getEntryCount(), 1u);
    std::unique_ptr<zPackFileStream> stream(pack.openStream(u"dup"));
    ASSERT_TRUE(stream);
    EXPECT_EQ(readAll(*stream), "second");
}

TEST_F(PackFileTest, SignExtendedNames) {
    zPackFileWriter writer;
    ASSERT_TRUE(writer.addEntry(zString("caf\xe9"), "x", 1));
    // Rejected: a character above 0xFF, a 128-character name that leaves no room for its zero byte
    // in the 128-byte field, and an empty name.
    EXPECT_FALSE(writer.addEntry(u"\u4e2d", "x", 1));
    EXPECT_FALSE(writer.addEntry(zString(std::string(128, 'a').c_str()), "x", 1));
    EXPECT_FALSE(writer.addEntry(u"", "x", 1));
    save(writer);
    zPackFile pack(wide(packPath));
    // The narrow byte 0xE9 is not stored as U+00E9, so lookup by the same narrow form succeeds
    // while lookup by U+00E9 fails.
    EXPECT_TRUE(pack.hasEntry(zString("caf\xe9")));
    EXPECT_FALSE(pack.hasEntry(u"caf\u00e9"));
}

TEST_F(PackFileTest, EmptyAndForeignFiles) {
    // Count 0 with base 12 is a complete pack made of just a header, and it still counts as open.
    filestest::writeBytes(packPath, RawPack(0, 12).bytes);
    zPackFile empty(wide(packPath));
    EXPECT_TRUE(empty.isOpen());
    EXPECT_EQ(empty.getEntryCount(), 0u);

    // A different magic is refused even though the rest of the file is well formed.
    RawPack foreign(1, 148, "PK\x03\x04");
    foreign.entry(0, 1, "a");
    foreign.padTo(149, 1);
    filestest::writeBytes(packPath, foreign.bytes);
    zPackFile other(wide(packPath));
    EXPECT_FALSE(other.isOpen());
    EXPECT_FALSE(other.hasEntry(u"a"));

    zPackFile missing(wide(folder.file("none.zpak")));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.openStream(u"a"), nullptr);

    filestest::writeBytes(packPath, {'Q', 'V'});
    zPackFile tiny(wide(packPath));
    EXPECT_FALSE(tiny.isOpen());
}

TEST_F(PackFileTest, HeaderCutShortAfterTheMagicIsABadPack) {
    const std::vector<uint8_t> header = RawPack(0, 12).bytes;
    // Lengths 4 to 11 keep the magic but lose part of count or base; each must be reported with
    // its exact length and without any message about the entry table.
    for (size_t length = 4; length < header.size(); ++length) {
        SCOPED_TRACE(length);
        filestest::writeBytes(packPath, std::vector<uint8_t>(header.begin(), header.begin() + length));
        testing::internal::CaptureStderr();
        zPackFile pack(wide(packPath));
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(pack.isOpen());
        // Reported for what it is, never from header bytes that were not read.
        EXPECT_NE(log.find("Pack file: the header is cut short after " + std::to_string(length) + " bytes"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("entry table"), std::string::npos) << log;
    }
}

TEST_F(PackFileTest, DamagedPacksNeverReadOutsideTheirData) {
    // A table that claims far more entries than the file holds.
    RawPack shortTable(0x7FFFFFFF, 12);
    shortTable.entry(0, 1, "a");
    filestest::writeBytes(packPath, shortTable.bytes);
    zPackFile absurd(wide(packPath));
    // The whole pack is refused rather than keeping what fits: 0x7FFFFFFF records of 136 bytes
    // each run far past the 148 bytes written.
    EXPECT_FALSE(absurd.isOpen());
    EXPECT_EQ(absurd.getEntryCount(), 0u);

    // A name without its zero byte and an entry beyond the end are skipped;
    // the sound entries stay readable.
    RawPack damaged(4, 12 + 4 * 136);
    // Base 556 points just past the four records, where only the two bytes "ok" follow, and "good"
    // covers exactly those.
    damaged.entry(0, 2, "good");
    damaged.entry(0, 2, "unterminated", false);
    // Offset 2 plus size 100 ends 100 bytes beyond the two data bytes.
    damaged.entry(2, 100, "beyond");
    // 0xFFFFFFF0 plus 0x20 is 0x100000010, which wraps to 0x10 in 32 bits; the entry must still be
    // dropped.
    damaged.entry(0xFFFFFFF0u, 0x20, "wraps");
    damaged.bytes.push_back('o');
    damaged.bytes.push_back('k');
    filestest::writeBytes(packPath, damaged.bytes);
    zPackFile pack(wide(packPath));
    EXPECT_TRUE(pack.isOpen());
    EXPECT_EQ(pack.getEntryCount(), 1u);
    EXPECT_FALSE(pack.hasEntry(u"beyond"));
    EXPECT_FALSE(pack.hasEntry(u"wraps"));
    std::unique_ptr<zPackFileStream> good(pack.openStream(u"good"));
    ASSERT_TRUE(good);
    EXPECT_EQ(readAll(*good), "ok");
}

TEST_F(PackFileTest, ReopenReplacesTheEntriesAndCloseForgetsThem) {
    zPackFileWriter first, second;
    first.addEntry(u"one", "1", 1);
    second.addEntry(u"two", "2", 1);
    std::string otherPath = folder.file("other.zpak");
    save(first);
    ASSERT_TRUE(second.save(wide(otherPath)));
    zPackFile pack(wide(packPath));
    EXPECT_TRUE(pack.hasEntry(u"one"));
    // Opening a second file on the same object discards the first file's entries; close empties
    // the table and marks the pack closed.
    pack.open(wide(otherPath));
    EXPECT_FALSE(pack.hasEntry(u"one"));
    EXPECT_TRUE(pack.hasEntry(u"two"));
    pack.close();
    EXPECT_FALSE(pack.isOpen());
    EXPECT_FALSE(pack.hasEntry(u"two"));
}

TEST_F(PackFileTest, EntryStreamsReadFromManyThreads) {
    std::vector<std::vector<uint8_t>> contents;
    zPackFileWriter writer;
    for (int e = 0; e < 4; ++e) {
        contents.emplace_back(3000, (uint8_t)('a' + e));
        writer.addEntry(zString(std::string(1, (char)('a' + e)).c_str()), contents[e].data(), 3000);
    }
    save(writer);
    zPackFile pack(wide(packPath));
    std::vector<std::thread> readers;
    std::vector<int> mismatches(4, 0);
    for (int e = 0; e < 4; ++e) {
        // Each thread has its own stream on the shared pack and counts mismatches in its own slot,
        // so seeks and reads interleave across threads without the test sharing a counter.
        readers.emplace_back([&, e] {
            std::unique_ptr<zPackFileStream> stream(pack.openStream(zString(std::string(1, (char)('a' + e)).c_str())));
            for (uint32_t at = 0; at < 3000; ++at) {
                stream->seek(at);
                if (stream->readU8() != 'a' + e)
                    ++mismatches[e];
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

TEST_F(PackFileTest, WriterPacksAFolderTree) {
    TempDir tree;
    std::filesystem::create_directories(tree.file("res/gfx"));
    filestest::writeText(tree.file("res/gfx/a.png"), "A");
    filestest::writeText(tree.file("res/b.txt"), "BB");
    zPackFileWriter writer;
    // With an empty prefix, entries are keyed by their path relative to the tree with forward
    // slashes, as the lookups below show; a missing folder makes addFolder return false.
    ASSERT_TRUE(writer.addFolder(wide(tree.path()), u""));
    EXPECT_EQ(writer.getEntryCount(), 2u);
    save(writer);
    zPackFile pack(wide(packPath));
    EXPECT_TRUE(pack.hasEntry(u"res/gfx/a.png"));
    std::unique_ptr<zPackFileStream> b(pack.openStream(u"res/b.txt"));
    ASSERT_TRUE(b);
    EXPECT_EQ(readAll(*b), "BB");
    EXPECT_FALSE(writer.addFolder(wide(tree.file("missing")), u"x"));
}

TEST_F(PackFileTest, MountedPackShadowsTheDisk) {
    filestest::ScratchHome home;
    std::filesystem::create_directories(folder.file("res"));
    filestest::writeText(folder.file("res/a.png"), "disk");
    filestest::writeText(folder.file("res/only_disk.txt"), "d");
    zPackFileWriter writer;
    // The entry is named by the file's full path, so the pack answers for the disk file of the
    // same name.
    writer.addEntry(wide(folder.file("res/a.png")), "pack", 4);
    writer.addEntry(u"pack/only.txt", "p", 1);
    save(writer);

    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    zPackFile pack(wide(packPath));
    setMountedPackFile(&pack);
    zString name = wide(folder.file("res/a.png"));
    {
        // Opened with 0, the file is served from the pack; opened with 1, it writes to disk, yet
        // the next open with 0 still reads the pack's copy.
        zFile file(name, 0);
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(readAll(file), "pack");
    }
    {
        zFile file(name, 1);
        ASSERT_TRUE(file.isOpen());
        file.writeBytes("written");
    }
    EXPECT_EQ(filestest::readText(folder.file("res/a.png")), "written");
    {
        zFile file(name, 0);
        EXPECT_EQ(readAll(file), "pack");
    }
    // While the pack is mounted, fileExists sees pack-only names and disk-only names alike.
    EXPECT_TRUE(fileExists(u"pack/only.txt"));
    EXPECT_TRUE(fileExists(wide(folder.file("res/only_disk.txt"))));
    EXPECT_FALSE(fileExists(u"pack/none.txt"));
    // Unmounting makes the disk contents visible again, and pack-only names disappear.
    setMountedPackFile(nullptr);
    {
        zFile file(name, 0);
        EXPECT_EQ(readAll(file), "written");
    }
    EXPECT_FALSE(fileExists(u"pack/only.txt"));
}

TEST_F(PackFileTest, FirstPackOfAFolderIsOpened) {
    filestest::ScratchHome home;
    zFileSystem_Win fileSystem(u"Acme", u"Tank");
    std::filesystem::create_directories(folder.file("data"));
    filestest::writeText(folder.file("data/readme.txt"), "x");
    // A folder holding only a text file yields null, while "RES.ZPAK" below shows that the
    // extension matches regardless of case.
    EXPECT_EQ(openFirstPackFile(wide(folder.file("data"))), nullptr);
    zPackFileWriter writer;
    writer.addEntry(u"a", "1", 1);
    ASSERT_TRUE(writer.save(wide(folder.file("data/RES.ZPAK"))));
    std::unique_ptr<zPackFile> pack(openFirstPackFile(wide(folder.file("data"))));
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->hasEntry(u"a"));
}

TEST_F(PackFileTest, PackChoiceFollowsTheNamesNotTheListing) {
    filestest::ScratchHome home;
    // Whatever order the listing gives, a.ZPAK is chosen because it comes first by name among the
    // three packs; 0.txt sorts earlier but is no pack.
    filestest::DescendingListingFileSystem fileSystem(u"Acme", u"Tank");
    for (const char* name : {"b.zpak", "a.ZPAK", "c.zpak"}) {
        zPackFileWriter writer;
        writer.addEntry(u"from", name, (uint32_t)std::strlen(name));
        ASSERT_TRUE(writer.save(wide(folder.file(name))));
    }
    filestest::writeText(folder.file("0.txt"), "not a pack");
    EXPECT_EQ(findPackFile(wide(folder.path())), wide(folder.file("a.ZPAK")));
    std::unique_ptr<zPackFile> pack(openFirstPackFile(wide(folder.path())));
    ASSERT_TRUE(pack);
    std::unique_ptr<zPackFileStream> from(pack->openStream(u"from"));
    ASSERT_TRUE(from);
    EXPECT_EQ(readAll(*from), "a.ZPAK");
    // A missing folder yields an empty path rather than an error.
    EXPECT_TRUE(findPackFile(wide(folder.file("missing"))).empty());
}

TEST_F(PackFileTest, TruncatedPacksAtEveryLength) {
    zPackFileWriter writer;
    writer.addEntry(u"a", "alpha", 5);
    writer.addEntry(u"b/c", "charlie", 7);
    save(writer);
    const std::vector<uint8_t> whole = filestest::readBytes(packPath);
    // Every length from zero up to one byte short of the full file is tried. Cutting even one byte
    // must cost at least one entry, and any entry that is kept must read exactly its recorded
    // size.
    for (size_t length = 0; length < whole.size(); ++length) {
        filestest::writeBytes(packPath, std::vector<uint8_t>(whole.begin(), whole.begin() + length));
        zPackFile pack(wide(packPath));
        // An entry is only kept when its data lies within the file.
        for (const char16_t* name : {u"a", u"b/c"}) {
            std::unique_ptr<zPackFileStream> stream(pack.openStream(name));
            if (stream) {
                std::string text = readAll(*stream);
                EXPECT_EQ(text.size(), stream->getSize());
            }
        }
        EXPECT_LT(pack.getEntryCount(), 2u);
    }
}
