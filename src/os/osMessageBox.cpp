/*
 * Shows a modal box through SDL, mapping the Windows-style flags onto SDL icons and buttons;
 * headless runs and failed boxes write to standard error instead.
 */
#include "os/osMessageBox.h"

#include "os/osEnvironment.h"
#include "os/osText.h"
#include "os/osWindow.h"

#include <SDL.h>

#include <cstdio>

namespace os {

namespace {

void writeToStandardError(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "[%s]\n%s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

uint32_t sdlIcon(uint32_t flags) {
    // Only the icon bits count: 0x31 masks to 0x30, a warning; information and any other icon fall
    // through to information.
    switch (flags & 0xF0) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

} // namespace

int messageBox(SDL_Window* owner, const zString& caption, const zString& text, uint32_t flags) {
    std::string captionBytes = toSystemText(caption);
    std::string textBytes = toSystemText(text);
    if (isHeadless()) {
        writeToStandardError(captionBytes, textBytes);
        return IDOK;
    }

    const SDL_MessageBoxButtonData okButton = {
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"};
    const SDL_MessageBoxButtonData okCancelButtons[] = {
        okButton, {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"}};
    // The low four bits choose the buttons; anything but OK/Cancel shows only OK.
    bool withCancel = (flags & 0xF) == MB_OKCANCEL;

    SDL_MessageBoxData box = {};
    box.flags = sdlIcon(flags);
    box.window = owner;
    box.title = captionBytes.c_str();
    box.message = textBytes.c_str();
    box.numbuttons = withCancel ? 2 : 1;
    // The button arrays are locals, which is enough because SDL_ShowMessageBox returns only once
    // the box is closed.
    box.buttons = withCancel ? okCancelButtons : &okButton;

    int pressed = IDOK;
    // A box SDL cannot show still reaches the user on standard error, answering OK.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        writeToStandardError(captionBytes, textBytes);
        return IDOK;
    }
    // Closing the box without a button counts as its escape button.
    if (pressed < 0)
        pressed = withCancel ? IDCANCEL : IDOK;
    return pressed;
}

int messageBox(Window* owner, const zString& caption, const zString& text, uint32_t flags) {
    return messageBox(getSdlWindow(owner), caption, text, flags);
}

int messageBox(std::nullptr_t, const zString& caption, const zString& text, uint32_t flags) {
    return messageBox(static_cast<SDL_Window*>(nullptr), caption, text, flags);
}

} // namespace os
