#pragma once
// Registry of image encoders chosen by exact file extension. The engine owns
// one; while it lives it is the one zImage::save uses.

#include "image/codecs/zImageCodecMap.h"
#include "image/codecs/zImageWriter.h"

class cImageWriterManager {
public:
    cImageWriterManager();
    virtual ~cImageWriterManager();
    cImageWriterManager(const cImageWriterManager&) = delete;
    cImageWriterManager& operator=(const cImageWriterManager&) = delete;

    // The registry takes ownership.
    void registerWriter(zImageWriter* writer) { m_codecs.add(writer); }
    zImageWriter* findWriter(const zString& extension) const { return m_codecs.find(extension); }
    const std::vector<zImageWriter*>& getWriters() const { return m_codecs.getCodecs(); }

    // False, creating no file, when no encoder matches the name's extension.
    bool save(const zImage& image, const zString& name);

    // The most recently made registry, or null once it is destroyed.
    static cImageWriterManager* getCurrent();

private:
    zImageCodecMap<zImageWriter> m_codecs;
};
