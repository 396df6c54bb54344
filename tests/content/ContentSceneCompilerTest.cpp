/*
 * Compiles a source covering every element kind into a scene set, loads it with the engine's
 * reader, and checks each loaded field against what the source says. Both sides become the same
 * form, lists of Seen keys, before they are compared. The seen helpers turn engine tracks, point
 * lists and entries into that form, expected turns source keys into it, and resolveFiles swaps
 * file names for the assets they load. SetUp writes the named assets before the compiled scene, so
 * a test can load scenePath straight away. A second test compiles a small dependency graph and
 * checks which scenes a partial load brings.
 */
#include "content/support/ContentTestSupport.h"
#include "content/support/EveryKindSource.h"

#include "content/GlaSourceCompiler.h"

#include "gfx2d/zMultiSprite.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaProp.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "image/zImage.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "scripting/zScript.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using content::FieldType;
using content::GlaKey;

// A key of a field as loaded (or as expected): frame, numbers, an asset or
// scene the key points at, a text.
struct Seen {
    // Comes from the track key's frame; single values, points and list items stay at frame 0.
    int32_t frame = 0;
    // Floats and 32-bit words, both exact as doubles.
    std::vector<double> numbers;
    // Compared by address: the asset, scene or element a key resolves to, or null when it names
    // none.
    const void* pointer = nullptr;
    // Kept only for string fields and the tile map path; resolveFiles clears it once a file name
    // has become a pointer.
    std::string text;
    // Numbers compare exactly, so expected values must be rounded the way the reader stores them
    // before they get here.
    bool operator==(const Seen& other) const {
        return frame == other.frame && pointer == other.pointer && text == other.text && numbers == other.numbers;
    }
};
using SeenKeys = std::vector<Seen>;

// Lets gtest print a mismatched key as {@frame numbers pointer 'text'}.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    out << "{@" << seen.frame;
    for (double number : seen.numbers)
        out << " " << number;
    return out << " " << seen.pointer << " '" << seen.text << "'}";
}

// Going through int64 first keeps the conversion defined for negative values, which then wrap as
// 32-bit words: -1 becomes 4294967295.
double asU32(double value) { return (double)(uint32_t)(int64_t)value; }
// A colour compares as one number, the same packed form the source keeps in value.colour.
double packed(const zRGBA& colour) { return (double)colour.toPacked(); }

// A key with numbers only; keysOf overwrites the frame afterwards.
Seen one(std::vector<double> numbers) { return Seen{0, std::move(numbers), nullptr, ""}; }

// Converts each track key in order and stamps it with that key's frame, so the comparison also
// checks key order and frames.
template <typename Track, typename Convert>
SeenKeys keysOf(const Track& track, Convert convert) {
    SeenKeys keys;
    for (const auto& key : track.getKeys()) {
        Seen seen = convert(key.value);
        seen.frame = key.frame;
        keys.push_back(seen);
    }
    return keys;
}
// Booleans become 1 or 0, matching the flag conversion in expected.
SeenKeys seen(const cGlaTrackBool& t) {
    return keysOf(t, [](bool v) { return one({v ? 1.0 : 0.0}); });
}
SeenKeys seen(const cGlaTrackFloat& t) {
    return keysOf(t, [](float v) { return one({v}); });
}
SeenKeys seen(const cGlaTrackVec2f& t) {
    return keysOf(t, [](const zVec2f& v) { return one({v.x, v.y}); });
}
SeenKeys seen(const cGlaTrackRGBA& t) {
    return keysOf(t, [](const zRGBA& v) { return one({packed(v)}); });
}
// Serves every pointer-valued track, such as sprite, texture and scene tracks; only the address is
// kept.
template <typename T>
SeenKeys seen(const cGlaTrack<T*>& t) {
    return keysOf(t, [](T* v) { return Seen{0, {}, v, ""}; });
}
// Point lists have no frames, so each point is a frame-0 key of x and y.
SeenKeys seenPoints(const std::vector<zVec2f>& points) {
    SeenKeys keys;
    for (const zVec2f& p : points)
        keys.push_back(one({p.x, p.y}));
    return keys;
}
// An entry keeps its number and the element it points at, the same shape expected builds from a
// key's element name and second value.
SeenKeys seenEntries(const std::vector<cGlaEventEntry>& entries) {
    SeenKeys keys;
    for (const cGlaEventEntry& entry : entries)
        keys.push_back(Seen{0, {(double)entry.value}, entry.element, ""});
    return keys;
}
// Single values are wrapped as a one-key list, matching the single zero key expected adds when the
// source leaves a value out.
SeenKeys seenScalar(double value) { return {one({value})}; }
SeenKeys seenText(const zString& text) { return {Seen{0, {}, nullptr, toNarrow(text)}}; }
SeenKeys seenPointer(const void* pointer) { return {Seen{0, {}, pointer, ""}}; }

