#pragma once
// Named, typed values of GLA scenes and elements, read from property records
// (name, type code, value). References to elements, scenes and states hold
// the name and resolve it at every query in the state they were read in.
// Texture and script values belong to the asset set current at reading.

#include "core/math/zRGBA.h"
#include "core/zObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class cGlaElement;
class cGlaReader;
class cGlaScene;
class cGlaSceneState;
class zScript;
class zTexture;

// Type codes of property records (and of template declarations).
enum class GlaPropType : uint8_t {
    Int = 1,
    Float = 2,
    RefElement = 3,
    RefScene = 4,
    RefTemplate = 5,
    String = 6,
    Bool = 7,
    Enum = 8,
    Colour = 10,
    Texture = 11,
    RefState = 12,
    Script = 13,
};

class cGlaProp : public zObject {
    Z_DECLARE_CLASS(cGlaProp)
};

class cGlaPropInt : public cGlaProp {
    Z_DECLARE_CLASS(cGlaPropInt)
public:
    int32_t value = 0;
};

class cGlaPropFloat : public cGlaProp {
    Z_DECLARE_CLASS(cGlaPropFloat)
public:
    float value = 0.0f;
};

class cGlaPropString : public cGlaProp {
    Z_DECLARE_CLASS(cGlaPropString)
public:
    zString value;
};

class cGlaPropBool : public cGlaProp {
    Z_DECLARE_CLASS(cGlaPropBool)
public:
    bool value = false;
};

// Index into the names of the declaration's enumeration.
class cGlaPropEnum : public cGlaProp {
    Z_DECLARE_CLASS(cGlaPropEnum)
public:
    uint32_t value = 0;
};

class cGlaPropRGBA : public cGlaProp {
    Z_DECLARE_CLASS(cGlaPropRGBA)
public:
    zRGBA value;
};

class cGlaPropTexture : public cGlaProp {
    Z_DECLARE_CLASS(cGlaPropTexture)
public:
    zTexture* value = nullptr;
};

class cGlaPropRefScript : public cGlaProp {
    Z_DECLARE_CLASS(cGlaPropRefScript)
public:
    zScript* value = nullptr;
};

// A name and the state it is looked up from (none for scene properties of
// files from version 13 on; such references resolve to none).
class cGlaPropRef : public cGlaProp {
public:
    zString target;
    cGlaSceneState* context = nullptr;
};

class cGlaPropRefElement : public cGlaPropRef {
    Z_DECLARE_CLASS(cGlaPropRefElement)
public:
    cGlaElement* getElement() const;
};

class cGlaPropRefScene : public cGlaPropRef {
    Z_DECLARE_CLASS(cGlaPropRefScene)
public:
    // Searched in the set of the context state's scene.
    cGlaScene* getScene() const;
};

class cGlaPropRefState : public cGlaPropRef {
    Z_DECLARE_CLASS(cGlaPropRefState)
public:
    // Searched in the context state's scene.
    cGlaSceneState* getState() const;
};

// Stores its name only; nothing resolves it.
class cGlaPropRefTemplate : public cGlaPropRef {
    Z_DECLARE_CLASS(cGlaPropRefTemplate)
};

// One property record; none for an unknown type code (only its name and
// type byte are consumed).
std::unique_ptr<cGlaProp> readGlaProp(cGlaSceneState* state, cGlaReader& reader);

// A property list in file order with the lookups by name shared by scenes
// and elements: the first property whose name equals the name without
// regard to case, answered only when its class is exactly the wanted one.
class cGlaPropList {
public:
    void add(std::unique_ptr<cGlaProp> prop);
    // Reads a u16 count and that many records (unknown types add nothing).
    void read(cGlaSceneState* state, cGlaReader& reader);

    const std::vector<std::unique_ptr<cGlaProp>>& getProps() const { return m_props; }
    cGlaProp* find(const zString& name) const;
    // The first property of that name when its class is exactly T.
    template <typename T>
    T* findExactly(const zString& name) const {
        cGlaProp* prop = find(name);
        return prop && prop->getClass() == T::getStaticClass() ? static_cast<T*>(prop) : nullptr;
    }
    bool hasSceneRef() const;

    float getFloat(const zString& name) const;
    int32_t getInt(const zString& name) const;
    uint32_t getEnum(const zString& name) const;
    bool getBool(const zString& name) const;
    // A shared empty text when absent.
    const zString& getString(const zString& name) const;
    // Opaque white when absent.
    zRGBA getColour(const zString& name) const;

private:
    std::vector<std::unique_ptr<cGlaProp>> m_props;
};
