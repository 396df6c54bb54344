/*
 * Compiles a scene source into the binary scene file. Parser reads the source's lines once,
 * building a GlaSource of templates, scenes, states and elements and registering enumeration lists
 * as it goes. It then runs check, which resolves references that need the whole source: scene
 * dependencies, template names, event targets and enumeration values given by name. write
 * serialises the result through GlaWriter as one record per scene plus a block of template
 * declarations. For fields the source left out, it rebuilds the default by reading the field
 * spec's default text as if it were a source line.
 */
#include "GlaSourceCompiler.h"

#include "GlaEnumLists.h"
#include "GlaWriter.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

namespace content {

namespace {

// Integers are accepted from the int32 minimum up to the uint32 maximum, and the writers cast them
// through int64 to uint32. So -1 is written as 0xFFFFFFFF, and both signed and unsigned 32-bit
// values can be given.
constexpr int64_t kMinInt32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMaxUint32 = std::numeric_limits<uint32_t>::max();
constexpr int64_t kMaxFrame = std::numeric_limits<int32_t>::max();
// Frame counts and element counts are capped at 32767, which stays within the 16-bit fields they
// are written to.
constexpr int64_t kMaxFrameCount = 32767;
constexpr size_t kMaxElements = 32767;
// The limit for every count that the file stores in 16 bits.
constexpr size_t kMaxU16Count = 65535;
constexpr size_t kFloats6 = 6;
constexpr size_t kFloats11 = 11;
constexpr size_t kAiPointValues = 6;

struct PropTypeName {
    const char* word;
    uint8_t type;
};

// Maps source words to property type codes, searched in both directions by propTypeOf and
// propTypeWord. Code 9 has no entry, so propTypeWord returns an empty string for it.
const PropTypeName kPropTypes[] = {
    {"int", PropType::kInt},         {"float", PropType::kFloat},     {"element", PropType::kElement},
    {"scene", PropType::kScene},     {"template", PropType::kTemplate}, {"string", PropType::kString},
    {"bool", PropType::kBool},       {"enum", PropType::kEnum},       {"colour", PropType::kColour},
    {"texture", PropType::kTexture}, {"state", PropType::kState},     {"script", PropType::kScript},
};

// Compares without regard to case; it is used for template, element and scene-name lookups, while
// scene names declared in the source are compared exactly.
bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// Only an unquoted token starting with '@' marks a frame, so a quoted "@3" is read as an ordinary
// string value.
bool isFrameWord(const SourceToken& token) { return !token.quoted && !token.text.empty() && token.text[0] == '@'; }

// The values of one key or item of a field.
std::vector<GlaValue> readValues(LineReader& in, FieldType type) {
    using T = FieldType;
    // The vector starts with one value. v refers to it and is used only by the single-value cases,
    // which never resize the vector.
    std::vector<GlaValue> values(1);
    GlaValue& v = values[0];
    switch (type) {
    case T::U32:
        // The integer is held in a double, which represents every int32 and uint32 value exactly.
        v.number = (double)in.integer("a whole number", kMinInt32, kMaxUint32);
        break;
    case T::Flag:
    case T::BoolTrack:
        v.flag = in.boolean("a flag");
        break;
    case T::F32:
    case T::NegatedF32:
    case T::FloatTrack:
    case T::AngleTrack:
        v.number = in.f32("a value");
        break;
    case T::Vec:
    case T::VecTrack:
    case T::Points:
        values.resize(2);
        values[0].number = in.f32("x");
        values[1].number = in.f32("y");
        break;
    case T::AiPoints:
        values.resize(kAiPointValues);
        for (GlaValue& value : values)
            value.number = in.f32("x, y, value 1, value 2, x2 and y2");
        break;
    case T::Floats6:
    case T::Floats11:
        // The same branch serves both fixed-size float groups, and the size chosen here decides
        // how many numbers the line must supply.
        values.resize(type == T::Floats6 ? kFloats6 : kFloats11);
        for (GlaValue& value : values)
            value.number = in.f32(type == T::Floats6 ? "six numbers" : "eleven numbers");
        break;
    case T::Colour:
    case T::ColourTrack:
        v.colour = in.colour("a colour");
        break;
    case T::String:
        v.text = in.string("a text");
        break;
    case T::File:
    case T::SpriteTrack:
    case T::TextureTrack:
    case T::SpriteList:
        v.text = in.string("a file name");
        break;
    case T::SceneTrack:
        v.text = in.string("a scene name");
        break;
    case T::Entries:
        v.text = in.string("the target element's name");
        // An entry holds two values: index 0 is the target element's name and index 1 is the
        // integer value checked and written later.
        values.emplace_back();
        values[1].number = (double)in.integer("the entry's value", kMinInt32, kMaxUint32);
        break;
    case T::Name:
    case T::Template:
    case T::Unused:
        // These field types are filled from the element's name or its template and prop lines,
        // never from a field line of their own.
        in.fail("this field is not given in the source");
    }
    return values;
}

// Reads one source line of a field into its data: track keys, a scalar or a list item.
void readField(LineReader& in, const FieldSpec& spec, GlaField& field) {
    // Keys of a track may span several lines. Only the very first key of the field may leave out
    // '@frame', and it then gets frame 0. For example, "position 0 0 @5 10 0" gives keys at frames
    // 0 and 5, and any later line must begin with '@'.
    if (isTrack(spec.type)) {
        bool first = field.keys.empty();
        do {
            GlaKey key;
            key.line = in.number();
            if (isFrameWord(in.peek())) {
                const std::string frameWord = in.word("a frame").substr(1);
                double frame = 0;
                int64_t whole = 0;
                // The text after '@' must parse as a whole number within int32 range; otherwise
                // the line fails.
                if (!parseNumber(frameWord, frame) || !toWholeNumber(frame, whole) || whole < kMinInt32 ||
                    whole > kMaxFrame)
                    in.fail("expected a whole frame number after '@', found '@" + frameWord + "'");
                key.frame = (int32_t)whole;
            } else if (!first) {
                in.fail(std::string("expected '@frame' before each further key of '") + spec.word + "'");
            }
            // Frames must strictly ascend across all lines of the field, so a key at frame 5
            // followed by another at 5 is refused.
            if (!field.keys.empty() && key.frame <= field.keys.back().frame)
                in.fail(std::string("expected the frames of '") + spec.word + "' to ascend, found frame " +
                        std::to_string(key.frame) + " after " + std::to_string(field.keys.back().frame));
            key.values = readValues(in, spec.type);
            field.keys.push_back(key);
            if (field.keys.size() > kMaxU16Count)
                in.fail("too many keys in one track");
            first = false;
        } while (!in.atEnd());
    } else if (isList(spec.type)) {
        GlaKey item;
        item.line = in.number();
        item.values = readValues(in, spec.type);
        field.keys.push_back(item);
        if (field.keys.size() > kMaxU16Count)
            in.fail(std::string("too many '") + spec.word + "' lines");
        in.finish();
    } else {
        if (field.given)
            in.fail(std::string("'") + spec.word + "' is given twice");
        GlaKey key;
        key.line = in.number();
        key.values = readValues(in, spec.type);
        field.keys.push_back(key);
        in.finish();
    }
    // given records that the source set the field, which stops keysOf from substituting the spec's
    // default.
    field.given = true;
}

// The file holds most counts in 16 bits.
void checkCount(const SourceText& source, size_t count, int line, const char* what) {
    // Reports the error on the line of the owning block, not on the line that pushed the count
    // over the limit.
    if (count > kMaxU16Count)
        source.fail(line, std::string("too many ") + what + " (at most 65535)");
}

// Only element kinds with a Template field accept template and prop lines.
bool hasTemplateField(const ElementKind& kind) {
    for (const FieldSpec& spec : kind.fields)
        if (spec.type == FieldType::Template)
            return true;
    return false;
}

// Reads the source's lines in one forward pass. m_at indexes the next unread line and is shared by
// run, block and the parse methods, so a nested block consumes all its lines before its caller
// continues. Results collect in m_result and are checked only once every line is read.
class Parser {
public:
    explicit Parser(const SourceText& source) : m_source(source), m_lines(source.lines()) {}