// Each test starts with the every-kind source parsed and kept in source, its bytes written to
// scenePath, and the assets it names written to the res folder.
class ContentSceneCompiler : public glatest::GlaAssetFixture {
protected:
    // The script asset kind is registered before anything loads, so script properties can resolve;
    // the assets are written before the scene that names them.
    void SetUp() override {
        GlaAssetFixture::SetUp();
        registerScriptAssetKind(host->loader);
        folderPath = toNarrow(path("res"));
        contenttest::writeEveryKindAssets(folderPath);
        source = content::GlaSourceCompiler::parse(content::SourceText("every.gla", contenttest::everyKindSource()));
        const std::vector<uint8_t> bytes = content::GlaSourceCompiler::write(source);
        contenttest::writeFile(toNarrow(scenePath()), std::string(bytes.begin(), bytes.end()));
    }

    // Builds the full wide path in the scene folder, used for every asset lookup on the expected
    // side.
    zString asset(const std::string& name) const { return toWide(folderPath + "/" + name); }

    // What a field of the source should load as: numbers as the reader makes
    // them, names turned into the assets, scenes and elements they name.
    SeenKeys expected(const content::FieldSpec& spec, const content::GlaField& field, const cGlaSet& set,
                      const cGlaSceneState& state) {
        SeenKeys keys;
        // One GlaKey per source key: a frame and its list of values.
        for (const GlaKey& key : content::GlaSourceCompiler::fieldKeys(spec, field)) {
            Seen s;
            s.frame = key.frame;
            // A key with no values reads as an empty name.
            const std::string text = key.values.empty() ? std::string() : key.values[0].text;
            switch (spec.type) {
            case FieldType::U32:
                // Wrapped through asU32 the same way loaded reads 32-bit words, so negative source
                // numbers match.
                s.numbers = {asU32(key.values[0].number)};
                break;
            case FieldType::SpriteTrack:
            case FieldType::SpriteList:
                // An empty name means no sprite and so a null pointer.
                s.pointer = text.empty() ? nullptr : assets->getSprite(asset(text), false);
                break;
            case FieldType::TextureTrack:
                s.pointer = text.empty() ? nullptr : assets->getTexture(asset(text));
                break;
            case FieldType::SceneTrack:
                s.pointer = set.findScene(toWide(text));
                break;
            case FieldType::Entries:
                // The first value names an element of the same state and the second is its number.
                s.pointer = state.findElement(toWide(text));
                s.numbers = {asU32(key.values[1].number)};
                break;
            // Left as text here; the caller runs resolveFiles because each kind resolves files
            // differently.
            case FieldType::File: // resolved per kind by the caller
            case FieldType::String:
                s.text = text;
                break;
            default:
                // Every value of the key is pushed: colours as packed numbers, flags as 1 or 0,
                // and other numbers rounded to float first. For example 0.1 as a double differs
                // from (float)0.1 widened back, and only the second equals what the reader stores.
                for (const content::GlaValue& value : key.values)
                    s.numbers.push_back(spec.type == FieldType::ColourTrack || spec.type == FieldType::Colour
                                            ? (double)value.colour
                                        : spec.type == FieldType::BoolTrack || spec.type == FieldType::Flag
                                            ? (value.flag ? 1.0 : 0.0)
                                            : (double)(float)value.number);
                break;
            }
            keys.push_back(s);
        }
        // A single-value field missing from the source still gets written, so one zero key is
        // expected; tracks and lists stay empty.
        if (keys.empty() && !content::isTrack(spec.type) && !content::isList(spec.type))
            keys.push_back(writtenZero(spec.type));
        return keys;
    }

