// The window's icon as the X server holds it (_NET_WM_ICON: width, height,
// then one ARGB value a pixel). libX11 is reached through dlopen: the tests
// do not link it.

#include "ScreenTestSupport.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <vector>

namespace {

using screentest::ScreenFixture;

class ScreenIconTest : public ScreenFixture {
protected:
    // The icon property's values; empty when it cannot be read.
    std::vector<unsigned long> readIconProperty() {
        // Asks SDL for the native window handles. A window system other than X11 gives an empty
        // result, as does a missing libX11 or a missing symbol.
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(sdlWindow(), &info) || info.subsystem != SDL_SYSWM_X11)
            return {};
        void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
        if (!x11)
            return {};
        using InternAtom = Atom (*)(Display*, const char*, Bool);
        using GetProperty = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                    unsigned long*, unsigned long*, unsigned char**);
        using Free = int (*)(void*);
        auto internAtom = (InternAtom)dlsym(x11, "XInternAtom");
        auto getProperty = (GetProperty)dlsym(x11, "XGetWindowProperty");
        auto xFree = (Free)dlsym(x11, "XFree");
        std::vector<unsigned long> values;
        if (internAtom && getProperty && xFree) {
            Display* display = info.info.x11.display;
            Atom icon = internAtom(display, "_NET_WM_ICON", False);
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, remaining = 0;
            unsigned char* data = nullptr;
            // Reads up to 1<<20 32-bit units of the property, of any type, from offset 0, without
            // deleting it.
            if (getProperty(display, info.info.x11.window, icon, 0, 1 << 20, False, AnyPropertyType, &type,
                            &format, &count, &remaining, &data) == Success &&
                data) {
                // Only format 32 is taken. Xlib returns such data as an array of unsigned long,
                // one per 32-bit item, so count is the number of values.
                if (format == 32) {
                    const unsigned long* longs = reinterpret_cast<const unsigned long*>(data);
                    values.assign(longs, longs + count);
                }
                // The buffer from XGetWindowProperty is released with XFree before the library is
                // closed.
                xFree(data);
            }
        }
        dlclose(x11);
        return values;
    }
};

TEST_F(ScreenIconTest, TheTankIconIsOnTheWindow) {
    makeScreen();
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    std::vector<unsigned long> values = readIconProperty();
    // Width and height followed by 32*32 = 1024 pixels make 1026 values.
    ASSERT_EQ(values.size(), 2u + 32u * 32u);
    EXPECT_EQ(values[0], 32u);
    EXPECT_EQ(values[1], 32u);
    const unsigned long corner = values[2];
    // Offset 2 skips width and height. Row 2, column 16 is then 2*32+16 = 80 values in, the barrel
    // point the icon test also checks.
    const unsigned long barrel = values[2 + 2 * 32 + 16];
    // Alpha sits in the top byte of each ARGB value.
    EXPECT_EQ((corner >> 24) & 0xFFu, 0u);    // clear
    EXPECT_EQ((barrel >> 24) & 0xFFu, 0xFFu); // opaque
}

} // namespace
