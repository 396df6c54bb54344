#pragma once
// The GLA tests write their ".cgla" bytes with the content tools' writer.

#include "content/GlaWriter.h"

namespace glatest {
using content::glaFile;
using content::GlaWriter;
using content::sceneRecord;
} // namespace glatest
