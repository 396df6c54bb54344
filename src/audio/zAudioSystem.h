#pragma once
// The audio service: numbered voices (channels) that play sounds, a master
// volume, and the sounds made from decoded audio data.

#include "core/zEventHandlerObject.h"

#include <cstdint>

class zAudioData;
class zSound;

// One voice.
class zAudioChannel {
public:
    virtual ~zAudioChannel() = default;
    virtual void start(zSound* sound, float volume, float pitch, bool loop) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isPlaying() = 0;
    virtual void setVolume(float volume) = 0;
    virtual void setPitch(float pitch) = 0;
    virtual float getVolume() = 0;
    virtual void setLooping(bool loop) = 0;
    virtual void setSound(zSound* sound) = 0;
};

class zAudioSystem : public zEventHandlerObject {
    Z_DECLARE_CLASS(zAudioSystem)
public:
    // The process-wide audio service, or null.
    static zAudioSystem* getInstance();

    // Becomes the process-wide audio service.
    zAudioSystem();
    // Clears the process-wide service when it is this one.
    ~zAudioSystem() override;

    // Null when the index is out of range.
    virtual zAudioChannel* getChannel(uint32_t index) = 0;
    virtual uint32_t getChannelCount() = 0;
    // A new sound with its own copy of the samples (count 0); null for null.
    virtual zSound* createSound(zAudioData* data) = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual float getMasterVolume() = 0;
    virtual void suspendOutput() = 0;
    virtual void resumeOutput() = 0;
};

// Starts the sound on the channel of the process-wide audio service; nothing
// without a service or such a channel.
void playUiSound(uint32_t channel, zSound* sound, float volume, float pitch, bool loop);
