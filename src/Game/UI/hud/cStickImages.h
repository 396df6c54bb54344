#pragma once
// The three images of the on-screen sticks: the ring, the drive knob of the
// move stick and the fire knob of the aim stick. The HUD's resource set
// loads them with its other images while its asset set is current and makes
// its record the current one; the asset set keeps the images alive.

class cResourceLoader;
class zSprite;

struct cStickImages {
    static constexpr const char16_t* RING_IMAGE = u"res/menus/hud/control-ring.png";
    static constexpr const char16_t* DRIVE_IMAGE = u"res/menus/hud/control-drive.png";
    static constexpr const char16_t* FIRE_IMAGE = u"res/menus/hud/control-fire.png";

    // Each image through the loader; a missing one is logged and left none
    // (or the asset layer's placeholder while it gives one).
    void load(cResourceLoader& loader);

    zSprite* ring = nullptr;
    zSprite* driveKnob = nullptr;
    zSprite* fireKnob = nullptr;
};

// The record the sticks draw with, or none (the sticks then draw nothing).
extern const cStickImages* gStickImages;
