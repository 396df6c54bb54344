/*
 * Checks that zSafeFileStream leaves the old target untouched until a commit succeeds, and leaves
 * the target and its folder as they were whenever any step fails. SetUp seeds the target with old
 * contents before each test. Each case then compares the folder's entries with the expected set,
 * so a temporary left beside the target shows up. Other tests cover the failure text from
 * getFailure as logFileNotSaved logs it, the removal of stale temporaries, reading back through
 * the stream before commit, and zFileStreamWin::close reporting a failed flush.
 */
#include "files/zDataFileWriter.h"
#include "files/zEncryptedStream.h"
#include "files/zFileStreamWin.h"
#include "files/zSafeFileStream.h"

#include "support/FileTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using filestest::wide;

using filestest::folderEntries;

class SafeFileStreamTest : public ::testing::Test {
protected:
    TempDir folder;
    // Declared after folder, so folder is already constructed when this initializer calls
    // folder.file; swapping the two members would use an unconstructed TempDir.
    const std::string target = folder.file("settings.zdf");
    const std::string oldContents = "{ \"old\" : \"contents that must survive\" }\n";
    // 4000 bytes is far more than the 16-byte FileSizeLimit used below, so this content can never
    // fit under that limit.
    const std::string newContents = std::string(4000, 'n');

    // Every test starts with an existing target, so each test replaces a file rather than creating
    // one.
    void SetUp() override { filestest::writeText(target, oldContents); }
};

} // namespace

TEST_F(SafeFileStreamTest, CommitReplacesTheFileAndLeavesNothingBeside) {
    zSafeFileStream stream(wide(target));
    ASSERT_TRUE(stream.isOpen());
    stream.writeBytes(newContents);
    // Until the commit the old file stands.
    EXPECT_EQ(filestest::readText(target), oldContents);
    EXPECT_TRUE(stream.commit());
    // A successful commit also closes the stream.
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(filestest::readText(target), newContents);
    // Only the target is left, so nothing written beside it during the save remains after the
    // commit.
    EXPECT_EQ(folderEntries(folder.path()), std::set<std::string>{"settings.zdf"});

    // A new file is made the same way.
    std::string fresh = folder.file("fresh.zdf");
    zSafeFileStream second(wide(fresh));
    second.writeBytes("x");
    EXPECT_TRUE(second.commit());
    EXPECT_EQ(filestest::readText(fresh), "x");
}

