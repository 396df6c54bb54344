#pragma once
// The state of one GLA set read: the stream with checked little-endian reads,
// the file's version, the folder that asset names are relative to, and the
// references to scenes and elements that are resolved once the whole set is
// read. Every read first checks the bytes left: a short or hostile file makes
// the reader fail (reads then give 0 and counts give 0) instead of reading
// past the end or allocating from a count the data cannot hold.

#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class cGlaElement;
class cGlaScene;
class cGlaSceneState;
class cGlaSet;
class cGlaTemplate;
class zDataStream;

// File versions whose layout differs from the one before.
namespace GlaVersion {
constexpr int32_t kSplitVectorTracks = 1; // vector tracks as two lists, the extra block after positions
constexpr int32_t kVectorKeys = 2;
constexpr int32_t kStateValues = 3;
constexpr int32_t kBlendAndLayer = 5;
constexpr int32_t kTextBoxStyle = 6;
constexpr int32_t kSceneColour = 9;
constexpr int32_t kPolyColour = 10;
constexpr int32_t kPathTemplate = 11;
constexpr int32_t kStateBounds = 12;
constexpr int32_t kNamedStates = 13;
constexpr int32_t kLayerIndex = 14;
constexpr int32_t kRendererClass = 16;
constexpr int32_t kNewest = 16;
} // namespace GlaVersion

// A scene-track key waiting for its scene.
struct cGlaPendingSceneRef {
    zString name;
    cGlaScene** slot;
};

// An event entry waiting for the element of its state.
struct cGlaPendingElementRef {
    zString name;
    cGlaSceneState* state;
    cGlaElement** slot;
};

class cGlaReader {
public:
    // Asset names are taken relative to the folder of the stream's name.
    cGlaReader(zDataStream& stream, int32_t version);
    cGlaReader(const cGlaReader&) = delete;
    cGlaReader& operator=(const cGlaReader&) = delete;

    zDataStream& getStream() const { return m_stream; }
    int32_t getVersion() const { return m_version; }
    void setVersion(int32_t version) { m_version = version; }
    bool since(int32_t version) const { return m_version >= version; }

    bool isOk() const { return !m_failed; }
    // Marks the read as failed (logged once, with the file's name).
    void fail(const char* reason);

    uint8_t readU8();
    bool readBool();
    uint16_t readU16();
    uint32_t readU32();
    float readF32();
    zVec2f readVec2();
    zRGBA readColour();
    // u8 length, then one unit per byte.
    zString readString();
    // A count of items that take at least minItemBytes each: 0, and the read
    // failed, when the bytes left cannot hold that many.
    uint32_t checkCount(uint32_t count, uint32_t minItemBytes);
    // Moves to an absolute position inside the stream; fails past the end.
    void seek(uint32_t position);
    // Moves count bytes on; fails when fewer are left.
    void skip(uint32_t count);
    uint32_t tell() const;
    uint32_t getRemaining() const;

    // The path of an asset named in the file: the file's folder, "/" and the
    // name. Empty for an empty name, and for a name that would leave the
    // resource tree (logged).
    zString assetPath(const zString& name) const;
    // The file's folder (empty for a file named without one).
    const zString& getFolder() const { return m_folder; }

    // The set's template of that name, as cGlaSet::findTemplate finds it,
    // through an index kept as the set's templates grow.
    cGlaTemplate* findTemplate(const cGlaSet& set, const zString& name);

    // Writes each pending scene (first of the set by name) and element (by
    // the state's findElement) into its slot, in order; unmatched slots stay
    // none. Both lists are empty afterwards. Names are looked up in indexes
    // made once per set and per state.
    void resolveReferences(const cGlaSet& set);
    // Empties both lists without writing anything (after a failed read).
    void dropReferences();

    std::vector<cGlaPendingSceneRef> pendingSceneRefs;
    std::vector<cGlaPendingElementRef> pendingElementRefs;

private:
    // False, and the read failed, when fewer than count bytes are left.
    bool need(uint32_t count);

    zDataStream& m_stream;
    zString m_folder;
    std::unordered_map<zString, cGlaTemplate*> m_templateIndex;
    size_t m_indexedTemplates = 0;
    int32_t m_version;
    bool m_failed = false;
};
