#pragma once
// The base of the audio asset kinds (sounds, decoded audio data). They become
// assets of the asset layer by naming its asset class here.

#include "core/zObject.h"

using zAudioAssetBase = zObject;
