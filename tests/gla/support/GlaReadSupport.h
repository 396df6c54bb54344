#pragma once
// Reads GLA records from bytes held in memory, as if from a file of the
// given path and version.

#include "gla/support/GlaWriter.h"

#include "files/zMemoryStream.h"
#include "gla/cGlaReader.h"

#include <memory>

namespace glatest {

class RecordBytes {
public:
    RecordBytes(const GlaWriter& writer, int32_t version, const zString& path = u"res/scene.cgla")
        : m_bytes(writer.bytes),
          m_stream(m_bytes.data(), (uint32_t)m_bytes.size()),
          reader((m_stream.setName(path), m_stream), version) {}

    bool allRead() { return m_stream.getRemaining() == 0; }
    uint32_t position() { return m_stream.tell(); }

private:
    std::vector<uint8_t> m_bytes;
    zMemoryStream m_stream;

public:
    cGlaReader reader;
};

} // namespace glatest
