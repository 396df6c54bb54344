#pragma once
// The object tree of one GLA file: a set owns its scenes, templates and
// enumerations; a scene owns its properties and states; a state owns its
// elements. Names are found without regard to case, first match first,
// except where a lookup says it compares exactly. Nothing changes the tree
// after loading except scaling.

#include "files/zAsset.h"
#include "gla/cGlaElement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class cGlaScene;
class cGlaSet;

// A template's property declarations: name (exact) to type code.
class cGlaTemplate {
public:
    zString name;
    uint32_t nameHash = 0;
    std::map<zString, uint32_t> declarations;
};

// The names of one enumeration declaration.
class cGlaEnumSet : public zObject {
    Z_DECLARE_CLASS(cGlaEnumSet)
public:
    std::vector<zString> names;
};

// FNV-style hash of a template name over its 16-bit units.
uint32_t hashName(const zString& name);

class cGlaSceneState : public zObject {
    Z_DECLARE_CLASS(cGlaSceneState)
public:
    static constexpr float kDefaultFrameRate = 30.0f;

    cGlaScene* getScene() const { return m_scene; }
    void setScene(cGlaScene* scene) { m_scene = scene; }

    // Set the element's state and list it (all elements, and its own list).
    cGlaElement* addDrawable(std::unique_ptr<cGlaElement> element);
    cGlaElement* addOther(std::unique_ptr<cGlaElement> element);

    const std::vector<std::unique_ptr<cGlaElement>>& getDrawables() const { return m_drawables; }
    const std::vector<std::unique_ptr<cGlaElement>>& getOthers() const { return m_others; }
    const std::vector<cGlaElement*>& getAllElements() const { return m_allElements; }

    // Other elements first, then drawables.
    cGlaElement* findElement(const zString& name) const;
    cGlaElement* findDrawable(const zString& name) const;
    cGlaElement* findOther(const zString& name) const;
    // The first drawable of that name, only when it is exactly a sprite.
    cGlaElementSprite* findSprite(const zString& name) const;
    cGlaElementSurface* findSurface(const zString& name) const;
    zSprite* getElementSprite(const zString& name) const;
    // The first element of exactly that class with that name.
    cGlaElementRectangle* findRectangle(const zString& name) const;
    cGlaElementPoly* findPoly(const zString& name) const;
    cGlaElementPath* findPath(const zString& name) const;
    cGlaElementMarker* findMarker(const zString& name) const;
    cGlaElementZone* findZone(const zString& name) const;
    cGlaElementTextBox* findTextBox(const zString& name) const;
    // Exact, case-sensitive name.
    cGlaElementScene* findSceneElement(const zString& name) const;
    // Exact template names.
    cGlaElementGameObj* findGameObjByTemplate(const zString& templateName) const;
    cGlaElementMarker* findMarkerByTemplate(const zString& templateName) const;
    cGlaElementZone* findZoneByTemplate(const zString& templateName) const;
    cGlaElementTileMap* findFirstTileMap() const;

    // Each empties the list, then appends the matches in order.
    void collectByClass(std::vector<cGlaElement*>& out, const zClass* elementClass) const;
    void collectOtherByClass(std::vector<cGlaElement*>& out, const zClass* elementClass) const;
    void collectSprites(std::vector<cGlaElement*>& out) const;
    void collectPolyTextured(std::vector<cGlaElement*>& out) const;
    void collectModelV2(std::vector<cGlaElement*>& out) const;
    void collectSceneElements(std::vector<cGlaElement*>& out) const;
    void collectTileMaps(std::vector<cGlaElement*>& out) const;
    void collectVasiScenes(std::vector<cGlaElement*>& out) const;
    void collectEvents(std::vector<cGlaElement*>& out) const;
    void collectMarkers(std::vector<cGlaElement*>& out) const;
    void collectGameObjs(std::vector<cGlaElement*>& out) const;
    void collectRectangles(std::vector<cGlaElement*>& out) const;
    void collectPaths(std::vector<cGlaElement*>& out) const;
    void collectAiPaths(std::vector<cGlaElement*>& out) const;
    void collectGroups(std::vector<cGlaElement*>& out) const;
    void collectPolys(std::vector<cGlaElement*>& out) const;
    void collectZones(std::vector<cGlaElement*>& out) const;
    void collectMarkersByTemplate(std::vector<cGlaElement*>& out, const zString& templateName) const;
    void collectGameObjsByTemplate(std::vector<cGlaElement*>& out, const zString& templateName) const;
    void collectPathsByTemplate(std::vector<cGlaElement*>& out, const zString& templateName) const;
    void collectZonesByTemplate(std::vector<cGlaElement*>& out, const zString& templateName) const;
    void collectMarkersByHash(std::vector<cGlaElement*>& out, uint32_t hash) const;
    void collectZonesByHash(std::vector<cGlaElement*>& out, uint32_t hash) const;
    void collectVisibleGameObjs(std::vector<cGlaElement*>& out, int32_t frame) const;

