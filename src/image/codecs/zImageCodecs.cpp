/*
 * Fills a decoder registry and an encoder registry with the engine's codecs, handing each new
 * codec to its registry. The PVR decoder gets its PVRTC setting before registration.
 */
#include "image/codecs/zImageCodecs.h"

#include "image/codecs/cImageWriterManager.h"
#include "image/codecs/zImageLoaderJPEG.h"
#include "image/codecs/zImageLoaderManager.h"
#include "image/codecs/zImageLoaderPNG.h"
#include "image/codecs/zImageLoaderPVR.h"
#include "image/codecs/zImageWriterPNG.h"
#include "image/codecs/zImageWriterTGA.h"

void registerEngineImageCodecs(zImageLoaderManager& loaders, cImageWriterManager& writers, bool hardwarePvrtc) {
    loaders.registerLoader(new zImageLoaderPNG());
    zImageLoaderPVR* pvr = new zImageLoaderPVR();
    pvr->setHardwarePvrtc(hardwarePvrtc);
    loaders.registerLoader(pvr);
    loaders.registerLoader(new zImageLoaderJPEG());
    // PNG has a decoder and an encoder, but they sit in separate registries, so neither replaces
    // the other.
    writers.registerWriter(new zImageWriterPNG());
    writers.registerWriter(new zImageWriterTGA());
}
