/*
 * Keeps one installed link in a file-local pointer; destroying the installed link uninstalls it,
 * so get never returns a destroyed one.
 */
#include "Game/UI/cLifePurchaseLink.h"

namespace {

cLifePurchaseLink* s_link = nullptr;

} // namespace

cLifePurchaseLink* cLifePurchaseLink::get() { return s_link; }

void cLifePurchaseLink::install(cLifePurchaseLink* link) { s_link = link; }

cLifePurchaseLink::~cLifePurchaseLink() {
    if (s_link == this)
        s_link = nullptr;
}
