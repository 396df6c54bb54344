/*
 * Keeps one process-wide audio service pointer. Each new system's constructor sets it, replacing
 * any earlier one, and a destructor clears it only while the pointer still names that system.
 * playUiSound reaches its channels through this pointer.
 */
#include "audio/zAudioSystem.h"

Z_DEFINE_ABSTRACT_CLASS(zAudioSystem, zEventHandlerObject)
Z_REGISTER_CLASS(zAudioSystem, nullptr);

namespace {
zAudioSystem* s_audioSystem = nullptr;
} // namespace

zAudioSystem* zAudioSystem::getInstance() {
    return s_audioSystem;
}

zAudioSystem::zAudioSystem() {
    s_audioSystem = this;
}

zAudioSystem::~zAudioSystem() {
    if (s_audioSystem == this)
        s_audioSystem = nullptr;
}

void playUiSound(uint32_t channel, zSound* sound, float volume, float pitch, bool loop) {
    zAudioSystem* system = zAudioSystem::getInstance();
    if (!system)
        return;
    if (zAudioChannel* voice = system->getChannel(channel))
        voice->start(sound, volume, pitch, loop);
}
