/*
 * Tests the byte-stream readers and writers shared by memory, disk and enciphered streams. Typed
 * values are little-endian; counted strings read a count and then their units. On short data,
 * every reader yields zeros or a shortened result and never moves past the end. Bytes keeps a
 * vector alive beside a zMemoryStream over it. Further tests cover zMemoryStream bounds and
 * read-only memory, seekFrom's origins, the position-keyed cipher of zEncryptedStream, and
 * zFileStreamWin and zFile on disk.
 */
#include "files/zEncryptedStream.h"
#include "files/zFile.h"
#include "files/zFileStreamWin.h"
#include "files/zMemoryStream.h"
#include "files/zStreamCipher.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>


namespace {

// A memory stream over its own copy of the bytes.
struct Bytes {
    // The stream must point at this->data, the moved-into member, not at the moved-from parameter.
    explicit Bytes(std::vector<uint8_t> data) : data(std::move(data)), stream(this->data.data(), (uint32_t)this->data.size()) {}
    // Declared before stream so it is initialized first; swapping the two members would hand the
    // stream an empty vector.
    std::vector<uint8_t> data;
    zMemoryStream stream;
};

} // namespace

TEST(StreamTest, TypedReadersAreLittleEndian) {
    // 2 single bytes, then 01 02 03 04 read as 0x04030201, then eight bytes as 0x0000000200000001,
    // then 00 00 80 3F as the IEEE float 1.0, then 02 (nonzero, true) and 00 (false): 20 bytes, so
    // the stream ends exactly there.
    Bytes in({0x01, 0x02, 0x01, 0x02, 0x03, 0x04, 0x01, 0, 0, 0, 2, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F, 0x02, 0x00});
    EXPECT_EQ(in.stream.readU8(), 0x01);
    EXPECT_EQ(in.stream.readU8(), 0x02);
    EXPECT_EQ(in.stream.readU32(), 0x04030201u);
    EXPECT_EQ(in.stream.readU64(), 0x0000000200000001ull);
    EXPECT_EQ(in.stream.readF32(), 1.0f);
    EXPECT_TRUE(in.stream.readBool());
    EXPECT_FALSE(in.stream.readBool());
    EXPECT_TRUE(in.stream.isEof());
}

TEST(StreamTest, VectorsAreReadWhole) {
    std::vector<uint8_t> block(20);
    zMemoryStream out(block.data(), 20);
    for (float value : {1.5f, -2.0f, 3.0f, 4.0f, 5.0f})
        out.writeF32(value);
    zMemoryStream in(block.data(), 20);
    EXPECT_EQ(in.readVec2(), zVec2f(1.5f, -2.0f));
    EXPECT_EQ(in.readVec3(), zVec3f(3.0f, 4.0f, 5.0f));
    // The 20 bytes hold only five floats, so this read finds nothing and must equal a default
    // vector.
    EXPECT_EQ(in.readVec2(), zVec2f());
}

TEST(StreamTest, WritersRoundTripThroughTheReaders) {
    // Filled with 0xCC so bytes that were never written do not read as zeros.
    std::vector<uint8_t> block(64, 0xCC);
    zMemoryStream out(block.data(), (uint32_t)block.size());
    out.writeBool(true);
    out.writeU8(0xAB);
    out.writeU16(0x1234);
    out.writeU32(0xDEADBEEF);
    out.writeF32(-2.5f);
    out.writeString(u"h\u00e9");
    out.writeWString(u"\u4e2d!");
    out.writeBytes("xy");
    // bool 1 + u8 1 + u16 2 + u32 4 + f32 4 + writeString (4-byte count, one byte per unit: 4 + 2)
    // + writeWString (4-byte count, two bytes per unit: 4 + 4) + 2 raw bytes = 28.
    EXPECT_EQ(out.tell(), 1u + 1 + 2 + 4 + 4 + (4 + 2) + (4 + 4) + 2);
    EXPECT_EQ(block[0], 0x01);
    // 0x1234 stored low byte first at offset 2: 0x34, then 0x12.
    EXPECT_EQ(block[2], 0x34);
    EXPECT_EQ(block[3], 0x12);

    // Sized to out.tell() so readRemainingText stops after "xy" instead of going on into the 0xCC
    // filler.
    zMemoryStream in(block.data(), out.tell());
    EXPECT_TRUE(in.readBool());
    EXPECT_EQ(in.readU8(), 0xAB);
    EXPECT_EQ(in.readU16(), 0x1234);
    EXPECT_EQ(in.readU32(), 0xDEADBEEFu);
    EXPECT_EQ(in.readF32(), -2.5f);
    EXPECT_EQ(in.readString(), zString(u"h\u00e9"));
    EXPECT_EQ(in.readWString(), zString(u"\u4e2d!"));
    std::string rest;
    in.readRemainingText(rest);
    EXPECT_EQ(rest, "xy");
}

