#pragma once
// PVR (version-2 header) decoder. PVRTC images are decoded to RGBA_8888 in
// software unless the renderer takes PVRTC textures.

#include "image/codecs/zImageLoader.h"

#include <cstdint>

class zImageLoaderPVR : public zImageLoader {
public:
    zImage* load(zDataStream& stream) override;
    void getExtensions(std::vector<zString>& extensions) const override { extensions.push_back(u"pvr"); }

    // Set by the owner from the renderer's PVRTC capability (off by default).
    void setHardwarePvrtc(bool supported) { m_hardwarePvrtc = supported; }
    bool hasHardwarePvrtc() const { return m_hardwarePvrtc; }

    // The engine format of a PVR pixel type, or 0 when refused.
    static int32_t formatForPixelType(uint32_t pixelType);

    static const uint32_t kHeaderSize = 52;
    static const uint32_t kBorderFlag = 0x800;

private:
    bool m_hardwarePvrtc = false;
};
