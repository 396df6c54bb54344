/*
 * Defines zApplication for the class macros, with zEventHandlerObject as its base.
 */
#include "platform/zApplication.h"

Z_DEFINE_CLASS(zApplication, zEventHandlerObject)
