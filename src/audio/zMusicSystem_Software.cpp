/*
 * Plays Ogg Vorbis music through the software mixer. play reads the whole file and opens a decoder
 * before taking the music mutex, then installs it under the mutex. The decode thread fills the two
 * mix buffers in turn as the mixer empties them, and both threads change the mix state only with
 * the mutex held. At the end the decode thread closes the stream, and getCurrentStream then lets
 * the asset go.
 */
#include "audio/zMusicSystem_Software.h"

#include "audio/zAudioLoaderOGG.h"
#include "audio/zAudioSystem_Software.h"
#include "core/zLog.h"
#include "files/zFile.h"
#include "files/zMemoryStream.h"
#include "files/zPath.h"

#include <tremor/ivorbisfile.h>

#include <cstring>
#include <vector>

Z_DEFINE_CLASS(zMusicSystem_Software, zMusicSystem)
Z_REGISTER_CLASS(zMusicSystem_Software, nullptr);

namespace {

// The registry creates the music player by name.
const bool s_factoryInstalled =
    (zMusicSystem_Software::getStaticClass()->setConstructor(new zConstructor<zMusicSystem_Software>()),
     true);

const int kMaxChannels = 2;
const int kReadMode = 0;

} // namespace

struct zMusicDecoding {
    std::vector<uint8_t> fileBytes;
    std::unique_ptr<zMemoryStream> stream;
    OggVorbis_File decoder{};
    bool decoderOpen = false;
    // The decoder gave nothing more: the stream closes once its buffers played.
    bool endDecoded = false;
    uint32_t channelCount = 0;
    float rateScale = 1.0f;

    zMusicDecoding() = default;
    zMusicDecoding(const zMusicDecoding&) = delete;
    zMusicDecoding& operator=(const zMusicDecoding&) = delete;
    // The destructor body runs before the members are destroyed, so the decoder is cleared while
    // the stream and the bytes it reads through still exist.
    ~zMusicDecoding() {
        if (decoderOpen)
            ov_clear(&decoder);
    }

    // Opens the decoder over the bytes; false when they are no music that plays.
    bool open() {
        stream.reset(new zMemoryStream(static_cast<const void*>(fileBytes.data()), (uint32_t)fileBytes.size()));
        const ov_callbacks callbacks = {&zAudioLoaderOGG::readCallback, &zAudioLoaderOGG::seekCallback,
                                        &zAudioLoaderOGG::closeCallback, &zAudioLoaderOGG::tellCallback};
        // A failed open leaves nothing to clear.
        if (ov_open_callbacks(stream.get(), &decoder, nullptr, 0, callbacks) != 0)
            return false;
        // This is set before the format checks, so a stream rejected by them is still cleared by
        // the destructor.
        decoderOpen = true;
        vorbis_info* info = ov_info(&decoder, -1);
        if (!info || info->channels < 1 || info->channels > kMaxChannels || info->rate <= 0)
            return false;
        channelCount = (uint32_t)info->channels;
        // For example, a 22,050 Hz file gives 0.5 stream frames per output frame, and a 48,000 Hz
        // file gives about 1.088.
        rateScale = (float)((double)info->rate / zAudioSystem_Software::kOutputRate);
        return true;
    }
};

// The decode thread.

zSoftwareMusicThread::~zSoftwareMusicThread() {
    m_system.stopDecoding();
    join();
}

void zSoftwareMusicThread::run() {
    m_system.runDecoder();
}

// The music player.

zMusicSystem_Software::zMusicSystem_Software() {
    // The mix state is installed before the thread starts, and the thread sleeps until play gives
    // it work.
    setMusicMixState(&m_mix);
    m_thread.reset(new zSoftwareMusicThread(*this));
    m_thread->start();
}

zMusicSystem_Software::~zMusicSystem_Software() {
    // The thread is ended first, so the stream is closed with no decode running.
    m_thread.reset();
    {
        zMutexLock lock(m_mix.mutex);
        closeStream();
    }
    m_currentStream = nullptr;
    // The mix state is uninstalled only while it is still installed, so a mix state set by another
    // player stays in place.
    if (getMusicMixState() == &m_mix)
        setMusicMixState(nullptr);
}

zMusicStream* zMusicSystem_Software::createMusicStream(const zString& name) {
    zMusicStream* stream = new zMusicStream();
    stream->setName(name);
    return stream;
}

zString zMusicSystem_Software::musicPath(const zString& name) {
    zString path = name;
    replaceExtension(path, u"ogg");
    normalizeSlashes(path);
    return path;
}

