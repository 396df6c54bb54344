/*
 * Gives a layer's sound sources a fixed set of mixer channels, one voice per channel, and keeps a
 * tree of their boxes plus a linked list of every registered source. A source holds up to two
 * voices, one for its own sound and one for a one-shot, and both sides keep pointers to each
 * other. The listener's inner and outer radii set a linear falloff. Each update event
 * re-attenuates positional voices, frees any voice whose channel stopped or whose volume fell to
 * zero, and then restarts looping sources near the listener that have lost their voice. Once the
 * audio system is gone, every channel call is skipped but the voice bookkeeping goes on.
 */
#include "audio/zSoundManager.h"

#include "audio/zAudioSystem.h"
#include "audio/zSound.h"
#include "audio/zSoundSource.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "world2D/zWorld2Obj.h"

#include <cmath>

Z_DEFINE_CLASS(zSoundManager, zWorld2LayerComponent)
Z_REGISTER_CLASS(zSoundManager, nullptr);

namespace {

// The debug view.
const int32_t kAlphaBlend = 1;
const zRGBA kDebugColour(255, 0, 0, 128);
const float kDebugRadius = 0.5f;

zVec2f positionOf(const zComponent2* component) {
    zWorld2Obj* owner = component->getWorldObj();
    return owner ? owner->getPosition() : zVec2f();
}

} // namespace

zSoundManager::zSoundManager(uint32_t firstChannel, uint32_t lastChannel) {
    zAudioSystem* system = zAudioSystem::getInstance();
    m_audioSystem = system;
    if (system) {
        const uint64_t count = system->getChannelCount();
        // A 64-bit counter lets the loop end even when lastChannel is the largest uint32_t;
        // channels past the system's count are left out.
        for (uint64_t channel = firstChannel; channel <= lastChannel && channel < count; ++channel) {
            zSoundVoice voice;
            voice.channel = system->getChannel((uint32_t)channel);
            m_voices.push_back(voice);
        }
    }
    // The update handler drives every per-frame volume change and voice recovery below.
    registerEventHandler(addEventHandler(new zEventHandlerT<zSoundManager, zEventUpdate>(this, &zSoundManager::update)));
}

zSoundManager::~zSoundManager() {
    // removeSource unlinks the head each time, so the loop ends once the list is empty, with each
    // source's voices stopped.
    while (m_firstSource)
        removeSource(m_firstSource);
    setListener(nullptr);
}

zAudioChannel* zSoundManager::channelOf(const zSoundVoice& voice) const {
    // The weak reference turns null once the audio system is gone; every caller then skips the
    // channel but still updates the voice.
    return m_audioSystem ? voice.channel : nullptr;
}

void zSoundManager::setListener(zSoundListener* listener) {
    // The old listener's back pointer is cleared only if it still points here, so a listener that
    // has moved to another manager keeps its link.
    if (m_listener && m_listener != listener && m_listener->m_manager == this)
        m_listener->m_manager = nullptr;
    m_listener = listener;
    if (!listener)
        return;
    listener->m_manager = this;
    // Each setter recomputes m_range from the other stored radius, so after both calls the range
    // is outer minus inner whatever the order.
    setOuterRadius(listener->getOuterRadius());
    setInnerRadius(listener->getInnerRadius());
}

void zSoundManager::setOuterRadius(float radius) {
    m_outerRadius = radius;
    m_outerRadiusSquared = radius * radius;
    m_range = radius - m_innerRadius;
}

void zSoundManager::setInnerRadius(float radius) {
    m_innerRadius = radius;
    m_range = m_outerRadius - radius;
}

float zSoundManager::attenuate(float squaredDistance, float volume) const {
    // Written with negated comparisons so that NaN input also gives 0. At the outer radius or
    // beyond the result is 0, with inner 2 and outer 6 a squared distance of 36 is already silent.
    if (!(squaredDistance < m_outerRadiusSquared) || !(volume > 0.0f))
        return 0.0f;
    const float beyondInner = std::sqrt(squaredDistance) - m_innerRadius;
    if (!(beyondInner > 0.0f))
        return volume;
    // With inner 2 and outer 6 (range 4), a squared distance of 16 is 2 past the inner radius,
    // giving volume * (1 - 2/4) = half volume.
    return volume * (1.0f - beyondInner / m_range);
}

float zSoundManager::squaredDistanceTo(const zSoundSource* source) const {
    // An owner without a world object counts as the origin, for either end.
    const zVec2f listener = positionOf(m_listener);
    const zVec2f at = positionOf(source);
    const float dx = at.x - listener.x;
    const float dy = at.y - listener.y;
    return dx * dx + dy * dy;
}

void zSoundManager::releaseVoice(zSoundVoice& voice) {
    if (zSoundSource* source = voice.source) {
        // The voice's kind says which of the source's two pointers refers to it; the kind is then
        // reset to its default for the next user.
        if (voice.kind == zSoundVoice::KIND_LOOPING)
            source->m_loopingVoice = nullptr;
        else
            source->m_oneShotVoice = nullptr;
    }
    voice.kind = zSoundVoice::KIND_LOOPING;
    voice.source = nullptr;
}

