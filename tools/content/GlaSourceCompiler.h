#pragma once
// Compiles a scene source into ".cgla" bytes of the newest version the
// engine reads. The source is checked as a whole before anything is written:
// unknown words, malformed values, references to scenes, templates or event
// targets that the source does not define are errors with the line.

#include "GlaSource.h"
#include "SourceText.h"

#include <cstdint>
#include <vector>

namespace content {

class GlaSourceCompiler {
public:
    static constexpr uint32_t kVersion = 16;

    // Throws ContentError at the first error.
    static GlaSource parse(const SourceText& source);
    static std::vector<uint8_t> write(const GlaSource& source);
    static std::vector<uint8_t> compile(const SourceText& source) { return write(parse(source)); }
    // The keys written for a field: those given, else the field's default.
    static std::vector<GlaKey> fieldKeys(const FieldSpec& spec, const GlaField& field);
};

} // namespace content
