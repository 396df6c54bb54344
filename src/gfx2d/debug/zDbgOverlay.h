#pragma once
// A panel drawn over the running game while it is enabled, whether the debug
// menu is open or not. The debug screen owns the list of overlays; engine
// objects add theirs through a zDbgHelper.

#include "core/zObject.h"

#include <cstdint>

class zGfx2D;

class zDbgOverlay : public zObject {
    Z_DECLARE_CLASS(zDbgOverlay)
public:
    // Draws the panel from the origin of the current transform, moved first
    // by the alignment flags (right: it ends at the origin; bottom: it ends
    // above it); answers its height.
    virtual float draw(zGfx2D& gfx, uint32_t flags) = 0;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

private:
    bool m_enabled = false;
};
