/*
 * Builds the element-kind table once, on the first call to elementKinds, from shared FieldSpec
 * constants, so kinds that use a common field also share its word, type and default.
 * findElementKind looks a keyword up in that table, and isTrack and isList sort field types for
 * the parser and writer. The field order in each entry is the record order in the file, so
 * reordering a list changes the written format.
 */
#include "GlaElementKinds.h"

namespace content {

namespace {

using T = FieldType;

// Shared pieces of the records.
const FieldSpec kName{"", T::Name};
// Defaults are source words, parsed just like text a user wrote.
const FieldSpec kVisible{"vis", T::BoolTrack, "true"};
const FieldSpec kLayer{"layer", T::FloatTrack};
const FieldSpec kPosition{"pos", T::VecTrack};
const FieldSpec kRotation{"rotation", T::FloatTrack};
const FieldSpec kScale{"scale", T::VecTrack, "1 1"};
const FieldSpec kPivot{"pivot", T::VecTrack};
// No default, so an absent colour track is empty; spriteStatic and particleEmiter instead use
// plain Colour fields defaulting to opaque white.
const FieldSpec kColour{"colour", T::ColourTrack};
const FieldSpec kLayerIndex{"layerIndex", T::U32};
const FieldSpec kTemplate{"template", T::Template};
const FieldSpec kPoints{"point", T::Points};
const FieldSpec kEntries{"entry", T::Entries};
// Alpha blending unless the source says otherwise: most pictures have clear pixels.
const FieldSpec kBlend{"blend", T::U32, "1"};
const FieldSpec kWord{"word", T::U32};

std::vector<ElementKind> makeKinds() {
    // Kind codes run from 1 to 23 in table order. gameObj and marker put the name after scale,
    // sprite takes its rotation as an AngleTrack, and particleEmiter keeps an Unused slot after
    // rotation to hold its record layout.
    return {
        {"sprite", 1,
         {kName, kBlend, kWord, kVisible, kLayer, kPosition, {"rotation", T::AngleTrack}, kScale, kPivot, kColour,
          {"sprite", T::SpriteTrack}, kLayerIndex}},
        {"spriteNoTransform", 2,
         {kName, kBlend, kWord, kVisible, kLayer, kPosition, kColour, {"sprite", T::SpriteTrack}, kLayerIndex}},
        {"spriteStatic", 3,
         {kName, kBlend, kWord, {"layer", T::F32}, {"pos", T::Vec}, {"rotation", T::NegatedF32},
          {"scale", T::Vec, "1 1"}, {"pivot", T::Vec}, {"colour", T::Colour, "#ffffffff"}, {"sprite", T::File},
          kLayerIndex}},
        {"path", 4,
         {kName, {"flag1", T::Flag}, {"flag2", T::Flag}, kVisible, kLayer, kPosition, kPoints, kTemplate,
          kLayerIndex}},
        {"rectangle", 5, {kName, kVisible, kLayer, kPosition, kRotation, {"size", T::VecTrack}, kLayerIndex}},
        {"gameObj", 6, {kVisible, kLayer, kPosition, kRotation, kScale, kName, kTemplate, kLayerIndex}},
        {"poly", 7, {kName, kVisible, kLayer, kPosition, kPoints, kLayerIndex}},
        {"marker", 8, {kVisible, kLayer, kPosition, kRotation, kScale, kName, kTemplate, kLayerIndex}},
        {"spriteExtra", 9,
         {kName, kBlend, kWord, kVisible, kLayer, kPosition, kRotation, kScale, kPivot, kColour,
          {"sprite", T::SpriteTrack}, {"extra1", T::VecTrack}, {"extra2", T::VecTrack}, kLayerIndex}},
        {"textBox", 10,
         {kName, {"text", T::String}, {"shadow", T::Flag}, {"alignment", T::U32}, {"textColour", T::ColourTrack},
          kVisible, kLayer, kPosition, kRotation, {"size", T::VecTrack}, kLayerIndex}},
        {"scene", 11,
         {kName, kWord, kVisible, kLayer, kPosition, kRotation, kScale, kPivot, {"scene", T::SceneTrack}, kColour,
          kLayerIndex}},
        {"event", 12, {kName, {"countdown", T::U32}, kWord, kEntries}},
        {"multiSprite", 13,
         {kName, {"file", T::File}, kWord, kVisible, kLayer, kPosition, kRotation, kScale, kPivot, kColour,
          kLayerIndex}},
        {"surface", 14,
         {kName, {"file", T::File}, kVisible, kLayer, kPosition, kRotation, kScale, kPivot, kColour, kLayerIndex}},
        {"zone", 15, {kName, kVisible, kLayer, kPosition, kPoints, kWord, kEntries, kTemplate, kLayerIndex}},
        {"group", 16, {kName, kPosition}},
        {"polyTextured", 17,
         {kName, kBlend, kVisible, kLayer, kPosition, kColour, {"texture", T::TextureTrack}, {"offset", T::VecTrack},
          kScale, kRotation, kPoints, kLayerIndex}},
        {"model", 18, {kName, kVisible, kLayer, kPosition, kRotation, kScale, kLayerIndex}},
        {"aiPath", 19, {kName, {"flag", T::Flag}, kVisible, kLayer, kPosition, {"point", T::AiPoints}, kLayerIndex}},
        {"modelV2", 20, {kName, kVisible, kLayer, kPosition, kRotation, kScale, {"model", T::String}, kLayerIndex}},
        {"particleEmiter", 21,
         {kName, kVisible, kLayer, kPosition, kRotation, {"", T::Unused}, kScale, kColour,
          {"emission", T::FloatTrack}, {"sprite", T::SpriteList}, {"parameterWord", T::U32},
          {"colourA", T::Colour, "#ffffffff"}, {"colourB", T::Colour, "#ffffffff"}, {"f", T::Floats6},
          {"extraWord", T::U32}, {"g", T::Floats11}, kLayerIndex}},
        {"tileMap", 22, {kName, kVisible, kLayer, kPosition, {"file", T::File}, kLayerIndex}},
        {"custom", 23,
         {kName, kVisible, kLayer, kPosition, kRotation, kScale, kPivot, kColour, kLayerIndex,
          {"className", T::String}}},
    };
}

} // namespace

const std::vector<ElementKind>& elementKinds() {
    // A function-local static, built on the first call; the pointers handed out by findElementKind
    // stay valid for the rest of the run.
    static const std::vector<ElementKind> kinds = makeKinds();
    return kinds;
}

// Linear, case-sensitive search of the 23 keywords, all distinct, so at most one kind matches.
const ElementKind* findElementKind(const std::string& keyword) {
    for (const ElementKind& kind : elementKinds())
        if (keyword == kind.keyword)
            return &kind;
    return nullptr;
}

// Only the eight *Track types count as tracks; Unused is not counted here.
bool isTrack(FieldType type) {
    switch (type) {
    case T::BoolTrack:
    case T::FloatTrack:
    case T::AngleTrack:
    case T::VecTrack:
    case T::ColourTrack:
    case T::SpriteTrack:
    case T::TextureTrack:
    case T::SceneTrack:
        return true;
    default:
        return false;
    }
}

// Floats6 and Floats11 are not lists: each is a fixed count of numbers given once.
bool isList(FieldType type) {
    return type == T::Points || type == T::AiPoints || type == T::Entries || type == T::SpriteList;
}

} // namespace content
