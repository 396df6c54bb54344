#pragma once
// A display server of the test's own (Xvfb), which the test can take away.
// Like xvfb-run's, it resets whenever its last client leaves.

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class PrivateDisplay {
public:
    PrivateDisplay() {
        int numberPipe[2];
        if (pipe(numberPipe) != 0)
            return;
        const int kNumberFd = 3;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&files, numberPipe[1], kNumberFd);
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr};
        if (posix_spawnp(&m_server, "Xvfb", &files, nullptr, const_cast<char**>(argv), environ) != 0)
            m_server = 0;
        posix_spawn_file_actions_destroy(&files);
        close(numberPipe[1]);
        char number[32] = {};
        // The server writes its display number once it accepts clients.
        const ssize_t got = m_server ? read(numberPipe[0], number, sizeof(number) - 1) : 0;
        close(numberPipe[0]);
        if (got > 0)
            m_name = ":" + std::string(number, number + std::strcspn(number, "\n"));
    }
    ~PrivateDisplay() { end(); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    const std::string& name() const { return m_name; }
    void end() {
        if (m_server <= 0)
            return;
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
        m_server = 0;
    }

private:
    pid_t m_server = 0;
    std::string m_name;
};
