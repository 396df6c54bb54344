/*
 * Keeps one global host pointer that the static helpers route through, with fixed defaults when
 * none is installed. Destroying the installed host clears the pointer, so later calls fall back
 * instead of reaching a deleted host.
 */
#include "world2D/zWorld2Host.h"

#include "core/zEventUpdate.h"

namespace {

zWorld2Host* s_host = nullptr;

// The engine's fixed step when nothing says otherwise.
constexpr float kDefaultStepsPerSecond = 60.0f;

} // namespace

zWorld2Host* zWorld2Host::getInstance() {
    return s_host;
}

void zWorld2Host::install(zWorld2Host* host) {
    s_host = host;
}

zWorld2Host::~zWorld2Host() {
    if (s_host == this)
        s_host = nullptr;
}

zRenderer* zWorld2Host::getRenderer() {
    return s_host ? s_host->getWorldRenderer() : nullptr;
}

zVec2f zWorld2Host::getDisplayScale() {
    return s_host ? s_host->getWorldDisplayScale() : zVec2f(1.0f, 1.0f);
}

void zWorld2Host::fillTime(zEventUpdate& event) {
    if (s_host) {
        s_host->fillWorldTime(event);
        return;
    }
    event.timeStep = 1.0f / kDefaultStepsPerSecond;
    event.stepsPerSecond = kDefaultStepsPerSecond;
    event.timeScale = 1.0f;
}
