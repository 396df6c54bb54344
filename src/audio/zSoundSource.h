#pragma once
// Positional sound components of world objects: a source plays its object's
// sounds through its layer's sound manager, whose voices go to the sources
// the listener can hear; volume falls with the distance to the listener.

#include "audio/zSound.h"
#include "core/math/zAABB2f.h"
#include "core/zComponent2.h"

#include <cstddef>
#include <cstdint>

class zEventSyncTransformFromPhysics;
class zEventTransformChanged;
class zSoundManager;
struct zSoundVoice;

class zSoundSource : public zComponent2 {
    Z_DECLARE_CLASS(zSoundSource)
public:
    // Half the side of a source's box around its owner's position.
    static constexpr float kHalfExtent = 0.5f;

    zSoundSource();
    // Leaves its manager first.
    ~zSoundSource() override;

    // Sources come from a pool of 64-element blocks.
    static void* operator new(size_t size);
    static void operator delete(void* memory);

    // The source's own sound; when registered it is re-evaluated at once.
    void setSound(zSound* sound);
    void setPriority(int32_t priority) { m_priority = priority; }
    void setLooping(bool looping);
    void setPitch(float pitch);
    void setVolume(float volume) { m_volume = volume; }
    // A one-shot; waits, replacing an earlier one, until the source registers.
    void play(zSound* sound, float volume, float pitch, bool positional);

    void onAddedToWorld(zWorld2Obj* owner) override;
    void onRemovedFromWorld(zWorld2Obj* owner) override;

    zSound* getSound() const { return m_sound.get(); }
    int32_t getPriority() const { return m_priority; }
    bool isLooping() const { return m_looping; }
    float getBaseVolume() const { return m_volume; }
    float getPitch() const { return m_pitch; }
    // The volume of the voice it holds; 0 without one.
    float getVolume() const;
    bool hasVoice() const { return m_loopingVoice || m_oneShotVoice; }
    bool hasLoopingVoice() const { return m_loopingVoice != nullptr; }
    bool hasOneShotVoice() const { return m_oneShotVoice != nullptr; }
    zSoundManager* getManager() const { return m_manager; }
    bool isRegistered() const { return m_manager != nullptr; }
    bool hasPendingOneShot() const { return m_pendingSound.get() != nullptr; }
    const zAABB2f& getBounds() const { return m_bounds; }
    float getSquaredDistance() const { return m_squaredDistance; }

private:
    friend class zSoundManager;

    // The box around the owner's position; the tree follows when registered.
    void updateBounds();
    void onTransformChanged(zEventTransformChanged* event);
    void onSyncTransform(zEventSyncTransformFromPhysics* event);

    float m_squaredDistance = 0.0f;
    zWeakRefT<zSound> m_sound;
    int32_t m_priority = 0;
    bool m_looping = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    zSoundManager* m_manager = nullptr;
    int32_t m_proxyId = 0; // tree leaf + 1; 0 = none
    zAABB2f m_bounds{0.0f, 0.0f, 0.0f, 0.0f};
    zSoundVoice* m_loopingVoice = nullptr;
    zSoundVoice* m_oneShotVoice = nullptr;
    zWeakRefT<zSound> m_pendingSound;
    float m_pendingVolume = 0.0f;
    float m_pendingPitch = 1.0f;
    bool m_pendingPositional = false;
    // The manager's list of registered sources.
    zSoundSource* m_next = nullptr;
    zSoundSource* m_previous = nullptr;
};

class zSoundListener : public zComponent2 {
    Z_DECLARE_CLASS(zSoundListener)
public:
    zSoundListener() = default;
    // Leaves its manager first.
    ~zSoundListener() override;

    // Becomes the listener of the layer's sound manager.
    void onAddedToWorld(zWorld2Obj* owner) override;
    void onRemovedFromWorld(zWorld2Obj* owner) override;

    // Passed on to the manager when attached.
    void setOuterRadius(float radius);
    void setInnerRadius(float radius);
    float getOuterRadius() const { return m_outerRadius; }
    float getInnerRadius() const { return m_innerRadius; }
    zSoundManager* getManager() const { return m_manager; }

    // A flag the game clears on the listener of its HUD layer; nothing reads it here.
    bool isMainListener() const { return m_mainListener; }
    void setMainListener(bool main) { m_mainListener = main; }

private:
    friend class zSoundManager;

    zSoundManager* m_manager = nullptr;
    float m_outerRadius = 1.0f;
    float m_innerRadius = 1.0f;
    bool m_mainListener = true;
};