    GlaSource run() {
        while (m_at < m_lines.size()) {
            LineReader in = reader();
            if (in.keyword() == "template")
                parseTemplate(in);
            else if (in.keyword() == "scene")
                parseScene(in);
            else if (in.keyword() == "enumeration")
                m_enumLists.readList(m_source, in);
            else if (in.keyword() == "include")
                m_enumLists.include(m_source, in);
            else
                in.fail("expected 'template', 'scene', 'enumeration' or 'include', found '" + in.keyword() + "'");
        }
        // Checking runs after all lines are read, so a scene, template or element may be
        // referenced before the line that defines it.
        check();
        return m_result;
    }

private:
    // The next line; the caller reads its words.
    LineReader reader() { return LineReader(m_source, m_lines[m_at++]); }

    // Calls body(line) for each line up to the block's "end".
    template <typename Body>
    void block(const char* what, int openedOn, Body body) {
        while (m_at < m_lines.size()) {
            LineReader in = reader();
            // A line ends the block only when its first token is an unquoted "end"; a quoted "end"
            // is passed to body like any other line.
            if (in.keyword() == "end" && !m_lines[m_at - 1].tokens[0].quoted) {
                in.finish();
                return;
            }
            body(in);
        }
        // If the lines run out before "end", the error points at the line that opened the block.
        m_source.fail(openedOn, std::string("expected 'end' for the ") + what + " opened on this line");
    }

