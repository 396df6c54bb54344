/*
 * Holds one process-wide pointer to the installed icon link, and launchPickupIcon routes through
 * it. A link that is destroyed clears the pointer only if it is still the installed one.
 */
#include "Game/UI/cPickupIconLink.h"

#include "core/zLog.h"

namespace {

cPickupIconLink* s_link = nullptr;

} // namespace

cPickupIconLink* cPickupIconLink::get() { return s_link; }

void cPickupIconLink::install(cPickupIconLink* link) { s_link = link; }

cPickupIconLink::~cPickupIconLink() {
    if (s_link == this)
        s_link = nullptr;
}

void launchPickupIcon(zWorld2Layer* layer, const zVec2f& screenPoint, int32_t amount, int32_t kind,
                      int32_t pickupType) {
    if (cPickupIconLink* link = cPickupIconLink::get()) {
        link->launch(layer, screenPoint, amount, kind, pickupType);
        return;
    }
    // A function-local flag, so the missing-link line is logged once per process and not on every
    // call.
    static bool s_logged = false;
    if (!s_logged)
        logPrintfNarrow("Shop: no travelling pickup icons are installed; the icon of kind %d does not fly", (int)kind);
    s_logged = true;
}
