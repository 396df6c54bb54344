#pragma once
// The files one tool run makes, held in memory until the run has succeeded:
// commit writes each beside its place and renames it over the old one, so a
// failed run leaves no partial or half-written output.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class zImage;

namespace content {

class OutputFiles {
public:
    void add(const std::string& path, std::vector<uint8_t> bytes);
    void addText(const std::string& path, const std::string& text);
    // PNG through the engine's encoder (RGBA_8888, L_8 or P_8).
    void addPng(const std::string& path, const zImage& image);
    // Throws ContentError naming the path that cannot be written.
    void commit() const;

    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files() const { return m_files; }

private:
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_files;
};

// The PNG bytes of an image; throws ContentError (naming what) when it cannot be encoded.
std::vector<uint8_t> encodePng(const zImage& image, const std::string& what);

} // namespace content
