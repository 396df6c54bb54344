#pragma once
// What world objects and layers need of positional sound, which lives in the
// audio layer above: audio installs its implementation at start-up. Until
// then an object's playSound and spawnSoundObject do nothing and answer none,
// and no layer component is a sound manager.

#include <cstdint>

class zComponent;
class zGfx2D;
class zSound;
class zSoundObject;
class zSoundSource;
class zWorld2Obj;

class zWorld2SoundLink {
public:
    virtual ~zWorld2SoundLink() = default;
    // Plays the sound on the object's first sound source, made and added when
    // it has none; answers the source.
    virtual zSoundSource* playSound(zWorld2Obj* object, zSound* sound, int32_t priority, float volume,
                                    float pitch, bool positional) = 0;
    // A new sound object at the object's transform, added to its layer.
    virtual zSoundObject* spawnSoundObject(zWorld2Obj* object, zSound* sound, int32_t priority, float volume,
                                           float pitch, bool positional) = 0;
    // Whether a layer component is a sound manager, and pausing or resuming
    // the voices of one.
    virtual bool isSoundManager(const zComponent* component) const = 0;
    virtual void setSoundManagerPaused(zComponent* manager, bool paused) = 0;
    // The sound manager's debug view ("Visualize Sounds").
    virtual void drawSoundManagerDebug(zComponent* manager, zGfx2D& gfx) = 0;
};

// The installed link, or null; the installer keeps ownership.
zWorld2SoundLink* getWorld2SoundLink();
void setWorld2SoundLink(zWorld2SoundLink* link);
