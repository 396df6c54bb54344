#pragma once
// A display server of the test's own (Xvfb), which the test can take away.
// Like xvfb-run's, it resets whenever its last client leaves, unless asked
// to keep going as the test runner's shared one does.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class PrivateDisplay {
public:
    enum class Resets { WhenTheLastClientLeaves, Never };

    explicit PrivateDisplay(Resets resets = Resets::WhenTheLastClientLeaves) {
        int numberPipe[2];
        if (pipe(numberPipe) != 0)
            return;
        const int kNumberFd = 3;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&files, numberPipe[1], kNumberFd);
        const char* argv[] = {"Xvfb",      "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp",
                              resets == Resets::Never ? "-noreset" : nullptr, nullptr};
        if (posix_spawnp(&m_server, "Xvfb", &files, nullptr, const_cast<char**>(argv), environ) != 0)
            m_server = 0;
        posix_spawn_file_actions_destroy(&files);
        close(numberPipe[1]);
        // The server writes its display number, then a line end, once it
        // accepts clients. The line is read whole: a server whose line end
        // finds the pipe closed gives up and ends.
        std::string number;
        char got = 0;
        while (m_server && got != '\n') {
            const ssize_t count = read(numberPipe[0], &got, 1);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            if (got != '\n')
                number += got;
        }
        close(numberPipe[0]);
        if (got == '\n' && !number.empty())
            m_name = ":" + number;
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
