#pragma once
// Portability layer: engine text as the byte text the system takes, and back.

#include "core/zString.h"

#include <string>

namespace os {

// System text is UTF-8. A byte that is not part of valid UTF-8 comes in as
// the lone low surrogate 0xDC00 + byte (0xDC80..0xDCFF) and goes out as that
// byte again, so any system name survives the trip; valid UTF-8 never decodes
// to a lone surrogate, so escaped bytes and characters cannot collide.

// Units as UTF-8, surrogate pairs joined; a lone escaped byte as the byte.
std::string toSystemText(const zString& text);
// Valid UTF-8 decoded (beyond 0xFFFF as a surrogate pair), any other byte escaped.
zString fromSystemText(const char* text);

} // namespace os
