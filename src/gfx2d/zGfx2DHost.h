#pragma once
// What 2D drawing needs of the engine above it: the size of the screen drawn
// into now and the debug font. The engine installs itself; without a host the
// batcher takes the size of its renderer's screen.

#include <cstdint>

class zFont;

class zGfx2DHost {
public:
    // The installed host, or null.
    static zGfx2DHost* getInstance();
    // Null uninstalls.
    static void install(zGfx2DHost* host);

    virtual ~zGfx2DHost();

    virtual int32_t getScreenWidth() const = 0;
    virtual int32_t getScreenHeight() const = 0;
    // The font of debug text, or null: debug views then draw no text.
    virtual zFont* getDebugFont() { return nullptr; }
};
