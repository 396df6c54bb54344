/*
 * Gives the file tests a temporary folder that ScratchFolder deletes, with everything in it, when
 * it goes out of scope, plus helpers that write and read whole files as raw bytes or text.
 */
#pragma once
// Helpers of the file tests: a scratch folder that is removed afterwards,
// and raw byte files.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace filestest {

// Makes a fresh folder under TMPDIR (or /tmp) and removes it with its contents.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset, so the pattern falls back to /tmp; mkdtemp replaces the
        // six X characters in place, which is why a writable, zero-terminated buffer is built.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quarnel_files_XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back(0);
        const char* made = mkdtemp(buffer.data());
        // When mkdtemp fails, path stays empty and the destructor removes nothing.
        path = made ? made : "";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    // ASSERT_NE returns from this void function on failure, so there is then no file to close.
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

} // namespace filestest
