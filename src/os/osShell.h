#pragma once
// Portability layer: handing an address to the desktop's opener.

#include "core/zString.h"

namespace os {

// Only http:, https: and mailto: addresses (scheme in any case) with
// something after the scheme, printable ASCII only and none of the shell's
// metacharacters, quotes or expansion characters.
bool isOpenableUrl(const zString& address);

// Starts the opener ("xdg-open", or the program named by QUARNEL_URL_OPENER)
// with the address as its only argument, without a shell and without waiting
// for it. Answers false, starting nothing, for an address isOpenableUrl
// refuses or when the opener cannot be started.
bool openUrl(const zString& address);

} // namespace os
