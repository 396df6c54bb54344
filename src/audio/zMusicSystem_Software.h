#pragma once
// Streamed Ogg Vorbis music: the whole file is read into memory when the
// music starts, and a decode thread turns it into 16-bit PCM in the two
// buffers of the mix state, which the software mixer plays alternately.
// The music does not loop: it stops after the last decoded buffer played.
// The decode thread sleeps until there is something to decode, and works
// only on plain data of the play (file bytes and decoder) under the music
// mutex; the stream asset is known to the calling thread alone.

#include "audio/zMusicMixState.h"
#include "audio/zMusicSystem.h"
#include "core/zThread.h"

#include <cstdint>
#include <memory>

class zMusicSystem_Software;

class zSoftwareMusicThread : public zThread {
public:
    // At the highest priority: a buffer must be decoded before the mix has
    // played the other, whatever the main thread does.
    explicit zSoftwareMusicThread(zMusicSystem_Software& system) : zThread(PRIORITY_HIGHEST), m_system(system) {}
    // Stops the body and waits for it.
    ~zSoftwareMusicThread() override;
    void run() override;

private:
    zMusicSystem_Software& m_system;
};

// What one play decodes: the whole file, the stream over it and the decoder.
struct zMusicDecoding;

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
    // The decode thread's body: decodes whenever there is work, sleeping in
    // between, until stopDecoding.
    void runDecoder();
    void stopDecoding();

    // The file a stream's name plays: its name with the extension ".ogg".
    static zString musicPath(const zString& name);

    uint32_t getState();
    // The stream playing or paused; none once the music has stopped.
    zMusicStream* getCurrentStream();
    // What the mixer plays; lock its mutex while reading it.
    zMusicMixState& getMixState() { return m_mix; }

private:
    // Frees the play's data; the state becomes stopped. The buffers are left
    // as they are. Either thread, with the mutex held.
    void closeStream();
    // The decode thread has something to do (mutex held).
    bool hasDecodingWork() const;
    // Decodes into the buffer until it is full or the stream ends; the bytes decoded.
    uint32_t fillBuffer(uint32_t index);

    zMusicMixState m_mix;
    // The calling thread's alone: the decode thread never touches it.
    zWeakRefT<zMusicStream> m_currentStream;
    // Guarded by the mutex; none while stopped.
    std::unique_ptr<zMusicDecoding> m_decoding;
    bool m_stopDecoding = false;
    std::unique_ptr<zSoftwareMusicThread> m_thread;
};
