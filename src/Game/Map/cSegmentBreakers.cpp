/*
 * Keeps the installed breaker test in one file-level pointer. Each install replaces the one
 * before.
 */
#include "Game/Map/cSegmentBreakers.h"

namespace {

cSegmentBreakerTest s_breakerTest = nullptr;

} // namespace

void installSegmentBreakerTest(cSegmentBreakerTest test) { s_breakerTest = test; }

cSegmentBreakerTest getSegmentBreakerTest() { return s_breakerTest; }

bool breaksSegments(const zWorld2Obj& object) { return s_breakerTest && s_breakerTest(object); }
