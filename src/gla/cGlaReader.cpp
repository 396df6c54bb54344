/*
 * Wraps one data stream so that every read first checks the bytes left, and after the first failed
 * check all later reads, counts and moves give zero or do nothing, with a single log line. Asset
 * names are joined to the stream's folder. Templates are found through a case-folded index that
 * grows as the set's template list grows. Once the whole set is read, resolveReferences fills the
 * slots of the pending scene and element references from name indexes.
 */
#include "gla/cGlaReader.h"

#include "core/zLog.h"
#include "files/zDataStream.h"
#include "files/zPath.h"
#include "gla/cGlaSet.h"

cGlaReader::cGlaReader(zDataStream& stream, int32_t version)
    : m_stream(stream), m_folder(parentFolder(stream.getName())), m_version(version) {}

// m_failed stays set for the rest of the read, so only the first reason is logged.
void cGlaReader::fail(const char* reason) {
    if (m_failed)
        return;
    m_failed = true;
    logPrintfNarrow("GLA [%s] not read: %s", toNarrow(m_stream.getName()).c_str(), reason);
}

bool cGlaReader::need(uint32_t count) {
    if (m_failed)
        return false;
    // The comparison is on remaining bytes, so a count that is too large fails here instead of
    // making the stream read past its end.
    if (m_stream.getRemaining() < count) {
        fail("the data ends inside a record");
        return false;
    }
    return true;
}

uint8_t cGlaReader::readU8() { return need(1) ? m_stream.readU8() : 0; }

bool cGlaReader::readBool() { return readU8() != 0; }

uint16_t cGlaReader::readU16() { return need(2) ? m_stream.readU16() : 0; }

uint32_t cGlaReader::readU32() { return need(4) ? m_stream.readU32() : 0; }

float cGlaReader::readF32() { return need(4) ? m_stream.readF32() : 0.0f; }

zVec2f cGlaReader::readVec2() {
    const float x = readF32();
    const float y = readF32();
    return zVec2f(x, y);
}

zRGBA cGlaReader::readColour() { return zRGBA::fromPacked(readU32()); }

// The length byte caps a string at 255 units. Each byte is widened to one UTF-16 unit with no
// decoding. If the length read already failed, need(0) is false because m_failed is set, so the
// result is empty.
zString cGlaReader::readString() {
    const uint8_t length = readU8();
    if (!need(length))
        return zString();
    zString text(length, u'\0');
    for (char16_t& unit : text)
        unit = m_stream.readU8();
    return text;
}

uint32_t cGlaReader::checkCount(uint32_t count, uint32_t minItemBytes) {
    if (m_failed)
        return 0;
    // The product is taken in 64 bits so it cannot wrap. For example, count 0x40000000 with 8-byte
    // items is 2^33, which would wrap to 0 in 32 bits and pass the check.
    if ((uint64_t)count * minItemBytes > m_stream.getRemaining()) {
        fail("a count is larger than the data left");
        return 0;
    }
    return count;
}

void cGlaReader::seek(uint32_t position) {
    if (m_failed)
        return;
    // A position equal to the size is allowed: it is the end of the stream.
    if (position > m_stream.getSize()) {
        fail("a record size reaches past the end");
        return;
    }
    m_stream.seek(position);
}

void cGlaReader::skip(uint32_t count) {
    if (need(count))
        m_stream.seek(m_stream.tell() + count);
}

uint32_t cGlaReader::tell() const { return m_stream.tell(); }

uint32_t cGlaReader::getRemaining() const { return m_stream.getRemaining(); }

// For folder "ui" and name "a.png" the result is "ui/a.png". Names that staysInsideTree rejects
// give an empty path, as an empty name does.
zString cGlaReader::assetPath(const zString& name) const {
    if (name.empty())
        return zString();
    if (!staysInsideTree(name)) {
        logPrintfNarrow("GLA [%s]: asset name [%s] leaves the resource tree; ignored",
                        toNarrow(m_stream.getName()).c_str(), toNarrow(name).c_str());
        return zString();
    }
    return m_folder.empty() ? name : zString(m_folder + u"/" + name);
}

namespace {

// Items by name, case aside (foldForCompare); the first of a name wins.
template <typename T>
using NameIndex = std::unordered_map<zString, T*>;

template <typename T, typename List>
void addToIndex(NameIndex<T>& index, const List& items, size_t from = 0) {
    // emplace does not overwrite an existing key, so the first item of each folded name keeps its
    // place.
    for (size_t i = from; i < items.size(); ++i)
        index.emplace(foldForCompare(items[i]->getName()), items[i].get());
}

template <typename T>
T* findInIndex(const NameIndex<T>& index, const zString& name) {
    auto found = index.find(foldForCompare(name));
    return found == index.end() ? nullptr : found->second;
}

} // namespace

cGlaTemplate* cGlaReader::findTemplate(const cGlaSet& set, const zString& name) {
    const auto& templates = set.getTemplates();
    // Only templates added since the last call are indexed, because m_indexedTemplates remembers
    // how far the index reaches. Repeated lookups during one read therefore cost no rescan.
    for (; m_indexedTemplates < templates.size(); ++m_indexedTemplates)
        m_templateIndex.emplace(foldForCompare(templates[m_indexedTemplates]->name),
                                templates[m_indexedTemplates].get());
    auto found = m_templateIndex.find(foldForCompare(name));
    return found == m_templateIndex.end() ? nullptr : found->second;
}

void cGlaReader::resolveReferences(const cGlaSet& set) {
    NameIndex<cGlaScene> scenes;
    addToIndex(scenes, set.getScenes());
    for (const cGlaPendingSceneRef& ref : pendingSceneRefs)
        if (cGlaScene* scene = findInIndex(scenes, ref.name))
            *ref.slot = scene;
    // As findElement: the state's other elements first, then its drawables.
    std::unordered_map<const cGlaSceneState*, NameIndex<cGlaElement>> elements;
    // A state's element index is built on the first reference to that state and reused for its
    // later references. The index holds the state's elements as they are at that moment.
    for (const cGlaPendingElementRef& ref : pendingElementRefs) {
        auto entry = elements.try_emplace(ref.state);
        if (entry.second) {
            // Others go in before drawables, so a name found in both resolves to the other, as
            // findElement does.
            addToIndex(entry.first->second, ref.state->getOthers());
            addToIndex(entry.first->second, ref.state->getDrawables());
        }
        if (cGlaElement* element = findInIndex(entry.first->second, ref.name))
            *ref.slot = element;
    }
    dropReferences();
}

void cGlaReader::dropReferences() {
    pendingSceneRefs.clear();
    pendingElementRefs.clear();
}