    // Reads "template NAME", then one declaration per line until end, each starting with a
    // property type word.
    void parseTemplate(LineReader& header) {
        GlaTemplate glaTemplate;
        glaTemplate.line = header.number();
        glaTemplate.name = header.string("the template's name");
        header.finish();
        block("template", glaTemplate.line, [&](LineReader& in) {
            GlaDeclaration declaration;
            declaration.type = propTypeOf(in.keyword());
            if (declaration.type == 0)
                in.fail("unknown property type '" + in.keyword() + "'");
            declaration.name = in.string("the property's name");
            // An enum declaration takes its names either from a named list ("enum mood from
            // Moods") or inline ("enum mood happy sad"). Declarations of other types end after
            // their name.
            if (declaration.type == PropType::kEnum && in.accept("from"))
                declaration.enumNames = m_enumLists.values(in, in.string("an enumeration's name"));
            else if (declaration.type == PropType::kEnum)
                while (!in.atEnd())
                    declaration.enumNames.push_back(in.string("an enumeration name"));
            in.finish();
            glaTemplate.declarations.push_back(declaration);
        });
        // The declaration count is checked once the block ends, and the template count is checked
        // after the push, so the limit is 65535 of each.
        checkCount(m_source, glaTemplate.declarations.size(), glaTemplate.line, "declarations");
        m_result.templates.push_back(glaTemplate);
        checkCount(m_source, m_result.templates.size(), glaTemplate.line, "templates");
    }

