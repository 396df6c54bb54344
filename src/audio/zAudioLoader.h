#pragma once
// Decoders of sound files into 16-bit PCM, and their registry by file extension.

#include "core/zString.h"

#include <map>
#include <memory>
#include <vector>

class zAudioData;
class zDataStream;

class zAudioLoader {
public:
    virtual ~zAudioLoader() = default;
    // A new zAudioData, or null when the stream cannot be decoded.
    virtual zAudioData* load(zDataStream& stream) = 0;
    virtual void getExtensions(std::vector<zString>& extensions) = 0;
    // Opens the file (pack first, then disk) and decodes it; null when it does not open.
    zAudioData* loadFile(const zString& path);
};

class zAudioLoaderManager {
public:
    // Maps each extension of the loader to it (owned); a later loader of
    // the same extension replaces the earlier.
    void registerLoader(std::unique_ptr<zAudioLoader> loader);
    // Decodes the file with the loader of its extension (the text after the
    // last '.' of the file's name, compared exactly; a name without one is
    // known by its first bytes, "OggS" or "RIFF"); null when the file does
    // not open, no loader matches or decoding fails.
    zAudioData* load(const zString& path);
    zAudioData* load(zDataStream& stream, const zString& extension);
    zAudioLoader* findLoader(const zString& extension) const;

private:
    std::vector<std::unique_ptr<zAudioLoader>> m_loaders;
    std::map<zString, zAudioLoader*> m_byExtension;
};
