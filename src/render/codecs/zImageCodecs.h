#pragma once
// The engine's own codecs.

class zImageLoaderManager;
class cImageWriterManager;

// Registers the PNG, PVR and JPEG decoders and the PNG and TGA encoders, in that order.
void registerEngineImageCodecs(zImageLoaderManager& loaders, cImageWriterManager& writers);
