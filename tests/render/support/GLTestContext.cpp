#include "render/support/GLTestContext.h"

#include <SDL.h>

namespace rendertest {

namespace {

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool tried = false;
    std::string failure;
};

Context& context() {
    static Context s_context;
    return s_context;
}

// The context stays until the process ends: tearing it down unloads the
// driver, and the leak checker could no longer tell the driver's own
// allocations from ours.

bool makeContext(Context& c) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        c.failure = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    c.window = SDL_CreateWindow("render tests", 0, 0, kWindowWidth, kWindowHeight,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!c.window) {
        c.failure = std::string("window: ") + SDL_GetError();
        return false;
    }
    c.gl = SDL_GL_CreateContext(c.window);
    if (!c.gl) {
        c.failure = std::string("GL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(c.window, c.gl);
    SDL_GL_SetSwapInterval(0);  // may fail under Xvfb: not fatal
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) {
        c.failure = std::string("glewInit: ") + (const char*)glewGetErrorString(status);
        return false;
    }
    glGetError();  // GLEW's probing may leave an error behind
    return true;
}

}  // namespace

bool ensureGLContext(std::string& reason) {
    Context& c = context();
    if (!c.tried) {
        c.tried = true;
        if (!makeContext(c) && c.failure.empty())
            c.failure = "unknown failure";
    }
    reason = c.failure;
    if (!c.failure.empty())
        return false;
    // Tests that make windows of their own (the engine's) leave another
    // context current, or none once they close it.
    if (SDL_GL_GetCurrentContext() != c.gl)
        SDL_GL_MakeCurrent(c.window, c.gl);
    return true;
}

std::vector<std::string> traceCalls(const std::function<void()>& action) {
    zGL::clearTrace();
    zGL::setTracing(true);
    action();
    zGL::setTracing(false);
    std::vector<std::string> calls = zGL::getTrace();
    zGL::clearTrace();
    return calls;
}

long pixelsWrittenBy(const std::function<void()>& action) {
    if (!glGenQueries || !glBeginQuery || !glEndQuery || !glGetQueryObjectuiv || !glDeleteQueries)
        return -1;
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    action();
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    return (long)samples;
}

int countCalls(const std::vector<std::string>& calls, const std::string& name) {
    int count = 0;
    for (const std::string& c : calls)
        if (c.compare(0, name.size() + 1, name + "(") == 0)
            ++count;
    return count;
}

}  // namespace rendertest
