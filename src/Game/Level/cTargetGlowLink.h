#pragma once
// The scrolling glow that marks objective targets. By default the link makes
// the effects' cScrollingGlowRenderable; another link may be installed in
// its place (and uninstalled again with null).

#include "core/math/zRGBA.h"

class zClass;
class zComponent2;

class cTargetGlowLink {
public:
    // The installed link, else the scrolling glow's.
    static cTargetGlowLink* get();
    // Null restores the scrolling glow's.
    static void install(cTargetGlowLink* link);

    virtual ~cTargetGlowLink();

    // A new glow component from the inner to the outer colour, the band the
    // width wide, which the caller attaches; none puts no glow on.
    virtual zComponent2* createGlow(const zRGBA& inner, const zRGBA& outer, float width) = 0;
    // The glow's class record, by which glows are found and removed.
    virtual const zClass* getGlowClass() const = 0;
};
