#pragma once
// Elements of a GLA scene state, one class per kind of record: sprites,
// nested scenes, rectangles, text boxes, paths, polygons, zones, markers,
// game-object placements, particle emitters and others. An element is owned
// by its state; its properties and tracks are its own; the sprites, images
// and textures its tracks name belong to the asset set current at reading,
// and the elements its event entries name belong to the same state.
// Element records are passive: their tracks and values are public members.

#include "core/math/zAABB2f.h"
#include "core/math/zOBB2f.h"
#include "gla/cGlaProp.h"
#include "gla/cGlaTrack.h"

#include <array>
#include <cstdint>
#include <vector>

class cGlaScene;
class cGlaSceneState;
class cGlaSet;
class cGlaTemplate;
class zImage;
class zMultiSprite;
class zScript;
class zSprite;

class cGlaElement : public zObject {
    Z_DECLARE_CLASS(cGlaElement)
public:
    cGlaSceneState* getState() const { return m_state; }
    void setState(cGlaSceneState* state) { m_state = state; }

    // Multiplies the element's coordinates by the factor; sizes held as
    // scale tracks only when scaleSizes is set (where the kind says so).
    virtual void scale(float factor, bool scaleSizes);

    void addProp(std::unique_ptr<cGlaProp> prop) { props.add(std::move(prop)); }
    cGlaProp* findProp(const zString& name) const { return props.find(name); }
    bool hasSceneRefProp() const { return props.hasSceneRef(); }
    float getFloatProp(const zString& name) const { return props.getFloat(name); }
    int32_t getIntProp(const zString& name) const { return props.getInt(name); }
    uint32_t getEnumProp(const zString& name) const { return props.getEnum(name); }
    bool getBoolProp(const zString& name) const { return props.getBool(name); }
    zRGBA getColourProp(const zString& name) const { return props.getColour(name); }
    const zString& getStringProp(const zString& name) const { return props.getString(name); }
    cGlaElement* getElementProp(const zString& name) const;
    const zString& getElementNameProp(const zString& name) const;
    // The referenced element only when it is exactly a path.
    cGlaElement* getPathProp(const zString& name) const;
    cGlaScene* getSceneProp(const zString& name) const;
    const zString& getSceneNameProp(const zString& name) const;
    // The first state of the referenced scene.
    cGlaSceneState* getSceneStateProp(const zString& name) const;
    cGlaSceneState* getStateProp(const zString& name) const;
    zScript* getScriptProp(const zString& name) const;

    // "scene.state.element".
    zString getFullName() const;
    bool isVisibleAt(int32_t frame) const { return visibility.valueAt(frame); }
    // Place in the state's list of all elements; -1 when absent, 0 without a state.
    int32_t getIndexInState() const;
    // The box of the extent track (size or scale) around the position.
    zAABB2f getRect(int32_t frame) const;
    // Position, rotation as stored (degrees) and half the extent.
    zOBB2f getOrientedBox(int32_t frame) const;

    cGlaPropList props;
    cGlaTemplate* glaTemplate = nullptr;
    cGlaTrackBool visibility;

protected:
    // Tracks the geometry queries read; none where the kind has none.
    virtual const cGlaTrackVec2f* getPositionTrack() const { return nullptr; }
    virtual const cGlaTrackVec2f* getExtentTrack() const { return nullptr; }
    virtual const cGlaTrackFloat* getRotationTrack() const { return nullptr; }

private:
    cGlaSceneState* m_state = nullptr;
};

// An element pointer (none until resolved) with a value.
struct cGlaEventEntry {
    cGlaElement* element = nullptr;
    uint32_t value = 0;
};

class cGlaElementEvent : public cGlaElement {
    Z_DECLARE_CLASS(cGlaElementEvent)
public:
    uint32_t countdown = 0;
    uint32_t eventWord = 0;
    std::vector<cGlaEventEntry> entries;
};

class cGlaElementPos : public cGlaElement {
    Z_DECLARE_CLASS(cGlaElementPos)
public:
    void scale(float factor, bool scaleSizes) override;

    cGlaTrackVec2f position;
    cGlaTrackFloat layer;
    int32_t layerIndex = 0;
    // The class name of a custom element.
    zString className;

protected:
    const cGlaTrackVec2f* getPositionTrack() const override { return &position; }
};

class cGlaElementSprite : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementSprite)
public:
    void scale(float factor, bool scaleSizes) override;
    zSprite* getSprite() const { return sprite.valueAt(0); }

    cGlaTrackFloat rotation;
    cGlaTrackVec2f scaleTrack;
    cGlaTrackVec2f pivot;
    cGlaTrackRGBA colour;
    cGlaTrackSprite sprite;
    cGlaTrackVec2f extraTrack1;
    cGlaTrackVec2f extraTrack2;
    bool hasExtraTracks = false;
    uint32_t blendMode = 0;
    uint32_t spriteWord = 0;
    int32_t kindNumber = 1;

protected:
    const cGlaTrackVec2f* getExtentTrack() const override { return &scaleTrack; }
    const cGlaTrackFloat* getRotationTrack() const override { return &rotation; }
};

class cGlaElementMultiSprite : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementMultiSprite)
public:
    void scale(float factor, bool scaleSizes) override;

    cGlaTrackFloat rotation;
    cGlaTrackVec2f scaleTrack;
    cGlaTrackVec2f pivot;
    cGlaTrackRGBA colour;
    zMultiSprite* multiSprite = nullptr;
    uint32_t multiSpriteWord = 0;
};

