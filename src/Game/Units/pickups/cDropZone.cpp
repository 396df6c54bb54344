/*
 * Registers the drop-zone class; construction only stores the supply count.
 */
#include "Game/Units/pickups/cDropZone.h"

Z_DEFINE_CLASS(cDropZone, cVorlashObject)
Z_REGISTER_CLASS(cDropZone, nullptr);

cDropZone::cDropZone(int32_t supplies) : supplies(supplies) {}
