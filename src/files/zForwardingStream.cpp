/*
 * Each call asks getTarget for the current stream and forwards to it; with no target, reads,
 * writes, tell and size give 0 and seek gives -1.
 */
#include "files/zForwardingStream.h"

int32_t zForwardingStream::write(const void* source, uint32_t count) {
    // Fetched on every call, so a subclass may swap or drop its stream between calls.
    zDataStream* target = getTarget();
    return target ? target->write(source, count) : 0;
}

uint32_t zForwardingStream::read(void* destination, uint32_t count) {
    zDataStream* target = getTarget();
    return target ? target->read(destination, count) : 0;
}

int32_t zForwardingStream::seek(uint32_t position) {
    zDataStream* target = getTarget();
    return target ? target->seek(position) : -1;
}

uint32_t zForwardingStream::tell() {
    zDataStream* target = getTarget();
    return target ? target->tell() : 0;
}

uint32_t zForwardingStream::getSize() {
    zDataStream* target = getTarget();
    return target ? target->getSize() : 0;
}
