/*
 * Reads a GLA file from a stream into a cGlaSet: a header, a template block with its enumerations,
 * then size-prefixed scene records that are either read or skipped by name. Files older than
 * kNamedStates give each scene one unnamed state; newer ones give a counted list of named states.
 * Before the real read, a separate pass over the same stream scans the wanted records for picture
 * names, hands them to the decode workers, and rewinds. After reading, queued scene references are
 * resolved against the whole set, or dropped when any read failed. The listing functions go
 * through forEachScene, which skips the template block by its size.
 */
#include "gla/cGlaSetReader.h"

#include "assets/zAssetHost.h"
#include "assets/zAssetLoader.h"
#include "files/zDecodeAhead.h"
#include "files/zFile.h"
#include "files/zPath.h"
#include "gla/cGlaReader.h"
#include "gla/cGlaSet.h"
#include "image/zImageAhead.h"

#include <algorithm>
#include <memory>

namespace {

namespace V = GlaVersion;

// The fewest bytes one entry of each kind takes, passed to checkCount with the count read.
constexpr uint32_t kDeclarationMinBytes = 2;
constexpr uint32_t kEnumNameMinBytes = 1;
constexpr uint32_t kSceneMinBytes = 4;
constexpr uint32_t kStateMinBytes = 1;
constexpr uint32_t kNameMinBytes = 1;
// "a.png"
constexpr size_t kShortestPictureName = 5;
// The picture-name scan accepts only units in [0x20, 0x7f), that is printable ASCII.
constexpr uint8_t kFirstPrintable = 0x20;
constexpr uint8_t kDelete = 0x7f;

// Exact comparison, used for requested scene names and dependency names.
bool contains(const std::vector<zString>& names, const zString& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void readTemplates(cGlaReader& r, cGlaSet& set) {
    // The empty template goes in at index 0, before the file's own, so every lookup of the empty
    // name has something to find.
    set.addTemplate(std::unique_ptr<cGlaTemplate>(new cGlaTemplate()));
    const uint32_t count = r.checkCount(r.readU16(), kNameMinBytes);
    for (uint32_t i = 0; i < count && r.isOk(); ++i) {
        cGlaTemplate* glaTemplate = set.addTemplate(std::unique_ptr<cGlaTemplate>(new cGlaTemplate()));
        glaTemplate->name = r.readString();
        glaTemplate->nameHash = hashName(glaTemplate->name);
        const uint32_t declarations = r.checkCount(r.readU16(), kDeclarationMinBytes);
        for (uint32_t d = 0; d < declarations && r.isOk(); ++d) {
            // Each declaration is a type byte, then a name; a repeated name keeps the type of its
            // last declaration.
            const uint8_t type = r.readU8();
            glaTemplate->declarations[r.readString()] = type;
            if (type != (uint8_t)GlaPropType::Enum)
                continue;
            cGlaEnumSet* enumeration = set.addEnumeration(std::unique_ptr<cGlaEnumSet>(new cGlaEnumSet()));
            // Unlike the other counts this one is 32-bit; each enum declaration adds its own
            // set-wide enumeration, in declaration order.
            const uint32_t names = r.checkCount(r.readU32(), kEnumNameMinBytes);
            for (uint32_t n = 0; n < names && r.isOk(); ++n)
                enumeration->names.push_back(r.readString());
        }
    }
}

// Size, frame rate and colour of a state.
void readStateValues(cGlaReader& r, cGlaSceneState& state) {
    state.size = r.readVec2();
    state.frameRate = r.readF32();
    state.colour = r.readColour();
}

void readBounds(cGlaReader& r, cGlaSceneState& state) {
    const zVec2f minimum = r.readVec2();
    const zVec2f maximum = r.readVec2();
    state.bounds = zAABB2f(minimum.x, minimum.y, maximum.x, maximum.y);
}

void readNewSceneBody(cGlaReader& r, cGlaSet& set, cGlaScene& scene) {
    // Newer record order: template name, scene props, renderer class (only since kRendererClass),
    // then the states.
    scene.glaTemplate = r.findTemplate(set, r.readString());
    scene.props.read(nullptr, r);
    if (r.since(V::kRendererClass)) {
        const zString rendererClass = r.readString();
        // An empty class name leaves getRendererClass null.
        if (!rendererClass.empty())
            scene.setRendererClass(rendererClass);
    }
    const uint32_t states = r.checkCount(r.readU16(), kStateMinBytes);
    for (uint32_t i = 0; i < states && r.isOk(); ++i) {
        cGlaSceneState* state = scene.addState(std::unique_ptr<cGlaSceneState>(new cGlaSceneState()));
        state->setName(r.readString());
        readStateValues(r, *state);
        // The 16-bit count is taken as signed, so a stored 65535 becomes -1.
        state->frameCount = (int16_t)r.readU16();
        readBounds(r, *state);
        state->glaTemplate = r.findTemplate(set, r.readString());
        // A state keeps no properties; what they load stays in the asset set.
        cGlaPropList dropped;
        // The props must still be read so that the reader moves past their bytes before the
        // elements.
        dropped.read(state, r);
        readGlaElements(r, set, *state);
    }
}

void readOldSceneBody(cGlaReader& r, cGlaSet& set, cGlaScene& scene) {
    // Older records hold exactly one state, which has no name and comes before the template name
    // is read.
    cGlaSceneState* state = scene.addState(std::unique_ptr<cGlaSceneState>(new cGlaSceneState()));
    if (r.since(V::kStateValues))
        readStateValues(r, *state);
    scene.glaTemplate = r.findTemplate(set, r.readString());
    state->frameCount = (int16_t)r.readU16();
    if (r.since(V::kStateBounds))
        readBounds(r, *state);
    // Here the scene's props are read with the state passed in, after the frame count and bounds.
    scene.props.read(state, r);
    readGlaElements(r, set, *state);
}

// Version, reserved word and template block size; the size is returned.
uint32_t readHeader(cGlaReader& r) {
    r.setVersion(r.readU16());
    // Reserved word, read only to move past it.
    r.readU16();
    return r.readU32();
}

void skipDependencies(cGlaReader& r) {
    // The names are discarded here; loadGlaSetSceneList reads them in its own pass.
    const uint32_t count = r.checkCount(r.readU16(), kNameMinBytes);
    for (uint32_t i = 0; i < count && r.isOk(); ++i)
        r.readString();
}

// The strings of a record that end in a picture's extension: a length byte,
// then that many printable characters. What the scan takes for a name
// wrongly costs one wasted decode at most.
void requestPicturesIn(const std::vector<uint8_t>& bytes, const cGlaReader& r) {
    // Every byte offset is tried as a length byte, so a name is found wherever it sits, even
    // overlapping another candidate. Example: bytes 05 'a' '.' 'p' 'n' 'g' at offset 10 give
    // length 5 and need a record size of at least 16.
    for (size_t at = 0; at < bytes.size(); ++at) {
        const size_t length = bytes[at];
        if (length < kShortestPictureName || at + 1 + length > bytes.size())
            continue;
        zString name(length, u'\0');
        bool printable = true;
        for (size_t i = 0; i < length && printable; ++i) {
            const uint8_t unit = bytes[at + 1 + i];
            printable = unit >= kFirstPrintable && unit < kDelete;
            name[i] = unit;
        }
        if (printable && zImageAhead::isPictureName(name) && staysInsideTree(name))
            zImageAhead::request(r.getFolder().empty() ? name : r.getFolder() + u"/" + name);
    }
}

// Asks the decode workers for the pictures that the scenes to be read name,
// before the reading asks for them one by one.
void requestPicturesAhead(zDataStream& stream, const std::vector<zString>& requestedNames) {
    // Without decode workers the whole pass is skipped.
    if (!zDecodeAhead::getInstance())
        return;
    // The position is saved so that the stream is handed back where it started for the real read.
    const uint32_t start = stream.tell();
    cGlaReader r(stream, 0);
    // The template block is skipped by its size, since only scene records name pictures.
    r.skip(readHeader(r));
    const uint32_t scenes = r.checkCount(r.readU16(), kSceneMinBytes);
    for (uint32_t i = 0; i < scenes && r.isOk(); ++i) {
        const uint32_t size = r.checkCount(r.readU32(), 1);
        // The end is taken before the name is read because the size counts from just after the
        // size word.
        const uint32_t end = r.tell() + size;
        const uint32_t recordStart = r.tell();
        // An empty request list means every scene.
        if (requestedNames.empty() || contains(requestedNames, r.readString())) {
            std::vector<uint8_t> bytes(size);
            // The whole record, from its name on, is reread as raw bytes straight from the stream;
            // a short read skips the scan, and r.seek(end) restores the position either way.
            stream.seek(recordStart);
            if (stream.read(bytes.data(), size) == size)
                requestPicturesIn(bytes, r);
        }
        r.seek(end);
    }
    stream.seek(start);
}

} // namespace

cGlaSet* readGlaSet(zDataStream& stream, const std::vector<zString>& requestedNames) {
    std::unique_ptr<cGlaSet> set(new cGlaSet());
    set->setAssetName(stream.getName());
    // Any requested names make the set partial, even if every scene of the file ends up read.
    set->setPartial(!requestedNames.empty());
    // The prefetch pass restores the stream position, so the read below starts at the header.
    requestPicturesAhead(stream, requestedNames);
    cGlaReader r(stream, 0);
    // The block size is ignored because the templates are read here, not skipped.
    readHeader(r);
    readTemplates(r, *set);
    const uint32_t scenes = r.checkCount(r.readU16(), kSceneMinBytes);
    for (uint32_t i = 0; i < scenes && r.isOk(); ++i) {
        const uint32_t size = r.checkCount(r.readU32(), 1);
        const uint32_t end = r.tell() + size;
        const zString name = r.readString();
        if (!requestedNames.empty() && !contains(requestedNames, name)) {
            // A scene that is not wanted is passed over whole by its record size.
            r.seek(end);
            continue;
        }
        cGlaScene* scene = set->addScene(std::unique_ptr<cGlaScene>(new cGlaScene()));
        scene->setName(name);
        skipDependencies(r);
        if (r.since(V::kNamedStates))
            readNewSceneBody(r, *set, *scene);
        else
            readOldSceneBody(r, *set, *scene);
    }
    // On any failure the unique_ptr frees the set and the pending scene references are dropped.
    if (!r.isOk()) {
        r.dropReferences();
        return nullptr;
    }
    // Scene names queued by scene tracks are resolved only now, when every scene read exists.
    r.resolveReferences(*set);
    zAssetHost* host = zAssetHost::getInstance();
    zAssetLoader* loader = host ? host->getAssetLoader() : nullptr;
    // Only when the loader uses x2 variants and scales GLA sets; positions are doubled, sizes are
    // not.
    if (loader && loader->getUseX2Variants() && loader->getScaleGlaSets())
        set->setScale(2.0f, false);
    // Ownership passes to the caller.
    return set.release();
}

cGlaSet* loadGlaSet(const zString& path) { return loadGlaSetSceneList(path, {}); }

cGlaSet* loadGlaSetScenes(const zString& path, const zString& sceneName) {
    return loadGlaSetSceneList(path, {sceneName});
}

cGlaSet* loadGlaSetSceneList(const zString& path, const std::vector<zString>& names) {
    zFile file;
    if (!file.open(path, 0))
        return nullptr;
    // The wanted list starts with the requested names and gains each dependency of a requested
    // scene once.
    std::vector<zString> wanted = names;
    if (!names.empty()) {
        std::vector<zString> added;
        cGlaReader r(file, 0);
        r.skip(readHeader(r));
        const uint32_t scenes = r.checkCount(r.readU16(), kSceneMinBytes);
        for (uint32_t i = 0; i < scenes && r.isOk(); ++i) {
            const uint32_t size = r.checkCount(r.readU32(), 1);
            const uint32_t end = r.tell() + size;
            // Matching is against the requested names, not the growing wanted list, so
            // dependencies of dependencies are never added.
            if (contains(names, r.readString())) {
                const uint32_t count = r.checkCount(r.readU16(), kNameMinBytes);
                for (uint32_t d = 0; d < count && r.isOk(); ++d) {
                    const zString dependency = r.readString();
                    if (!contains(added, dependency)) {
                        added.push_back(dependency);
                        wanted.push_back(dependency);
                    }
                }
            }
            r.seek(end);
        }
        if (!r.isOk())
            return nullptr;
        // Rewinds the file, since readGlaSet expects the stream at the file's start.
        file.seek(0);
    }
    return readGlaSet(file, wanted);
}

namespace {

// Opens the file, skips the template block and calls visit(reader, index,
// name) for each scene record; false when the file does not open, is too new
// or is damaged.
template <typename Visit>
bool forEachScene(const zString& path, Visit& visit) {
    zFile file;
    if (!file.open(path, 0))
        return false;
    cGlaReader r(file, 0);
    const uint32_t templateBlock = readHeader(r);
    // A version above kNewest is refused before any scene is visited.
    if (r.getVersion() > V::kNewest)
        return false;
    r.skip(templateBlock);
    const uint32_t scenes = r.checkCount(r.readU16(), kSceneMinBytes);
    // begin receives the scene count before the first scene call.
    visit.begin(scenes);
    for (uint32_t i = 0; i < scenes && r.isOk(); ++i) {
        const uint32_t size = r.checkCount(r.readU32(), 1);
        const uint32_t end = r.tell() + size;
        visit.scene(r, i, r.readString());
        // Each record is left at its end, however much the visitor read.
        r.seek(end);
    }
    return r.isOk();
}

} // namespace

void listGlaSceneNames(const zString& path, std::vector<zString>& names) {
    struct {
        std::vector<zString> found;
        // Sized to the count so that every index has a slot; names is only replaced when the walk
        // succeeds.
        void begin(uint32_t count) { found.resize(count); }
        void scene(cGlaReader&, uint32_t index, const zString& name) { found[index] = name; }
    } visit;
    if (forEachScene(path, visit))
        names = visit.found;
}

void listGlaScenesByTemplate(const zString& path, const zString& templateName, std::vector<zString>& names) {
    struct {
        const zString& wanted;
        std::vector<zString> found;
        void begin(uint32_t) {}
        void scene(cGlaReader& r, uint32_t, const zString& name) {
            skipDependencies(r);
            // Only old records with state values hold them before the template name; newer records
            // start with the template name.
            if (!r.since(V::kNamedStates) && r.since(V::kStateValues)) {
                cGlaSceneState ignored;
                readStateValues(r, ignored);
            }
            if (r.readString() == wanted)
                found.push_back(name);
        }
    } visit{templateName, {}};
    if (forEachScene(path, visit))
        names.insert(names.end(), visit.found.begin(), visit.found.end());
}

namespace {

// Adapter from the loader's callback signature to loadGlaSet.
zAsset* loadGlaSetAsset(zAssetLoader&, const zString& name) { return loadGlaSet(name); }

} // namespace

void registerGlaSetAssetKind(zAssetLoader& loader) {
    loader.registerKind(cGlaSet::getStaticClass(), loadGlaSetAsset);
}