    // A single value the source leaves out is written as zero or an empty name.
    static Seen writtenZero(FieldType type) {
        // The zero has the field's width: two numbers for Vec, six for Floats6, eleven for
        // Floats11, an empty Seen for names and one zero otherwise.
        switch (type) {
        case FieldType::Vec:
            return one({0.0, 0.0});
        case FieldType::Floats6:
            return one(std::vector<double>(6, 0.0));
        case FieldType::Floats11:
            return one(std::vector<double>(11, 0.0));
        case FieldType::String:
        case FieldType::File:
            return Seen{};
        default:
            return one({0.0});
        }
    }

    // A field of a loaded element, by its source word.
    SeenKeys loaded(const cGlaElement& e, const std::string& kind, const std::string& word) {
        // Only the casts matching the element's class are non-null, and the branches below choose
        // by them; many dereference one pointer unchecked, so a word may only reach kinds of that
        // class.
        const auto* pos = dynamic_cast<const cGlaElementPos*>(&e);
        const auto* sprite = dynamic_cast<const cGlaElementSprite*>(&e);
        const auto* multi = dynamic_cast<const cGlaElementMultiSprite*>(&e);
        const auto* surface = dynamic_cast<const cGlaElementSurface*>(&e);
        const auto* scene = dynamic_cast<const cGlaElementScene*>(&e);
        const auto* custom = dynamic_cast<const cGlaElementCustom*>(&e);
        const auto* rectangle = dynamic_cast<const cGlaElementRectangle*>(&e);
        const auto* textBox = dynamic_cast<const cGlaElementTextBox*>(&e);
        const auto* path = dynamic_cast<const cGlaElementPath*>(&e);
        const auto* aiPath = dynamic_cast<const cGlaElementAiPath*>(&e);
        const auto* poly = dynamic_cast<const cGlaElementPoly*>(&e);
        const auto* zone = dynamic_cast<const cGlaElementZone*>(&e);
        const auto* textured = dynamic_cast<const cGlaElementPolyTextured*>(&e);
        const auto* gameObj = dynamic_cast<const cGlaElementGameObj*>(&e);
        const auto* marker = dynamic_cast<const cGlaElementMarker*>(&e);
        const auto* event = dynamic_cast<const cGlaElementEvent*>(&e);
        const auto* model = dynamic_cast<const cGlaElementModel*>(&e);
        const auto* emitter = dynamic_cast<const cGlaElementParticleEmiter*>(&e);
        const auto* tileMap = dynamic_cast<const cGlaElementTileMap*>(&e);
        // Visibility lives on the base element, so every kind has it.
        if (word == "vis")
            return seen(e.visibility);
        if (word == "layer")
            return seen(pos->layer);
        if (word == "pos")
            return seen(pos->position);
        if (word == "layerIndex")
            return seenScalar(asU32(pos->layerIndex));
        // Takes the first class that holds a rotation track; if none does, the search drops
        // through to the later words and ends in the failure at the bottom.
        if (word == "rotation") {
            for (const cGlaTrackFloat* track :
                 {sprite ? &sprite->rotation : nullptr, multi ? &multi->rotation : nullptr,
                  surface ? &surface->rotation : nullptr, scene ? &scene->rotation : nullptr,
                  custom ? &custom->rotation : nullptr, rectangle ? &rectangle->rotation : nullptr,
                  textured ? &textured->rotation : nullptr, gameObj ? &gameObj->rotation : nullptr,
                  marker ? &marker->rotation : nullptr, model ? &model->rotation : nullptr,
                  emitter ? &emitter->rotation : nullptr})
                if (track)
                    return seen(*track);
        }
        if (word == "scale") {
            for (const cGlaTrackVec2f* track :
                 {sprite ? &sprite->scaleTrack : nullptr, multi ? &multi->scaleTrack : nullptr,
                  surface ? &surface->scaleTrack : nullptr, scene ? &scene->scaleTrack : nullptr,
                  custom ? &custom->scaleTrack : nullptr, textured ? &textured->scaleTrack : nullptr,
                  gameObj ? &gameObj->scaleTrack : nullptr, marker ? &marker->scaleTrack : nullptr,
                  model ? &model->scaleTrack : nullptr, emitter ? &emitter->scaleTrack : nullptr})
                if (track)
                    return seen(*track);
        }
        if (word == "pivot") {
            for (const cGlaTrackVec2f* track :
                 {sprite ? &sprite->pivot : nullptr, multi ? &multi->pivot : nullptr,
                  surface ? &surface->pivot : nullptr, scene ? &scene->pivot : nullptr,
                  custom ? &custom->pivot : nullptr})
                if (track)
                    return seen(*track);
        }
        if (word == "colour") {
            for (const cGlaTrackRGBA* track :
                 {sprite ? &sprite->colour : nullptr, multi ? &multi->colour : nullptr,
                  surface ? &surface->colour : nullptr, scene ? &scene->colour : nullptr,
                  custom ? &custom->colour : nullptr, textured ? &textured->colour : nullptr,
                  emitter ? &emitter->colour : nullptr})
                if (track)
                    return seen(*track);
        }
        // Any element with this word that is not a sprite is read as a textured polygon.
        if (word == "blend")
            return seenScalar(asU32(sprite ? sprite->blendMode : textured->blendMode));
        // The first matching class wins; an element that is none of the first four is read as a
        // zone.
        if (word == "word")
            return seenScalar(asU32(sprite    ? sprite->spriteWord
                                    : multi   ? multi->multiSpriteWord
                                    : scene   ? scene->sceneWord
                                    : event   ? event->eventWord
                                              : zone->zoneWord));
        if (word == "sprite" && sprite)
            return seen(sprite->sprite);
        // The emitter's sprite list becomes one frame-0 key per sprite.
        if (word == "sprite" && emitter) {
            SeenKeys keys;
            for (zSprite* s : emitter->sprites)
                keys.push_back(Seen{0, {}, s, ""});
            return keys;
        }
        if (word == "extra1")
            return seen(sprite->extraTrack1);
        if (word == "extra2")
            return seen(sprite->extraTrack2);
        if (word == "flag1")
            return seenScalar(path->flag1 ? 1.0 : 0.0);
        if (word == "flag2")
            return seenScalar(path->flag2 ? 1.0 : 0.0);
        if (word == "flag")
            return seenScalar(aiPath->flag ? 1.0 : 0.0);
        // Must come before the general point branch, which reads a textured polygon when the path
        // and poly casts are both null; each AI point gives six numbers in a fixed order.
        if (word == "point" && aiPath) {
            SeenKeys keys;
            for (const cGlaAiPathPoint& p : aiPath->points)
                keys.push_back(one({p.x, p.y, p.value1, p.value2, p.x2, p.y2}));
            return keys;
        }
        if (word == "point")
            return seenPoints(path ? path->points : poly ? poly->points : textured->points);
        if (word == "size")
            return seen(rectangle->size);
        if (word == "text")
            return seenText(textBox->text);
        if (word == "shadow")
            return seenScalar(textBox->shadow ? 1.0 : 0.0);
        if (word == "alignment")
            return seenScalar(asU32(textBox->alignment));
        if (word == "textColour")
            return seen(textBox->textColour);
        if (word == "scene")
            return seen(scene->scene);
        if (word == "countdown")
            return seenScalar(asU32(event->countdown));
        if (word == "entry")
            return seenEntries(event ? event->entries : zone->entries);
        // File fields load as a multi-sprite pointer, an image pointer or a path, matching what
        // resolveFiles makes of the names.
        if (word == "file" && multi)
            return seenPointer(multi->multiSprite);
        if (word == "file" && surface)
            return seenPointer(surface->image);
        if (word == "file" && tileMap)
            return seenText(tileMap->tileMapPath);
        if (word == "texture")
            return seen(textured->texture);
        if (word == "offset")
            return seen(textured->offset);
        if (word == "emission")
            return seen(emitter->emission);
        if (word == "parameterWord")
            return seenScalar(asU32(emitter->parameterWord));
        if (word == "colourA")
            return seenScalar(packed(emitter->colourA));
        if (word == "colourB")
            return seenScalar(packed(emitter->colourB));
        if (word == "extraWord")
            return seenScalar(asU32(emitter->extraWord));
        // Copies the whole f or g array into a single key.
        if (word == "f" || word == "g") {
            std::vector<double> values(word == "f" ? emitter->f.begin() : emitter->g.begin(),
                                       word == "f" ? emitter->f.end() : emitter->g.end());
            return {one(values)};
        }
        if (word == "className")
            return seenText(custom->className);
        // An unknown word records a failure and returns no keys, so the comparison fails as well.
        ADD_FAILURE() << "no loaded field for " << kind << " " << word;
        return {};
    }

