#include "os/osAudio.h"
#include "os/osSdlSubsystems.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>
#include <mutex>

namespace os {

namespace {

const char* const kSilentDriverName = "dummy";
// Frames the device asks for at a time.
const uint16_t kDeviceFrames = 1024;

// ALSA reports each configuration it cannot open (no sound card, for one)
// on standard error, in lines of its own; the program says by itself that
// it runs silent. ALSA's error handler is the setting that quiets it.
void ignoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

void quietSoundLibrary() {
    static bool s_done = false;
    if (s_done)
        return;
    s_done = true;
    // Kept loaded: the handler stays installed for every later use of ALSA.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa)
        return;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&ignoreSoundLibraryError);
}

} // namespace

struct WaveOut {
    SDL_AudioDeviceID device = 0;
    WaveOutProc callback = nullptr;
    uintptr_t instance = 0;
    std::mutex queueMutex; // the queue and the flags of queued headers
    WaveHeader* head = nullptr;
    WaveHeader* tail = nullptr;
};

namespace {

// Takes the front block off the queue once it has been played; its
// completion is reported without the queue lock held, and only then is the
// block no longer "in queue", so an unprepare never ends under a callback.
void finishFront(WaveOut& out, std::unique_lock<std::mutex>& lock) {
    WaveHeader* done = out.head;
    out.head = done->next;
    if (!out.head)
        out.tail = nullptr;
    done->next = nullptr;
    lock.unlock();
    if (out.callback)
        out.callback(&out, WOM_DONE, out.instance, (uintptr_t)done, 0);
    lock.lock();
    done->flags = (done->flags & ~WHDR_INQUEUE) | WHDR_DONE;
}

void SDLCALL fillDevice(void* userdata, Uint8* stream, int length) {
    WaveOut& out = *static_cast<WaveOut*>(userdata);
    uint32_t filled = 0;
    std::unique_lock<std::mutex> lock(out.queueMutex);
    while (filled < (uint32_t)length && out.head) {
        WaveHeader* header = out.head;
        uint32_t left = header->bufferLength - header->bytesRecorded;
        uint32_t count = left < (uint32_t)length - filled ? left : (uint32_t)length - filled;
        std::memcpy(stream + filled, header->data + header->bytesRecorded, count);
        header->bytesRecorded += count;
        filled += count;
        if (header->bytesRecorded >= header->bufferLength)
            finishFront(out, lock);
    }
    lock.unlock();
    // Nothing queued: silence.
    if (filled < (uint32_t)length)
        std::memset(stream + filled, 0, (uint32_t)length - filled);
}

} // namespace

uint32_t waveOutOpen(WaveOut** device, const WaveFormat& format, WaveOutProc callback,
                     uintptr_t instance) {
    *device = nullptr;
    if (format.formatTag != WAVE_FORMAT_PCM || format.bitsPerSample != 16 || format.channels == 0 ||
        format.samplesPerSecond == 0)
        return WAVERR_BADFORMAT;
    quietSoundLibrary();
    if (!initSdlSubsystem(SDL_INIT_AUDIO))
        return MMSYSERR_NODRIVER;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, kSilentDriverName) == 0) {
        quitSdlSubsystem(SDL_INIT_AUDIO);
        return MMSYSERR_NODRIVER;
    }

    WaveOut* out = new WaveOut();
    out->callback = callback;
    out->instance = instance;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = (int)format.samplesPerSecond;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = (Uint8)format.channels;
    wanted.samples = kDeviceFrames;
    wanted.callback = &fillDevice;
    wanted.userdata = out;
    SDL_AudioSpec obtained;
    // SDL converts whatever the hardware wants from this format.
    out->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (out->device == 0) {
        delete out;
        quitSdlSubsystem(SDL_INIT_AUDIO);
        return MMSYSERR_NODRIVER;
    }
    SDL_PauseAudioDevice(out->device, 0);
    *device = out;
    return MMSYSERR_NOERROR;
}

uint32_t waveOutPrepareHeader(WaveOut* device, WaveHeader* header) {
    if (!device || !header)
        return MMSYSERR_ERROR;
    std::lock_guard<std::mutex> lock(device->queueMutex);
    header->flags = (header->flags & ~WHDR_DONE) | WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

uint32_t waveOutWrite(WaveOut* device, WaveHeader* header) {
    if (!device || !header)
        return MMSYSERR_ERROR;
    std::lock_guard<std::mutex> lock(device->queueMutex);
    if (!(header->flags & WHDR_PREPARED))
        return WAVERR_UNPREPARED;
    if (header->flags & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    header->flags = (header->flags & ~WHDR_DONE) | WHDR_INQUEUE;
    header->bytesRecorded = 0;
    header->next = nullptr;
    if (device->tail)
        device->tail->next = header;
    else
        device->head = header;
    device->tail = header;
    return MMSYSERR_NOERROR;
}

uint32_t waveOutUnprepareHeader(WaveOut* device, WaveHeader* header) {
    if (!device || !header)
        return MMSYSERR_ERROR;
    std::lock_guard<std::mutex> lock(device->queueMutex);
    if (header->flags & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    header->flags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

uint32_t waveOutClose(WaveOut* device) {
    if (!device)
        return MMSYSERR_ERROR;
    // Waits for a running fill to return; no callback comes after this.
    SDL_CloseAudioDevice(device->device);
    for (WaveHeader* header = device->head; header;) {
        WaveHeader* next = header->next;
        header->flags &= ~WHDR_INQUEUE;
        header->next = nullptr;
        header = next;
    }
    delete device;
    quitSdlSubsystem(SDL_INIT_AUDIO);
    return MMSYSERR_NOERROR;
}

} // namespace os
