/*
 * Keeps the process-wide music service: each constructed music system takes the slot, and a
 * destructor empties it only while the slot still names that object.
 */
#include "audio/zMusicSystem.h"

Z_DEFINE_CLASS(zMusicStream, zAudioAssetBase)
Z_REGISTER_CLASS(zMusicStream, nullptr);
Z_DEFINE_ABSTRACT_CLASS(zMusicSystem, zEventHandlerObject)
Z_REGISTER_CLASS(zMusicSystem, nullptr);

namespace {
zMusicSystem* s_musicSystem = nullptr;
} // namespace

zMusicSystem* zMusicSystem::getInstance() {
    return s_musicSystem;
}

zMusicSystem::zMusicSystem() {
    s_musicSystem = this;
}

zMusicSystem::~zMusicSystem() {
    if (s_musicSystem == this)
        s_musicSystem = nullptr;
}
