/*
 * Holds a replaceable factory for target glow components. get returns the installed link, else a
 * built-in one that makes cScrollingGlowRenderable.
 */
#include "Game/Level/cTargetGlowLink.h"

#include "Game/Effects/cScrollingGlowRenderable.h"

namespace {

class cScrollingGlowLink : public cTargetGlowLink {
public:
    zComponent2* createGlow(const zRGBA& inner, const zRGBA& outer, float width) override {
        return new cScrollingGlowRenderable(inner, outer, width);
    }
    const zClass* getGlowClass() const override { return cScrollingGlowRenderable::getStaticClass(); }
};

cTargetGlowLink* s_link = nullptr;

} // namespace

cTargetGlowLink* cTargetGlowLink::get() {
    // The built-in link is a function-local static, constructed on the first call.
    static cScrollingGlowLink s_scrollingGlow;
    return s_link ? s_link : &s_scrollingGlow;
}

void cTargetGlowLink::install(cTargetGlowLink* link) { s_link = link; }

cTargetGlowLink::~cTargetGlowLink() {
    // Destroying the installed link uninstalls it, so get falls back to the built-in link instead
    // of returning this one.
    if (s_link == this)
        s_link = nullptr;
}
