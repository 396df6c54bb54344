/*
 * Installs the engine's decoders and encoders in the two managers. Each codec is created here and
 * handed over through registerLoader or registerWriter.
 */
#include "render/codecs/zImageCodecs.h"

#include "render/codecs/cImageWriterManager.h"
#include "render/codecs/zImageLoaderJPEG.h"
#include "render/codecs/zImageLoaderManager.h"
#include "render/codecs/zImageLoaderPNG.h"
#include "render/codecs/zImageLoaderPVR.h"
#include "render/codecs/zImageWriterPNG.h"
#include "render/codecs/zImageWriterTGA.h"

void registerEngineImageCodecs(zImageLoaderManager& loaders, cImageWriterManager& writers, bool hardwarePvrtc) {
    loaders.registerLoader(new zImageLoaderPNG());
    zImageLoaderPVR* pvr = new zImageLoaderPVR();
    // The flag is set on the PVR decoder before it is registered.
    pvr->setHardwarePvrtc(hardwarePvrtc);
    loaders.registerLoader(pvr);
    loaders.registerLoader(new zImageLoaderJPEG());
    writers.registerWriter(new zImageWriterPNG());
    writers.registerWriter(new zImageWriterTGA());
}
