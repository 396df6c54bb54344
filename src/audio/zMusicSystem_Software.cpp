#include "audio/zMusicSystem_Software.h"

#include "audio/zAudioLoaderOGG.h"
#include "audio/zAudioSystem_Software.h"
#include "core/zLog.h"
#include "files/zFile.h"
#include "files/zMemoryStream.h"
#include "files/zPath.h"
#include "os/osClock.h"

#include <tremor/ivorbisfile.h>

#include <cstring>

Z_DEFINE_CLASS(zMusicSystem_Software, zMusicSystem)
Z_REGISTER_CLASS(zMusicSystem_Software, nullptr);

namespace {

// The registry creates the music player by name.
const bool s_factoryInstalled =
    (zMusicSystem_Software::getStaticClass()->setConstructor(new zConstructor<zMusicSystem_Software>()),
     true);

const uint32_t kDecodePauseMs = 1;
const int kMaxChannels = 2;
const int kReadMode = 0;

} // namespace

// The decode thread.

zSoftwareMusicThread::~zSoftwareMusicThread() {
    requestStop();
    join();
}

void zSoftwareMusicThread::run() {
    while (!m_stopRequested.load()) {
        m_system.decodeWaiting();
        os::sleep(kDecodePauseMs);
    }
}

// The music player.

zMusicSystem_Software::zMusicSystem_Software() {
    setMusicMixState(&m_mix);
    m_thread.reset(new zSoftwareMusicThread(*this));
    m_thread->start();
}

zMusicSystem_Software::~zMusicSystem_Software() {
    m_thread.reset();
    {
        zMutexLock lock(m_mix.mutex);
        closeStream();
    }
    if (getMusicMixState() == &m_mix)
        setMusicMixState(nullptr);
}

zMusicStream* zMusicSystem_Software::createMusicStream(const zString& name) {
    zMusicStream* stream = new zMusicStream();
    stream->setName(name);
    return stream;
}

zString zMusicSystem_Software::musicPath(const zString& name) {
    size_t dot = name.rfind(u'.');
    zString path = dot == zString::npos ? name : name.substr(0, dot);
    path += u".ogg";
    normalizeSlashes(path);
    return path;
}

void zMusicSystem_Software::play(zMusicStream* stream) {
    if (!stream)
        return;
    zMutexLock lock(m_mix.mutex);
    zFile file;
    if (!file.open(musicPath(stream->getName()), kReadMode))
        return;

    closeStream();
    // What the last stream left ready is not heard.
    m_mix.bufferReady[0] = m_mix.bufferReady[1] = 0;
    m_mix.currentBuffer = 0;
    m_mix.bufferPosition = 0;
    m_mix.framePosition = 0.0f;

    const uint32_t size = file.getSize();
    if (size > kMaxFileBytes) {
        logPrintfNarrow("Music file too large: %u bytes", size);
        return;
    }
    m_fileBytes.resize(size);
    m_fileBytes.resize(size ? file.read(m_fileBytes.data(), size) : 0);
    m_memoryStream.reset(new zMemoryStream(static_cast<const void*>(m_fileBytes.data()),
                                           (uint32_t)m_fileBytes.size()));
    if (!openDecoder()) {
        closeStream();
        return;
    }
    m_currentStream = stream;
    m_mix.state = zMusicMixState::STATE_PLAYING;
}

bool zMusicSystem_Software::openDecoder() {
    const ov_callbacks callbacks = {&zAudioLoaderOGG::readCallback, &zAudioLoaderOGG::seekCallback,
                                    &zAudioLoaderOGG::closeCallback, &zAudioLoaderOGG::tellCallback};
    std::unique_ptr<OggVorbis_File> decoder(new OggVorbis_File());
    // A failed open leaves nothing to clear.
    if (ov_open_callbacks(m_memoryStream.get(), decoder.get(), nullptr, 0, callbacks) != 0)
        return false;
    m_decoder = std::move(decoder);
    vorbis_info* info = ov_info(m_decoder.get(), -1);
    if (!info || info->channels < 1 || info->channels > kMaxChannels || info->rate <= 0)
        return false;
    m_mix.channelCount = (uint32_t)info->channels;
    m_mix.rateScale = (float)((double)info->rate / zAudioSystem_Software::kOutputRate);
    return true;
}

void zMusicSystem_Software::closeStream() {
    if (m_decoder) {
        ov_clear(m_decoder.get());
        m_decoder.reset();
    }
    m_memoryStream.reset();
    m_fileBytes.clear();
    m_fileBytes.shrink_to_fit();
    m_currentStream = nullptr;
    m_mix.bufferPosition = 0;
    m_mix.framePosition = 0.0f;
    m_mix.state = zMusicMixState::STATE_STOPPED;
    m_endDecoded = false;
}

void zMusicSystem_Software::stop() {
    zMutexLock lock(m_mix.mutex);
    closeStream();
}

void zMusicSystem_Software::pause() {
    zMutexLock lock(m_mix.mutex);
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
    return m_currentStream.get();
}

uint32_t zMusicSystem_Software::fillBuffer(uint32_t index) {
    uint8_t* buffer = m_mix.buffers[index];
    std::memset(buffer, 0, zMusicMixState::kBufferBytes);
    uint32_t filled = 0;
    int bitstream = 0;
    while (filled < zMusicMixState::kBufferBytes) {
        long got = ov_read(m_decoder.get(), reinterpret_cast<char*>(buffer + filled),
                           (int)(zMusicMixState::kBufferBytes - filled), &bitstream);
        if (got <= 0)
            break;
        filled += (uint32_t)got;
    }
    return filled;
}

void zMusicSystem_Software::decodeWaiting() {
    zMutexLock lock(m_mix.mutex);
    while ((m_mix.state & zMusicMixState::STATE_PLAYING) && m_decoder &&
           !(m_mix.bufferReady[0] && m_mix.bufferReady[1])) {
        if (m_endDecoded) {
            if (!m_mix.bufferReady[0] && !m_mix.bufferReady[1])
                closeStream();
            return;
        }
        const uint32_t current = m_mix.currentBuffer & 1;
        const uint32_t index = m_mix.bufferReady[current] ? current ^ 1 : current;
        if (fillBuffer(index) > 0)
            m_mix.bufferReady[index] = 1;
        else
            m_endDecoded = true;
    }
}