void zSoundManager::stopAndRelease(zSoundVoice* voice) {
    if (!voice)
        return;
    if (zAudioChannel* channel = channelOf(*voice))
        channel->stop();
    releaseVoice(*voice);
}

zSoundVoice* zSoundManager::acquireVoice(int32_t priority, float squaredDistance) {
    // A free voice always wins over evicting one.
    for (zSoundVoice& voice : m_voices)
        if (!voice.source)
            return &voice;
    for (zSoundVoice& voice : m_voices) {
        const zSoundSource* holder = voice.source;
        // The holder's distance is the one last stored for it, not one computed now. Example:
        // holders at priority 1 and priority 2 with a squared distance of 100; a request at
        // priority 2 with 50 takes the first voice, because 1 < 2.
        if (holder->m_priority < priority ||
            (holder->m_priority == priority && holder->m_squaredDistance > squaredDistance)) {
            stopAndRelease(&voice);
            return &voice;
        }
    }
    return nullptr;
}

void zSoundManager::startOwnSound(zSoundVoice& voice, zSoundSource* source, float volume) {
    if (zAudioChannel* channel = channelOf(voice)) {
        // Stopping first restarts the channel even when it already played this source.
        channel->stop();
        channel->setSound(source->getSound());
        channel->setVolume(volume);
        channel->setLooping(source->m_looping);
        channel->setPitch(source->m_pitch);
        channel->play();
    }
    voice.source = source;
    // The kind marks the source's own sound, not whether the channel loops; channel looping
    // follows m_looping.
    voice.kind = zSoundVoice::KIND_LOOPING;
    voice.positional = true;
    source->m_loopingVoice = &voice;
}

void zSoundManager::addSource(zSoundSource* source) {
    // The box comes from where the owner is now, moved or not.
    const zVec2f at = positionOf(source);
    const float half = zSoundSource::kHalfExtent;
    // The box is a square of side 2 * kHalfExtent centred on the owner.
    source->m_bounds = zAABB2f{at.x - half, at.y - half, at.x + half, at.y + half};
    // Stored one above the tree's leaf index so that 0 can mean no leaf.
    source->m_proxyId = m_tree.createProxy(source->m_bounds, source) + 1;
    source->m_manager = this;
    source->m_previous = nullptr;
    source->m_next = m_firstSource;
    if (m_firstSource)
        m_firstSource->m_previous = source;
    m_firstSource = source;
    ++m_sourceCount;

    // A source without a sound stays registered but takes no voice until refreshSource runs.
    if (!source->getSound())
        return;
    if (!m_listener) {
        // With no listener the source counts as at the listener, so eviction comparisons treat it
        // as near.
        source->m_squaredDistance = 0.0f;
        return;
    }
    source->m_squaredDistance = squaredDistanceTo(source);
    const float volume = attenuate(source->m_squaredDistance, source->m_volume);
    if (volume > 0.0f)
        if (zSoundVoice* voice = acquireVoice(source->m_priority, source->m_squaredDistance))
            startOwnSound(*voice, source, volume);
}

void zSoundManager::removeSource(zSoundSource* source) {
    // A source registered with another manager, or with none, is left alone.
    if (source->m_manager != this)
        return;
    if (source->m_proxyId > 0)
        m_tree.destroyProxy(source->m_proxyId - 1);
    source->m_proxyId = 0;
    // Both voices are stopped before unlinking, so no voice is left pointing at a removed source;
    // a null voice is ignored.
    stopAndRelease(source->m_oneShotVoice);
    stopAndRelease(source->m_loopingVoice);
    if (source->m_previous)
        source->m_previous->m_next = source->m_next;
    else
        m_firstSource = source->m_next;
    if (source->m_next)
        source->m_next->m_previous = source->m_previous;
    source->m_next = source->m_previous = nullptr;
    source->m_manager = nullptr;
    --m_sourceCount;
}

void zSoundManager::moveSource(zSoundSource* source) {
    // The box must already have been updated by the caller; an unregistered source has no leaf to
    // move.
    if (source->m_manager == this && source->m_proxyId > 0)
        m_tree.moveProxy(source->m_proxyId - 1, source->m_bounds);
}

void zSoundManager::refreshSource(zSoundSource* source) {
    if (zSoundVoice* voice = source->m_loopingVoice) {
        // Uses the stored distance rather than recomputing it, then restarts the held voice with
        // the new sound or frees it when silent or soundless.
        const float volume = attenuate(source->m_squaredDistance, source->m_volume);
        if (!(volume > 0.0f) || !source->getSound())
            stopAndRelease(voice);
        else
            startOwnSound(*voice, source, volume);
        return;
    }
    // Without a held voice this follows the same path as the end of addSource.
    if (!source->getSound() || !m_listener)
        return;
    source->m_squaredDistance = squaredDistanceTo(source);
    const float volume = attenuate(source->m_squaredDistance, source->m_volume);
    if (volume > 0.0f)
        if (zSoundVoice* voice = acquireVoice(source->m_priority, source->m_squaredDistance))
            startOwnSound(*voice, source, volume);
}

