/*
 * Encodes interleaved float PCM into an in-memory Ogg Vorbis byte vector with libvorbis in
 * quality-based VBR mode. It sets up the info, comment, analysis and stream states, then writes
 * the three header packets onto their own pages. Audio is fed in chunks of 1024 frames, and each
 * block is pulled through analysis and bitrate management into packets and pages. A final
 * zero-frame write ends the stream, the remaining pages are flushed, and each state is cleared in
 * reverse order of setup. Bad channel counts or parameters the encoder rejects give an empty
 * vector.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

namespace content {

namespace {

constexpr long kChunkFrames = 1024;
// A fixed serial number, with no timestamp or random value, is what keeps identical input
// producing identical bytes.
constexpr int kStreamSerial = 1;

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> OggWriter::encode(const std::vector<float>& samples, int32_t channels, int32_t rate,
                                       float quality) {
    std::vector<uint8_t> out;
    // This also guards the division by channels when frames are counted.
    if (channels < 1)
        return out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Only the info has been set up at this point, so only it is cleared.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kStreamSerial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the headers onto pages of their own, so the first audio packet starts a
    // fresh page.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    // Samples that do not fill a whole frame are ignored; 5 stereo samples give 2 frames.
    const long frames = (long)(samples.size() / (size_t)channels);
    for (long done = 0;; done += kChunkFrames) {
        // For 2500 frames the chunks are 1024, 1024 and 452. At done = 3072 the count is negative,
        // so zero frames are written, which closes the stream, and the loop ends.
        const long count = frames - done < kChunkFrames ? frames - done : kChunkFrames;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, (int)count);
            for (long i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(size_t)((done + i) * channels + c)];
        }
        vorbis_analysis_wrote(&dsp, count > 0 ? (int)count : 0); // 0 ends the stream
        // Each write can make zero or more blocks ready. pageout only returns full pages, and the
        // rest wait for the final flush.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    appendPage(out, page);
            }
        }
        if (count <= 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace content
