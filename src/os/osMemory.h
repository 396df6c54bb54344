#pragma once
// Portability layer: page advice for long-lived memory.

#include <cstddef>

namespace os {

// Asks the system to back the range with large pages where it can. The
// range must start on a page; false when the advice was refused or the
// system has none.
bool adviseLargePages(void* memory, size_t bytes);

// Installs adviseLargePages on the engine's object memory, so that the
// walks over many objects take fewer page-table misses.
void useLargePagesForObjects();

} // namespace os
