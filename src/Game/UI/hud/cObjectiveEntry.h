#pragma once
// One objective line as the HUD popup and the pause menu show it: the
// objective's text, an optional tick box left of it, an optional "Time Left"
// row for a timed objective and an optional row of target-counter icons,
// with a slowly pulsing glow on the current objective. A plain record: its
// owner binds an objective, refreshes the text when it must change, animates
// it once per frame and draws it at the context's current transform. It owns
// its two layouts, never the objective or the font.

#include "core/math/zRGBA.h"
#include "core/zString.h"
#include "gfx2d/zTextLayout.h"

#include <array>
#include <cstdint>

class cObjective;
class zFont;
class zGfx2D;

class cObjectiveEntry {
public:
    enum Style : int32_t {
        STYLE_CURRENT = 0,
        STYLE_OPEN = 1,
        STYLE_FINISHED = 2,
    };
    enum TextMode : int32_t {
        TEXT_SHORT = 1,
        TEXT_LONG = 2,
    };
    static const char16_t* const TIME_LEFT;
    // A shown counter row adds at least this much height.
    static constexpr int32_t COUNTER_ROW_HEIGHT = 20;
    // The most boxes a counter row shows: 64 of the 16-pixel boxes span a
    // 1024-pixel screen. Within a limited description width the boxes shrink
    // to fit it.
    static constexpr int32_t MOST_COUNTER_BOXES = 64;
    // One pulse every 4 s.
    static constexpr float PULSE_RATE = 0.25f;
    static constexpr uint8_t GLOW_ALPHA = 128;
    // Box alpha and colour move this share of the way per step.
    static constexpr float BOX_FADE = 0.01f;
    // The style-0 timer glow grows each glyph by this much.
    static constexpr float TIMER_GLOW_GROWTH = 4.0f;
    // The counter icons' glow is this much wider than the icon.
    static constexpr float COUNTER_GLOW_GROWTH = 4.0f;
    static constexpr float TICK_OFFSET_X = -26.0f;
    static constexpr float TICK_OFFSET_Y = 9.0f;

    // Where the counter row's boxes go, relative to the entry's origin: box i
    // is centred at (firstX + i x step, y), the icon scaled by scale.
    struct CounterRow {
        int32_t done = 0;
        int32_t total = 0;
        float firstX = 0.0f;
        float step = 0.0f;
        float y = 0.0f;
        float scale = 1.0f;
        float iconWidth = 0.0f;
        float iconHeight = 0.0f;
    };

    // A row's vertical extent below the entry's text origin (the box's
    // margin not counted); top == bottom for a row not shown.
    struct RowBand {
        float top = 0.0f;
        float bottom = 0.0f;
        bool shown() const { return bottom > top; }
    };
    // The description, then the timer row, then the counter row, one below
    // the other; bottom is where the entry's rows end.
    struct RowBands {
        RowBand description;
        RowBand timer; // its text and, left-aligned, its icon
        RowBand counter;
        float timerTextTop = 0.0f;
        float counterRowTop = 0.0f; // where the counter row's room starts
        float bottom = 0.0f;
    };

    cObjectiveEntry();

    // Also notes whether the objective reports a target total.
    void setObjective(cObjective* bound);
    // The objective's target counts as the counter row shows them: the total
    // held to 0 .. MOST_COUNTER_BOXES, done to 0 .. the total; (0, 0)
    // without an objective.
    void getShownCounts(int32_t& done, int32_t& total) const;
    void setFont(zFont* textFont);
    // Styles 0-2 also choose the colour the text fades to.
    void setStyle(int32_t newStyle);
    void setPhase(float phase);
    void setBoxColour(const zRGBA& colour) { boxColour = colour; }
    void snapColour() { textColour = targetColour; }
    void setCentred() { leftAligned = 0; }

    // The description by textMode, the timer row from the objective's time
    // left now, and the measured size. A text cut to its bounds or to the
    // description's box is logged once. Needs an objective.
    void updateText();
    int32_t getWidth() const;
    // Down to the lowest row drawn, the box's margins included.
    int32_t getHeight() const;
    // The height without the description's.
    int32_t getRowsHeight() const { return getHeight() - description.getHeight(); }
    RowBands getRowBands() const;
    CounterRow getCounterRow() const;
    // One step of dt seconds: box fade, text colour, pulse and glow.
    void animatePulse(float dt);
    // At the context's transform; the context's transform, colour and layer
    // are as before, alpha blending is left set. Needs an objective.
    void draw(zGfx2D* gfx) const;

    // "mm:ss" of whole milliseconds, minutes not wrapped.
    static zString formatClock(float seconds);

    zTextLayout description;
    zTextLayout timerText;
    zRGBA textColour;
    zRGBA glowColour;
    float pulsePhase = 0.0f;
    bool showBox = false;
    int32_t margin = 8;
    int32_t style = STYLE_OPEN;
    // 0 none, 1-3 the tick-box frame 0-2.
    int32_t tickState = 0;
    float tickOffsetX = TICK_OFFSET_X;
    float tickOffsetY = TICK_OFFSET_Y;
    zFont* font = nullptr; // not owned
    bool hasTargetCounter = false;
    zRGBA targetColour;
    int32_t textMode = TEXT_SHORT;
    int32_t width = 0;
    int32_t height = 0;
    int32_t leftAligned = 1;
    float colourBlend = 0.25f;
    zRGBA boxColour{0, 0, 0, 255};
    zRGBA boxTargetColour{0, 0, 0, 255};
    bool showCounter = false;
    float boxAlpha = 1.0f;
    // Style 1, style 0, style 2.
    std::array<zRGBA, 3> styleColours;

private:
    bool hasTimer() const;
    bool showsCounter() const { return hasTargetCounter && showCounter; }
    // The counter row laid out in room that starts at rowTop.
    CounterRow counterRowFrom(float rowTop) const;
    uint32_t alignFlags() const;
    void drawTickBox(zGfx2D& gfx) const;
    void drawTimerRow(zGfx2D& gfx, float textTop, int32_t shadow) const;
    void drawCounterRow(zGfx2D& gfx, const CounterRow& row) const;
    // Logs a cut text once: not again while the text stays the same.
    void reportCut(const zString& text, bool cut);

    cObjective* m_objective = nullptr; // not owned
    // The last text logged as cut.
    zString m_reportedCut;
};
