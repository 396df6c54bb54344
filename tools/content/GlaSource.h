#pragma once
// A scene source as read: templates with their declarations, scenes with
// properties and dependencies, states, and elements whose fields hold the
// values the engine's reader will hold after loading.

#include "GlaElementKinds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Property type codes of the file.
namespace PropType {
constexpr uint8_t kInt = 1;
constexpr uint8_t kFloat = 2;
constexpr uint8_t kElement = 3;
constexpr uint8_t kScene = 4;
constexpr uint8_t kTemplate = 5;
constexpr uint8_t kString = 6;
constexpr uint8_t kBool = 7;
constexpr uint8_t kEnum = 8;
constexpr uint8_t kColour = 10;
constexpr uint8_t kTexture = 11;
constexpr uint8_t kState = 12;
constexpr uint8_t kScript = 13;
} // namespace PropType

// The source word of a property type; 0 for a word that names none.
uint8_t propTypeOf(const std::string& word);
const char* propTypeWord(uint8_t type);

struct GlaValue {
    double number = 0;
    std::string text;
    uint32_t colour = 0;
    bool flag = false;
};

// One track key, one scalar or one list item.
struct GlaKey {
    int32_t frame = 0;
    std::vector<GlaValue> values;
    int line = 0;
};

struct GlaField {
    std::vector<GlaKey> keys;
    bool given = false;
};

struct GlaProp {
    std::string name;
    uint8_t type = 0;
    GlaValue value;
    // An enumeration given by name, turned into its index once templates are known.
    bool enumByName = false;
    int line = 0;
};

struct GlaTemplateRef {
    std::string name;
    int line = 0;
};

struct GlaElement {
    const ElementKind* kind = nullptr;
    std::string name;
    int line = 0;
    std::vector<GlaField> fields; // one per field of the kind
    GlaTemplateRef glaTemplate;
    std::vector<GlaProp> props;
};

struct GlaState {
    std::string name;
    int line = 0;
    float size[2] = {0, 0};
    float frameRate = 30;
    uint32_t colour = 0xFF000000u; // opaque black
    int32_t frameCount = 1;
    float bounds[4] = {0, 0, 0, 0};
    GlaTemplateRef glaTemplate;
    std::vector<GlaProp> props;
    std::vector<GlaElement> elements;
};

struct GlaScene {
    std::string name;
    int line = 0;
    std::vector<std::string> dependencies;
    std::vector<int> dependencyLines;
    GlaTemplateRef glaTemplate;
    std::string rendererClass;
    std::vector<GlaProp> props;
    std::vector<GlaState> states;
};

struct GlaDeclaration {
    uint8_t type = 0;
    std::string name;
    std::vector<std::string> enumNames;
};

struct GlaTemplate {
    std::string name;
    int line = 0;
    std::vector<GlaDeclaration> declarations;
};

struct GlaSource {
    std::vector<GlaTemplate> templates;
    std::vector<GlaScene> scenes;
};

} // namespace content