    // File fields name assets of the set's folder; the element holds the asset.
    void resolveFiles(const std::string& kind, SeenKeys& keys) {
        // Empty names are skipped, except for spriteStatic, which looks up even an empty name.
        for (Seen& key : keys) {
            if (key.text.empty() && kind != "spriteStatic")
                continue;
            if (kind == "spriteStatic")
                key.pointer = assets->getSprite(asset(key.text), false);
            else if (kind == "multiSprite")
                key.pointer = assets->getMultiSprite(asset(key.text));
            else if (kind == "surface")
                key.pointer = assets->getImage(asset(key.text));
            else
                continue; // the tile map keeps its path
            // The loaded side holds only a pointer, so the name must not stay behind.
            key.text.clear();
        }
        // A tile map keeps its path prefixed with the folder: "map.txt" becomes folderPath +
        // "/map.txt", and an empty name becomes folderPath + "/".
        if (kind == "tileMap")
            for (Seen& key : keys)
                key.text = folderPath + "/" + key.text;
    }

    // Props must match in count and order; each is checked for name, class and value, and a failed
    // ASSERT ends only this helper.
    void expectProps(const std::vector<content::GlaProp>& props, const cGlaPropList& list) {
        ASSERT_EQ(list.getProps().size(), props.size());
        for (size_t i = 0; i < props.size(); ++i) {
            const content::GlaProp& want = props[i];
            const cGlaProp* got = list.getProps()[i].get();
            SCOPED_TRACE(want.name);
            EXPECT_EQ(toNarrow(got->getName()), want.name);
            using namespace content::PropType;
            switch (want.type) {
            case kInt:
                ASSERT_NE(dynamic_cast<const cGlaPropInt*>(got), nullptr);
                // Numbers come back through int64 to int32, as integer properties store them.
                EXPECT_EQ(static_cast<const cGlaPropInt*>(got)->value, (int32_t)(int64_t)want.value.number);
                break;
            case kFloat:
                ASSERT_NE(dynamic_cast<const cGlaPropFloat*>(got), nullptr);
                EXPECT_EQ(static_cast<const cGlaPropFloat*>(got)->value, (float)want.value.number);
                break;
            case kEnum:
                ASSERT_NE(dynamic_cast<const cGlaPropEnum*>(got), nullptr);
                EXPECT_EQ(static_cast<const cGlaPropEnum*>(got)->value, (uint32_t)want.value.number);
                break;
            case kString:
                ASSERT_NE(dynamic_cast<const cGlaPropString*>(got), nullptr);
                EXPECT_EQ(toNarrow(static_cast<const cGlaPropString*>(got)->value), want.value.text);
                break;
            case kBool:
                ASSERT_NE(dynamic_cast<const cGlaPropBool*>(got), nullptr);
                EXPECT_EQ(static_cast<const cGlaPropBool*>(got)->value, want.value.flag);
                break;
            case kColour:
                ASSERT_NE(dynamic_cast<const cGlaPropRGBA*>(got), nullptr);
                EXPECT_EQ(static_cast<const cGlaPropRGBA*>(got)->value.toPacked(), want.value.colour);
                break;
            case kTexture:
                ASSERT_NE(dynamic_cast<const cGlaPropTexture*>(got), nullptr);
                // An empty texture name is expected to load as null.
                EXPECT_EQ(static_cast<const cGlaPropTexture*>(got)->value,
                          want.value.text.empty() ? nullptr : assets->getTexture(asset(want.value.text)));
                break;
            case kScript:
                ASSERT_NE(dynamic_cast<const cGlaPropRefScript*>(got), nullptr);
                EXPECT_EQ(static_cast<const cGlaPropRefScript*>(got)->value,
                          assets->get<zScript>(asset(want.value.text)));
                break;
            // Every other type is a reference: it must hold the target's name and be the reference
            // class for its type.
            default: {
                const auto* ref = dynamic_cast<const cGlaPropRef*>(got);
                ASSERT_NE(ref, nullptr);
                EXPECT_EQ(toNarrow(ref->target), want.value.text);
                const bool rightClass = (want.type == kElement && dynamic_cast<const cGlaPropRefElement*>(got)) ||
                                        (want.type == kScene && dynamic_cast<const cGlaPropRefScene*>(got)) ||
                                        (want.type == kTemplate && dynamic_cast<const cGlaPropRefTemplate*>(got)) ||
                                        (want.type == kState && dynamic_cast<const cGlaPropRefState*>(got));
                EXPECT_TRUE(rightClass);
                break;
            }
            }
        }
    }

