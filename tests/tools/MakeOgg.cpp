// quarnel_make_ogg OUT CHANNELS FRAMES RATE: writes an Ogg Vorbis file of a
// quiet tone for the audio tests. It links the reference encoder, which the
// engine (decoding with Tremor) never does.

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void writePage(std::FILE* file, const ogg_page& page) {
    std::fwrite(page.header, 1, (size_t)page.header_len, file);
    std::fwrite(page.body, 1, (size_t)page.body_len, file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const int channels = std::atoi(argv[2]);
    const long frames = std::atol(argv[3]);
    const long rate = std::atol(argv[4]);
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0)
        return 1;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        writePage(file, page);

    const long chunk = 1024;
    for (long done = 0;; done += chunk) {
        long count = frames - done < chunk ? frames - done : chunk;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, (int)count);
            for (long i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = 0.25f * (float)std::sin(2.0 * M_PI * 440.0 * (done + i) / rate);
        }
        vorbis_analysis_wrote(&dsp, count > 0 ? (int)count : 0); // 0 ends the stream
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    writePage(file, page);
            }
        }
        if (count <= 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page))
        writePage(file, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(file);
    return 0;
}
