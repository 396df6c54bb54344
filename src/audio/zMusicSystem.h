#pragma once
// The music service: one piece of music at a time, named by music-stream
// assets that hold nothing but their name.

#include "audio/zAudioAssetBase.h"
#include "core/zEventHandlerObject.h"

// A music asset; the file is opened only when the stream is played.
class zMusicStream : public zAudioAssetBase {
    Z_DECLARE_CLASS(zMusicStream)
public:
    zMusicStream() = default;
};

class zMusicSystem : public zEventHandlerObject {
    Z_DECLARE_CLASS(zMusicSystem)
public:
    // The process-wide music service, or null.
    static zMusicSystem* getInstance();

    // Becomes the process-wide music service.
    zMusicSystem();
    // Clears the process-wide service when it is this one.
    ~zMusicSystem() override;

    // A new stream of that name (count 0); nothing is opened.
    virtual zMusicStream* createMusicStream(const zString& name) = 0;
    virtual void play(zMusicStream* stream) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void setVolume(float volume) = 0;
};
