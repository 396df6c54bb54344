#pragma once
// Portability layer: modal message boxes with the Windows flags and answers.

#include "core/zString.h"

#include <cstddef>
#include <cstdint>

struct SDL_Window;

namespace os {

struct Window;

// Buttons (low four bits) and icons, as the callers pass them.
const uint32_t MB_OK = 0x0;
const uint32_t MB_OKCANCEL = 0x1;
const uint32_t MB_ICONERROR = 0x10;
const uint32_t MB_ICONEXCLAMATION = 0x30;
const uint32_t MB_ICONINFORMATION = 0x40;

// Answers: the button pressed.
const int IDOK = 1;
const int IDCANCEL = 2;

// Shows the box over the owner window (none: no owner) and answers the button
// pressed. Headless, or when no box can be shown, the caption and text go to
// standard error and the default button (OK) is answered at once.
int messageBox(SDL_Window* owner, const zString& caption, const zString& text, uint32_t flags);
// The same over one of the layer's windows (null or gone: no owner).
int messageBox(Window* owner, const zString& caption, const zString& text, uint32_t flags);
int messageBox(std::nullptr_t, const zString& caption, const zString& text, uint32_t flags);

} // namespace os
