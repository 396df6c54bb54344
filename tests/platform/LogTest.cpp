/*
 * Checks the engine's logging. Text is split into lines that carry an indent prefix, and the
 * indent level stays at or above zero. The free logging functions write through the engine, and
 * assertion reports and message boxes go to standard error. A last test covers what happens when
 * no engine exists. The fixture starts an engine before each test, and `captured` returns whatever
 * a callable wrote to standard error.
 */
#include "core/zLog.h"

#include "platform/EngineTestSupport.h"

namespace {

using enginetest::EngineFixture;

class LogTest : public EngineFixture {
protected:
    // Runs the base fixture's set-up first and then starts the engine, so each test body has
    // `m_engine` running.
    void SetUp() override {
        EngineFixture::SetUp();
        startEngine();
    }
    // Runs `write` with standard error captured and returns the captured text. Because gtest's
    // capture does not nest, callers must not capture inside `write`.
    template <typename Write>
    std::string captured(Write write) {
        testing::internal::CaptureStderr();
        write();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(LogTest, TextIsSplitIntoIndentedLines) {
    // One indent level is four spaces, and empty lines are dropped. For example, indent 2 with
    // empty text still writes eight spaces and a newline, while text made only of newlines writes
    // nothing at all.
    struct Case {
        int indent;
        const char16_t* text;
        const char* written;
    } cases[] = {
        {1, u"a\n\nb", "    a\n    b\n"},
        {0, u"a\n\nb", "a\nb\n"},
        {2, u"", "        \n"},
        {1, u"one\n", "    one\n"},
        {0, u"\n\n", ""},
    };
    // `log` and `logMessage` must give identical output. The indent is undone after each case, so
    // every case starts from level zero.
    for (const Case& c : cases) {
        m_engine->changeLogIndent(c.indent);
        EXPECT_EQ(captured([&] { m_engine->log(c.text); }), c.written);
        EXPECT_EQ(captured([&] { m_engine->logMessage(c.text); }), c.written);
        m_engine->changeLogIndent(-c.indent);
    }
}

// Lowering the indent below zero stops at zero rather than going negative. So 2 then -3 leaves it
// empty, and a later +1 gives exactly one level. A change of 0 keeps the current level, and the
// free `logIndent` acts on this same engine's indent.
TEST_F(LogTest, IndentChanges) {
    m_engine->changeLogIndent(2);
    EXPECT_EQ(m_engine->getLogIndent(), zString(u"        "));
    m_engine->changeLogIndent(-3);
    EXPECT_TRUE(m_engine->getLogIndent().empty());
    m_engine->changeLogIndent(1);
    EXPECT_EQ(m_engine->getLogIndent(), zString(u"    "));
    m_engine->changeLogIndent(0);
    EXPECT_EQ(m_engine->getLogIndent(), zString(u"    "));
    logIndent(-1);
    EXPECT_TRUE(m_engine->getLogIndent().empty());
}

// The formatting functions use the engine's indent set by `logIndent(1)`. The two `debugPrintf`
// forms write the text raw, with no indent and no added newline.
TEST_F(LogTest, FrontFunctionsWriteThroughTheEngine) {
    logIndent(1);
    struct Case {
        std::function<void()> write;
        const char* written;
    } cases[] = {
        {[] { logText(u"t\nu"); }, "    t\n    u\n"},
        {[] { logTextAlt(u"alt"); }, "    alt\n"},
        {[] { logPrintf(u"%s=%d", u"n", 7); }, "    n=7\n"},
        {[] { logPrintfAlt(u"%d%%", 50); }, "    50%\n"},
        {[] { logPrintfNarrow("LUA: %s", "attempt to call nil"); }, "    LUA: attempt to call nil\n"},
        {[] { logError("Shader ERROR [%s] : %s", "a.pfx", "bad"); }, "    Shader ERROR [a.pfx] : bad\n"},
        {[] { debugPrintf(u"raw %d", 1); }, "raw 1"},
        {[] { debugPrintfNarrow("raw\n%s", "x"); }, "raw\nx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(captured(c.write), c.written);
    // Restores the indent so later tests start at zero.
    logIndent(-1);
}

// The report is a header line, the message, a blank line, the expression, `file(line)` and a blank
// line, and the call returns 0. `buildAssertionText` gives the same body without the header or the
// final blank line.
TEST_F(LogTest, AssertionReportShowsTheTextAndGoesOn) {
    int result = -1;
    std::string written = captured([&] { result = m_engine->reportAssertion("E", "F", 121, u"M"); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(written, "[ASSERTION FAILED.]\nM\n\nE\nF(121)\n\n");
    EXPECT_EQ(buildAssertionText("E", "F", 121, u"M"), zString(u"M\n\nE\nF(121)\n"));

    written = captured([&] { result = reportAssert("i<max_elements", "zArray.h", 88, u"x"); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(written, "[ASSERTION FAILED.]\nx\n\ni<max_elements\nzArray.h(88)\n\n");

    // A false `Z_ASSERT` formats its message with its arguments and lets execution carry on past
    // it.
    bool wentOn = false;
    written = captured([&] {
        Z_ASSERT(1 + 1 == 3, u"Object of type [%s] with name [%s] already exists in world.",
                 u"cTank", u"t1");
        wentOn = true;
    });
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(written.find("[ASSERTION FAILED.]\nObject of type [cTank] with name [t1] already "
                           "exists in world.\n\n1 + 1 == 3\n"),
              0u)
        << written;
}

// The title is written in brackets on its own line, then the body, and the call answers 1.
TEST_F(LogTest, PlainMessageBox) {
    std::string written = captured([] {
        EXPECT_EQ(showMessageBox(u"Creating Object Error", u"Object def of type [x] has not been implemented."), 1);
    });
    EXPECT_EQ(written, "[Creating Object Error]\nObject def of type [x] has not been implemented.\n");
}

// With no engine, `logError` output is dropped and `logIndent` has no effect. Plain text, narrow
// formatting and assertion reports still reach standard error unindented.
TEST(LogWithoutEngineTest, ErrorsAreDroppedAndTextGoesStraightOut) {
    ASSERT_EQ(zEngine::getInstance(), nullptr);
    testing::internal::CaptureStderr();
    logError("dropped %d", 1);
    logIndent(3);
    logText(u"a\nb");
    logPrintfNarrow("LUA: %s", "x");
    EXPECT_EQ(reportAssert("E", "F", 1, u"M"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "a\nb\nLUA: x\n[ASSERTION FAILED.]\nM\n\nE\nF(1)\n\n");
}

} // namespace
