#pragma once
// The element kinds of a scene source: for each kind its keyword, its kind
// byte and its fields in the order the record stands in the file, each with
// the word that names it in the source and its default. The scene compiler
// parses and writes every kind through this one table.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

enum class FieldType {
    Name,          // the element's name, from the element's first line
    Template,      // template name, then the property records
    U32,           // a whole number (negative ones stored as two's complement)
    Flag,          // a byte, 1 or 0
    F32,           // one number
    NegatedF32,    // one number, stored negated (the reader negates it back)
    Vec,           // two numbers
    Colour,        // "#rrggbbaa"
    String,        // a quoted text
    File,          // a quoted file name relative to the set's folder
    BoolTrack,     // keys of true / false
    FloatTrack,    // keys of one number
    AngleTrack,    // keys of one number in degrees, stored negated
    VecTrack,      // keys of two numbers
    ColourTrack,   // keys of colours
    SpriteTrack,   // keys of sprite file names
    TextureTrack,  // keys of texture file names
    SceneTrack,    // keys of scene names of the same set
    Points,        // one "x y" per line
    AiPoints,      // one "x y value1 value2 x2 y2" per line
    Entries,       // one "target value" per line, u32 count
    SpriteList,    // one sprite file name per line, u32 count
    Floats6,       // six numbers
    Floats11,      // eleven numbers
    Unused,        // an empty vector track the reader drops
};

struct FieldSpec {
    const char* word;
    FieldType type;
    // Source words used when the field is absent; null: empty or zero.
    const char* defaultValue = nullptr;
};

struct ElementKind {
    const char* keyword;
    uint8_t code;
    std::vector<FieldSpec> fields;
};

const std::vector<ElementKind>& elementKinds();
// Null for a keyword that names no kind.
const ElementKind* findElementKind(const std::string& keyword);

bool isTrack(FieldType type);
// Fields given on several lines, each adding one item.
bool isList(FieldType type);

} // namespace content
