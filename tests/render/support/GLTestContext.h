#pragma once
// A hidden SDL window with an OpenGL 2.x compatibility context, made on first
// use and kept for the test program's life; and a trace of the GL calls the
// renderer issues.

#include <GL/glew.h>

#include "render/zGLCalls.h"

#include <functional>
#include <string>
#include <vector>

namespace rendertest {

constexpr int kWindowWidth = 1400;
constexpr int kWindowHeight = 600;

// Makes the context (made on first use) current again on every call; false
// (with the reason) when it cannot be made.
bool ensureGLContext(std::string& reason);

// The GL calls made while the action runs.
std::vector<std::string> traceCalls(const std::function<void()>& action);

// The pixels written while the action runs (an occlusion query counts the
// samples that passed), overdraw counted each time; -1 when the driver has
// no occlusion queries.
long pixelsWrittenBy(const std::function<void()>& action);

// Number of traced calls whose text starts with the given name and "(".
int countCalls(const std::vector<std::string>& calls, const std::string& name);

template <typename... Args>
std::string call(const char* name, Args... args) {
    return zGL::formatCall(name, args...);
}

}  // namespace rendertest

// In a test body: stops the test when no GL context can be made.
#define REQUIRE_GL_CONTEXT()                                   \
    do {                                                       \
        std::string glReason;                                  \
        ASSERT_TRUE(rendertest::ensureGLContext(glReason)) << glReason; \
    } while (0)
