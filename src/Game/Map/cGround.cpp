/*
 * Defines cGround's class, derived from cVorlashObject, and registers it.
 */
#include "Game/Map/cGround.h"

Z_DEFINE_CLASS(cGround, cVorlashObject)
Z_REGISTER_CLASS(cGround, nullptr);
