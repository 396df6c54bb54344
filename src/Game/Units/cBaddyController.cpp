#include "Game/Units/cBaddyController.h"

#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cBaddyController, zComponent2)
Z_REGISTER_CLASS(cBaddyController, nullptr);

uint32_t cBaddyController::s_created = 0;

cBaddyController::cBaddyController() : staggerIndex((int32_t)(s_created & (STAGGER_SLOTS - 1))) {
    ++s_created;
    setPriority(PRIORITY);
}

bool cBaddyController::isStaggerFrame() const {
    const zWorld2Layer* layer = getLayer();
    return layer && (layer->getUpdateCount() & (int32_t)(STAGGER_SLOTS - 1)) == staggerIndex;
}

void cBaddyController::debugDraw(zGfx2D&) {}
