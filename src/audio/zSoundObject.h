#pragma once
// A short-lived world object that plays one sound at a place and deletes
// itself at its first update at which its source holds no voice.

#include "world2D/zWorld2Obj.h"

#include <cstddef>
#include <cstdint>

class zEventUpdate;
class zSound;
class zSoundSource;

class zSoundObject : public zWorld2Obj {
    Z_DECLARE_CLASS(zSoundObject)
public:
    // The sound plays as a one-shot, waiting until the object is in a layer.
    zSoundObject(zSound* sound, int32_t priority, float volume, float pitch, bool positional);
    zSoundObject(const zVec2f& position, zSound* sound, int32_t priority, float volume, float pitch,
                 bool positional);

    // Sound objects come from a pool of 64-element blocks.
    static void* operator new(size_t size);
    static void operator delete(void* memory);

    zSoundSource* getSource() const { return m_source; }

private:
    void onUpdate(zEventUpdate* event);

    zSoundSource* m_source; // a component of the object
};
