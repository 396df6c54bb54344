#pragma once
// Portability layer: engine text as the byte text the system takes.

#include "core/zString.h"

#include <string>

namespace os {

// Units that came from widened bytes (below 0x80 or from 0xFF80) go out as
// those bytes; other units, surrogate pairs joined, as UTF-8.
std::string toSystemText(const zString& text);

} // namespace os
