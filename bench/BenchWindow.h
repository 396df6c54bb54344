#pragma once
// What the GL modes of quarnel_bench share: the "N FRAMES" arguments and a
// window with its OpenGL context, vsync off.

#include <cstdint>
#include <memory>
#include <vector>

class zRenderer;
class zScreenWin;

// Both positive; else prints the usage or the fault and answers false.
bool parseCountAndFrames(const char* mode, const std::vector<const char*>& args, int& count, int& frames);

class BenchWindow {
public:
    // Reports on stderr when there is no window with OpenGL 2.0, or when the
    // window has another size.
    BenchWindow(const char* mode, int width, int height, uint32_t clearColour);
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // Null when the window could not be made.
    zRenderer* getRenderer() const { return m_renderer; }
    // Pumps the window's events, then clears the screen.
    void beginFrame();
    void present();

private:
    std::unique_ptr<zScreenWin> m_screen;
    zRenderer* m_renderer = nullptr;
};
