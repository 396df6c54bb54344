#include "gfx2d/debug/zDbgOverlay.h"

Z_DEFINE_CLASS(zDbgOverlay, zObject);
Z_REGISTER_CLASS(zDbgOverlay, nullptr);