TEST_F(SafeFileStreamTest, FailedWritesLeaveTheOldFileWholeAndSayTheyFailed) {
    struct Case {
        const char* what;
        std::function<bool()> write;  // answers what the writer reported
    };
    const Case cases[] = {
        {"the disk fills up: the flush fails",
         [&] {
             zSafeFileStream stream(wide(target));
             // Declared after the stream, so the limit ends before the stream's destructor runs;
             // its 16 bytes cannot hold the 4000 written.
             filestest::FileSizeLimit full(16);
             stream.writeBytes(newContents);
             return stream.commit();
         }},
        {"a write fails",
         [&] {
             zSafeFileStream stream(wide(target));
             filestest::FileSizeLimit full(16);
             // 65536 bytes, so the write itself runs past the limit; the later writeBytes and the
             // commit must still report the failure.
             std::string large(1 << 16, 'w');
             stream.write(large.data(), (uint32_t)large.size());
             stream.writeBytes("tail");
             return stream.commit();
         }},
        {"the disk fills up under an enciphering stream",
         [&] {
             zSafeFileStream stream(wide(target));
             // The cipher wraps the safe stream; the commit still goes to the inner stream, which
             // must have seen the failed write.
             zEncryptedStream ciphered(&stream);
             filestest::FileSizeLimit full(16);
             ciphered.writeBytes(newContents);
             return stream.commit();
         }},
        {"the writer goes away before its commit",
         [&] {
             zSafeFileStream stream(wide(target));
             stream.writeBytes(newContents);
             // Nothing is reported because no commit happens; the loop checks that destroying an
             // uncommitted stream keeps the old file and leaves no temporary.
             return false;
         }},
        {"discarded", [&] {
             zSafeFileStream stream(wide(target));
             stream.writeBytes(newContents);
             stream.discard();
             // After discard, a commit has nothing to commit and must answer false.
             return stream.commit();
         }},
        {"the whole data file fails to write",
         [&] {
             filestest::FileSizeLimit full(16);
             Json::Value root;
             root["text"] = newContents;
             return writeDataFile(wide(target), root);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs against the same target, so a case that damaged it would also break the
        // cases that follow.
        EXPECT_FALSE(c.write());
        EXPECT_EQ(filestest::readText(target), oldContents);
        EXPECT_EQ(folderEntries(folder.path()), std::set<std::string>{"settings.zdf"});
    }
}

TEST_F(SafeFileStreamTest, TargetsThatCannotBeReplacedFail) {
    // A folder in the target's place stays, with what it holds.
    std::string taken = folder.file("taken");
    std::filesystem::create_directories(taken);
    filestest::writeText(taken + "/inside", "kept");
    zSafeFileStream onFolder(wide(taken));
    // Opening still succeeds with a folder in the target's place; the failure only shows at
    // commit.
    ASSERT_TRUE(onFolder.isOpen());
    onFolder.writeBytes(newContents);
    EXPECT_FALSE(onFolder.commit());
    EXPECT_EQ(filestest::readText(taken + "/inside"), "kept");

    // A missing folder makes nothing.
    zSafeFileStream inMissing(wide(folder.file("missing/settings.zdf")));
    EXPECT_FALSE(inMissing.isOpen());
    // Writes to a stream that never opened store nothing and answer 0.
    EXPECT_EQ(inMissing.write("x", 1), 0);
    EXPECT_FALSE(inMissing.commit());
    // The extra parentheses stop the macro from splitting its argument at the braced list's comma.
    EXPECT_EQ(folderEntries(folder.path()), (std::set<std::string>{"settings.zdf", "taken"}));
}

// Each failure names its step and the system's reason, as logFileNotSaved
// writes it.
TEST_F(SafeFileStreamTest, AFailureSaysWhichStepFailedAndWhy) {
    const struct {
        const char* what;
        std::string path;
        bool full;
        std::string expected;
    } cases[] = {
        {"no folder", folder.file("missing/settings.zdf"), false,
         "no file can be made beside it: No such file or directory"},
        {"the disk is full", target, true, "its bytes could not be written: File too large"},
        {"a folder holds the name", folder.file("taken"), false,
         "it could not take the old file's place: Is a directory"},
    };
    std::filesystem::create_directories(folder.file("taken/inside"));
    for (const auto& c : cases) {
        // Default-constructed and opened separately, so a failure inside open is still readable
        // through getFailure below.
        zSafeFileStream stream;
        if (stream.open(wide(c.path))) {
            // Held in a pointer so the limit exists only in the full case and lasts through the
            // commit at the end of this block.
            std::unique_ptr<filestest::FileSizeLimit> limit;
            if (c.full)
                limit = std::make_unique<filestest::FileSizeLimit>(16);
            stream.writeBytes(newContents);
            EXPECT_FALSE(stream.commit()) << c.what;
        }
        // Checked even when open failed, since getFailure must then name the open step.
        EXPECT_EQ(stream.getFailure(), c.expected) << c.what;
        testsupport::LogCapture log;
        logFileNotSaved(u"Settings", wide(c.path), stream.getFailure());
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_EQ(log.lines[0], "Settings [" + c.path + "] not saved: " + c.expected) << c.what;
    }
}

// Only the target's own temporaries go, files and not folders; a second
// sweep and a missing folder find none.
TEST_F(SafeFileStreamTest, StaleTemporariesOfTheTargetAreRemovedAndNothingElse) {
    // Each set holds stale temporaries and entries that must be kept; only the target's stale ones
    // may be removed.
    const filestest::LeftoverEntries leftovers("settings.zdf");
    const filestest::LeftoverEntries others("other.dat");
    leftovers.writeInto(folder.path());
    others.writeInto(folder.path());
    // Expected survivors: the target's kept entries plus every entry made for the other name,
    // stale or not.
    std::set<std::string> remaining = leftovers.kept;
    remaining.insert(others.stale.begin(), others.stale.end());
    remaining.insert(others.kept.begin(), others.kept.end());

    testsupport::LogCapture log;
    EXPECT_EQ(zSafeFileStream::removeStaleTemporaries(wide(target)), 3);
    EXPECT_EQ(folderEntries(folder.path()), remaining);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "[" + target + "]: 3 new file(s) of a save cut short removed.");

    EXPECT_EQ(zSafeFileStream::removeStaleTemporaries(wide(target)), 0);
    EXPECT_EQ(zSafeFileStream::removeStaleTemporaries(wide(folder.file("missing/settings.zdf"))), 0);
    EXPECT_EQ(log.lines.size(), 1u) << "nothing removed, nothing said";
    EXPECT_EQ(folderEntries(folder.path()), remaining);
}

TEST_F(SafeFileStreamTest, StreamReadsBackWhatItWrote) {
    zSafeFileStream stream(wide(target));
    stream.writeU32(0x01020304);
    stream.writeBytes("abc");
    // 4 bytes of the u32 plus 3 of "abc".
    EXPECT_EQ(stream.getSize(), 7u);
    // The unsaved bytes can be read back through the same stream before commit.
    stream.seek(0);
    EXPECT_EQ(stream.readU32(), 0x01020304u);
    EXPECT_EQ(stream.tell(), 4u);
    EXPECT_TRUE(stream.commit());
    EXPECT_EQ(filestest::readBytes(target).size(), 7u);
}

TEST(FileStreamTest, CloseReportsAFlushThatFails) {
    // /dev/full takes writes into the C library's buffer but fails them when they are flushed, so
    // the failure only appears at close.
    zFileStreamWin full(u"/dev/full", 1);
    ASSERT_TRUE(full.isOpen());
    EXPECT_EQ(full.write("data", 4), 1);  // still in the C library's buffer
    EXPECT_FALSE(full.close());
    EXPECT_TRUE(full.close());  // nothing open any more

    TempDir folder;
    zFileStreamWin good(wide(folder.file("good")), 1);
    good.write("data", 4);
    // sync flushes what is still buffered; the close that follows must also succeed.
    EXPECT_TRUE(good.sync());
    EXPECT_TRUE(good.close());
}
