#pragma once
// What a level in play looks like to whoever watches the test player: the
// tank's place and goal, and each objective's state, counts, clock and
// standing targets. One line, for the benchmarks' traces and the tests'
// failure messages.

#include <string>

namespace testplayer {

class TestPlayer;

std::string describePlay(const TestPlayer& player);

} // namespace testplayer
