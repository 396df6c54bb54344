#pragma once
// Portability layer: the debugger output (standard error here).

#include "core/zString.h"

namespace os {

// Writes the text as it stands (no line feed added), in the system's text
// (os::toSystemText).
void outputDebugString(const zString& text);

} // namespace os
