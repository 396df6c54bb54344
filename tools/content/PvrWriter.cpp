/*
 * Turns an RGBA_8888 image into PVR bytes: thirteen little-endian 32-bit header words, 52 bytes in
 * all, followed by the image's data exactly as stored. The header gives height before width, the
 * mip count as levels minus one, the data size, 32 bits per pixel, the four channel masks, the tag
 * and one surface. The masks put red in the lowest byte, matching pixels stored as R, G, B, A
 * bytes.
 */
#include "PvrWriter.h"

#include "image/zImage.h"

namespace content {

namespace {
constexpr uint32_t kBitsPerPixel = 32;
constexpr uint32_t kRedMask = 0x000000FFu;
constexpr uint32_t kGreenMask = 0x0000FF00u;
constexpr uint32_t kBlueMask = 0x00FF0000u;
constexpr uint32_t kAlphaMask = 0xFF000000u;
constexpr uint32_t kTag = 0x21525650u; // "PVR!"
constexpr uint32_t kSurfaces = 1;

// Lowest byte first; 52 is written as 34 00 00 00 in hex.
void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back((uint8_t)(value >> shift));
}
} // namespace

std::vector<uint8_t> PvrWriter::write(const zImage& image) {
    std::vector<uint8_t> out;
    // Any other format, or an image with no data, gives an empty vector.
    if (image.getFormat() != RGBA_8888 || !image.hasData())
        return out;
    // An image with one level reports 0 mip maps.
    const uint32_t mipMaps = (uint32_t)image.getLevelCount() - 1;
    putU32(out, kHeaderSize);
    putU32(out, (uint32_t)image.getHeight());
    putU32(out, (uint32_t)image.getWidth());
    putU32(out, mipMaps);
    putU32(out, kTypeRgba8888);
    // The size is that of the whole data buffer, all of which is appended below.
    putU32(out, image.getDataSize());
    putU32(out, kBitsPerPixel);
    putU32(out, kRedMask);
    putU32(out, kGreenMask);
    putU32(out, kBlueMask);
    putU32(out, kAlphaMask);
    putU32(out, kTag);
    putU32(out, kSurfaces);
    out.insert(out.end(), image.getData(), image.getData() + image.getDataSize());
    return out;
}

} // namespace content
