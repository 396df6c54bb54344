#pragma once
// Notes every sound that world objects play or spawn, in order, and hands
// each call on to the link the audio layer installed, so the sounds still
// play. Installed while it lives.

#include "audio/zSound.h"
#include "world2D/zWorld2Obj.h"
#include "world2D/zWorld2SoundLink.h"

#include <memory>
#include <vector>

namespace effectstest {

class SoundRecorder : public zWorld2SoundLink {
public:
    struct Played {
        bool spawned; // a sound object; else the object's own source
        const zWorld2Obj* object;
        zSound* sound;
        int32_t priority;
        float volume;
        float pitch;
        bool positional;
    };

    SoundRecorder() : m_installed(getWorld2SoundLink()) { setWorld2SoundLink(this); }
    ~SoundRecorder() override { setWorld2SoundLink(m_installed); }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    zSoundSource* playSound(zWorld2Obj* object, zSound* sound, int32_t priority, float volume, float pitch,
                            bool positional) override {
        played.push_back({false, object, sound, priority, volume, pitch, positional});
        return m_installed ? m_installed->playSound(object, sound, priority, volume, pitch, positional) : nullptr;
    }
    zSoundObject* spawnSoundObject(zWorld2Obj* object, zSound* sound, int32_t priority, float volume, float pitch,
                                   bool positional) override {
        played.push_back({true, object, sound, priority, volume, pitch, positional});
        return m_installed ? m_installed->spawnSoundObject(object, sound, priority, volume, pitch, positional)
                           : nullptr;
    }
    bool isSoundManager(const zComponent* component) const override {
        return m_installed && m_installed->isSoundManager(component);
    }
    void setSoundManagerPaused(zComponent* manager, bool paused) override {
        if (m_installed)
            m_installed->setSoundManagerPaused(manager, paused);
    }
    void drawSoundManagerDebug(zComponent* manager, zGfx2D& gfx) override {
        if (m_installed)
            m_installed->drawSoundManagerDebug(manager, gfx);
    }

    std::vector<Played> played;

private:
    zWorld2SoundLink* m_installed;
};

// Sounds without samples that stand for the files of a level list.
class SoundSet {
public:
    explicit SoundSet(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            auto* sound = new zSound();
            sound->addRef();
            sounds.push_back(sound);
        }
    }
    ~SoundSet() {
        for (zSound* sound : sounds)
            sound->releaseRef();
    }
    SoundSet(const SoundSet&) = delete;
    SoundSet& operator=(const SoundSet&) = delete;

    bool holds(const zSound* sound) const {
        for (const zSound* own : sounds)
            if (own == sound)
                return true;
        return false;
    }

    std::vector<zSound*> sounds;
};

} // namespace effectstest
