#include "platform/zRenderContextWinOGL.h"

#include <GL/glew.h>

#include "os/osWindow.h"
#include "platform/zScreenWin.h"
#include "platform/zStartupSettings.h"
#include "render/zRenderer_OGL.h"

#include <cstdlib>

Z_DEFINE_CLASS(zRenderContextWinOGL, zRenderContext);
Z_REGISTER_CLASS(zRenderContextWinOGL, nullptr);

namespace {

// GL entry points, then the window-system ones. SDL's offscreen driver has
// no GLX display: the GL entry points are loaded all the same. Experimental
// loading stays off: it would mark every version whose entry points the
// library exports as present, whatever the context offers.
bool startGlew() {
    glewExperimental = GL_FALSE;
    const GLenum status = glewInit();
    glGetError(); // GLEW's probing may leave an error behind
    return status == GLEW_OK || status == GLEW_ERROR_NO_GLX_DISPLAY;
}

} // namespace

zRenderContextWinOGL* zRenderContextWinOGL::create(zScreen* screen) {
    zScreenWin* window = nullptr;
    if (screen && screen->isKindOf(zScreenWin::getStaticClass()))
        window = static_cast<zScreenWin*>(screen);
    return new zRenderContextWinOGL(window);
}

zRenderContextWinOGL::zRenderContextWinOGL(zScreenWin* screen) : zRenderContext(screen) {
    start(screen);
}

bool zRenderContextWinOGL::start(zScreenWin* screen) {
    os::Window* window = screen ? screen->getWindow() : nullptr;
    if (!window) {
        zScreenWin::showError(nullptr, u"ChoosePixelFormat() failed.");
        return false;
    }

    const zStartupSettings& settings = startupSettings();
    const os::PixelFormat format{settings.colorBits, settings.depthBits, settings.stencilBits};
    // A window takes one pixel format in its life; SDL picks and applies the
    // visual in one step, which fails only when nothing matches.
    if (os::hasPixelFormat(window)) {
        zScreenWin::showError(window, u"SetPixelFormat() failed.");
        return false;
    }
    if (!os::setPixelFormat(window, format)) {
        zScreenWin::showError(window, u"ChoosePixelFormat() failed.");
        return false;
    }

    m_glContext = os::createGLContext(window);
    if (!m_glContext) {
        zScreenWin::showError(window, u"wglCreateContext() failed.");
        return false;
    }
    if (!os::makeCurrent(window, m_glContext)) {
        zScreenWin::showError(window, u"wglMakeCurrent() failed.");
        return false;
    }
    if (!startGlew()) {
        zScreenWin::showError(window, u"glewInit() failed.");
        return false;
    }
    if (!GLEW_VERSION_2_0) {
        zScreenWin::showError(window, u"Requires openGL 2.0.");
        std::_Exit(kExitCodeNoOpenGL2);
    }

    setSwapInterval(0);
    m_renderer = new zRenderer_OGL(this, screen);
    return true;
}

zRenderContextWinOGL::~zRenderContextWinOGL() {
    if (m_glContext) {
        os::makeCurrent(nullptr, nullptr);
        os::deleteGLContext(m_glContext);
        m_glContext = nullptr;
    }
}

void zRenderContextWinOGL::setVSync(bool on) {
    setSwapInterval(on ? 1 : 0);
}

void zRenderContextWinOGL::setSwapInterval(int32_t interval) {
    m_swapInterval = interval;
    // Drivers without swap control (Xvfb's among them) refuse: frames then
    // simply run unsynchronised.
    if (m_glContext)
        os::setSwapInterval(interval);
}
