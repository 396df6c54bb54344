#pragma once
// Runs scripts on the script machine and catches the log lines they cause.

#include "core/zClass.h"
#include "core/zLogSink.h"
#include "scripting/zScriptVM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scripttest {

class LogCapture : public zLogSink {
public:
    LogCapture() : m_previous(getLogSink()) { setLogSink(this); }
    ~LogCapture() override { setLogSink(m_previous); }

    void log(const zString& text) override { lines.push_back(toNarrow(text)); }
    void changeLogIndent(int) override {}
    int reportAssertion(const char* expression, const char*, int, const zString&) override {
        lines.push_back(std::string("ASSERT: ") + expression);
        return 0;
    }

    std::vector<std::string> lines;

private:
    zLogSink* m_previous;
};

// Each test starts on the shared state with an empty main stack and ends
// with it empty again.
class ScriptFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zClass::registerAll(); }
    void SetUp() override { ASSERT_EQ(lua_gettop(state()), 0); }
    void TearDown() override {
        EXPECT_EQ(lua_gettop(state()), 0);
        lua_settop(state(), 0);
    }

    lua_State* state() const { return getScriptVM().getState(); }
    bool run(const char* text) { return getScriptVM().runString(text); }
    void collect() { lua_gc(state(), LUA_GCCOLLECT, 0); }

    // Runs a script that must fail, answering its one log line.
    std::string runFailing(const char* text) {
        LogCapture capture;
        EXPECT_FALSE(run(text)) << text;
        EXPECT_EQ(capture.lines.size(), 1u) << text;
        return capture.lines.empty() ? std::string() : capture.lines.front();
    }

    std::string globalString(const char* name) {
        lua_getglobal(state(), name);
        std::string value = lua_isstring(state(), -1) ? lua_tostring(state(), -1) : "(not a string)";
        lua_pop(state(), 1);
        return value;
    }
};

} // namespace scripttest
