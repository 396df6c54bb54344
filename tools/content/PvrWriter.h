#pragma once
// Writes uncompressed PVR files (version-2 header, pixel type 0x12: RGBA,
// 8 bits a channel) of every level of an RGBA_8888 image, the rows in the
// order the image stores them, which is the order the engine's reader loads.

#include <cstdint>
#include <vector>

class zImage;

namespace content {

class PvrWriter {
public:
    static constexpr uint32_t kHeaderSize = 52;
    static constexpr uint32_t kTypeRgba8888 = 0x12;

    // Empty for an image that is not RGBA_8888.
    static std::vector<uint8_t> write(const zImage& image);
};

} // namespace content
