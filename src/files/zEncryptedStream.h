#pragma once
// Enciphering decorator over another stream (the save file goes through one).

#include "files/zDataStream.h"
#include "files/zStreamCipher.h"

#include <vector>

class zEncryptedStream : public zDataStream {
public:
    // The inner stream is not owned and must outlive this one.
    explicit zEncryptedStream(zDataStream* inner,
                              const zStreamCipherKey& key = getDefaultStreamCipherKey());

    // Enciphers a copy; the caller's bytes are never changed.
    int32_t write(const void* source, uint32_t count) override;
    uint32_t read(void* destination, uint32_t count) override;
    int32_t seek(uint32_t position) override { return m_inner->seek(position); }
    uint32_t tell() override { return m_inner->tell(); }
    uint32_t getSize() override { return m_inner->getSize(); }

private:
    zDataStream* m_inner;
    std::vector<uint8_t> m_scratch;
    zStreamCipherKey m_key;
};
