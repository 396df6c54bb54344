/*
 * Decodes a PVR file with a 52-byte header into an engine image. load reads the header fields and
 * maps the pixel type to an engine format. It checks the size against the image ceiling, twice
 * when PVRTC will be expanded in software, and confirms the stream holds every level. It then
 * reads all level data straight into the image. PVRTC data is either returned as stored or
 * replaced by its software-decoded RGBA copy.
 */
#include "image/codecs/zImageLoaderPVR.h"

#include "image/zImage.h"
#include "image/codecs/zCodecStreamIO.h"

#include <algorithm>
#include <memory>

namespace {

// Filled from little-endian words at byte offsets 4 to 20 of the header; the other header bytes
// are read and ignored.
struct PvrHeader {
    uint32_t height;
    uint32_t width;
    uint32_t mipMapCount;
    uint32_t flags;
    uint32_t dataSize;
};

// Little-endian: the byte at offset is the lowest.
uint32_t wordAt(const uint8_t* bytes, uint32_t offset) {
    return (uint32_t)bytes[offset] | ((uint32_t)bytes[offset + 1] << 8) | ((uint32_t)bytes[offset + 2] << 16) |
           ((uint32_t)bytes[offset + 3] << 24);
}

bool readHeader(zDataStream& stream, PvrHeader& header) {
    uint8_t bytes[zImageLoaderPVR::kHeaderSize];
    if (!readExactly(stream, bytes, sizeof(bytes)))
        return false;
    header.height = wordAt(bytes, 4);
    header.width = wordAt(bytes, 8);
    header.mipMapCount = wordAt(bytes, 12);
    header.flags = wordAt(bytes, 16);
    header.dataSize = wordAt(bytes, 20);
    return true;
}

} // namespace

int32_t zImageLoaderPVR::formatForPixelType(uint32_t pixelType) {
    switch (pixelType) {
    case 0x11:
        return RGBA_5551;
    case 0x12:
    case 0x1A:
        return RGBA_8888;
    case 0x13:
        return RGB_565;
    case 0x15:
        return RGB_888;
    case 0x16:
        return L_8;
    case 0x17:
        return LA_88;
    case 0x18:
        return PVRTC_2BPP_RGBA;
    case 0x19:
        return PVRTC_4BPP_RGBA;
    default:
        return PIXEL_FORMAT_NONE;
    }
}

zImage* zImageLoaderPVR::load(zDataStream& stream) {
    PvrHeader header;
    if (!readHeader(stream, header))
        return nullptr;
    // The pixel type is the low byte of flags; higher bits such as kBorderFlag are tested
    // separately.
    const uint32_t pixelType = header.flags & 0xFF;
    const int32_t format = formatForPixelType(pixelType);
    if (format == PIXEL_FORMAT_NONE)
        return nullptr;
    // mipMapCount excludes the base level, so 0 means a single level.
    const uint64_t levels = (uint64_t)header.mipMapCount + 1;
    if (!acceptsImageSize(stream, header.width, header.height, format, levels))
        return nullptr;
    // Decoded in software, the image grows to 32 bits a pixel.
    const bool decodeInSoftware = isCompressedFormat(format) && !m_hardwarePvrtc;
    if (decodeInSoftware && !acceptsImageSize(stream, header.width, header.height, RGBA_8888, levels))
        return nullptr;
    // Every level must be in the file before anything is allocated; bytes
    // beyond the levels are ignored.
    const uint64_t levelBytes =
        computeImageDataSize((int32_t)header.width, (int32_t)header.height, format, (int32_t)levels);
    // Both the header's dataSize and the stream's remaining bytes cap what counts as held.
    // Example: dataSize 4096 with 1000 bytes left in the stream holds 1000.
    const uint32_t heldBytes = std::min(header.dataSize, stream.getRemaining());
    if (heldBytes < levelBytes) {
        logRefused(stream, "%u bytes of level data where its levels need %llu", heldBytes,
                   (unsigned long long)levelBytes);
        return nullptr;
    }

    // unique_ptr frees the image on every early return below.
    std::unique_ptr<zImage> image(new zImage((int32_t)header.width, (int32_t)header.height, format, (int32_t)levels));
    if (!image->hasData() || !readExactly(stream, image->getData(), image->getDataSize()))
        return nullptr;
    if (header.flags & kBorderFlag) {
        // Pixel type 0x18 gets a border of 8 by 4; every other type gets 4 by 4.
        if (pixelType == 0x18)
            image->setBorder(8, 4);
        else
            image->setBorder(4, 4);
    }
    image->setAssetName(stream.getName());

    if (!decodeInSoftware)
        return image.release();
    // decompressPvrtc gives a new image or null. Either way the compressed original is freed when
    // load returns.
    zImage* decoded = image->decompressPvrtc();
    if (!decoded) {
        logRefused(stream, "PVRTC levels decode only with sides that are powers of two");
        return nullptr;
    }
    decoded->setAssetName(image->getAssetName());
    return decoded;
}
