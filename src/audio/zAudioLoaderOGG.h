#pragma once
// Ogg Vorbis decoder over Tremor: the whole stream decoded into 16-bit PCM.

#include "audio/zAudioLoader.h"

#include <cstddef>
#include <cstdint>

class zAudioLoaderOGG : public zAudioLoader {
public:
    // Null for a stream Tremor cannot open or one of more than 2 channels.
    // The data is named after the stream.
    zAudioData* load(zDataStream& stream) override;
    void getExtensions(std::vector<zString>& extensions) override { extensions.push_back(u"ogg"); }

    // Decoder callbacks over a zDataStream (also used by the music decoder).
    static size_t readCallback(void* buffer, size_t size, size_t count, void* stream);
    // Origin 1 adds the position, 2 the size; answers the stream's seek
    // result (-1 for a target outside the stream's range).
    static int seekCallback(void* stream, int64_t offset, int origin);
    // Closes the stream when it is a file.
    static int closeCallback(void* stream);
    static long tellCallback(void* stream);
};
