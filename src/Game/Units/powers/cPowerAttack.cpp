/*
 * Registers the abstract power base with the class system, under cVorlashObject.
 */
#include "Game/Units/powers/cPowerAttack.h"


Z_DEFINE_ABSTRACT_CLASS(cPowerAttack, cVorlashObject)
Z_REGISTER_CLASS(cPowerAttack, nullptr);
