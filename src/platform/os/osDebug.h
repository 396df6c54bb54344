#pragma once
// Portability layer: the debugger output (standard error here).

#include "core/zString.h"

namespace os {

// Writes the text as it stands (no line feed added). Units that came from
// widened bytes go out as those bytes; other units as UTF-8.
void outputDebugString(const zString& text);

} // namespace os
