#pragma once
// The asset loader's sound, decoded-audio and music kinds: a sound is decoded
// by the engine's audio decoders and made by the audio system; decoded audio
// is the decoder's result itself; a music stream is made by the music service
// (none without one). None has a placeholder or a message.

class zAssetLoader;
class zAudioLoaderManager;

// The decoders must outlive the loader.
void registerAudioAssetKinds(zAssetLoader& loader, zAudioLoaderManager& decoders);
