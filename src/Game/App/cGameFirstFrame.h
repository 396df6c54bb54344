#pragma once
// What the game's window shows first, before anything is loaded: the
// splash's visible picture when the splash comes first, else the plain
// loading screen at rest (its wheel and caption), which stands while the
// first level or the front end loads. The program hands it to the platform.

#include "platform/zFirstFrame.h"

std::vector<zFirstFramePicture> chooseGameFirstFrame(const zString& commandLine, int32_t width, int32_t height);
