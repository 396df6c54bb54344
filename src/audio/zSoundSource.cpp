/*
 * Implements the source and listener components. Both find their layer's sound manager when added
 * to the world. A source registers with it, replays any pending one-shot, and keeps its box in the
 * manager's tree as its owner moves. A listener becomes the manager's listener and passes on its
 * radii. Setters forward to the manager or to the held channel only while registered.
 */
#include "audio/zSoundSource.h"

#include "audio/zAudioSystem.h"
#include "audio/zSound.h"
#include "audio/zSoundManager.h"
#include "core/zBlockPool.h"
#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_ABSTRACT_CLASS(zSoundSource, zComponent2)
Z_REGISTER_CLASS(zSoundSource, nullptr);
Z_DEFINE_ABSTRACT_CLASS(zSoundListener, zComponent2)
Z_REGISTER_CLASS(zSoundListener, nullptr);

namespace {

zBlockPool& sourcePool() {
    // Never destroyed: a source may outlive the static objects.
    static zBlockPool* pool = new zBlockPool(sizeof(zSoundSource));
    return *pool;
}

zSoundManager* layerManagerOf(zWorld2Obj* owner) {
    zWorld2Layer* layer = owner ? owner->getLayer() : nullptr;
    // Finds the manager among the layer's components by class; null when the owner, its layer or
    // the manager is missing.
    return layer ? static_cast<zSoundManager*>(layer->findComponent(zSoundManager::getStaticClass())) : nullptr;
}

} // namespace

// Sources.

void* zSoundSource::operator new(size_t size) {
    // The pool's blocks are sized for exactly this class, so a larger derived class is refused.
    Z_ASSERT(size==sizeof(zSoundSource), u"This aint working");
    return sourcePool().allocate(size);
}

void zSoundSource::operator delete(void* memory) {
    sourcePool().free(memory);
}

zSoundSource::zSoundSource() {
    // Both transform events rebuild the box, so the tree follows both direct moves and physics
    // syncs.
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zSoundSource, zEventTransformChanged>(this, &zSoundSource::onTransformChanged)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zSoundSource, zEventSyncTransformFromPhysics>(this, &zSoundSource::onSyncTransform)));
}

zSoundSource::~zSoundSource() {
    if (m_manager)
        m_manager->removeSource(this);
}

void zSoundSource::setSound(zSound* sound) {
    // Setting the same sound again does not restart its voice.
    if (m_sound.get() == sound)
        return;
    m_sound = sound;
    if (m_manager)
        m_manager->refreshSource(this);
}

void zSoundSource::setLooping(bool looping) {
    m_looping = looping;
    // Only the voice of the source's own sound is changed; a running one-shot keeps its own
    // settings.
    if (m_loopingVoice && m_manager)
        if (zAudioChannel* channel = m_manager->channelOf(*m_loopingVoice))
            channel->setLooping(looping);
}

void zSoundSource::setPitch(float pitch) {
    m_pitch = pitch;
    if (m_loopingVoice && m_manager)
        if (zAudioChannel* channel = m_manager->channelOf(*m_loopingVoice))
            channel->setPitch(pitch);
}

void zSoundSource::play(zSound* sound, float volume, float pitch, bool positional) {
    if (!sound)
        return;
    if (m_manager) {
        m_manager->playOneShot(this, sound, volume, pitch, positional);
        return;
    }
    // Only one pending one-shot is kept; a later call replaces the earlier one.
    m_pendingSound = sound;
    m_pendingVolume = volume;
    m_pendingPitch = pitch;
    m_pendingPositional = positional;
}

float zSoundSource::getVolume() const {
    // The voice of the source's own sound is preferred over a one-shot.
    const zSoundVoice* voice = m_loopingVoice ? m_loopingVoice : m_oneShotVoice;
    zAudioChannel* channel = voice && m_manager ? m_manager->channelOf(*voice) : nullptr;
    return channel ? channel->getVolume() : 0.0f;
}

void zSoundSource::onAddedToWorld(zWorld2Obj* owner) {
    // Already registered: being added again does not register twice.
    if (m_manager)
        return;
    zSoundManager* manager = layerManagerOf(owner);
    if (!manager)
        return;
    manager->addSource(this);
    if (zSound* pending = m_pendingSound.get()) {
        // Cleared before playing so the same one-shot is not replayed if the source registers
        // again later.
        m_pendingSound = nullptr;
        manager->playOneShot(this, pending, m_pendingVolume, m_pendingPitch, m_pendingPositional);
    }
}

void zSoundSource::onRemovedFromWorld(zWorld2Obj*) {
    if (m_manager)
        m_manager->removeSource(this);
}

void zSoundSource::updateBounds() {
    zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    const zVec2f& position = owner->getPosition();
    // Stored even when unregistered, but addSource rebuilds it anyway from the owner's current
    // position.
    m_bounds = zAABB2f{position.x - kHalfExtent, position.y - kHalfExtent, position.x + kHalfExtent,
                       position.y + kHalfExtent};
    if (m_manager)
        m_manager->moveSource(this);
}

void zSoundSource::onTransformChanged(zEventTransformChanged*) {
    updateBounds();
}

void zSoundSource::onSyncTransform(zEventSyncTransformFromPhysics*) {
    updateBounds();
}

// Listeners.

zSoundListener::~zSoundListener() {
    // Only detaches if the manager still uses this listener.
    if (m_manager && m_manager->getListener() == this)
        m_manager->setListener(nullptr);
}

void zSoundListener::onAddedToWorld(zWorld2Obj* owner) {
    // A layer without a manager leaves the listener unattached.
    if (zSoundManager* manager = layerManagerOf(owner))
        manager->setListener(this);
}

void zSoundListener::onRemovedFromWorld(zWorld2Obj*) {
    if (m_manager && m_manager->getListener() == this)
        m_manager->setListener(nullptr);
    // Cleared even when the manager had moved to another listener, so later radius changes stay
    // local.
    m_manager = nullptr;
}

void zSoundListener::setOuterRadius(float radius) {
    m_outerRadius = radius;
    if (m_manager)
        m_manager->setOuterRadius(radius);
}

void zSoundListener::setInnerRadius(float radius) {
    m_innerRadius = radius;
    if (m_manager)
        m_manager->setInnerRadius(radius);
}