    // A state keeps no properties: these answer their defaults.
    float getFloatProp(const zString&) const { return 0.0f; }
    int32_t getIntProp(const zString&) const { return 0; }
    uint32_t getEnumProp(const zString&) const { return 0; }
    bool getBoolProp(const zString&) const { return false; }
    zString getStringProp(const zString&) const { return zString(); }

    // More than one frame, or a nested scene that animates.
    bool isAnimated() const;
    // Bounds, size and every element's coordinates times the factor.
    void scale(float factor, bool scaleSizes);

    cGlaTemplate* glaTemplate = nullptr;
    int32_t frameCount = 0;
    zAABB2f bounds{0, 0, 0, 0};
    zVec2f size;
    float frameRate = kDefaultFrameRate;
    zRGBA colour{0, 0, 0, 255};

private:
    cGlaScene* m_scene = nullptr;
    std::vector<std::unique_ptr<cGlaElement>> m_drawables;
    std::vector<std::unique_ptr<cGlaElement>> m_others;
    std::vector<cGlaElement*> m_allElements;
};

class cGlaScene : public zObject {
    Z_DECLARE_CLASS(cGlaScene)
public:
    cGlaSet* getSet() const { return m_set; }
    void setSet(cGlaSet* set) { m_set = set; }

    cGlaSceneState* addState(std::unique_ptr<cGlaSceneState> state);
    const std::vector<std::unique_ptr<cGlaSceneState>>& getStates() const { return m_states; }
    cGlaSceneState* findState(const zString& name) const;
    // Append without emptying: equal names, or names that begin with the prefix.
    void collectStatesNamed(const zString& name, std::vector<cGlaSceneState*>& out) const;
    void collectStatesMatching(const zString& prefix, std::vector<cGlaSceneState*>& out) const;

    void addProp(std::unique_ptr<cGlaProp> prop) { props.add(std::move(prop)); }
    cGlaProp* findProp(const zString& name) const { return props.find(name); }
    bool hasSceneRefProp() const { return props.hasSceneRef(); }
    float getFloatProp(const zString& name) const { return props.getFloat(name); }
    int32_t getIntProp(const zString& name) const { return props.getInt(name); }
    uint32_t getEnumProp(const zString& name) const { return props.getEnum(name); }
    bool getBoolProp(const zString& name) const { return props.getBool(name); }
    zString getStringProp(const zString& name) const { return props.getString(name); }
    zRGBA getColourProp(const zString& name) const { return props.getColour(name); }

    // The renderer class name, or null when the file named none.
    const zString* getRendererClass() const { return m_rendererClass.get(); }
    void setRendererClass(const zString& name) { m_rendererClass.reset(new zString(name)); }

    // The answer of the first state; false without states.
    bool isAnimated() const;
    void scale(float factor, bool scaleSizes);

    cGlaTemplate* glaTemplate = nullptr;
    cGlaPropList props;

private:
    cGlaSet* m_set = nullptr;
    std::unique_ptr<zString> m_rendererClass;
    std::vector<std::unique_ptr<cGlaSceneState>> m_states;
};

class cGlaSet : public zAsset {
    Z_DECLARE_CLASS(cGlaSet)
public:
    cGlaSet();
    ~cGlaSet() override;

    cGlaScene* addScene(std::unique_ptr<cGlaScene> scene);
    const std::vector<std::unique_ptr<cGlaScene>>& getScenes() const { return m_scenes; }
    cGlaTemplate* addTemplate(std::unique_ptr<cGlaTemplate> glaTemplate);
    const std::vector<std::unique_ptr<cGlaTemplate>>& getTemplates() const { return m_templates; }
    cGlaEnumSet* addEnumeration(std::unique_ptr<cGlaEnumSet> enumeration);
    const std::vector<std::unique_ptr<cGlaEnumSet>>& getEnumerations() const { return m_enumerations; }

    cGlaScene* findScene(const zString& name) const;
    // Scenes without a template never match.
    cGlaScene* findSceneByTemplate(const zString& templateName) const;
    // The empty name finds the empty first template.
    cGlaTemplate* findTemplate(const zString& name) const;

    // Scales every state by factor / current scale; nothing when the factor
    // is the current scale.
    void setScale(float factor, bool scaleSizes);
    float getScale() const { return m_scale; }
    bool isPartial() const { return m_partial; }
    void setPartial(bool partial) { m_partial = partial; }

private:
    std::vector<std::unique_ptr<cGlaScene>> m_scenes;
    std::vector<std::unique_ptr<cGlaTemplate>> m_templates;
    std::vector<std::unique_ptr<cGlaEnumSet>> m_enumerations;
    float m_scale = 1.0f;
    bool m_partial = false;
};
