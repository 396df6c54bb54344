/*
 * Defines both update event classes and registers them without a binding function.
 */
#include "core/zEventUpdate.h"

Z_DEFINE_CLASS(zEventUpdate, zEvent)
Z_DEFINE_CLASS(zEventInputUpdate, zEventUpdate)

Z_REGISTER_CLASS(zEventUpdate, nullptr);
Z_REGISTER_CLASS(zEventInputUpdate, nullptr);