void zSoundManager::playOneShot(zSoundSource* source, zSound* sound, float volume, float pitch, bool positional) {
    // A listener is required even when the one-shot is not positional.
    if (!m_listener || !sound)
        return;
    const float squaredDistance = squaredDistanceTo(source);
    // A non-positional one-shot plays at its given volume whatever the distance; update later
    // leaves its volume alone.
    const float heard = positional ? attenuate(squaredDistance, volume) : volume;
    if (!(heard > 0.0f))
        return;
    // A new one-shot replaces the running one.
    zSoundVoice* voice = source->m_oneShotVoice;
    if (!voice)
        voice = acquireVoice(source->m_priority, squaredDistance);
    if (!voice)
        return;
    // A voice taken by eviction may have belonged to another source; stopAndRelease inside
    // acquireVoice has already cleared that source's pointer.
    voice->source = source;
    voice->kind = zSoundVoice::KIND_ONE_SHOT;
    voice->positional = positional;
    source->m_oneShotVoice = voice;
    if (zAudioChannel* channel = channelOf(*voice)) {
        channel->stop();
        channel->setSound(sound);
        channel->setVolume(heard);
        channel->setLooping(false);
        channel->setPitch(pitch);
        channel->play();
    }
}

void zSoundManager::update(zEventUpdate*) {
    if (!m_listener)
        return;
    const zVec2f listener = positionOf(m_listener);

    for (zSoundVoice& voice : m_voices) {
        zSoundSource* source = voice.source;
        if (!source)
            continue;
        zAudioChannel* channel = channelOf(voice);
        // A channel that has finished (a one-shot at its end) frees its voice here, which is how
        // sources and sound objects learn they are silent.
        if (!channel || !channel->isPlaying()) {
            stopAndRelease(&voice);
            continue;
        }
        // Non-positional voices keep the volume they started with.
        if (!voice.positional)
            continue;
        source->m_squaredDistance = squaredDistanceTo(source);
        const float volume = attenuate(source->m_squaredDistance, source->m_volume);
        if (volume > 0.0f)
            channel->setVolume(volume);
        else
            stopAndRelease(&voice);
    }

    // Looping sources in range that lost their voice start again.
    const zAABB2f range{listener.x - m_outerRadius, listener.y - m_outerRadius, listener.x + m_outerRadius,
                        listener.y + m_outerRadius};
    // The query box is the square of side 2 * outer radius around the listener; its corners lie
    // beyond the circle, so attenuate filters them out.
    m_queryResults.clear();
    m_tree.query(range, m_queryResults);
    for (int32_t leaf : m_queryResults) {
        zSoundSource* source = static_cast<zSoundSource*>(m_tree.getUserData(leaf));
        // Only looping sources with a sound and no voice are restarted; one-shots are never
        // replayed.
        if (source->m_loopingVoice || !source->getSound() || !source->m_looping)
            continue;
        source->m_squaredDistance = squaredDistanceTo(source);
        const float volume = attenuate(source->m_squaredDistance, source->m_volume);
        if (!(volume > 0.0f))
            continue;
        if (zSoundVoice* voice = acquireVoice(source->m_priority, source->m_squaredDistance))
            startOwnSound(*voice, source, volume);
    }
}

void zSoundManager::debugDraw(zGfx2D& gfx) {
    if (!m_listener)
        return;
    const zVec2f listener = positionOf(m_listener);
    const zAABB2f range{listener.x - m_outerRadius, listener.y - m_outerRadius, listener.x + m_outerRadius,
                        listener.y + m_outerRadius};
    // The blend mode is left as set; only the colour is reset at the end.
    gfx.setBlendMode(kAlphaBlend);
    gfx.colour = kDebugColour;
    m_queryResults.clear();
    m_tree.query(range, m_queryResults);
    for (int32_t leaf : m_queryResults) {
        const zSoundSource* source = static_cast<const zSoundSource*>(m_tree.getUserData(leaf));
        // Sources without a voice or with a non-positive base volume are not drawn.
        if (!source->hasVoice() || !(source->m_volume > 0.0f))
            continue;
        const zVec2f at = positionOf(source);
        gfx.pushTransform();
        gfx.translate(at.x, at.y);
        gfx.drawCircle(kDebugRadius);
        // The outline marks the full radius; the fill shrinks with the attenuated volume, computed
        // from the last stored distance.
        gfx.fillCircle(kDebugRadius * attenuate(source->m_squaredDistance, source->m_volume));
        gfx.popTransform();
    }
    // Restores opaque white for later drawing.
    gfx.colour = zRGBA(255, 255, 255, 255);
}

void zSoundManager::pauseAll() {
    // Voices without a source are skipped; each voice's own channel is paused and keeps its place
    // for resumeAll.
    for (const zSoundVoice& voice : m_voices)
        if (voice.source)
            if (zAudioChannel* channel = channelOf(voice))
                channel->pause();
}

void zSoundManager::resumeAll() {
    // Resumes only voices that still have a source, mirroring pauseAll.
    for (const zSoundVoice& voice : m_voices)
        if (voice.source)
            if (zAudioChannel* channel = channelOf(voice))
                channel->resume();
}