    // Compares against the set's own lookup of the named template.
    void expectTemplate(const cGlaSet& set, const content::GlaTemplateRef& want, const cGlaTemplate* got) {
        EXPECT_EQ(got, set.findTemplate(toWide(want.name))) << want.name;
    }

    // The narrow path of the res folder, and the parsed source that serves as the expected side.
    std::string folderPath;
    content::GlaSource source;
};

// The engine class name for each kind code, from 1 to 23; index 0 is unused and four codes share
// cGlaElementSprite.
const char* const kClassOfKind[] = {
    "",
    "cGlaElementSprite",  "cGlaElementSprite",     "cGlaElementSprite",     "cGlaElementPath",
    "cGlaElementRectangle", "cGlaElementGameObj",  "cGlaElementPoly",       "cGlaElementMarker",
    "cGlaElementSprite",  "cGlaElementTextBox",    "cGlaElementScene",      "cGlaElementEvent",
    "cGlaElementMultiSprite", "cGlaElementSurface", "cGlaElementZone",      "cGlaElementGroup",
    "cGlaElementPolyTextured", "cGlaElementModel", "cGlaElementAiPath",     "cGlaElementModelV2",
    "cGlaElementParticleEmiter", "cGlaElementTileMap", "cGlaElementCustom",
};