    void parseScene(LineReader& header) {
        GlaScene scene;
        scene.line = header.number();
        scene.name = header.string("the scene's name");
        header.finish();
        // Scene names are compared exactly here, so two scenes whose names differ only in case are
        // both accepted.
        for (const GlaScene& other : m_result.scenes)
            if (other.name == scene.name)
                header.fail("scene '" + scene.name + "' is defined twice (first on line " +
                            std::to_string(other.line) + ")");
        bool templateGiven = false;
        bool rendererGiven = false;
        block("scene", scene.line, [&](LineReader& in) {
            const std::string& word = in.keyword();
            // One depends line may list several scenes, and every entry records that line's number
            // for the error raised in check.
            if (word == "depends") {
                do {
                    scene.dependencies.push_back(in.string("a scene name"));
                    scene.dependencyLines.push_back(in.number());
                } while (!in.atEnd());
            } else if (word == "template") {
                readTemplateRef(in, scene.glaTemplate, templateGiven);
            } else if (word == "renderer") {
                if (rendererGiven)
                    in.fail("'renderer' is given twice");
                rendererGiven = true;
                scene.rendererClass = in.string("a renderer class name");
                in.finish();
            } else if (word == "prop") {
                scene.props.push_back(readProp(in));
            } else if (word == "state") {
                scene.states.push_back(parseState(in));
            } else {
                in.fail("expected depends, template, renderer, prop, state or end in a scene, found '" + word + "'");
            }
        });
        checkCount(m_source, scene.dependencies.size(), scene.line, "dependencies");
        checkCount(m_source, scene.props.size(), scene.line, "properties");
        checkCount(m_source, scene.states.size(), scene.line, "states");
        m_result.scenes.push_back(scene);
        checkCount(m_source, m_result.scenes.size(), scene.line, "scenes");
    }

    GlaState parseState(LineReader& header) {
        GlaState state;
        state.line = header.number();
        state.name = header.string("the state's name");
        header.finish();
        bool templateGiven = false;
        block("state", state.line, [&](LineReader& in) {
            const std::string& word = in.keyword();
            if (word == "frames") {
                // A frame count from 0 to 32767 is accepted, which fits the 16-bit count written
                // by writeState.
                state.frameCount = (int32_t)in.integer("a frame count", 0, kMaxFrameCount);
            } else if (word == "rate") {
                state.frameRate = in.f32("a frame rate");
            } else if (word == "size") {
                state.size[0] = in.f32("x");
                state.size[1] = in.f32("y");
            } else if (word == "colour") {
                state.colour = in.colour("a colour");
            } else if (word == "bounds") {
                for (float& bound : state.bounds)
                    bound = in.f32("minimum x, minimum y, maximum x and maximum y");
            } else if (word == "template") {
                readTemplateRef(in, state.glaTemplate, templateGiven);
                // These branches return early because their helpers already call finish; the
                // fixed-word branches fall through to the finish call below.
                return;
            } else if (word == "prop") {
                state.props.push_back(readProp(in));
                return;
            } else if (const ElementKind* kind = findElementKind(word)) {
                // The limit is checked before the push, so a state holds at most 32767 elements.
                if (state.elements.size() >= kMaxElements)
                    in.fail("a state holds at most 32767 elements");
                state.elements.push_back(parseElement(in, *kind));
                return;
            } else {
                in.fail("unknown element kind '" + word +
                        "' (a state holds frames, rate, size, colour, bounds, template, prop, elements and end)");
            }
            in.finish();
        });
        checkCount(m_source, state.props.size(), state.line, "properties");
        return state;
    }

    GlaElement parseElement(LineReader& header, const ElementKind& kind) {
        GlaElement element;
        element.kind = &kind;
        element.line = header.number();
        element.name = header.string("the element's name");
        header.finish();
        // One GlaField per field of the kind, so index i matches kind.fields[i] in checkElement
        // and writeState.
        element.fields.resize(kind.fields.size());
        const bool takesTemplate = hasTemplateField(kind);
        bool templateGiven = false;
        block("element", element.line, [&](LineReader& in) {
            const std::string& word = in.keyword();
            if (takesTemplate && word == "template") {
                readTemplateRef(in, element.glaTemplate, templateGiven);
                return;
            }
            if (takesTemplate && word == "prop") {
                element.props.push_back(readProp(in));
                return;
            }
            for (size_t i = 0; i < kind.fields.size(); ++i) {
                const FieldSpec& spec = kind.fields[i];
                // A field with an empty word cannot be named by a line, and Template fields are
                // set through the template branch above.
                if (*spec.word && word == spec.word && spec.type != FieldType::Template) {
                    readField(in, spec, element.fields[i]);
                    return;
                }
            }
            // For a kind without a Template field, template and prop lines reach here and get a
            // hint explaining why they were refused.
            in.fail(std::string("element kind '") + kind.keyword + "' has no field or track '" + word + "'" +
                    (word == "prop" || word == "template" ? " (it takes no template or properties)" : ""));
        });
        checkCount(m_source, element.props.size(), element.line, "properties");
        return element;
    }

