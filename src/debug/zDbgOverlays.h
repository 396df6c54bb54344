#pragma once
// The built-in overlays of the debug screen: the frame rate, the newest log
// lines and the renderer's change counters.

#include "gfx2d/debug/zDbgOverlay.h"

#include "core/zString.h"

#include <cstdint>

class zDbgScreenHost;
class zDbgTextMulti;

// "FPS n": the frames drawn in the last interval longer than a second.
class zDbgOverlayFPS : public zDbgOverlay {
public:
    static constexpr uint64_t UPDATE_INTERVAL_MS = 999;
    static constexpr int32_t PADDING = 2;

    explicit zDbgOverlayFPS(const zDbgScreenHost& host) : m_host(host) {}
    float draw(zGfx2D& gfx, uint32_t flags) override;

    const zString& getText() const { return m_text; }

private:
    const zDbgScreenHost& m_host;
    int32_t m_lastUpdateMs = 0;
    int32_t m_frameCount = 0;
    zString m_text;
};

// The newest lines of the log text, newest at the bottom, with a scroll bar.
class zDbgLogOverlay : public zDbgOverlay {
public:
    static constexpr int32_t VISIBLE_LINES = 10;
    static constexpr float WIDTH_FRACTION = 0.4f;

    // The source is not owned.
    zDbgLogOverlay(const zDbgTextMulti* source, const zDbgScreenHost& host) : m_source(source), m_host(host) {}
    float draw(zGfx2D& gfx, uint32_t flags) override;

    // Top and height of the scroll bar over a track of that height; both 0
    // without lines.
    static void scrollBar(size_t lineCount, float trackHeight, float& top, float& height);

private:
    const zDbgTextMulti* m_source;
    const zDbgScreenHost& m_host;
};

// The renderer's texture and shader changes of the frame so far.
class zDbgRenderStatsOverlay : public zDbgOverlay {
public:
    explicit zDbgRenderStatsOverlay(const zDbgScreenHost& host) : m_host(host) {}
    float draw(zGfx2D& gfx, uint32_t flags) override;

private:
    const zDbgScreenHost& m_host;
};
