#pragma once
// A suite whose cases share one session (a game of the pack in a window):
// made before the suite's first case, deleted after its last; every case
// needs it ready.

#include <gtest/gtest.h>

namespace gametest {

template <class Session>
class SharedSessionTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new Session(); }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_session->ready()) << "the suite's game did not start in a window"; }

    Session& session() { return *s_session; }

private:
    static inline Session* s_session = nullptr;
};

} // namespace gametest
