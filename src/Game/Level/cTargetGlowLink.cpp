#include "Game/Level/cTargetGlowLink.h"

namespace {

cTargetGlowLink* s_link = nullptr;

} // namespace

cTargetGlowLink* cTargetGlowLink::get() { return s_link; }

void cTargetGlowLink::install(cTargetGlowLink* link) { s_link = link; }

cTargetGlowLink::~cTargetGlowLink() {
    if (s_link == this)
        s_link = nullptr;
}
