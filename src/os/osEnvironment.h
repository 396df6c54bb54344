#pragma once
// Portability layer: what the process may show to a user.

namespace os {

// True when QUARNEL_HEADLESS=1 is set or no display is reachable: nothing
// may wait for a user then.
bool isHeadless();

} // namespace os
