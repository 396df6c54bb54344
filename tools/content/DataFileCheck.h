#pragma once
// Data files (".zdf") travel as they are; the tool only checks that the JSON
// reads as the engine reads it (comments allowed) before copying the bytes.

#include "OutputFiles.h"

#include <string>

namespace content {

class DataFileCheck {
public:
    // Throws ContentError with the line of the first JSON error.
    static void copy(const std::string& sourcePath, const std::string& outPath, OutputFiles& out);
};

// Copies any file unchanged (scripts and other text the engine reads itself).
void copyFile(const std::string& sourcePath, const std::string& outPath, OutputFiles& out);

} // namespace content
