/*
 * Creates a world object whose single sound source component plays one one-shot. Until the object
 * joins a layer the sound waits in the source, and on each update the object deletes itself once
 * its source holds no voice. Objects are allocated from a shared block pool.
 */
#include "audio/zSoundObject.h"

#include "audio/zSoundSource.h"
#include "core/zBlockPool.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"

Z_DEFINE_CLASS(zSoundObject, zWorld2Obj)
Z_REGISTER_CLASS(zSoundObject, nullptr);

namespace {

zBlockPool& objectPool() {
    // Never destroyed: an object may outlive the static objects.
    static zBlockPool* pool = new zBlockPool(sizeof(zSoundObject));
    return *pool;
}

} // namespace

void* zSoundObject::operator new(size_t size) {
    // The pool's blocks are sized for exactly this class, so a derived class with a larger size is
    // refused.
    Z_ASSERT(size==sizeof(zSoundObject), u"This aint working");
    return objectPool().allocate(size);
}

void zSoundObject::operator delete(void* memory) {
    objectPool().free(memory);
}

zSoundObject::zSoundObject(zSound* sound, int32_t priority, float volume, float pitch, bool positional)
    : m_source(new zSoundSource()) {
    m_source->setPriority(priority);
    addComponent(m_source);
    // At construction the object is in no layer, so the source has no manager yet and stores the
    // sound as pending.
    m_source->play(sound, volume, pitch, positional);
    registerEventHandler(addEventHandler(new zEventHandlerT<zSoundObject, zEventUpdate>(this, &zSoundObject::onUpdate)));
}

zSoundObject::zSoundObject(const zVec2f& position, zSound* sound, int32_t priority, float volume, float pitch,
                           bool positional)
    : zSoundObject(sound, priority, volume, pitch, positional) {
    setPosition(position);
}

void zSoundObject::onUpdate(zEventUpdate*) {
    // The deleted check avoids requesting deletion twice; a one-shot that gets no voice also ends
    // the object at its next update.
    if (!m_source->hasVoice() && !isDeleted())
        deleteObject();
}
