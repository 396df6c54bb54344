/*
 * Reads one scene state's element list from a GLA file. readGlaElements reads a count, then a kind
 * byte per element, which readElement maps to an element class. add creates that element and hands
 * it to the state's drawable or other list before the kind's reader fills it, so a record that
 * ends early leaves a partly read element in the state. Each kind reader takes fields in record
 * order, and fields that later versions added are gated by reader.since. Event and zone entries
 * are not resolved here: their target names and slots are queued on the reader's
 * pendingElementRefs.
 */
#include "assets/zAssetManager.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaReader.h"
#include "gla/cGlaSet.h"

// Element records by kind. Each kind's reader follows its record's field
// order; the shared pieces (name, visibility with layer and position, the
// version-1 block, the layer index, template with properties) are below.

namespace {

namespace V = GlaVersion;

// Bytes one point takes, passed to checkCount with a point count read from the record.
constexpr uint32_t kPointBytes = 8;
// Polygons and zones are triangulated as they load, in time that grows with
// the square of their points (or faster): more than this are refused.
constexpr size_t kMaxShapePoints = 4096;
// Six 32-bit floats per AI path point: x, y, two values, x2 and y2, so 6 × 4 = 24.
constexpr uint32_t kAiPathPointBytes = 24;
// An entry is a string of at least its length byte plus a 4-byte value, so 1 + 4 = 5.
constexpr uint32_t kEntryMinBytes = 5;
// A file name is a string of at least its one length byte.
constexpr uint32_t kFileNameMinBytes = 1;

// Values of the kind byte that readElement switches on; a byte not listed here is consumed and
// reads nothing further.
enum Kind : uint8_t {
    kSprite = 1,
    kSpriteNoTransform = 2,
    kSpriteStatic = 3,
    kPath = 4,
    kRectangle = 5,
    kGameObj = 6,
    kPoly = 7,
    kMarker = 8,
    kSpriteExtra = 9,
    kTextBox = 10,
    kScene = 11,
    kEvent = 12,
    kMultiSprite = 13,
    kSurface = 14,
    kZone = 15,
    kGroup = 16,
    kPolyTextured = 17,
    kModel = 18,
    kAiPath = 19,
    kModelV2 = 20,
    kParticleEmiter = 21,
    kTileMap = 22,
    kCustom = 23,
};

// Where the layer track stands: from version 5 on, or in every version.
enum class LayerTrack { Versioned, Always };

// Bundles the reader, set and state so each helper takes one argument; the references live only
// for one readGlaElements call.
struct Context {
    cGlaReader& reader;
    cGlaSet& set;
    cGlaSceneState& state;
};

void readName(Context& c, cGlaElement& element) { element.setName(c.reader.readString()); }

// Versioned layers appear only in files from kBlendAndLayer on; model V2, emitter, tile map and
// custom records pass Always because they carry the layer in every version.
void readLayer(Context& c, cGlaElementPos& element, LayerTrack layer) {
    if (layer == LayerTrack::Always || c.reader.since(V::kBlendAndLayer))
        readFloatTrack(c.reader, element.layer);
}

// vis; layer; pos.
void readPlacement(Context& c, cGlaElementPos& element, LayerTrack layer = LayerTrack::Versioned) {
    // The record order is fixed: visibility, then the optional layer, then position.
    readBoolTrack(c.reader, element.visibility);
    readLayer(c, element, layer);
    readVec2fTrack(c.reader, element.position);
}

// Before kLayerIndex the field is absent and layerIndex keeps 0; the u32 is reinterpreted as
// signed, so 0xFFFFFFFF becomes -1.
void readIndex(Context& c, cGlaElementPos& element) {
    if (c.reader.since(V::kLayerIndex))
        element.layerIndex = (int32_t)c.reader.readU32();
}

// The template is looked up by name in the set; the property list follows, and the state is passed
// so that reference properties resolve against it.
void readTemplate(Context& c, cGlaElement& element) {
    element.glaTemplate = c.reader.findTemplate(c.set, c.reader.readString());
    element.props.read(&c.state, c.reader);
}

// The count is a 16-bit field, so an outline holds at most 65535 points.
void readPoints(Context& c, std::vector<zVec2f>& points) {
    points.resize(c.reader.checkCount(c.reader.readU16(), kPointBytes));
    for (zVec2f& point : points)
        point = c.reader.readVec2();
}

// The outline of a polygon or zone, which is triangulated next.
void readShapePoints(Context& c, std::vector<zVec2f>& points) {
    readPoints(c, points);
    // A 5000-point outline is emptied here, so the computeShape call that follows gets no points.
    if (points.size() > kMaxShapePoints) {
        points.clear();
        c.reader.fail("a polygon has more points than can be triangulated");
    }
}

// Signed u32 count; targets resolve once the set is read.
void readEntries(Context& c, std::vector<cGlaEventEntry>& entries) {
    // The count is taken as signed: 0x80000000 or above is negative and yields no entries.
    const int32_t count = (int32_t)c.reader.readU32();
    entries.resize(count > 0 ? c.reader.checkCount((uint32_t)count, kEntryMinBytes) : 0);
    for (cGlaEventEntry& entry : entries) {
        const zString target = c.reader.readString();
        entry.value = c.reader.readU32();
        // The address of the entry's element slot is queued, so entries must not be resized or
        // reallocated until the pending references are filled.
        c.reader.pendingElementRefs.push_back(cGlaPendingElementRef{target, &c.state, &entry.element});
    }
}

// The path of a file named in the record; empty when it names nothing usable.
zString readFile(Context& c) { return c.reader.assetPath(c.reader.readString()); }

// May be null; each caller checks it before loading, and gets a null asset when it is absent.
zAssetManager* assets() { return zAssetManager::getCurrent(); }

// Both words exist only in files from kBlendAndLayer on.
void readSpriteBlend(Context& c, cGlaElementSprite& sprite) {
    if (c.reader.since(V::kBlendAndLayer)) {
        sprite.blendMode = c.reader.readU32();
        sprite.spriteWord = c.reader.readU32();
    }
}

// Kinds 1, 2 and 9 share this record. Kind 1 reads rotation as an angle track and kind 9 as a
// plain float track. Kind 2 has no rotation, scale or pivot tracks. Only kind 9 carries the two
// extra vector tracks.
void readSprite(Context& c, cGlaElementSprite& sprite, Kind kind) {
    cGlaReader& r = c.reader;
    readName(c, sprite);
    readSpriteBlend(c, sprite);
    readPlacement(c, sprite);
    skipV1Block(r);
    if (kind == kSprite)
        readAngleTrack(r, sprite.rotation);
    else if (kind == kSpriteExtra)
        readFloatTrack(r, sprite.rotation);
    if (kind != kSpriteNoTransform) {
        readVec2fTrack(r, sprite.scaleTrack);
        readVec2fTrack(r, sprite.pivot);
    }
    readColourTrack(r, sprite.colour);
    readSpriteTrack(r, sprite.sprite);
    if (kind == kSpriteExtra) {
        sprite.hasExtraTracks = true;
        readVec2fTrack(r, sprite.extraTrack1);
        readVec2fTrack(r, sprite.extraTrack2);
    }
    // kindNumber is 2 for the untransformed kind and 1 for kinds 1 and 9; the static reader sets
    // 3.
    sprite.kindNumber = kind == kSpriteNoTransform ? 2 : 1;
    readIndex(c, sprite);
}

// Single values, each one key at frame 0.
void readStaticSprite(Context& c, cGlaElementSprite& sprite) {
    // The static record has no tracks, so every value becomes one key at frame 0.
    cGlaReader& r = c.reader;
    sprite.kindNumber = 3;
    readName(c, sprite);
    // readSpriteBlend repeats the same version test, so the two words and the single layer float
    // come together or not at all.
    if (r.since(V::kBlendAndLayer)) {
        readSpriteBlend(c, sprite);
        sprite.layer.addKey(0, r.readF32());
    }
    sprite.position.addKey(0, r.readVec2());
    // The rotation is stored negated: a file value of 30 becomes a key of -30.
    sprite.rotation.addKey(0, -r.readF32());
    sprite.scaleTrack.addKey(0, r.readVec2());
    sprite.pivot.addKey(0, r.readVec2());
    sprite.colour.addKey(0, r.readColour());
    // An empty name still asks the asset set (which answers its placeholder).
    const zString name = r.readString();
    const zString path = name.empty() ? r.getFolder() + u"/" : r.assetPath(name);
    // The sprite key is null when no path results or no asset manager is current.
    sprite.sprite.addKey(0, !path.empty() && assets() ? assets()->getSprite(path, false) : nullptr);
    // The record carries no visibility, so the sprite is shown from frame 0.
    sprite.visibility.addKey(0, true);
    readIndex(c, sprite);
}

// The two flags come before the placement; the template and properties exist only from
// kPathTemplate on.
void readPath(Context& c, cGlaElementPath& path) {
    readName(c, path);
    path.flag1 = c.reader.readBool();
    path.flag2 = c.reader.readBool();
    readPlacement(c, path);
    skipV1Block(c.reader);
    readPoints(c, path.points);
    if (c.reader.since(V::kPathTemplate))
        readTemplate(c, path);
    readIndex(c, path);
}

// No name is read here: the kRectangle case reads it before calling, and the text box reads its
// name and text fields first.
void readRectangle(Context& c, cGlaElementRectangle& rectangle) {
    readPlacement(c, rectangle);
    skipV1Block(c.reader);
    readFloatTrack(c.reader, rectangle.rotation);
    readVec2fTrack(c.reader, rectangle.size);
    readIndex(c, rectangle);
}

// Unlike most kinds, the name and template follow the tracks.
void readGameObj(Context& c, cGlaElementGameObj& object) {
    readPlacement(c, object);
    skipV1Block(c.reader);
    readFloatTrack(c.reader, object.rotation);
    // Files before kStateValues have no scale track, so a single key of (1, 1) at frame 0 is added
    // instead.
    if (c.reader.since(V::kStateValues))
        readVec2fTrack(c.reader, object.scaleTrack);
    else
        object.scaleTrack.addKey(0, zVec2f(1.0f, 1.0f));
    readName(c, object);
    readTemplate(c, object);
    readIndex(c, object);
}

void readPoly(Context& c, cGlaElementPoly& poly) {
    readName(c, poly);
    readPlacement(c, poly);
    skipV1Block(c.reader);
    readShapePoints(c, poly.points);
    readIndex(c, poly);
    // Runs once all points are read, including when readShapePoints has emptied an outline that
    // was too large.
    poly.computeShape();
}

void readMarker(Context& c, cGlaElementMarker& marker) {
    readPlacement(c, marker);
    skipV1Block(c.reader);
    readFloatTrack(c.reader, marker.rotation);
    // The test is equality, not since: only that exact version stores a uniform scale track;
    // earlier and later versions store a vector track.
    if (c.reader.getVersion() == V::kSplitVectorTracks)
        readUniformScaleTrack(c.reader, marker.scaleTrack);
    else
        readVec2fTrack(c.reader, marker.scaleTrack);
    readName(c, marker);
    if (c.reader.since(V::kBlendAndLayer))
        readTemplate(c, marker);
    readIndex(c, marker);
}

// Reads the name, the text and, from kTextBoxStyle on, the style fields, then the rectangle's
// placement, rotation, size and index.
void readTextBox(Context& c, cGlaElementTextBox& box) {
    readName(c, box);
    box.text = c.reader.readString();
    if (c.reader.since(V::kTextBoxStyle)) {
        box.shadow = c.reader.readBool();
        box.alignment = c.reader.readU32();
        readColourTrack(c.reader, box.textColour);
    }
    readRectangle(c, box);
}

void readSceneElement(Context& c, cGlaElementScene& scene) {
    cGlaReader& r = c.reader;
    readName(c, scene);
    // The scene word is gated on the same version as the text-box style fields.
    if (r.since(V::kTextBoxStyle))
        scene.sceneWord = r.readU32();
    readPlacement(c, scene);
    skipV1Block(r);
    readFloatTrack(r, scene.rotation);
    readVec2fTrack(r, scene.scaleTrack);
    readVec2fTrack(r, scene.pivot);
    readSceneTrack(r, scene.scene);
    // Before kSceneColour the record has no colour, and one opaque white key at frame 0 is added.
    if (r.since(V::kSceneColour))
        readColourTrack(r, scene.colour);
    else
        scene.colour.addKey(0, zRGBA(255, 255, 255, 255));
    readIndex(c, scene);
}

// An event has no placement or layer index; cGlaElementEvent derives from cGlaElement, not the
// positioned element.
void readEvent(Context& c, cGlaElementEvent& event) {
    readName(c, event);
    event.countdown = c.reader.readU32();
    event.eventWord = c.reader.readU32();
    readEntries(c, event.entries);
}

// Rotation, scale, pivot and colour tracks, in that order.
template <typename T>
void readTransform(Context& c, T& element) {
    readFloatTrack(c.reader, element.rotation);
    readVec2fTrack(c.reader, element.scaleTrack);
    readVec2fTrack(c.reader, element.pivot);
    readColourTrack(c.reader, element.colour);
}

void readMultiSprite(Context& c, cGlaElementMultiSprite& multi) {
    readName(c, multi);
    const zString path = readFile(c);
    // Null when the name gives no path or no asset manager is current; the element is still
    // listed.
    multi.multiSprite = !path.empty() && assets() ? assets()->getMultiSprite(path) : nullptr;
    if (c.reader.since(V::kBlendAndLayer))
        multi.multiSpriteWord = c.reader.readU32();
    readPlacement(c, multi);
    readTransform(c, multi);
    readIndex(c, multi);
}

void readSurface(Context& c, cGlaElementSurface& surface) {
    readName(c, surface);
    const zString path = readFile(c);
    surface.image = !path.empty() && assets() ? assets()->getImage(path) : nullptr;
    readPlacement(c, surface);
    readTransform(c, surface);
    readIndex(c, surface);
}

void readZone(Context& c, cGlaElementZone& zone) {
    cGlaReader& r = c.reader;
    readName(c, zone);
    // Unlike readPlacement, visibility is version-gated here along with the layer; older zones
    // keep empty visibility and layer tracks.
    if (r.since(V::kBlendAndLayer)) {
        readBoolTrack(r, zone.visibility);
        readFloatTrack(r, zone.layer);
    }
    readVec2fTrack(r, zone.position);
    readShapePoints(c, zone.points);
    // Runs right after the points, before the zone word and entries that follow them in the
    // record.
    zone.computeShape();
    zone.zoneWord = r.readU32();
    readEntries(c, zone.entries);
    if (r.since(V::kBlendAndLayer))
        readTemplate(c, zone);
    readIndex(c, zone);
}

// A group record holds only a name and a position, with no visibility, layer or index.
void readGroup(Context& c, cGlaElementGroup& group) {
    readName(c, group);
    readVec2fTrack(c.reader, group.position);
}

void readPolyTextured(Context& c, cGlaElementPolyTextured& poly) {
    cGlaReader& r = c.reader;
    readName(c, poly);
    poly.blendMode = r.readU32();
    readPlacement(c, poly);
    // Before kPolyColour the colour track stays empty.
    if (r.since(V::kPolyColour))
        readColourTrack(r, poly.colour);
    readTextureTrack(r, poly.texture);
    // Built from the texture track just read; the record holds no normal map.
    makeNormalMapTrack(poly.texture, poly.normalMap);
    readVec2fTrack(r, poly.offset);
    readVec2fTrack(r, poly.scaleTrack);
    readFloatTrack(r, poly.rotation);
    readPoints(c, poly.points);
    readIndex(c, poly);
}

void readModel(Context& c, cGlaElementModel& model, Kind kind) {
    readName(c, model);
    readPlacement(c, model, kind == kModelV2 ? LayerTrack::Always : LayerTrack::Versioned);
    readFloatTrack(c.reader, model.rotation);
    readVec2fTrack(c.reader, model.scaleTrack);
    // Model V2 records end with a string that is read and discarded.
    if (kind == kModelV2)
        c.reader.readString();
    readIndex(c, model);
}

void readAiPath(Context& c, cGlaElementAiPath& path) {
    cGlaReader& r = c.reader;
    readName(c, path);
    path.flag = r.readBool();
    readPlacement(c, path);
    skipV1Block(r);
    path.points.resize(r.checkCount(r.readU16(), kAiPathPointBytes));
    for (cGlaAiPathPoint& point : path.points) {
        point.x = r.readF32();
        point.y = r.readF32();
        point.value1 = r.readF32();
        point.value2 = r.readF32();
        point.x2 = r.readF32();
        point.y2 = r.readF32();
    }
    readIndex(c, path);
}

void readParticleEmiter(Context& c, cGlaElementParticleEmiter& emitter) {
    cGlaReader& r = c.reader;
    readName(c, emitter);
    readPlacement(c, emitter, LayerTrack::Always);
    readFloatTrack(r, emitter.rotation);
    // Two vector tracks: the second is the scale.
    readVec2fTrack(r, emitter.scaleTrack);
    readVec2fTrack(r, emitter.scaleTrack);
    readColourTrack(r, emitter.colour);
    readFloatTrack(r, emitter.emission);
    const int32_t spriteCount = (int32_t)r.readU32();
    // A negative count reads no names; the loop also stops once the reader fails.
    const uint32_t count = spriteCount > 0 ? r.checkCount((uint32_t)spriteCount, kFileNameMinBytes) : 0;
    for (uint32_t i = 0; i < count && r.isOk(); ++i) {
        const zString path = readFile(c);
        // A name that loads no sprite is dropped: three names with one missing leave two sprites.
        if (zSprite* sprite = !path.empty() && assets() ? assets()->getSprite(path, false) : nullptr)
            emitter.sprites.push_back(sprite);
    }
    // Fixed tail: a word, two colours, six floats, a word, eleven floats, then the optional index.
    emitter.parameterWord = r.readU32();
    emitter.colourA = r.readColour();
    emitter.colourB = r.readColour();
    for (float& value : emitter.f)
        value = r.readF32();
    emitter.extraWord = r.readU32();
    for (float& value : emitter.g)
        value = r.readF32();
    readIndex(c, emitter);
}

void readTileMap(Context& c, cGlaElementTileMap& tileMap) {
    readName(c, tileMap);
    readPlacement(c, tileMap, LayerTrack::Always);
    tileMap.tileMapPath = readFile(c);
    readIndex(c, tileMap);
}

// Unlike readIndex, the layer index is read in every version, and the class name follows it.
void readCustom(Context& c, cGlaElementCustom& custom) {
    readName(c, custom);
    readPlacement(c, custom, LayerTrack::Always);
    readTransform(c, custom);
    custom.layerIndex = (int32_t)c.reader.readU32();
    custom.className = c.reader.readString();
}

// Creates the element of a kind, lists it in the state and reads its record.
template <typename T, typename Read>
void add(Context& c, bool drawable, Read read) {
    std::unique_ptr<T> owned(new T());
    T& element = *owned;
    if (drawable)
        c.state.addDrawable(std::move(owned));
    else
        c.state.addOther(std::move(owned));
    read(element);
}

void readElement(Context& c, uint8_t kind) {
    constexpr bool kDrawable = true;
    constexpr bool kOther = false;
    switch (kind) {
    case kSprite:
    case kSpriteNoTransform:
    case kSpriteExtra:
        // The kind byte is passed on because the three sprite kinds differ in which tracks they
        // read.
        add<cGlaElementSprite>(c, kDrawable, [&](auto& e) { readSprite(c, e, (Kind)kind); });
        break;
    case kSpriteStatic:
        add<cGlaElementSprite>(c, kDrawable, [&](auto& e) { readStaticSprite(c, e); });
        break;
    case kPath:
        add<cGlaElementPath>(c, kOther, [&](auto& e) { readPath(c, e); });
        break;
    case kRectangle:
        // readRectangle is shared with the text box, which reads its name earlier, so this case
        // reads the name itself.
        add<cGlaElementRectangle>(c, kOther, [&](auto& e) {
            readName(c, e);
            readRectangle(c, e);
        });
        break;
    case kGameObj:
        add<cGlaElementGameObj>(c, kOther, [&](auto& e) { readGameObj(c, e); });
        break;
    case kPoly:
        add<cGlaElementPoly>(c, kOther, [&](auto& e) { readPoly(c, e); });
        break;
    case kMarker:
        add<cGlaElementMarker>(c, kOther, [&](auto& e) { readMarker(c, e); });
        break;
    case kTextBox:
        add<cGlaElementTextBox>(c, kOther, [&](auto& e) { readTextBox(c, e); });
        break;
    case kScene:
        add<cGlaElementScene>(c, kDrawable, [&](auto& e) { readSceneElement(c, e); });
        break;
    case kEvent:
        add<cGlaElementEvent>(c, kOther, [&](auto& e) { readEvent(c, e); });
        break;
    case kMultiSprite:
        add<cGlaElementMultiSprite>(c, kDrawable, [&](auto& e) { readMultiSprite(c, e); });
        break;
    case kSurface:
        // Surfaces go to the other list, although they carry an image and transform tracks.
        add<cGlaElementSurface>(c, kOther, [&](auto& e) { readSurface(c, e); });
        break;
    case kZone:
        add<cGlaElementZone>(c, kOther, [&](auto& e) { readZone(c, e); });
        break;
    case kGroup:
        add<cGlaElementGroup>(c, kOther, [&](auto& e) { readGroup(c, e); });
        break;
    case kPolyTextured:
        add<cGlaElementPolyTextured>(c, kDrawable, [&](auto& e) { readPolyTextured(c, e); });
        break;
    case kModel:
        add<cGlaElementModel>(c, kDrawable, [&](auto& e) { readModel(c, e, kModel); });
        break;
    case kAiPath:
        add<cGlaElementAiPath>(c, kOther, [&](auto& e) { readAiPath(c, e); });
        break;
    case kModelV2:
        add<cGlaElementModelV2>(c, kDrawable, [&](auto& e) { readModel(c, e, kModelV2); });
        break;
    case kParticleEmiter:
        add<cGlaElementParticleEmiter>(c, kDrawable, [&](auto& e) { readParticleEmiter(c, e); });
        break;
    case kTileMap:
        add<cGlaElementTileMap>(c, kDrawable, [&](auto& e) { readTileMap(c, e); });
        break;
    case kCustom:
        add<cGlaElementCustom>(c, kDrawable, [&](auto& e) { readCustom(c, e); });
        break;
    default:
        // Only the kind byte is consumed.
        break;
    }
}

} // namespace

// A count of 0x8000 or above is negative as int16, so 0xFFFF reads as -1 and yields no elements.
// The loop stops at the first failure, and elements already added stay in the state.
bool readGlaElements(cGlaReader& reader, cGlaSet& set, cGlaSceneState& state) {
    Context context{reader, set, state};
    // Held as a signed 16-bit value; each element is at least its kind byte.
    const int16_t count = (int16_t)reader.readU16();
    const uint32_t elements = count > 0 ? reader.checkCount((uint32_t)count, 1) : 0;
    for (uint32_t i = 0; i < elements && reader.isOk(); ++i)
        readElement(context, reader.readU8());
    return reader.isOk();
}
