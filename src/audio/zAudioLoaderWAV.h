#pragma once
// RIFF WAVE decoder: 16-bit PCM, mono or stereo.

#include "audio/zAudioLoader.h"

class zAudioLoaderWAV : public zAudioLoader {
public:
    // Walks the RIFF chunks by their sizes (odd sizes padded), each bounded
    // by the bytes left; the data chunks, in order, make the PCM. Null for a
    // format it cannot play or a file without format or data.
    zAudioData* load(zDataStream& stream) override;
    void getExtensions(std::vector<zString>& extensions) override { extensions.push_back(u"wav"); }
};
