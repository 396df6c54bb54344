/*
 * Keeps one installed grid in a file-local slot. Destroying a grid that was since replaced leaves
 * the newer one installed.
 */
#include "Game/Base/cPathGridLink.h"

namespace {

cPathGridLink* s_link = nullptr;

} // namespace

cPathGridLink* cPathGridLink::get() { return s_link; }

void cPathGridLink::install(cPathGridLink* link) { s_link = link; }

cPathGridLink::~cPathGridLink() {
    if (s_link == this)
        s_link = nullptr;
}
