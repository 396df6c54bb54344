#include "core/zInputComponent.h"

Z_DEFINE_CLASS(zInputComponent, zComponent2)
Z_REGISTER_CLASS(zInputComponent, nullptr);
