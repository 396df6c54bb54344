#pragma once
// What an action writes to standard error; headless message boxes, such as
// failed assertion reports, go there.

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

template <typename Action>
std::string capturedStderr(Action action) {
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
}

// Number of times the text occurs in the output.
inline int occurrences(const std::string& output, const std::string& text) {
    int count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
        ++count;
    return count;
}

} // namespace testsupport
