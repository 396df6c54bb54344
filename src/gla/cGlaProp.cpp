/*
 * Builds typed element properties from GLA records and answers queries on them. readGlaProp reads
 * a name, a type byte and that type's payload, and creates the matching cGlaProp class.
 * cGlaPropList::read reads a 16-bit count of such records, and add drops the null that an unknown
 * type returns. Reference properties store only a target name and the state they were read for;
 * their getters look the target up on each call. The typed getters return a fixed fallback when no
 * property of exactly that class has the name.
 */
#include "gla/cGlaProp.h"

#include "assets/zAssetManager.h"
#include "gla/cGlaReader.h"
#include "gla/cGlaSet.h"
#include "render/zTexture.h"
#include "scripting/zScript.h"

// Registers each property class with its base so that isKindOf tests, such as hasSceneRef, work on
// them.
Z_DEFINE_ABSTRACT_CLASS(cGlaProp, zObject)
Z_REGISTER_CLASS(cGlaProp, nullptr);
Z_DEFINE_CLASS(cGlaPropInt, cGlaProp)
Z_REGISTER_CLASS(cGlaPropInt, nullptr);
Z_DEFINE_CLASS(cGlaPropFloat, cGlaProp)
Z_REGISTER_CLASS(cGlaPropFloat, nullptr);
Z_DEFINE_CLASS(cGlaPropString, cGlaProp)
Z_REGISTER_CLASS(cGlaPropString, nullptr);
Z_DEFINE_CLASS(cGlaPropBool, cGlaProp)
Z_REGISTER_CLASS(cGlaPropBool, nullptr);
Z_DEFINE_CLASS(cGlaPropEnum, cGlaProp)
Z_REGISTER_CLASS(cGlaPropEnum, nullptr);
Z_DEFINE_CLASS(cGlaPropRGBA, cGlaProp)
Z_REGISTER_CLASS(cGlaPropRGBA, nullptr);
Z_DEFINE_CLASS(cGlaPropTexture, cGlaProp)
Z_REGISTER_CLASS(cGlaPropTexture, nullptr);
Z_DEFINE_CLASS(cGlaPropRefScript, cGlaProp)
Z_REGISTER_CLASS(cGlaPropRefScript, nullptr);
Z_DEFINE_CLASS(cGlaPropRefElement, cGlaProp)
Z_REGISTER_CLASS(cGlaPropRefElement, nullptr);
Z_DEFINE_CLASS(cGlaPropRefScene, cGlaProp)
Z_REGISTER_CLASS(cGlaPropRefScene, nullptr);
Z_DEFINE_CLASS(cGlaPropRefState, cGlaProp)
Z_REGISTER_CLASS(cGlaPropRefState, nullptr);
Z_DEFINE_CLASS(cGlaPropRefTemplate, cGlaProp)
Z_REGISTER_CLASS(cGlaPropRefTemplate, nullptr);

// Null without a state; otherwise the state's own element of that name.
cGlaElement* cGlaPropRefElement::getElement() const {
    return context ? context->findElement(target) : nullptr;
}

// Follows state, then scene, then set, then the named scene; any missing link gives null.
cGlaScene* cGlaPropRefScene::getScene() const {
    cGlaScene* scene = context ? context->getScene() : nullptr;
    cGlaSet* set = scene ? scene->getSet() : nullptr;
    return set ? set->findScene(target) : nullptr;
}

// The target is looked up among the states of the scene that owns the context state.
cGlaSceneState* cGlaPropRefState::getState() const {
    cGlaScene* scene = context ? context->getScene() : nullptr;
    return scene ? scene->findState(target) : nullptr;
}

namespace {

template <typename T>
std::unique_ptr<cGlaProp> makeRef(cGlaSceneState* state, cGlaReader& reader) {
    std::unique_ptr<T> prop(new T());
    prop->target = reader.readString();
    prop->context = state;
    return prop;
}

template <typename T, typename Value>
std::unique_ptr<cGlaProp> makeValue(Value value) {
    std::unique_ptr<T> prop(new T());
    prop->value = value;
    return prop;
}

// The asset a file name names, from the current asset set; none for an empty name.
template <typename T, typename Load>
T* loadNamed(cGlaReader& reader, Load load) {
    // Null when the name gives no path or when no asset manager is current.
    const zString path = reader.assetPath(reader.readString());
    zAssetManager* assets = zAssetManager::getCurrent();
    return path.empty() || !assets ? nullptr : load(*assets, path);
}

} // namespace

