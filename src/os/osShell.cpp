/*
 * Opens web and mail addresses by starting the desktop opener. isOpenableUrl screens the address,
 * then startDetached runs the opener with the address as one argument through a double fork.
 */
#include "os/osShell.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace os {

namespace {

const char* const kOpenableSchemes[] = {"http:", "https:", "mailto:"};

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t length = std::strlen(prefix);
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// Every unit at or below space, or past '~', is refused, so the narrowing copies later hold only
// ASCII.
bool isRefusedUnit(char16_t unit) {
    if (unit <= 0x20 || unit >= 0x7F)
        return true; // blanks, controls, anything not printable ASCII
    return std::strchr("|&;()<>`$\\'\"", (char)unit) != nullptr;
}

const char* openerProgram() {
    const char* opener = std::getenv("QUARNEL_URL_OPENER");
    // An unset or empty variable falls back to xdg-open.
    return opener && *opener ? opener : "xdg-open";
}

// Runs the program detached: a middle child starts it and leaves, so the
// opener is never left as a zombie of ours and we never wait on it. The
// middle child learns through a close-on-exec pipe whether the exec worked.
bool startDetached(const char* program, const char* argument) {
    char* const arguments[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    int execFailed[2];
    if (pipe2(execFailed, O_CLOEXEC) != 0)
        return false;
    pid_t middle = fork();
    if (middle == 0) {
        pid_t opener = fork();
        if (opener == 0) {
            close(execFailed[0]);
            execvp(program, arguments);
            char failed = 1;
            ssize_t ignored = write(execFailed[1], &failed, 1);
            (void)ignored;
            _exit(127);
        }
        // Without closing its own write end the middle child would never see EOF.
        close(execFailed[1]);
        char failed = 0;
        ssize_t got = -1;
        // EOF (got == 0) means exec closed the close-on-exec write end, so the opener started; a
        // byte means exec failed. EINTR restarts the read.
        while (opener > 0 && (got = read(execFailed[0], &failed, 1)) < 0 && errno == EINTR) {
        }
        bool started = opener > 0 && got == 0;
        _exit(started ? 0 : 1);
    }
    // The parent uses neither end; the children hold their own copies.
    close(execFailed[0]);
    close(execFailed[1]);
    if (middle < 0)
        return false;
    int status = 0;
    // Retries when a signal interrupts the wait; only the middle child's exit status tells whether
    // the opener started.
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool isOpenableUrl(const zString& address) {
    for (char16_t unit : address)
        if (isRefusedUnit(unit))
            return false;
    // Each unit narrows to one char, exact because every unit was just checked to be printable
    // ASCII.
    std::string text(address.begin(), address.end());
    for (const char* scheme : kOpenableSchemes)
        if (startsWithNoCase(text, scheme))
            return text.size() > std::strlen(scheme);
    return false;
}

bool openUrl(const zString& address) {
    if (!isOpenableUrl(address))
        return false;
    std::string text(address.begin(), address.end());
    return startDetached(openerProgram(), text.c_str());
}

} // namespace os