// The compiled set, read by the engine, holds every name, template,
// property value, track key, point and flag of the source.
TEST_F(ContentSceneCompiler, EveryKindPropertyAndTrackLoadsAsWritten) {
    // Catches the reader's log lines for the no-warning check at the end.
    testsupport::LogCapture log;
    std::unique_ptr<cGlaSet> set(loadGlaSet(scenePath()));
    ASSERT_NE(set, nullptr);

    // Every kind, property type and track type is in the source.
    std::vector<bool> kinds(24, false), fieldTypes(32, false), propTypes(14, false);
    // The set's first template is not one of the source's, so source template t is at t + 1.
    ASSERT_EQ(set->getTemplates().size(), source.templates.size() + 1);
    for (size_t t = 0; t < source.templates.size(); ++t) {
        const cGlaTemplate& got = *set->getTemplates()[t + 1];
        EXPECT_EQ(toNarrow(got.name), source.templates[t].name);
        for (const content::GlaDeclaration& declaration : source.templates[t].declarations) {
            const auto found = got.declarations.find(toWide(declaration.name));
            ASSERT_NE(found, got.declarations.end()) << declaration.name;
            EXPECT_EQ(found->second, declaration.type);
            // Marks each property type seen, for the coverage checks after the loops.
            propTypes[declaration.type] = true;
        }
    }
    ASSERT_EQ(set->getEnumerations().size(), 1u);
    EXPECT_EQ(set->getEnumerations()[0]->names, (std::vector<zString>{u"Light", u"Heavy", u"Boss"}));

    ASSERT_EQ(set->getScenes().size(), source.scenes.size());
    for (size_t s = 0; s < source.scenes.size(); ++s) {
        const content::GlaScene& want = source.scenes[s];
        const cGlaScene& scene = *set->getScenes()[s];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(toNarrow(scene.getName()), want.name);
        expectTemplate(*set, want.glaTemplate, scene.glaTemplate);
        expectProps(want.props, scene.props);
        // A scene with no renderer class compares as an empty string.
        EXPECT_EQ(scene.getRendererClass() ? toNarrow(*scene.getRendererClass()) : std::string(), want.rendererClass);
        ASSERT_EQ(scene.getStates().size(), want.states.size());
        for (size_t i = 0; i < want.states.size(); ++i) {
            const content::GlaState& wantState = want.states[i];
            const cGlaSceneState& state = *scene.getStates()[i];
            SCOPED_TRACE(wantState.name);
            EXPECT_EQ(toNarrow(state.getName()), wantState.name);
            EXPECT_EQ(state.frameCount, wantState.frameCount);
            EXPECT_EQ(state.frameRate, wantState.frameRate);
            EXPECT_EQ(state.size, zVec2f(wantState.size[0], wantState.size[1]));
            EXPECT_EQ(state.colour.toPacked(), wantState.colour);
            EXPECT_EQ(state.bounds.minX, wantState.bounds[0]);
            EXPECT_EQ(state.bounds.minY, wantState.bounds[1]);
            EXPECT_EQ(state.bounds.maxX, wantState.bounds[2]);
            EXPECT_EQ(state.bounds.maxY, wantState.bounds[3]);
            expectTemplate(*set, wantState.glaTemplate, state.glaTemplate);
            ASSERT_EQ(state.getAllElements().size(), wantState.elements.size());
            for (size_t k = 0; k < wantState.elements.size(); ++k) {
                const content::GlaElement& wantElement = wantState.elements[k];
                const cGlaElement& element = *state.getAllElements()[k];
                const std::string kind = wantElement.kind->keyword;
                SCOPED_TRACE(kind + " " + wantElement.name);
                kinds[wantElement.kind->code] = true;
                EXPECT_EQ(toNarrow(element.getClass()->getName()), kClassOfKind[wantElement.kind->code]);
                EXPECT_EQ(toNarrow(element.getName()), wantElement.name);
                // Only kinds with a Template field may carry a template; any other kind must load
                // with none.
                const bool takesTemplate =
                    std::any_of(wantElement.kind->fields.begin(), wantElement.kind->fields.end(),
                                [](const content::FieldSpec& f) { return f.type == FieldType::Template; });
                if (takesTemplate)
                    expectTemplate(*set, wantElement.glaTemplate, element.glaTemplate);
                else
                    EXPECT_EQ(element.glaTemplate, nullptr);
                expectProps(wantElement.props, element.props);
                for (const content::GlaProp& prop : wantElement.props)
                    propTypes[prop.type] = true;
                for (size_t f = 0; f < wantElement.kind->fields.size(); ++f) {
                    const content::FieldSpec& spec = wantElement.kind->fields[f];
                    // The field type counts as covered even if the field is skipped just below.
                    fieldTypes[(size_t)spec.type] = true;
                    // The model file of kind 20 is read and not kept.
                    if (!*spec.word || spec.type == FieldType::Template || std::string(spec.word) == "model")
                        continue;
                    SeenKeys want = expected(spec, wantElement.fields[f], *set, state);
                    // File names are turned into loaded assets, or a folder path, before the
                    // comparison.
                    if (spec.type == FieldType::File)
                        resolveFiles(kind, want);
                    EXPECT_EQ(loaded(element, kind, spec.word), want) << spec.word;
                }
            }
        }
    }
    // Every kind code must appear in the source at least once.
    for (size_t code = 1; code <= 23; ++code)
        EXPECT_TRUE(kinds[code]) << "kind " << code;
    // Property types 0 and 9 are left out of this coverage check.
    for (uint8_t type : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13})
        EXPECT_TRUE(propTypes[type]) << "property type " << (int)type;
    for (size_t type = 0; type <= (size_t)FieldType::Unused; ++type)
        EXPECT_TRUE(fieldTypes[type]) << "field type " << type;

    // The kind-specific facts the reader derives.
    const cGlaSceneState& main = *set->getScenes()[1]->getStates()[0];
    // Reads the first state of the second scene for facts the reader derives beyond the source's
    // own values, such as kind numbers, convexity, triangle count and nested scene lookup.
    EXPECT_EQ(main.findSprite(u"Flat")->kindNumber, 2);
    EXPECT_EQ(main.findSprite(u"Still")->kindNumber, 3);
    EXPECT_TRUE(main.findSprite(u"Extra")->hasExtraTracks);
    EXPECT_TRUE(main.findPoly(u"Lake")->convex);
    EXPECT_EQ(main.findPoly(u"Lake")->triangles.size(), 6u);
    EXPECT_EQ(main.findSceneElement(u"Nested")->scene.valueAt(0), set->findScene(u"Inner"));
    EXPECT_TRUE(main.isAnimated());
    // Any captured line holding WARNING fails the test.
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
}

