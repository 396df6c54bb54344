/*
 * Registers the boost gauge's class and stores the pixel size passed at construction.
 */
#include "Game/UI/cArcingIcon.h"

Z_DEFINE_CLASS(cArcingIcon, zRenderable2)

cArcingIcon::cArcingIcon(float iconSize) : iconSize(iconSize) {}
