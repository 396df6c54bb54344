#pragma once
// Helpers of the file tests: a scratch home folder and raw byte files.

#include "platform/zFileSystemWin.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <csignal>
#include <set>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace filestest {

// A narrow test path as the engine's string.
inline zString wide(const std::string& path) { return zString(path.c_str()); }

// Points HOME at a scratch folder and hides the XDG folder variables, so the
// file system never touches the real user folders; restores them afterwards.
class ScratchHome {
public:
    ScratchHome() {
        save("HOME");
        save("XDG_DATA_HOME");
        save("XDG_DOCUMENTS_DIR");
        save("XDG_CONFIG_HOME");
        setenv("HOME", home.path().c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_DOCUMENTS_DIR");
        unsetenv("XDG_CONFIG_HOME");
    }
    ~ScratchHome() {
        for (const Saved& saved : m_saved) {
            if (saved.present)
                setenv(saved.name.c_str(), saved.value.c_str(), 1);
            else
                unsetenv(saved.name.c_str());
        }
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    TempDir home;

private:
    struct Saved {
        std::string name;
        bool present;
        std::string value;
    };
    void save(const char* name) {
        const char* value = std::getenv(name);
        m_saved.push_back(Saved{name, value != nullptr, value ? value : ""});
    }
    std::vector<Saved> m_saved;
};

// Lists files in descending name order, whatever order the disk gives, so
// that choices which follow the listing order show.
class DescendingListingFileSystem : public zFileSystem_Win {
public:
    using zFileSystem_Win::zFileSystem_Win;
    void listFiles(const zString& folder, std::vector<zString>& files) override {
        size_t start = files.size();
        zFileSystem_Win::listFiles(folder, files);
        std::sort(files.begin() + (std::ptrdiff_t)start, files.end(), std::greater<zString>());
    }
};

// Until the end of the scope, writes that would make a file longer than the
// limit fail as on a full disk (for root too).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_previous;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous;
    void (*m_previousHandler)(int);
};

// Until the end of the scope, opening one more file fails for want of a file
// handle (for root too).
class OpenFileLimit {
public:
    OpenFileLimit() {
        getrlimit(RLIMIT_NOFILE, &m_previous);
        // The lowest free handle is the one the next open takes.
        const int lowestFree = open("/dev/null", O_RDONLY);
        close(lowestFree);
        rlimit lowered = m_previous;
        lowered.rlim_cur = (rlim_t)lowestFree;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_previous); }
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

private:
    rlimit m_previous;
};

// The names in a folder.
inline std::set<std::string> folderEntries(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        names.insert(entry.path().filename().string());
    return names;
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline void writeText(const std::string& path, const std::string& text) {
    writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    int c;
    while ((c = std::fgetc(file)) != EOF)
        bytes.push_back((uint8_t)c);
    std::fclose(file);
    return bytes;
}

inline std::string readText(const std::string& path) {
    std::vector<uint8_t> bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Entries of a folder beside the file "name": the temporaries that saves of
// it cut short leave (name, ".tmp", six letters or digits), and look-alikes
// that are not, a folder named like a temporary among them.
struct LeftoverEntries {
    explicit LeftoverEntries(const std::string& name)
        : folder(name + ".tmpFOLDER"),
          stale{name + ".tmpAb12Z9", name + ".tmp000000", name + ".tmpzzzzzz"},
          kept{name, name + ".tmp", name + ".tmpAB12", name + ".tmpABCDEFG", name + ".tmpAB-12x", name + ".tmpAB 12x",
               name + "tmpABCDEF", name + ".tmpABCDEF.bad", "x" + name + ".tmpABCDEF", name + ".bak", folder} {}

    // Writes each as a small file, the folder as a folder.
    void writeInto(const std::string& where) const {
        std::filesystem::create_directories(where + "/" + folder);
        for (const std::set<std::string>* names : {&stale, &kept})
            for (const std::string& entry : *names)
                if (entry != folder)
                    writeText(where + "/" + entry, "left");
    }

    const std::string folder;
    const std::set<std::string> stale;
    const std::set<std::string> kept;
};

} // namespace filestest
