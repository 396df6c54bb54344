#pragma once
// The asset loader's sound, decoded-audio and music kinds: a sound is decoded
// by the engine's audio decoders and made by the audio system; decoded audio
// is the decoder's result itself; a music stream is made by the music service
// (none without one). None has a placeholder or a message.

class zAssetLoader;
class zAudioLoaderManager;

class zString;

// Asks the decode workers for the decoded audio of the file, which the next
// load of a sound or decoded audio of that name then takes.
void requestAudioAhead(const zString& path);

// The decoders must outlive the loader.
void registerAudioAssetKinds(zAssetLoader& loader, zAudioLoaderManager& decoders);