    // The given flag belongs to the owning scene, state or element, so each owner may name its
    // template only once.
    void readTemplateRef(LineReader& in, GlaTemplateRef& ref, bool& given) {
        if (given)
            in.fail("'template' is given twice");
        given = true;
        ref.name = in.string("a template name");
        ref.line = in.number();
        in.finish();
    }

    // Reads "prop TYPE NAME VALUE". An unknown type word is refused before the name is read.
    GlaProp readProp(LineReader& in) {
        GlaProp prop;
        prop.line = in.number();
        const std::string typeWord = in.word("a property type");
        prop.type = propTypeOf(typeWord);
        if (prop.type == 0)
            in.fail("unknown property type '" + typeWord + "'");
        prop.name = in.string("the property's name");
        switch (prop.type) {
        case PropType::kInt:
            prop.value.number = (double)in.integer("an integer", kMinInt32, kMaxUint32);
            break;
        case PropType::kFloat:
            prop.value.number = in.f32("a value");
            break;
        case PropType::kBool:
            prop.value.flag = in.boolean("a flag");
            break;
        case PropType::kEnum:
            // A quoted enum value is a name, resolved to its index in check once templates are
            // known. An unquoted value is taken directly as an index from 0 up to the uint32
            // maximum.
            if (in.peek().quoted) {
                prop.value.text = in.string("an enumeration name");
                prop.enumByName = true;
            } else {
                prop.value.number = (double)in.integer("an enumeration index or name", 0, kMaxUint32);
            }
            break;
        case PropType::kColour:
            prop.value.colour = in.colour("a colour");
            break;
        // The remaining types (element, scene, template, string, texture, state and script) all
        // take a string.
        default:
            prop.value.text = in.string("a name or text");
            break;
        }
        in.finish();
        return prop;
    }

    // References that need the whole source.
    void check() {
        for (GlaScene& scene : m_result.scenes) {
            // Dependencies must match a scene name exactly, while scene names in properties and
            // scene tracks are matched without regard to case.
            for (size_t i = 0; i < scene.dependencies.size(); ++i)
                if (!findSceneExactly(scene.dependencies[i]))
                    m_source.fail(scene.dependencyLines[i],
                                  "reference to an undefined scene '" + scene.dependencies[i] + "'");
            // The scene's template is needed here only to turn enumeration values given by name
            // into indices.
            const GlaTemplate* sceneTemplate = checkTemplate(scene.glaTemplate);
            checkProps(scene.props, sceneTemplate);
            for (GlaState& state : scene.states) {
                checkProps(state.props, checkTemplate(state.glaTemplate));
                for (GlaElement& element : state.elements)
                    checkElement(state, element);
            }
        }
    }

    void checkElement(const GlaState& state, GlaElement& element) {
        const GlaTemplate* elementTemplate = checkTemplate(element.glaTemplate);
        checkProps(element.props, elementTemplate);
        for (size_t i = 0; i < element.fields.size(); ++i) {
            const FieldType type = element.kind->fields[i].type;
            for (const GlaKey& key : element.fields[i].keys) {
                // An empty scene name in a scene track is allowed and left unchecked.
                if (type == FieldType::SceneTrack && !key.values[0].text.empty())
                    checkSceneName(key.values[0].text, key.line);
                // An event target must be an element of the same state, matched without regard to
                // case.
                if (type == FieldType::Entries && !findElement(state, key.values[0].text))
                    m_source.fail(key.line, "the event target '" + key.values[0].text + "' is no element of state '" +
                                                state.name + "'");
            }
        }
    }

