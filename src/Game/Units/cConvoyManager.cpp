/*
 * Registers the convoy class so that it can be created by class name.
 */
#include "Game/Units/cConvoyManager.h"

Z_DEFINE_CLASS(cConvoyManager, cVorlashObject)
Z_REGISTER_CLASS(cConvoyManager, nullptr);