void zMusicSystem_Software::play(zMusicStream* stream) {
    if (!stream)
        return;
    zFile file;
    if (!file.open(musicPath(stream->getName()), kReadMode))
        return;
    // Read and opened before the music mutex is taken: the mixer goes on meanwhile.
    std::unique_ptr<zMusicDecoding> decoding;
    const uint32_t size = file.getSize();
    if (size > kMaxFileBytes) {
        logPrintfNarrow("Music file too large: %u bytes", size);
    } else {
        decoding.reset(new zMusicDecoding());
        decoding->fileBytes.resize(size);
        // The vector shrinks to what was actually read, and an empty file skips the read and then
        // fails to open.
        decoding->fileBytes.resize(size ? file.read(decoding->fileBytes.data(), size) : 0);
        if (!decoding->open())
            decoding.reset();
    }

    zMutexLock lock(m_mix.mutex);
    closeStream();
    m_currentStream = nullptr;
    // What the last stream left ready is not heard.
    m_mix.bufferReady[0] = m_mix.bufferReady[1] = 0;
    m_mix.currentBuffer = 0;
    m_mix.bufferPosition = 0;
    m_mix.framePosition = 0.0f;
    // A decoder that failed returns here, with the state left STOPPED by closeStream.
    if (!decoding)
        return;
    m_mix.channelCount = decoding->channelCount;
    m_mix.rateScale = decoding->rateScale;
    m_decoding = std::move(decoding);
    m_currentStream = stream;
    m_mix.state = zMusicMixState::STATE_PLAYING;
    // Both buffers are now empty, so the woken decode thread finds work at once.
    m_mix.changed.notify_all();
}

void zMusicSystem_Software::closeStream() {
    m_decoding.reset();
    m_mix.bufferPosition = 0;
    m_mix.framePosition = 0.0f;
    m_mix.state = zMusicMixState::STATE_STOPPED;
}

void zMusicSystem_Software::stop() {
    zMutexLock lock(m_mix.mutex);
    closeStream();
    m_currentStream = nullptr;
}

void zMusicSystem_Software::pause() {
    zMutexLock lock(m_mix.mutex);
    // A stopped stream is never marked paused, while resume clears the bit unconditionally.
    if (m_mix.state & zMusicMixState::STATE_PLAYING)
        m_mix.state |= zMusicMixState::STATE_PAUSED;
}

void zMusicSystem_Software::resume() {
    zMutexLock lock(m_mix.mutex);
    m_mix.state &= ~(uint32_t)zMusicMixState::STATE_PAUSED;
}

void zMusicSystem_Software::setVolume(float volume) {
    zMutexLock lock(m_mix.mutex);
    m_mix.volume = volume;
}

uint32_t zMusicSystem_Software::getState() {
    zMutexLock lock(m_mix.mutex);
    return m_mix.state;
}

zMusicStream* zMusicSystem_Software::getCurrentStream() {
    zMutexLock lock(m_mix.mutex);
    // The decode thread stops the music at its end; the stream is let go here.
    if (!m_decoding)
        m_currentStream = nullptr;
    return m_currentStream.get();
}

uint32_t zMusicSystem_Software::fillBuffer(uint32_t index) {
    uint8_t* buffer = m_mix.buffers[index];
    // Zeroing first makes the tail after a short final read play as silence.
    std::memset(buffer, 0, zMusicMixState::kBufferBytes);
    uint32_t filled = 0;
    int bitstream = 0;
    // ov_read may return fewer bytes than asked, so it is called until the buffer is full; zero at
    // the end or a negative error stops the loop.
    while (filled < zMusicMixState::kBufferBytes) {
        long got = ov_read(&m_decoding->decoder, reinterpret_cast<char*>(buffer + filled),
                           (int)(zMusicMixState::kBufferBytes - filled), &bitstream);
        if (got <= 0)
            break;
        filled += (uint32_t)got;
    }
    return filled;
}

bool zMusicSystem_Software::hasDecodingWork() const {
    // Paused music keeps the PLAYING bit, so decoding goes on until both buffers are full.
    if (!(m_mix.state & zMusicMixState::STATE_PLAYING) || !m_decoding)
        return false;
    // After the end only the close is left, once both buffers were heard.
    if (m_decoding->endDecoded)
        return !m_mix.bufferReady[0] && !m_mix.bufferReady[1];
    return !(m_mix.bufferReady[0] && m_mix.bufferReady[1]);
}

void zMusicSystem_Software::decodeWaiting() {
    zMutexLock lock(m_mix.mutex);
    while (hasDecodingWork()) {
        if (m_decoding->endDecoded) {
            closeStream();
            return;
        }
        const uint32_t current = m_mix.currentBuffer & 1;
        // If the buffer being played is ready, the other one is filled, otherwise the current one.
        // For example, with current 1 and neither ready, buffer 1 is filled first, then buffer 0.
        const uint32_t index = m_mix.bufferReady[current] ? current ^ 1 : current;
        if (fillBuffer(index) > 0)
            m_mix.bufferReady[index] = 1;
        else
            m_decoding->endDecoded = true;
    }
}

void zMusicSystem_Software::runDecoder() {
    zMutexLock lock(m_mix.mutex);
    // The predicate is checked before sleeping and after each wake, so a stop or new work set
    // before the wait is not slept through.
    while (!m_stopDecoding) {
        decodeWaiting();
        // The mutex is held once here, so the wait releases it.
        m_mix.changed.wait(m_mix.mutex, [this] { return m_stopDecoding || hasDecodingWork(); });
    }
}

void zMusicSystem_Software::stopDecoding() {
    zMutexLock lock(m_mix.mutex);
    // The flag is set under the mutex, so the decoder cannot test it and then sleep past this
    // notify.
    m_stopDecoding = true;
    m_mix.changed.notify_all();
}
