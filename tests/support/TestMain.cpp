#include <gtest/gtest.h>

#include <cstdlib>

#include <dlfcn.h>

// Nothing loaded is ever unloaded in a test program. The GL driver (and what
// it pulls in) would otherwise go with the last display connection, often in
// the middle of a test, and the leak check at exit could no longer name the
// modules of its stacks, so the suppressions below would not match them.
// Leaks of our own code are reported as before.
extern "C" int dlclose(void*) noexcept { return 0; }

// The leak check at exit scans the dynamic TLS blocks it saw handed out; with
// the GL driver kept loaded some of those records are garbage on this glibc,
// and scanning them crashes the leak checker. Without tracking them it still
// scans static TLS and every stack.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Leaks inside the system's GL, X, D-Bus and SDL libraries are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libdbus\n"
           "leak:libSDL2\n";
}

int main(int argc, char** argv) {
    // Tests never block on a message box and never need a sound device.
    setenv("QUARNEL_HEADLESS", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mesa's software rasterizer draws on the calling thread: fewer threads
    // for the leak checker to stop at exit.
    setenv("LP_NUM_THREADS", "0", 0);
    // No shader-cache thread either: the driver stays loaded, and a thread of
    // its own still ending at exit can crash the leak checker's stop.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    // Without a session bus, SDL's video start makes D-Bus fork a launcher
    // from a process with threads; under the sanitizers the child can hang
    // on the allocator's lock. An address that cannot connect never forks.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0')
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quarnel-test-bus", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
