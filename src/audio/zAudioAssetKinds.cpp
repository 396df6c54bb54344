#include "audio/zAudioAssetKinds.h"

#include "assets/zAssetLoader.h"
#include "audio/zAudioData.h"
#include "audio/zAudioLoader.h"
#include "audio/zAudioSystem.h"
#include "audio/zMusicSystem.h"
#include "audio/zSound.h"
#include "files/zDecodeAhead.h"

#include <memory>

namespace {

zAudioLoaderManager* s_decoders = nullptr;

std::unique_ptr<zAsset> decodeAudio(const zString& path) {
    return std::unique_ptr<zAsset>(s_decoders ? s_decoders->load(path) : nullptr);
}

// The asset loader owns what its loading functions return.
zAsset* loadAudioData(zAssetLoader&, const zString& name) {
    return zDecodeAhead::takeOrDecode(&decodeAudio, name).release();
}

// The audio system copies the samples; the decoded data goes at once.
zAsset* loadSound(zAssetLoader& loader, const zString& name) {
    zAudioSystem* system = zAudioSystem::getInstance();
    if (!system)
        return nullptr;
    std::unique_ptr<zAudioData> data(static_cast<zAudioData*>(loadAudioData(loader, name)));
    return data ? system->createSound(data.get()) : nullptr;
}

// Nothing is read here: the music service opens the file when it plays.
zAsset* loadMusicStream(zAssetLoader&, const zString& name) {
    zMusicSystem* music = zMusicSystem::getInstance();
    return music ? music->createMusicStream(name) : nullptr;
}

} // namespace

void requestAudioAhead(const zString& path) {
    zDecodeAhead::requestAhead(&decodeAudio, path);
}

void registerAudioAssetKinds(zAssetLoader& loader, zAudioLoaderManager& decoders) {
    s_decoders = &decoders;
    loader.registerKind(zAudioData::getStaticClass(), loadAudioData);
    loader.registerKind(zSound::getStaticClass(), loadSound);
    loader.registerKind(zMusicStream::getStaticClass(), loadMusicStream);
}
