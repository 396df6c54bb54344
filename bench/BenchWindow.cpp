/*
 * Opens the window for the GL modes and reads their N FRAMES arguments. The constructor writes the
 * start-up settings before it makes the screen, then returns early with a null renderer if there
 * is no context. Each frame a mode calls beginFrame, draws through getRenderer and then calls
 * present, so it must check getRenderer first.
 */
#include "BenchWindow.h"

#include "platform/zRenderContextWinOGL.h"
#include "platform/zScreenWin.h"
#include "platform/zStartupSettings.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

bool parseCountAndFrames(const char* mode, const std::vector<const char*>& args, int& count, int& frames) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quarnel_bench %s N FRAMES\n", mode);
        return false;
    }
    // atoi gives 0 for text that is not a number, so an argument like "abc" fails the positive
    // check below.
    count = std::atoi(args[0]);
    frames = std::atoi(args[1]);
    if (count <= 0 || frames <= 0) {
        std::fprintf(stderr, "%s: N and FRAMES must be positive\n", mode);
        return false;
    }
    return true;
}

BenchWindow::BenchWindow(const char* mode, int width, int height, uint32_t clearColour) {
    startupSettings().windowWidth = width;
    startupSettings().windowHeight = height;
    startupSettings().applicationName = u"quarnel_bench";
    m_screen.reset(new zScreenWin());
    zRenderContext* context = m_screen->getRenderContext();
    m_renderer = context ? context->getRenderer() : nullptr;
    if (!m_renderer) {
        std::fprintf(stderr, "%s: no window with OpenGL 2.0\n", mode);
        return;
    }
    if (m_screen->getWidth() != width || m_screen->getHeight() != height)
        std::fprintf(stderr, "%s: the window is %dx%d\n", mode, m_screen->getWidth(), m_screen->getHeight());
    // With vsync off, frame times are not held to the display's refresh rate.
    context->setVSync(false);
    m_renderer->setClearColour(clearColour);
}

BenchWindow::~BenchWindow() = default;

void BenchWindow::beginFrame() {
    // Pumps SDL's event queue each frame without the program reading any events.
    SDL_PumpEvents();
    m_renderer->clear(CLEAR_COLOUR);
}

void BenchWindow::present() { m_screen->present(); }
