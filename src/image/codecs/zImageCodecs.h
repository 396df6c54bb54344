#pragma once
// The engine's own codecs.

class zImageLoaderManager;
class cImageWriterManager;

// Registers the PNG, PVR and JPEG decoders and the PNG and TGA encoders, in that
// order. Without hardware PVRTC the PVR decoder decodes PVRTC images in software.
void registerEngineImageCodecs(zImageLoaderManager& loaders, cImageWriterManager& writers, bool hardwarePvrtc);
