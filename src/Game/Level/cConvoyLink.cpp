#include "Game/Level/cConvoyLink.h"

namespace {

cConvoyLink* s_link = nullptr;

} // namespace

cConvoyLink* cConvoyLink::get() { return s_link; }

void cConvoyLink::install(cConvoyLink* link) { s_link = link; }

cConvoyLink::~cConvoyLink() {
    if (s_link == this)
        s_link = nullptr;
}

zWorld2Obj* asConvoy(zWorld2Obj* object) {
    return object && s_link && s_link->isConvoy(object) ? object : nullptr;
}