    const GlaTemplate* checkTemplate(const GlaTemplateRef& ref) {
        // An empty name means no template was given, so a null pointer is returned.
        if (ref.name.empty())
            return nullptr;
        // Names are matched without regard to case, and the first template that matches is
        // returned.
        for (const GlaTemplate& glaTemplate : m_result.templates)
            if (equalNoCase(glaTemplate.name, ref.name))
                return &glaTemplate;
        m_source.fail(ref.line, "reference to an undefined template '" + ref.name + "'");
    }

    // Props are taken by reference because enumeration names are replaced here by their index,
    // which is what writeProp writes.
    void checkProps(std::vector<GlaProp>& props, const GlaTemplate* glaTemplate) {
        for (GlaProp& prop : props) {
            if (prop.type == PropType::kScene && !prop.value.text.empty())
                checkSceneName(prop.value.text, prop.line);
            if (prop.enumByName)
                prop.value.number = enumIndex(prop, glaTemplate);
        }
    }

    double enumIndex(const GlaProp& prop, const GlaTemplate* glaTemplate) {
        if (!glaTemplate)
            m_source.fail(prop.line, "an enumeration given by name needs a template that declares '" + prop.name + "'");
        // The reader's declaration map keeps the last declaration of a name.
        const GlaDeclaration* declaration = nullptr;
        // Every matching declaration is visited, so the pointer ends on the last one.
        for (const GlaDeclaration& candidate : glaTemplate->declarations)
            if (candidate.name == prop.name)
                declaration = &candidate;
        if (!declaration || declaration->type != PropType::kEnum)
            m_source.fail(prop.line, "template '" + glaTemplate->name + "' declares no enumeration '" + prop.name + "'");
        // The index is the name's position in the declaration's list; for example, with "enum mood
        // happy sad", the value "sad" becomes 1.
        for (size_t i = 0; i < declaration->enumNames.size(); ++i)
            if (declaration->enumNames[i] == prop.value.text)
                return (double)i;
        m_source.fail(prop.line, "enumeration '" + prop.name + "' has no name '" + prop.value.text + "'");
    }

    void checkSceneName(const std::string& name, int line) {
        for (const GlaScene& scene : m_result.scenes)
            if (equalNoCase(scene.name, name))
                return;
        m_source.fail(line, "reference to an undefined scene '" + name + "'");
    }

    const GlaScene* findSceneExactly(const std::string& name) const {
        for (const GlaScene& scene : m_result.scenes)
            if (scene.name == name)
                return &scene;
        return nullptr;
    }

    static const GlaElement* findElement(const GlaState& state, const std::string& name) {
        for (const GlaElement& element : state.elements)
            if (equalNoCase(element.name, name))
                return &element;
        return nullptr;
    }

