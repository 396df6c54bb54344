/*
 * Keeps one installed counter in a file-local slot. Destroying a counter clears the slot only
 * while it is still the installed one, so a newer counter stays installed.
 */
#include "Game/Base/cDestructibleCountLink.h"

namespace {

cDestructibleCountLink* s_link = nullptr;

} // namespace

cDestructibleCountLink* cDestructibleCountLink::get() { return s_link; }

void cDestructibleCountLink::install(cDestructibleCountLink* link) { s_link = link; }

cDestructibleCountLink::~cDestructibleCountLink() {
    if (s_link == this)
        s_link = nullptr;
}