class cGlaElementSurface : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementSurface)
public:
    void scale(float factor, bool scaleSizes) override;

    cGlaTrackFloat rotation;
    cGlaTrackVec2f scaleTrack;
    cGlaTrackVec2f pivot;
    cGlaTrackRGBA colour;
    zImage* image = nullptr;
};

class cGlaElementScene : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementScene)
public:
    void scale(float factor, bool scaleSizes) override;
    // Whether any scene its track shows animates (scenes nesting each other
    // in a cycle end the search).
    bool isAnimated() const;

    cGlaTrackFloat rotation;
    cGlaTrackVec2f scaleTrack;
    cGlaTrackVec2f pivot;
    cGlaTrackRGBA colour;
    cGlaTrackScene scene;
    uint32_t sceneWord = 0;
};

class cGlaElementCustom : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementCustom)
public:
    void scale(float factor, bool scaleSizes) override;

    cGlaTrackFloat rotation;
    cGlaTrackVec2f scaleTrack;
    cGlaTrackVec2f pivot;
    cGlaTrackRGBA colour;
};

class cGlaElementRectangle : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementRectangle)
public:
    void scale(float factor, bool scaleSizes) override;

    cGlaTrackFloat rotation;
    // Width and height.
    cGlaTrackVec2f size;

protected:
    const cGlaTrackVec2f* getExtentTrack() const override { return &size; }
    const cGlaTrackFloat* getRotationTrack() const override { return &rotation; }
};

class cGlaElementTextBox : public cGlaElementRectangle {
    Z_DECLARE_CLASS(cGlaElementTextBox)
public:
    zString text;
    bool shadow = false;
    // 0 centred, 1 to 4 the edge alignments of the text-box controller.
    uint32_t alignment = 0;
    cGlaTrackRGBA textColour;
};

// Outline points scaled with the element.
class cGlaElementPath : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementPath)
public:
    void scale(float factor, bool scaleSizes) override;

    std::vector<zVec2f> points;
    bool flag1 = false;
    bool flag2 = false;
};

struct cGlaAiPathPoint {
    float x = 0;
    float y = 0;
    float value1 = 0;
    float value2 = 0;
    float x2 = 0;
    float y2 = 0;
};

class cGlaElementAiPath : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementAiPath)
public:
    void scale(float factor, bool scaleSizes) override;

    std::vector<cGlaAiPathPoint> points;
    bool flag = false;
};

class cGlaElementPoly : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementPoly)
public:
    void scale(float factor, bool scaleSizes) override;
    // Convex flag and triangulation of the points.
    void computeShape();

    std::vector<zVec2f> points;
    // Index triples; empty when the outline cannot be triangulated.
    std::vector<uint32_t> triangles;
    bool convex = false;
};

class cGlaElementZone : public cGlaElementPoly {
    Z_DECLARE_CLASS(cGlaElementZone)
public:
    std::vector<cGlaEventEntry> entries;
    uint32_t zoneWord = 0;
};

class cGlaElementPolyTextured : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementPolyTextured)
public:
    void scale(float factor, bool scaleSizes) override;

    std::vector<zVec2f> points;
    cGlaTrackTexture texture;
    // Derived from the texture track, not read.
    cGlaTrackTexture normalMap;
    cGlaTrackVec2f offset;
    cGlaTrackVec2f scaleTrack;
    cGlaTrackFloat rotation;
    cGlaTrackRGBA colour;
    uint32_t blendMode = 0;
};

class cGlaElementGameObj : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementGameObj)
public:
    void scale(float factor, bool scaleSizes) override;

    cGlaTrackFloat rotation;
    cGlaTrackVec2f scaleTrack;
};

class cGlaElementMarker : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementMarker)
public:
    void scale(float factor, bool scaleSizes) override;

    cGlaTrackVec2f scaleTrack;
    cGlaTrackFloat rotation;
};

class cGlaElementGroup : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementGroup)
};

class cGlaElementModel : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementModel)
public:
    void scale(float factor, bool scaleSizes) override;

    cGlaTrackFloat rotation;
    cGlaTrackVec2f scaleTrack;
};

// Same members as the model; its class record derives the positioned element.
class cGlaElementModelV2 : public cGlaElementModel {
    Z_DECLARE_CLASS(cGlaElementModelV2)
};

class cGlaElementParticleEmiter : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementParticleEmiter)
public:
    static constexpr size_t kFirstFloats = 6;
    static constexpr size_t kSecondFloats = 11;

    cGlaTrackFloat rotation;
    cGlaTrackVec2f scaleTrack;
    cGlaTrackRGBA colour;
    // Particles per update.
    cGlaTrackFloat emission;
    std::vector<zSprite*> sprites;
    // The particles' blend mode.
    uint32_t parameterWord = 0;
    zRGBA colourA;
    zRGBA colourB;
    // F0 start size, F1 end size; the rest stored only.
    std::array<float, kFirstFloats> f{};
    uint32_t extraWord = 0;
    // G0 direction, G1 speed, G2 damping, G5 position spread, G7 size
    // spread, G8 direction spread; the rest stored only.
    std::array<float, kSecondFloats> g{};
};

class cGlaElementTileMap : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementTileMap)
public:
    // Folder of the GLA file, "/", the name read.
    zString tileMapPath;
};

// No element kind creates it.
class cGlaElementVasiScene : public cGlaElementPos {
    Z_DECLARE_CLASS(cGlaElementVasiScene)
};

// Reads one element list (count, then kind byte and record per element) into
// the state; templates are looked up in the set. False when the data ends
// early or holds a count it cannot; what was read stays with the state.
bool readGlaElements(cGlaReader& reader, cGlaSet& set, cGlaSceneState& state);