TEST(StreamTest, WriteStringKeepsOnlyTheLowByte) {
    std::vector<uint8_t> block(16);
    zMemoryStream out(block.data(), (uint32_t)block.size());
    // U+4E41 keeps only its low byte 0x41 when written, so it reads back as U+0041.
    out.writeString(u"\u4e41");
    out.seek(0);
    EXPECT_EQ(out.readString(), zString(u"\u0041"));
}

TEST(StreamTest, EmptyStringsConsumeOnlyTheirCount) {
    struct Case {
        std::vector<uint8_t> bytes;
        // A pointer to a member reader, so one loop checks readers whose count prefixes differ in
        // width.
        zString (zDataStream::*reader)();
        uint32_t countSize;
    };
    // Count widths of 1, 2 and 4 bytes; the trailing 9s must stay unread when the count is zero.
    const Case cases[] = {
        {{0, 9, 9, 9, 9}, &zDataStream::readShortString, 1},
        {{0, 0, 9, 9, 9}, &zDataStream::readUTF8String, 2},
        {{0, 0, 0, 0, 9}, &zDataStream::readString, 4},
        {{0, 0, 0, 0, 9}, &zDataStream::readWString, 4},
    };
    for (const Case& c : cases) {
        Bytes in(c.bytes);
        EXPECT_TRUE((in.stream.*c.reader)().empty());
        EXPECT_EQ(in.stream.tell(), c.countSize);
    }
}

TEST(StreamTest, Utf8Strings) {
    // The 2-byte count is read high byte first, unlike the typed readers: 00 02 means two
    // characters, 'A' and C3 A9 as U+00E9.
    Bytes twoUnits({0x00, 0x02, 0x41, 0xC3, 0xA9});
    EXPECT_EQ(twoUnits.stream.readUTF8String(), zString(u"\u0041\u00e9"));

    Bytes fourByteLead({0x00, 0x01, 0xF0, 0x9F, 0x98, 0x80});
    EXPECT_EQ(fourByteLead.stream.readUTF8String(), zString(u" "));
    // Only the lead byte is taken: 2 count bytes + 1 = 3, leaving its three continuation bytes
    // unread.
    EXPECT_EQ(fourByteLead.stream.tell(), 3u);

    struct Case {
        std::vector<uint8_t> bytes;
        char16_t unit;
        uint32_t consumed;
    };
    // Each case gives one character's bytes, the unit it decodes to and how many bytes
    // readUTF8Char takes.
    const Case chars[] = {
        {{0x7A}, u'z', 1},
        {{0x80}, u' ', 1},        // continuation byte in lead position
        {{0xBF, 0x41}, u' ', 1},
        {{0xE4, 0xB8, 0xAD}, u'\u4e2d', 3},
        {{0xC3, 0x29}, (char16_t)0xE9, 2}, // continuation not validated
    };
    for (const Case& c : chars) {
        Bytes in(c.bytes);
        EXPECT_EQ(in.stream.readUTF8Char(), c.unit);
        EXPECT_EQ(in.stream.tell(), c.consumed);
    }
}

TEST(StreamTest, ShortAndLongStringsWidenBytesWithoutSignExtension) {
    Bytes shortString({2, 'a', 0xE9});
    // 0xE9 becomes U+00E9, not the sign-extended 0xFFE9.
    EXPECT_EQ(shortString.stream.readShortString(), zString(u"a\u00e9"));
    Bytes longString({1, 0, 0, 0, 0xE9});
    EXPECT_EQ(longString.stream.readString(), zString(u"\u00e9"));
}

