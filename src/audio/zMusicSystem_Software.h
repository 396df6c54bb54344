#pragma once
// Streamed Ogg Vorbis music: the whole file is read into memory when the
// music starts, and a decode thread turns it into 16-bit PCM in the two
// buffers of the mix state, which the software mixer plays alternately.
// The music does not loop: it stops after the last decoded buffer played.

#include "audio/zMusicMixState.h"
#include "audio/zMusicSystem.h"
#include "core/zThread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct OggVorbis_File;
class zMemoryStream;
class zMusicSystem_Software;

class zSoftwareMusicThread : public zThread {
public:
    explicit zSoftwareMusicThread(zMusicSystem_Software& system) : m_system(system) {}
    // Stops the body and waits for it.
    ~zSoftwareMusicThread() override;
    void run() override;
    void requestStop() { m_stopRequested.store(true); }

private:
    zMusicSystem_Software& m_system;
    std::atomic<bool> m_stopRequested{false};
};

class zMusicSystem_Software : public zMusicSystem {
    Z_DECLARE_CLASS(zMusicSystem_Software)
public:
    // A file larger than this is not read into memory.
    static constexpr uint32_t kMaxFileBytes = 256u * 1024u * 1024u;

    // Installs its mix state for the mixer and starts the decode thread.
    zMusicSystem_Software();
    // Ends the thread, closes the stream and uninstalls the mix state.
    ~zMusicSystem_Software() override;

    zMusicStream* createMusicStream(const zString& name) override;
    // A file that does not open changes nothing; one that opens but cannot
    // be played leaves the music stopped.
    void play(zMusicStream* stream) override;
    void stop() override;
    // Only a playing stream pauses; the mixer holds its place while paused.
    void pause() override;
    void resume() override;
    void setVolume(float volume) override;

    // The decode thread's turn: fills the buffers the mixer has played, and
    // closes the stream once the end was decoded and every buffer was heard.
    void decodeWaiting();

    // The file a stream's name plays: its name up to the last '.', then ".ogg".
    static zString musicPath(const zString& name);

    uint32_t getState();
    zMusicStream* getCurrentStream();
    // What the mixer plays; lock its mutex while reading it.
    zMusicMixState& getMixState() { return m_mix; }

private:
    // Frees the decoder and the file; the state becomes stopped. The buffers
    // are left as they are.
    void closeStream();
    // Opens the decoder over the file bytes; false when it is no music that plays.
    bool openDecoder();
    // Decodes into the buffer until it is full or the stream ends; the bytes decoded.
    uint32_t fillBuffer(uint32_t index);

    zMusicMixState m_mix;
    zWeakRefT<zMusicStream> m_currentStream;
    std::unique_ptr<OggVorbis_File> m_decoder; // open while set
    std::vector<uint8_t> m_fileBytes;
    std::unique_ptr<zMemoryStream> m_memoryStream;
    // The decoder gave nothing more: the stream closes once its buffers played.
    bool m_endDecoded = false;
    std::unique_ptr<zSoftwareMusicThread> m_thread;
};
