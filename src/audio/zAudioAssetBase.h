#pragma once
// The base of the audio asset kinds (sounds, decoded audio data).

#include "files/zAsset.h"

using zAudioAssetBase = zAsset;