// A partial load of one scene brings that scene and the scenes it lists as
// dependencies, and no other.
TEST_F(ContentSceneCompiler, PartialLoadBringsTheSceneAndItsDependencies) {
    // A depends on B and shows C through a scene element, C depends on A, and D depends on C.
    const std::string text = R"(
scene "A"
    depends "B"
    state "S"
        scene "Show"
            scene "C"
        end
    end
end
scene "B"
end
scene "C"
    depends "A"
end
scene "D"
    depends "C"
end
)";
    // compile parses and writes in one step, where SetUp calls the two steps separately.
    const std::vector<uint8_t> bytes = content::GlaSourceCompiler::compile(content::SourceText("deps.gla", text));
    contenttest::writeFile(toNarrow(scenePath()), std::string(bytes.begin(), bytes.end()));
    struct Case {
        const char16_t* requested;
        std::vector<zString> loaded;
    };
    // A brings B but not the C it only shows; D brings C but not C's own dependency A; B brings
    // itself alone; names come back in source order.
    for (const Case& c : {Case{u"A", {u"A", u"B"}}, Case{u"D", {u"C", u"D"}}, Case{u"B", {u"B"}}}) {
        std::unique_ptr<cGlaSet> set(loadGlaSetScenes(scenePath(), c.requested));
        ASSERT_NE(set, nullptr);
        std::vector<zString> names;
        for (const auto& scene : set->getScenes())
            names.push_back(scene->getName());
        EXPECT_EQ(names, c.loaded) << toNarrow(c.requested);
        EXPECT_TRUE(set->isPartial());
    }
    // A scene track key naming a scene that was not loaded stays none.
    std::unique_ptr<cGlaSet> a(loadGlaSetScenes(scenePath(), u"A"));
    // Show's scene track names C, which a load of A leaves out, so its frame-0 key holds null.
    EXPECT_EQ(a->findScene(u"A")->getStates()[0]->findSceneElement(u"Show")->scene.valueAt(0), nullptr);
}

} // namespace
