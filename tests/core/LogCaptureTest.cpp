// Lines logged under a capture wait for the capture's owner to write them.

#include "core/zLog.h"
#include "core/zLogCapture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LogCapture, LinesOfACaptureReachTheLogOnlyWhenReplayed) {
    testsupport::LogCapture log;
    std::vector<zString> kept;
    {
        zLogCapture outer;
        logText(u"one");
        {
            zLogCapture inner;
            logPrintfNarrow("two %d", 2);
            // The inner capture keeps its line for itself, with the format applied.
            EXPECT_EQ(inner.take(), std::vector<zString>{u"two 2"});
        }
        logError("three");
        // outer holds only "one" and "three", because "two 2" went to the nested capture.
        kept = outer.take();
    }
    // Nothing reached the log while the captures were open or after they closed; only replay
    // writes the kept lines, in their order.
    EXPECT_TRUE(log.lines.empty());
    zLogCapture::replay(kept);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"one", "three"}));
}

} // namespace
