#pragma once
// Portability layer: engine text as the byte text the system takes, and back.

#include "core/zString.h"

#include <string>

namespace os {

// System text is UTF-8. Engine text that came from bytes holds them widened
// (0xFF80..0xFFFF), and those units go out as the bytes again, so narrow
// names reach the system unchanged. Coming in, valid UTF-8 is decoded, except
// characters that would decode into that range (0xFF80..0xFFFF): they, and
// any byte that is not valid UTF-8, are kept as widened bytes. So every name
// the system gives goes back out byte for byte, and widened bytes never stand
// for characters.

// Widened bytes as bytes, other units as UTF-8 with surrogate pairs joined.
std::string toSystemText(const zString& text);
// Valid UTF-8 decoded (beyond 0xFFFF as a surrogate pair); otherwise widened bytes.
zString fromSystemText(const char* text);

} // namespace os