TEST(StreamTest, TruncatedDataGivesZerosAndShortStrings) {
    Bytes u32({0x11, 0x22});
    // Only two bytes exist, so the u32 gets them as its low half; the u16 after that finds nothing
    // and gives 0.
    EXPECT_EQ(u32.stream.readU32(), 0x2211u);
    EXPECT_EQ(u32.stream.readU16(), 0u);

    // Absurd counts are cut to what the stream still holds.
    Bytes hugeString({0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'});
    // Count 0xFFFFFFFF is cut to the 2 bytes left.
    EXPECT_EQ(hugeString.stream.readString(), zString(u"ab"));
    Bytes hugeWide({0xFF, 0xFF, 0xFF, 0x7F, 'a', 0, 'b'});
    // Count 0x7FFFFFFF with three bytes left: one whole 2-byte unit ('a', 0); the single 'b'
    // cannot form a unit.
    EXPECT_EQ(hugeWide.stream.readWString(), zString(u"a"));
    Bytes hugeUtf8({0xFF, 0xFF, 'q'});
    // Count 0xFFFF, one byte left: just 'q'.
    EXPECT_EQ(hugeUtf8.stream.readUTF8String(), zString(u"q"));
    Bytes cutUtf8({0x00, 0x01, 0xE4, 0xB8});
    // E4 B8 without its third byte: 0x4 << 12 = 0x4000 plus 0x38 << 6 = 0xE00 gives 0x4E00, the
    // missing bits left at zero.
    EXPECT_EQ(cutUtf8.stream.readUTF8String(), zString(u"\u4e00"));
    Bytes empty({});
    EXPECT_EQ(empty.stream.readUTF8Char(), 0);
    EXPECT_TRUE(empty.stream.readLine().empty());
}

TEST(StreamTest, ReadLineSplitsAndWidensWithSignExtension) {
    // Lines end at CR LF, at a lone LF, or at a zero byte, as the third line "e\xE9" ending in 0
    // shows.
    Bytes in({'a', 'b', 13, 10, 'c', 'd', 10, 'e', 0xE9, 0, 'f', 'g'});
    EXPECT_EQ(in.stream.readLine(), zString(u"ab"));
    EXPECT_EQ(in.stream.readLine(), zString(u"cd"));
    zString third = in.stream.readLine();
    ASSERT_EQ(third.size(), 2u);
    // Here 0xE9 is sign-extended to 0xFFE9, unlike the counted-string readers above.
    EXPECT_EQ(third[1], (char16_t)0xFFE9);
    EXPECT_EQ(in.stream.readLine(), zString(u"fg"));
    EXPECT_TRUE(in.stream.isEof());
}

TEST(StreamTest, ReadRemainingWideKeepsByteValues) {
    Bytes in({'x', 'a', 0xE9});
    in.stream.seek(1);
    zString text(u"<");
    // Appends to the text already there, starting from the stream's current position.
    in.stream.readRemainingWide(text);
    EXPECT_EQ(text, zString(u"<a\u00e9"));
}

TEST(StreamTest, MemoryStreamBounds) {
    std::vector<uint8_t> block(10, 7);
    zMemoryStream stream(block.data(), 10);
    stream.seek(6);
    uint8_t buffer[8] = {};
    // Reading from offset 6 of 10 leaves only 4 bytes to read.
    EXPECT_EQ(stream.read(buffer, 8), 4u);
    EXPECT_EQ(stream.tell(), 10u);
    EXPECT_EQ(stream.read(buffer, 8), 0u);
    // Seeking past the end clamps to the size; the memory stream answers with that position, 10.
    EXPECT_EQ(stream.seek(50), 10);
    EXPECT_EQ(stream.write(buffer, 3), 0);
    EXPECT_EQ(stream.getRemaining(), 0u);

    stream.seek(8);
    uint8_t four[4] = {1, 2, 3, 4};
    // At offset 8 only 2 of the 4 bytes fit; the write reports the 2 it stored.
    EXPECT_EQ(stream.write(four, 4), 2);
    EXPECT_EQ(block[8], 1);
    EXPECT_EQ(block[9], 2);
    EXPECT_TRUE(stream.isOpen());
    stream.close();
    EXPECT_FALSE(stream.isOpen());
    // Once closed, the stream reads nothing.
    EXPECT_EQ(stream.read(buffer, 1), 0u);
}

TEST(StreamTest, ReadOnlyMemoryIsNeverWritten) {
    const uint8_t block[2] = {5, 6};
    zMemoryStream stream(static_cast<const void*>(block), 2);
    // Memory taken as const void* is read-only: the write stores nothing and does not move the
    // position, so the next read still finds 5.
    stream.writeU8(9);
    EXPECT_EQ(block[0], 5);
    EXPECT_EQ(stream.readU8(), 5);
}

TEST(StreamTest, SeekFrom) {
    std::vector<uint8_t> block(10);
    zMemoryStream stream(block.data(), 10);
    struct Case {
        uint32_t start;
        int32_t offset;
        int origin;
        uint32_t expected;
    };
    // Origin 0 counts from the start, 1 from the current position and 2 from the end. For example,
    // 10 - 4 = 6. Results below 0 clamp to 0 (3 - 20 and -1); the unknown origin 7 also lands at
    // 0.
    const Case cases[] = {
        {0, -4, 2, 6}, {3, -20, 1, 0}, {3, 5, 7, 0}, {3, 2, 1, 5}, {9, 4, 0, 4}, {2, -1, 0, 0},
    };
    for (const Case& c : cases) {
        stream.seek(c.start);
        stream.seekFrom(c.offset, c.origin);
        EXPECT_EQ(stream.tell(), c.expected) << c.offset << " from " << c.origin;
    }
}

TEST(StreamTest, CipherDependsOnlyOnThePosition) {
    std::vector<uint8_t> plain(40);
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = (uint8_t)(i * 7 + 1);
    const std::vector<uint8_t> original = plain;

    std::vector<uint8_t> once(40), twice(40);
    zMemoryStream onceInner(once.data(), 40);
    zMemoryStream twiceInner(twice.data(), 40);
    zEncryptedStream onceOut(&onceInner);
    zEncryptedStream twiceOut(&twiceInner);
    onceOut.write(plain.data(), 40);
    twiceOut.write(plain.data(), 20);
    twiceOut.write(plain.data() + 20, 20);
    // One 40-byte write and two 20-byte writes give the same bytes, so the key depends only on the
    // stream position, not on where calls split.
    EXPECT_EQ(once, twice);
    // Enciphering does not alter the caller's buffer.
    EXPECT_EQ(plain, original);
    EXPECT_NE(once, plain);

    // Positions 5 and 37 share one key entry.
    uint8_t a = 0x5A, b = 0x5A;
    applyStreamCipher(&a, 1, 5);
    applyStreamCipher(&b, 1, 37);
    EXPECT_EQ(a, b);
    // The byte is XORed with the low byte of the key entry at that index.
    EXPECT_EQ(a, (uint8_t)(0x5A ^ (getDefaultStreamCipherKey().entries[5] & 0xFF)));

    // A read after a seek deciphers with the inner stream's positions.
    zEncryptedStream in(&onceInner);
    in.seek(23);
    uint8_t back[10] = {};
    EXPECT_EQ(in.read(back, 10), 10u);
    EXPECT_EQ(std::memcmp(back, original.data() + 23, 10), 0);
    EXPECT_EQ(in.getSize(), 40u);
}

TEST(StreamTest, CipheredTypedValuesRoundTrip) {
    std::vector<uint8_t> block(32);
    zMemoryStream inner(block.data(), 32);
    zEncryptedStream out(&inner);
    out.writeU32(0x01020304);
    out.writeString(u"save");
    inner.seek(0);
    // The raw bytes under the wrapper differ from the value that was written.
    EXPECT_NE(inner.readU32(), 0x01020304u);
    zEncryptedStream in(&inner);
    // Seeking through the new wrapper also moves the inner stream back to 0 before deciphering.
    in.seek(0);
    EXPECT_EQ(in.readU32(), 0x01020304u);
    EXPECT_EQ(in.readString(), zString(u"save"));
}

TEST(StreamTest, DiskStreamReadsWritesAndSeeks) {
    TempDir folder;
    zString path = zString((folder.file("data.bin")).c_str());
    {
        // In its own block so out is destroyed, and its bytes are on disk, before in opens the
        // file.
        zFileStreamWin out(path, 1);
        ASSERT_TRUE(out.isOpen());
        // The disk write answers 1 for a whole write, not a byte count.
        EXPECT_EQ(out.write("abcdef", 6), 1);
        out.writeU32(0x11223344);
    }
    zFileStreamWin in(path, 0);
    ASSERT_TRUE(in.isOpen());
    // 6 bytes of text plus a 4-byte u32.
    EXPECT_EQ(in.getSize(), 10u);
    // The disk seek answers 0 on success, unlike the memory stream's answer of a position.
    EXPECT_EQ(in.seek(4), 0);
    EXPECT_EQ(in.tell(), 4u);
    char two[2];
    EXPECT_EQ(in.read(two, 2), 2u);
    EXPECT_EQ(in.readU32(), 0x11223344u);
    // After 4 + 2 + 4 bytes the file is used up.
    EXPECT_EQ(in.read(two, 2), 0u);
    EXPECT_TRUE(in.isEof());

    // A failed reopen leaves the stream closed rather than on the old file.
    EXPECT_FALSE(in.reopen(zString((folder.file("missing")).c_str()), 0));
    EXPECT_FALSE(in.isOpen());
    EXPECT_EQ(in.read(two, 2), 0u);

    // Missing folders are not created for a file opened to write.
    zFileStreamWin nowhere(zString((folder.file("no/such/folder/x")).c_str()), 1);
    EXPECT_FALSE(nowhere.isOpen());
}

TEST(StreamTest, FileReadsLinesFromDisk) {
    TempDir folder;
    // A CR LF ending, a lone LF and a last line with no ending.
    filestest::writeText(folder.file("lines.txt"), "first\r\nsecond\nlast");
    zFile file(zString((folder.file("lines.txt")).c_str()), 0);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.readLine(), zString(u"first"));
    EXPECT_EQ(file.readLine(), zString(u"second"));
    EXPECT_EQ(file.readLine(), zString(u"last"));
    EXPECT_TRUE(file.isEof());
}

TEST(StreamTest, EveryReaderStopsAtTheEndOfTruncatedData) {
    // Long counts, multi-byte UTF-8 leads and line ends, cut at every length.
    const std::vector<uint8_t> data = {0xFF, 0xFF, 0xFF, 0xFF, 0xE4, 0xB8, 0xAD, 0xC3, 0xA9, 0x0D,
                                       0x0A, 0xF0, 0x80, 0xFF, 0x00, 0x10, 0x00, 0x00, 0x41, 0x42};
    // Every prefix length from 0 to 20, for each of the nine reader cases.
    for (size_t length = 0; length <= data.size(); ++length) {
        for (int reader = 0; reader < 9; ++reader) {
            // A copy of exactly length bytes, so the stream ends where the data was cut.
            std::vector<uint8_t> copy(data.begin(), data.begin() + length);
            zMemoryStream stream(static_cast<const void*>(copy.data()), (uint32_t)copy.size());
            // Three reads, so the later ones start at or past the end.
            for (int repeat = 0; repeat < 3; ++repeat) {
                switch (reader) {
                case 0: stream.readU64(); break;
                case 1: stream.readShortString(); break;
                case 2: stream.readString(); break;
                case 3: stream.readWString(); break;
                case 4: stream.readUTF8String(); break;
                case 5: stream.readUTF8Char(); break;
                case 6: stream.readLine(); break;
                case 7: stream.readF32(); break;
                default: {
                    zString rest;
                    stream.readRemainingWide(rest);
                    // readRemainingWide gives at most one unit per byte left.
                    EXPECT_LE(rest.size(), length);
                }
                }
                // No reader may move the position past the data's end.
                EXPECT_LE(stream.tell(), (uint32_t)length);
            }
        }
    }
}