// Consumes the name, then the type byte, then the payload. An unlisted type byte returns null
// after the name and type byte.
std::unique_ptr<cGlaProp> readGlaProp(cGlaSceneState* state, cGlaReader& reader) {
    const zString name = reader.readString();
    std::unique_ptr<cGlaProp> prop;
    switch ((GlaPropType)reader.readU8()) {
    case GlaPropType::Int:
        // The u32 is reinterpreted as signed, so 0xFFFFFFFF stores -1.
        prop = makeValue<cGlaPropInt>((int32_t)reader.readU32());
        break;
    case GlaPropType::Float:
        prop = makeValue<cGlaPropFloat>(reader.readF32());
        break;
    case GlaPropType::RefElement:
        prop = makeRef<cGlaPropRefElement>(state, reader);
        break;
    case GlaPropType::RefScene:
        prop = makeRef<cGlaPropRefScene>(state, reader);
        break;
    case GlaPropType::RefTemplate:
        prop = makeRef<cGlaPropRefTemplate>(state, reader);
        break;
    case GlaPropType::RefState:
        prop = makeRef<cGlaPropRefState>(state, reader);
        break;
    case GlaPropType::String:
        prop = makeValue<cGlaPropString>(reader.readString());
        break;
    case GlaPropType::Bool:
        prop = makeValue<cGlaPropBool>(reader.readBool());
        break;
    case GlaPropType::Enum:
        prop = makeValue<cGlaPropEnum>(reader.readU32());
        break;
    case GlaPropType::Colour:
        prop = makeValue<cGlaPropRGBA>(reader.readColour());
        break;
    case GlaPropType::Texture:
        prop = makeValue<cGlaPropTexture>(loadNamed<zTexture>(
            reader, [](zAssetManager& assets, const zString& path) { return assets.getTexture(path); }));
        break;
    case GlaPropType::Script:
        prop = makeValue<cGlaPropRefScript>(loadNamed<zScript>(
            reader, [](zAssetManager& assets, const zString& path) { return assets.get<zScript>(path); }));
        break;
    default:
        return nullptr;
    }
    // The makers do not take the name, so it is set once the property exists.
    prop->setName(name);
    return prop;
}

// Null is skipped, so a record of unknown type leaves no entry.
void cGlaPropList::add(std::unique_ptr<cGlaProp> prop) {
    if (prop)
        m_props.push_back(std::move(prop));
}

void cGlaPropList::read(cGlaSceneState* state, cGlaReader& reader) {
    // A record is at least its name's length byte and its type byte.
    constexpr uint32_t kMinRecordBytes = 2;
    // The count is 16-bit; the loop below stops at the first read failure.
    const uint32_t count = reader.checkCount(reader.readU16(), kMinRecordBytes);
    for (uint32_t i = 0; i < count && reader.isOk(); ++i)
        add(readGlaProp(state, reader));
}

// Names compare without case, and the first match wins: with "Speed" listed before "speed",
// find("SPEED") returns "Speed".
cGlaProp* cGlaPropList::find(const zString& name) const {
    for (const auto& prop : m_props)
        if (compareNoCase(prop->getName(), name) == 0)
            return prop.get();
    return nullptr;
}

// isKindOf also accepts classes derived from the scene reference.
bool cGlaPropList::hasSceneRef() const {
    for (const auto& prop : m_props)
        if (prop->isKindOf(cGlaPropRefScene::getStaticClass()))
            return true;
    return false;
}

namespace {

// The value of the first property of that name when it is exactly T, else the fallback.
template <typename T, typename Value>
Value valueOr(const cGlaPropList& list, const zString& name, Value fallback) {
    const T* prop = list.findExactly<T>(name);
    return prop ? prop->value : fallback;
}

} // namespace

// Fallbacks are 0, 0, 0 and false when no property of exactly that class has the name.
float cGlaPropList::getFloat(const zString& name) const { return valueOr<cGlaPropFloat>(*this, name, 0.0f); }

int32_t cGlaPropList::getInt(const zString& name) const { return valueOr<cGlaPropInt>(*this, name, 0); }

uint32_t cGlaPropList::getEnum(const zString& name) const { return valueOr<cGlaPropEnum>(*this, name, 0u); }

bool cGlaPropList::getBool(const zString& name) const { return valueOr<cGlaPropBool>(*this, name, false); }

const zString& cGlaPropList::getString(const zString& name) const {
    // A static empty string gives the returned reference a lifetime past this call.
    static const zString s_empty;
    const cGlaPropString* prop = findExactly<cGlaPropString>(name);
    return prop ? prop->value : s_empty;
}

zRGBA cGlaPropList::getColour(const zString& name) const {
    // Falls back to opaque white rather than zero.
    return valueOr<cGlaPropRGBA>(*this, name, zRGBA(255, 255, 255, 255));
}
