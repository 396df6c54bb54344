#pragma once
// A test handler's one-shot action: taken out before it runs, so that what
// it sets off (the handler called again) finds nothing left to run.

#include <functional>

namespace testsupport {

inline void runOnce(std::function<void()>& action) {
    std::function<void()> once;
    once.swap(action);
    if (once)
        once();
}

} // namespace testsupport
