#include "os/osDebug.h"

#include "os/osText.h"

#include <cstdio>

namespace os {

// stderr is flushed after each write, so the text shows at once.
void outputDebugString(const zString& text) {
    std::string bytes = toSystemText(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

} // namespace os
