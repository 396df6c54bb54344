#pragma once
// Where a scene element places what it makes.

#include "core/math/zVec2f.h"

class cGlaElement;

// The rotation key of a game-object element at frame 0 (degrees), else 0.
float elementRotation(const cGlaElement& element);

// The position key of a positioned element at frame 0, else the origin.
zVec2f elementPosition(const cGlaElement& element);
