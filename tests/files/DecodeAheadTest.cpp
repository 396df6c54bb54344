// The decode workers: results handed over once, decoded once however often
// asked for, decoded on the taker's thread when nobody asked, log lines
// written by the taker, and nothing left behind by clear or shut-down.

#include "files/zDecodeAhead.h"

#include "core/zLog.h"
#include "core/zLogCapture.h"
#include "files/zAsset.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

std::atomic<int> s_decodes{0};
std::atomic<int> s_alive{0};

// Counts its instances, so that a result dropped or leaked shows.
class Decoded : public zAsset {
public:
    explicit Decoded(std::string from, std::thread::id on) : path(std::move(from)), thread(on) { ++s_alive; }
    ~Decoded() override { --s_alive; }
    std::string path;
    std::thread::id thread;
};

// "missing..." names decode to none with a log line; others to a Decoded.
std::unique_ptr<zAsset> decodeFile(const zString& path) {
    ++s_decodes;
    const std::string narrow = toNarrow(path);
    if (narrow.rfind("missing", 0) == 0) {
        logPrintfNarrow("cannot read %s", narrow.c_str());
        return nullptr;
    }
    return std::make_unique<Decoded>(narrow, std::this_thread::get_id());
}

class DecodeAheadTest : public testing::Test {
protected:
    void SetUp() override {
        s_decodes = 0;
        s_alive = 0;
    }
    void TearDown() override { EXPECT_EQ(s_alive.load(), 0) << "results left behind"; }

    std::unique_ptr<Decoded> take(zDecodeAhead& ahead, const char16_t* path, bool& asked) {
        return std::unique_ptr<Decoded>(static_cast<Decoded*>(ahead.take(&decodeFile, path, asked).release()));
    }
};

// One worker for each core beside the loader's, four at most; a single core
// gets none, since a worker there only takes time from the loader.
TEST(DecodeAheadWorkers, OneForEachCoreBesideTheLoadersWithinALimit) {
    const struct {
        int32_t cores;
        int32_t workers;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 4}, {8, 4}, {64, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(zDecodeAhead::workerCountFor(c.cores), c.workers) << c.cores << " cores";
}

TEST_F(DecodeAheadTest, RequestedFilesAreDecodedOnceAndHandedOverOnce) {
    zDecodeAhead ahead(3);
    const char16_t* names[] = {u"a.png", u"b.png", u"c.png", u"d.png"};
    for (const char16_t* name : names) {
        ahead.request(&decodeFile, name);
        ahead.request(&decodeFile, name);
    }
    std::set<std::thread::id> threads;
    for (const char16_t* name : names) {
        bool asked = false;
        std::unique_ptr<Decoded> result = take(ahead, name, asked);
        EXPECT_TRUE(asked);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->path, toNarrow(name));
        threads.insert(result->thread);
    }
    EXPECT_EQ(s_decodes.load(), 4);
    EXPECT_EQ(ahead.getOutstandingCount(), 0u);
    // A second take finds nothing asked for.
    bool asked = true;
    EXPECT_EQ(take(ahead, names[0], asked), nullptr);
    EXPECT_FALSE(asked);
}

TEST_F(DecodeAheadTest, WithoutARequestTheTakerDecodesItself) {
    zDecodeAhead ahead(1);
    zDecodeAhead::install(&ahead);
    std::unique_ptr<zAsset> result = zDecodeAhead::takeOrDecode(&decodeFile, u"own.png");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(static_cast<Decoded*>(result.get())->thread, std::this_thread::get_id());
    zDecodeAhead::install(nullptr);
    // Without an installed instance, too.
    std::unique_ptr<zAsset> alone = zDecodeAhead::takeOrDecode(&decodeFile, u"alone.png");
    EXPECT_NE(alone, nullptr);
    EXPECT_EQ(s_decodes.load(), 2);
}

TEST_F(DecodeAheadTest, AFailedDecodeLogsWhenTakenOnTheTakersThread) {
    testsupport::LogCapture log;
    zDecodeAhead ahead(2);
    ahead.request(&decodeFile, u"missing.png");
    bool asked = false;
    EXPECT_EQ(take(ahead, u"missing.png", asked), nullptr);
    EXPECT_TRUE(asked);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "cannot read missing.png");
}

// A result decoded elsewhere is handed over by the next take with no
// decoding; one for a file already asked for, or with nowhere to go, is
// dropped; one nobody takes goes with clear.
TEST_F(DecodeAheadTest, ADepositedResultIsTakenAsARequestsWouldBe) {
    zDecodeAhead ahead(1);
    const std::thread::id here = std::this_thread::get_id();
    ahead.deposit(&decodeFile, u"first.png", std::make_unique<Decoded>("made before", here));
    bool asked = false;
    std::unique_ptr<Decoded> taken = take(ahead, u"first.png", asked);
    EXPECT_TRUE(asked);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->path, "made before");
    EXPECT_EQ(s_decodes.load(), 0);

    ahead.request(&decodeFile, u"asked.png");
    ahead.deposit(&decodeFile, u"asked.png", std::make_unique<Decoded>("second", here));
    taken = take(ahead, u"asked.png", asked);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->path, "asked.png");

    ahead.deposit(&decodeFile, u"untaken.png", std::make_unique<Decoded>("untaken", here));
    ahead.clear();
    EXPECT_EQ(ahead.getOutstandingCount(), 0u);
    zDecodeAhead::depositAhead(&decodeFile, u"nowhere.png", std::make_unique<Decoded>("nowhere", here));
    taken.reset();
    // TearDown checks that the dropped ones went.
}

TEST_F(DecodeAheadTest, ClearAndShutDownDropWhatNobodyTook) {
    {
        zDecodeAhead ahead(2);
        for (int i = 0; i < 20; ++i)
            ahead.request(&decodeFile, zString(u"left") + toWide(std::to_string(i)) + u".png");
        ahead.clear();
        ahead.request(&decodeFile, u"after.png");
        bool asked = false;
        EXPECT_NE(take(ahead, u"after.png", asked), nullptr);
        for (int i = 0; i < 5; ++i)
            ahead.request(&decodeFile, zString(u"kept") + toWide(std::to_string(i)) + u".png");
    }
    // TearDown checks that every result went.
}

} // namespace
