#pragma once
// A panel drawn over the running game while it is enabled, whether the debug
// menu is open or not. The debug screen owns the list of overlays; engine
// objects add theirs through a zDbgHelper.

#include "core/zObject.h"
#include "core/zString.h"
#include "core/math/zVec2f.h"

#include <cstddef>
#include <cstdint>

class zGfx2D;

class zDbgOverlay : public zObject {
    Z_DECLARE_CLASS(zDbgOverlay)
public:
    // Alignment flags of draw: the panel ends at the origin (right) or above
    // it (bottom).
    static constexpr uint32_t ALIGN_TO_RIGHT = 2;
    static constexpr uint32_t ALIGN_TO_BOTTOM = 8;

    // Draws the panel from the origin of the current transform, moved first
    // by the alignment flags (right: it ends at the origin; bottom: it ends
    // above it); answers its height.
    virtual float draw(zGfx2D& gfx, uint32_t flags) = 0;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    // The offset the flags give a panel of this size.
    static zVec2f alignmentOffset(uint32_t flags, float width, float height);
    // A black panel with a white outline, left and top at the origin; the
    // colour is white afterwards.
    static void drawPanel(zGfx2D& gfx, float width, float height);
    // A table's background, left and top at the origin: a black header band,
    // then rows one pixel in from each side, black and grey in turn.
    static void drawTableBackground(zGfx2D& gfx, float width, float headerHeight, float rowHeight,
                                    size_t rows);
    // White text, left and top at the point.
    static void drawText(zGfx2D& gfx, float x, float y, const zString& text);
    // Cell height and text width in the batcher's font; 0 without one.
    static int32_t cellHeight(const zGfx2D& gfx);
    static int32_t textWidth(const zGfx2D& gfx, const zString& text);

private:
    bool m_enabled = false;
};
