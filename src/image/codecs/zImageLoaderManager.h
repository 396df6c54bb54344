#pragma once
// Registry of image decoders chosen by exact file extension. The engine owns
// one; while it lives it is the one zImage::load uses.

#include "image/codecs/zImageCodecMap.h"
#include "image/codecs/zImageLoader.h"

class zImageLoaderManager {
public:
    zImageLoaderManager();
    virtual ~zImageLoaderManager();
    zImageLoaderManager(const zImageLoaderManager&) = delete;
    zImageLoaderManager& operator=(const zImageLoaderManager&) = delete;

    // The registry takes ownership.
    void registerLoader(zImageLoader* loader) { m_codecs.add(loader); }
    zImageLoader* findLoader(const zString& extension) const { return m_codecs.find(extension); }
    const std::vector<zImageLoader*>& getLoaders() const { return m_codecs.getCodecs(); }

    // Decodes from the stream's current position; null without a decoder.
    zImage* load(zDataStream& stream, const zString& extension);
    // Opens the file first, then picks the decoder by the name's extension.
    zImage* loadFile(const zString& name);

    // The most recently made registry, or null once it is destroyed.
    static zImageLoaderManager* getCurrent();

private:
    zImageCodecMap<zImageLoader> m_codecs;
};
