#include "core/zEventHandler.h"

Z_DEFINE_CLASS(zEventHandler, zObject)
