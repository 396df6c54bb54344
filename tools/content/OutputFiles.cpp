/*
 * Holds a tool run's output files in memory and writes them to disk when commit is called. add
 * stores each path with its bytes in call order. addText and addPng turn their input into bytes
 * first; PNG goes through the engine's encoder into an in-memory GrowingStream. commit writes each
 * file to its path plus ".part", creating parent directories, then renames it onto the path. On a
 * write or rename failure it removes the part file and throws ContentError; files earlier in the
 * list have already been replaced by then.
 */
#include "OutputFiles.h"

#include "ContentError.h"

#include "files/zDataStream.h"
#include "image/codecs/zImageWriterPNG.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace content {

namespace {

// A stream that grows as it is written.
class GrowingStream : public zDataStream {
public:
    // Writing past the end grows the vector; writing after a seek back overwrites in place.
    int32_t write(const void* source, uint32_t count) override {
        const uint8_t* bytes = static_cast<const uint8_t*>(source);
        if (m_position + count > m_bytes.size())
            m_bytes.resize(m_position + count);
        std::copy(bytes, bytes + count, m_bytes.begin() + m_position);
        m_position += count;
        return (int32_t)count;
    }
    // Reads always give nothing, so the stream can only be written.
    uint32_t read(void*, uint32_t) override { return 0; }
    // Clamped to the current size, so a later write never leaves a gap of unwritten bytes.
    int32_t seek(uint32_t position) override {
        m_position = std::min<size_t>(position, m_bytes.size());
        return (int32_t)m_position;
    }
    uint32_t tell() override { return (uint32_t)m_position; }
    uint32_t getSize() override { return (uint32_t)m_bytes.size(); }

    // Moves the bytes out; call it once, after the encoder has finished writing.
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_position = 0;
};

} // namespace

std::vector<uint8_t> encodePng(const zImage& image, const std::string& what) {
    GrowingStream stream;
    zImageWriterPNG writer;
    if (!writer.write(image, stream))
        throw ContentError(what, 0, "the picture cannot be encoded as PNG");
    return stream.take();
}

void OutputFiles::add(const std::string& path, std::vector<uint8_t> bytes) { m_files.emplace_back(path, std::move(bytes)); }

void OutputFiles::addText(const std::string& path, const std::string& text) {
    add(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void OutputFiles::addPng(const std::string& path, const zImage& image) { add(path, encodePng(image, path)); }

void OutputFiles::commit() const {
    for (const auto& file : m_files) {
        const std::filesystem::path target(file.first);
        if (target.has_parent_path()) {
            std::error_code error;
            // Errors here are ignored; a directory that cannot be made shows up as a failed write
            // below.
            std::filesystem::create_directories(target.parent_path(), error);
        }
        const std::string temporary = file.first + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(file.second.data()), (std::streamsize)file.second.size());
            out.close();
            // Checked after close, so a failure while flushing the last bytes also counts.
            if (!out) {
                std::remove(temporary.c_str());
                throw ContentError(file.first, 0, "the file cannot be written");
            }
        }
        // Only a fully written part file reaches the final name.
        if (std::rename(temporary.c_str(), file.first.c_str()) != 0) {
            std::remove(temporary.c_str());
            throw ContentError(file.first, 0, "the file cannot be written");
        }
    }
}

} // namespace content