    const SourceText& m_source;
    const std::vector<SourceLine>& m_lines;
    size_t m_at = 0;
    GlaSource m_result;
    GlaEnumLists m_enumLists;
};

// Writing.

void writeProp(GlaWriter& out, const GlaProp& prop) {
    out.str(prop.name).u8(prop.type);
    switch (prop.type) {
    case PropType::kInt:
    case PropType::kEnum:
        out.u32((uint32_t)(int64_t)prop.value.number);
        break;
    case PropType::kFloat:
        out.f32((float)prop.value.number);
        break;
    case PropType::kBool:
        out.u8(prop.value.flag ? 1 : 0);
        break;
    case PropType::kColour:
        out.u32(prop.value.colour);
        break;
    default:
        out.str(prop.value.text);
        break;
    }
}

void writeProps(GlaWriter& out, const std::vector<GlaProp>& props) {
    // The count is written in 16 bits; checkCount has already limited it during parsing.
    out.u16((uint32_t)props.size());
    for (const GlaProp& prop : props)
        writeProp(out, prop);
}

// The keys of a field, or its default when the source leaves it out.
std::vector<GlaKey> keysOf(const FieldSpec& spec, const GlaField& field) {
    // Keys given in the source are returned as they are. A field left out with no default yields
    // no keys, and the writers then emit zeros or empty strings.
    if (field.given || !spec.defaultValue)
        return field.keys;
    // Builds a one-line source of the spec's word and its default text, so the default is read by
    // readField with the same rules as a source line.
    const SourceText defaults("(default)", std::string(spec.word) + " " + spec.defaultValue);
    LineReader in(defaults, defaults.lines()[0]);
    GlaField made;
    readField(in, spec, made);
    return made.keys;
}

float f32Of(const GlaKey& key, size_t index) { return (float)key.values[index].number; }
uint32_t u32Of(const GlaKey& key) { return (uint32_t)(int64_t)key.values[0].number; }

void writeTrack(GlaWriter& out, FieldType type, const std::vector<GlaKey>& keys) {
    using T = FieldType;
    out.u16((uint32_t)keys.size());
    for (const GlaKey& key : keys) {
        // A negative frame is written as its 32-bit two's-complement pattern.
        out.u32((uint32_t)key.frame);
        switch (type) {
        case T::BoolTrack:
            out.u8(key.values[0].flag ? 1 : 0);
            break;
        case T::FloatTrack:
            out.f32(f32Of(key, 0));
            break;
        case T::AngleTrack:
            // Angle tracks are stored negated, just as NegatedF32 scalars are.
            out.f32(-f32Of(key, 0));
            break;
        case T::VecTrack:
            out.f32(f32Of(key, 0)).f32(f32Of(key, 1));
            break;
        case T::ColourTrack:
            out.u32(key.values[0].colour);
            break;
        default: // sprite, texture and scene names
            out.str(key.values[0].text);
            break;
        }
    }
}

void writeField(GlaWriter& out, const GlaElement& element, const FieldSpec& spec, const GlaField& field) {
    using T = FieldType;
    const std::vector<GlaKey> keys = keysOf(spec, field);
    const GlaKey none;
    // When there are no keys, one refers to an empty key, and the number lambda returns 0 for any
    // index past its values.
    const GlaKey& one = keys.empty() ? none : keys[0];
    auto number = [&](size_t index) { return index < one.values.size() ? (float)one.values[index].number : 0.0f; };
    switch (spec.type) {
    case T::Name:
        out.str(element.name);
        break;
    case T::Template:
        // The template name is followed by the element's props; both are written only for kinds
        // that have a Template field.
        out.str(element.glaTemplate.name);
        writeProps(out, element.props);
        break;
    case T::U32:
        out.u32(keys.empty() ? 0 : u32Of(one));
        break;
    case T::Flag:
        // The emptiness check comes first, because the empty key has no values[0] to read.
        out.u8(!keys.empty() && one.values[0].flag ? 1 : 0);
        break;
    case T::F32:
        out.f32(number(0));
        break;
    case T::NegatedF32:
        out.f32(-number(0));
        break;
    case T::Vec:
        out.f32(number(0)).f32(number(1));
        break;
    case T::Colour:
        out.u32(keys.empty() ? 0 : one.values[0].colour);
        break;
    case T::String:
    case T::File:
        out.str(keys.empty() ? std::string() : one.values[0].text);
        break;
    case T::Points:
    case T::AiPoints:
        // Points are written as a 16-bit count followed by the floats of each point: two for
        // Points, six for AiPoints.
        out.u16((uint32_t)keys.size());
        for (const GlaKey& point : keys)
            for (const GlaValue& value : point.values)
                out.f32((float)value.number);
        break;
    case T::Entries:
        // Entries and sprite lists use 32-bit counts, unlike the 16-bit counts used for points and
        // tracks.
        out.u32((uint32_t)keys.size());
        for (const GlaKey& entry : keys)
            out.str(entry.values[0].text).u32((uint32_t)(int64_t)entry.values[1].number);
        break;
    case T::SpriteList:
        out.u32((uint32_t)keys.size());
        for (const GlaKey& item : keys)
            out.str(item.values[0].text);
        break;
    case T::Floats6:
    case T::Floats11:
        for (size_t i = 0; i < (spec.type == T::Floats6 ? kFloats6 : kFloats11); ++i)
            out.f32(number(i));
        break;
    case T::Unused:
        // An unused field is written as a 16-bit zero so that the fields after it keep their
        // place.
        out.u16(0);
        break;
    default:
        // Every track type reaches writeTrack through this branch.
        writeTrack(out, spec.type, keys);
        break;
    }
}

void writeState(GlaWriter& out, const GlaState& state) {
    // State fields are written in a fixed order. The frame count fits in 16 bits because
    // parseState limits it to 32767.
    out.str(state.name).f32(state.size[0]).f32(state.size[1]).f32(state.frameRate).u32(state.colour);
    out.u16((uint32_t)state.frameCount);
    for (float bound : state.bounds)
        out.f32(bound);
    out.str(state.glaTemplate.name);
    writeProps(out, state.props);
    out.u16((uint32_t)state.elements.size());
    for (const GlaElement& element : state.elements) {
        // Each element is written as its kind's code, then its fields in the order of the kind's
        // field list, including defaults for fields the source left out.
        out.u8(element.kind->code);
        for (size_t i = 0; i < element.kind->fields.size(); ++i)
            writeField(out, element, element.kind->fields[i], element.fields[i]);
    }
}

// Each template is written as its name, its declaration count, and each declaration's type and
// name. Only enum declarations add their list of names, preceded by a 32-bit count.
GlaWriter templateBlock(const std::vector<GlaTemplate>& templates) {
    GlaWriter out;
    for (const GlaTemplate& glaTemplate : templates) {
        out.str(glaTemplate.name).u16((uint32_t)glaTemplate.declarations.size());
        for (const GlaDeclaration& declaration : glaTemplate.declarations) {
            out.u8(declaration.type).str(declaration.name);
            if (declaration.type == PropType::kEnum) {
                out.u32((uint32_t)declaration.enumNames.size());
                for (const std::string& name : declaration.enumNames)
                    out.str(name);
            }
        }
    }
    return out;
}

} // namespace

// Returns 0 for any word not in the table; the parser refuses such words as unknown property
// types.
uint8_t propTypeOf(const std::string& word) {
    for (const PropTypeName& entry : kPropTypes)
        if (word == entry.word)
            return entry.type;
    return 0;
}

const char* propTypeWord(uint8_t type) {
    for (const PropTypeName& entry : kPropTypes)
        if (type == entry.type)
            return entry.word;
    return "";
}

// Gives callers outside this file the same default-filling as the writer uses.
std::vector<GlaKey> GlaSourceCompiler::fieldKeys(const FieldSpec& spec, const GlaField& field) {
    return keysOf(spec, field);
}

// Parsing and checking run together, so the returned source has every reference resolved and every
// enumeration name turned into an index.
GlaSource GlaSourceCompiler::parse(const SourceText& source) { return Parser(source).run(); }

std::vector<uint8_t> GlaSourceCompiler::write(const GlaSource& source) {
    // Each scene body holds its template name, props, renderer class and states. That body is
    // wrapped with the scene's name and dependencies into one scene record.
    std::vector<GlaWriter> scenes;
    for (const GlaScene& scene : source.scenes) {
        GlaWriter body;
        body.str(scene.glaTemplate.name);
        writeProps(body, scene.props);
        body.str(scene.rendererClass);
        body.u16((uint32_t)scene.states.size());
        for (const GlaState& state : scene.states)
            writeState(body, state);
        scenes.push_back(sceneRecord(scene.name, scene.dependencies, body));
    }
    // The template block is passed together with the number of templates it holds, alongside all
    // scene records.
    return glaFile(kVersion, templateBlock(source.templates), (uint32_t)source.templates.size(), scenes).bytes;
}

} // namespace content
