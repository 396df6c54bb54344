#pragma once
// A layer's share of the mixer's channels: its voices go to the sources of
// the layer that the listener can hear, by priority and then by distance.

#include "core/math/zVec2f.h"
#include "world2D/zAABBTree.h"
#include "world2D/zWorld2Layer.h"

#include <cstdint>
#include <vector>

class zAudioChannel;
class zAudioSystem;
class zEventUpdate;
class zSound;
class zSoundListener;
class zGfx2D;
class zSoundSource;

struct zSoundVoice {
    enum Kind : int32_t { KIND_LOOPING = -1, KIND_ONE_SHOT = 0 };

    zAudioChannel* channel = nullptr;
    zSoundSource* source = nullptr; // none = free
    int32_t kind = KIND_LOOPING;
    bool positional = false; // its volume follows the distance
};

class zSoundManager : public zWorld2LayerComponent {
    Z_DECLARE_CLASS(zSoundManager)
public:
    // One voice per channel from first to last that the audio system has.
    zSoundManager(uint32_t firstChannel, uint32_t lastChannel);
    // Lets go of its sources and its listener.
    ~zSoundManager() override;

    void setListener(zSoundListener* listener);
    zSoundListener* getListener() const { return m_listener; }
    void setOuterRadius(float radius);
    void setInnerRadius(float radius);
    float getOuterRadius() const { return m_outerRadius; }
    float getInnerRadius() const { return m_innerRadius; }

    void addSource(zSoundSource* source);
    void removeSource(zSoundSource* source);
    // After a source's sound changed.
    void refreshSource(zSoundSource* source);
    void playOneShot(zSoundSource* source, zSound* sound, float volume, float pitch, bool positional);
    // Moves a registered source's tree leaf to its box.
    void moveSource(zSoundSource* source);

    // The volume at that squared distance: full up to the inner radius,
    // falling linearly to 0 at the outer one.
    float attenuate(float squaredDistance, float volume) const;
    // The first free voice; else the first whose source has a lower priority,
    // or the same priority and is farther away (that voice is stopped and
    // freed); else none.
    zSoundVoice* acquireVoice(int32_t priority, float squaredDistance);

    // Pause and resume the channel of every voice that has a source.
    void pauseAll();
    // "Visualize Sounds": each heard source in range as a red circle of
    // radius 0.5 filled as far as its volume reaches; only with a listener.
    void debugDraw(zGfx2D& gfx);
    void resumeAll();

    // The voice's channel; none once the audio system has gone.
    zAudioChannel* channelOf(const zSoundVoice& voice) const;
    const std::vector<zSoundVoice>& getVoices() const { return m_voices; }
    int32_t getSourceCount() const { return m_sourceCount; }
    const zAABBTree& getTree() const { return m_tree; }

private:
    void update(zEventUpdate* event);
    float squaredDistanceTo(const zSoundSource* source) const;
    // Starts the source's own sound on the voice at that volume.
    void startOwnSound(zSoundVoice& voice, zSoundSource* source, float volume);
    void releaseVoice(zSoundVoice& voice);
    void stopAndRelease(zSoundVoice* voice);

    zAABBTree m_tree;
    zSoundListener* m_listener = nullptr;
    zSoundSource* m_firstSource = nullptr;
    int32_t m_sourceCount = 0;
    // Its channels are used only while it lives.
    zWeakRefT<zAudioSystem> m_audioSystem;
    std::vector<zSoundVoice> m_voices;
    std::vector<int32_t> m_queryResults;
    float m_innerRadius = 0.0f;
    float m_outerRadius = 1.0f;
    float m_outerRadiusSquared = 1.0f;
    float m_range = 1.0f;
};
