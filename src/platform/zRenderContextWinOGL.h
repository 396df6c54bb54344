#pragma once
// The OpenGL context on the window: pixel format, context, entry points, the
// OpenGL 2.0 check and the OpenGL renderer.

#include "platform/zRenderContext.h"

namespace os {
struct GLContext;
}
class zScreenWin;

class zRenderContextWinOGL : public zRenderContext {
    Z_DECLARE_CLASS(zRenderContextWinOGL)
public:
    // The process ends with this code when the driver lacks OpenGL 2.0.
    static constexpr int kExitCodeNoOpenGL2 = 4;

    // The context for a screen; a screen that is not a window gets a context
    // without a screen, which fails to start.
    static zRenderContextWinOGL* create(zScreen* screen);

    // Always yields an object; without a renderer when a step failed (its
    // message was shown).
    explicit zRenderContextWinOGL(zScreenWin* screen);
    // The GL context goes first, then the renderer.
    ~zRenderContextWinOGL() override;

    // Swap interval 1 when on, 0 when off.
    void setVSync(bool on) override;

    bool hasGLContext() const { return m_glContext != nullptr; }
    // The interval last asked for (-1 before any); drivers may refuse it.
    int32_t getSwapInterval() const { return m_swapInterval; }

private:
    bool start(zScreenWin* screen);
    void setSwapInterval(int32_t interval);

    os::GLContext* m_glContext = nullptr;
    int32_t m_swapInterval = -1;
};
