// Installs positional sound for the world: what objects play and spawn, and
// the layers' sound managers.

#include "audio/zSoundManager.h"
#include "audio/zSoundObject.h"
#include "audio/zSoundSource.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2SoundLink.h"

namespace {

class PositionalSoundLink : public zWorld2SoundLink {
public:
    zSoundSource* playSound(zWorld2Obj* object, zSound* sound, int32_t priority, float volume, float pitch,
                            bool positional) override {
        if (!sound)
            return nullptr;
        // An existing sound source on the object is reused and keeps its own priority; only a
        // newly created source takes the given one.
        zSoundSource* source = static_cast<zSoundSource*>(object->findComponent(zSoundSource::getStaticClass()));
        if (!source) {
            source = new zSoundSource();
            source->setPriority(priority);
            object->addComponent(source);
        }
        source->play(sound, volume, pitch, positional);
        return source;
    }

    zSoundObject* spawnSoundObject(zWorld2Obj* object, zSound* sound, int32_t priority, float volume, float pitch,
                                   bool positional) override {
        // An object in no layer spawns nothing and gets null.
        zWorld2Layer* layer = object->getLayer();
        if (!layer)
            return nullptr;
        zSoundObject* spawned = new zSoundObject(sound, priority, volume, pitch, positional);
        // The spawned object takes the owner's position and angle at the moment of spawning.
        spawned->setTransform(object->getPosition(), object->getAngle());
        layer->addObject(spawned);
        return spawned;
    }

    bool isSoundManager(const zComponent* component) const override {
        // Null is never a manager, and the casts below are made only after this check.
        return component && component->isKindOf(zSoundManager::getStaticClass());
    }

    void setSoundManagerPaused(zComponent* manager, bool paused) override {
        if (!isSoundManager(manager))
            return;
        if (paused)
            static_cast<zSoundManager*>(manager)->pauseAll();
        else
            static_cast<zSoundManager*>(manager)->resumeAll();
    }

    void drawSoundManagerDebug(zComponent* manager, zGfx2D& gfx) override {
        if (isSoundManager(manager))
            static_cast<zSoundManager*>(manager)->debugDraw(gfx);
    }
};

// The link lives for the whole program, and the installer below points the world at it during
// static initialisation.
PositionalSoundLink s_link;

struct LinkInstaller {
    LinkInstaller() { setWorld2SoundLink(&s_link); }
    ~LinkInstaller() {
        // Only a link still pointing here is cleared, so one installed by other code is left in
        // place.
        if (getWorld2SoundLink() == &s_link)
            setWorld2SoundLink(nullptr);
    }
} s_installer;

} // namespace
