#pragma once
// The asset loader's sound and decoded-audio kinds: a sound is decoded by the
// engine's audio decoders and made by the audio system; decoded audio is the
// decoder's result itself. Neither has a placeholder or a message.

class zAssetLoader;
class zAudioLoaderManager;

// The decoders must outlive the loader.
void registerAudioAssetKinds(zAssetLoader& loader, zAudioLoaderManager& decoders);
