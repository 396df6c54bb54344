#pragma once
// The scrolling glow that marks objective targets: the effects code makes
// it and names its class. The glow's maker installs its link while it
// exists; without one, targets are marked without a glow.

#include "core/math/zRGBA.h"

class zClass;
class zComponent2;

class cTargetGlowLink {
public:
    // The installed link, or null.
    static cTargetGlowLink* get();
    // Null uninstalls.
    static void install(cTargetGlowLink* link);

    virtual ~cTargetGlowLink();

    // A new glow component scrolling between the two colours at the rate,
    // which the caller attaches; none puts no glow on.
    virtual zComponent2* createGlow(const zRGBA& first, const zRGBA& second, float rate) = 0;
    // The glow's class record, by which glows are found and removed.
    virtual const zClass* getGlowClass() const = 0;
};
