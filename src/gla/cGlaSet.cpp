/*
 * Holds the object tree of a GLA set. The set owns its scenes, templates and enumerations, each
 * scene owns its states, and each state owns its elements in two lists, drawables and others, with
 * a non-owning list of all of them in insertion order. Name lookups go through the lists in order
 * and return the first match without regard to case, except where a finder compares exactly. Typed
 * finders accept only the exact class, never a subclass. Scaling passes a ratio from the set down
 * through scenes and states to every element, and the animation checks walk through scene elements
 * into the scenes they show.
 */
#include "gla/cGlaSet.h"

#include <unordered_set>
#include <vector>

Z_DEFINE_CLASS(cGlaEnumSet, zObject)
Z_REGISTER_CLASS(cGlaEnumSet, nullptr);
Z_DEFINE_CLASS(cGlaSceneState, zObject)
Z_REGISTER_CLASS(cGlaSceneState, nullptr);
Z_DEFINE_CLASS(cGlaScene, zObject)
Z_REGISTER_CLASS(cGlaScene, nullptr);
Z_DEFINE_CLASS(cGlaSet, zAsset)
Z_REGISTER_CLASS(cGlaSet, nullptr);

// Each UTF-16 unit is XORed in and the result is multiplied by kPrime, starting from 0 and
// wrapping modulo 2^32. For "A" (65) the result is 65 * 16777619 = 1090545235. The hash depends on
// case, so "a" gives a different value.
uint32_t hashName(const zString& name) {
    constexpr uint32_t kPrime = 16777619u;
    uint32_t hash = 0;
    for (char16_t unit : name)
        hash = (hash ^ unit) * kPrime;
    return hash;
}

namespace {

// compareNoCase returning 0 is the only test of equality between names.
bool sameName(const zString& a, const zString& b) { return compareNoCase(a, b) == 0; }

template <typename T>
T* findNamed(const std::vector<std::unique_ptr<T>>& list, const zString& name) {
    // The first item in list order wins, so with duplicate names the earlier one is always
    // returned.
    for (const auto& item : list)
        if (sameName(item->getName(), name))
            return item.get();
    return nullptr;
}

using ElementList = std::vector<std::unique_ptr<cGlaElement>>;

// The first element of that name when its class is exactly T.
template <typename T>
T* firstNamedIfExactly(const ElementList& list, const zString& name) {
    // The search stops at the first element of that name. If that element has another class the
    // result is none, even when a later element of the same name has class T.
    cGlaElement* element = findNamed(list, name);
    return element && element->getClass() == T::getStaticClass() ? static_cast<T*>(element) : nullptr;
}

// The first element of exactly class T that passes the test.
template <typename T, typename Test>
T* firstExactly(const ElementList& list, Test test) {
    for (const auto& element : list)
        if (element->getClass() == T::getStaticClass() && test(*element))
            return static_cast<T*>(element.get());
    return nullptr;
}

template <typename Test>
void collectWhere(const ElementList& list, std::vector<cGlaElement*>& out, Test test) {
    // out is cleared first, so each collect call replaces the caller's vector contents rather than
    // appending to them.
    out.clear();
    for (const auto& element : list)
        if (test(*element))
            out.push_back(element.get());
}

void collectExactly(const ElementList& list, std::vector<cGlaElement*>& out, const zClass* wanted) {
    collectWhere(list, out, [wanted](const cGlaElement& element) { return element.getClass() == wanted; });
}

bool hasTemplateNamed(const cGlaElement& element, const zString& templateName) {
    // The template name is compared with ==, so case matters here, unlike findSceneByTemplate.
    return element.glaTemplate && element.glaTemplate->name == templateName;
}

bool hasTemplateHash(const cGlaElement& element, uint32_t hash) {
    return element.glaTemplate && element.glaTemplate->nameHash == hash;
}

template <typename T>
void collectByTemplate(const ElementList& list, std::vector<cGlaElement*>& out, const zString& templateName) {
    collectWhere(list, out, [&](const cGlaElement& element) {
        return element.getClass() == T::getStaticClass() && hasTemplateNamed(element, templateName);
    });
}

template <typename T>
void collectByHash(const ElementList& list, std::vector<cGlaElement*>& out, uint32_t hash) {
    collectWhere(list, out, [&](const cGlaElement& element) {
        return element.getClass() == T::getStaticClass() && hasTemplateHash(element, hash);
    });
}

// True when a state of more than one frame is among the states given and
// those their scene elements show (the first state of each shown scene),
// however deep they nest; states shown again (scenes nesting each other)
// are looked at once. A walk with a list of its own, not the call stack.
bool anyAnimated(std::vector<const cGlaSceneState*> pending) {
    // The starting states are marked as seen, so a scene that shows itself, or A showing B showing
    // A, ends the walk instead of looping.
    std::unordered_set<const cGlaSceneState*> seen(pending.begin(), pending.end());
    while (!pending.empty()) {
        const cGlaSceneState* state = pending.back();
        pending.pop_back();
        // The first state with frameCount above 1 ends the walk. Otherwise every reachable state
        // is visited before the result is false.
        if (state->frameCount > 1)
            return true;
        for (const auto& element : state->getDrawables()) {
            // Only elements of exactly cGlaElementScene class lead deeper. Other drawables and all
            // others are ignored.
            if (element->getClass() != cGlaElementScene::getStaticClass())
                continue;
            for (const auto& key : static_cast<const cGlaElementScene&>(*element).scene.getKeys()) {
                // Keys whose scene was never resolved, and scenes without states, are passed over.
                if (!key.value || key.value->getStates().empty())
                    continue;
                const cGlaSceneState* shown = key.value->getStates().front().get();
                if (seen.insert(shown).second)
                    pending.push_back(shown);
            }
        }
    }
    return false;
}

// The first states of the scenes an element's track shows.
std::vector<const cGlaSceneState*> shownStates(const cGlaElementScene& element) {
    // The list can repeat a state when several keys show the same scene. anyAnimated's seen set
    // removes the repeats.
    std::vector<const cGlaSceneState*> states;
    for (const auto& key : element.scene.getKeys())
        if (key.value && !key.value->getStates().empty())
            states.push_back(key.value->getStates().front().get());
    return states;
}

} // namespace

bool cGlaElementScene::isAnimated() const {
    // The element counts as animated only through the states it shows, followed to any depth.
    return anyAnimated(shownStates(*this));
}

cGlaElement* cGlaSceneState::addDrawable(std::unique_ptr<cGlaElement> element) {
    // The back pointer is set before the element moves into the owning list. m_allElements keeps a
    // raw pointer in the order elements were added to either list.
    element->setState(this);
    m_allElements.push_back(element.get());
    m_drawables.push_back(std::move(element));
    return m_drawables.back().get();
}

cGlaElement* cGlaSceneState::addOther(std::unique_ptr<cGlaElement> element) {
    element->setState(this);
    m_allElements.push_back(element.get());
    m_others.push_back(std::move(element));
    return m_others.back().get();
}

cGlaElement* cGlaSceneState::findElement(const zString& name) const {
    // Others are searched before drawables, so an other wins over a drawable of the same name.
    cGlaElement* other = findOther(name);
    return other ? other : findDrawable(name);
}

cGlaElement* cGlaSceneState::findDrawable(const zString& name) const { return findNamed(m_drawables, name); }

cGlaElement* cGlaSceneState::findOther(const zString& name) const { return findNamed(m_others, name); }

// Sprites are looked for only among drawables. findSurface looks only among others.
cGlaElementSprite* cGlaSceneState::findSprite(const zString& name) const {
    return firstNamedIfExactly<cGlaElementSprite>(m_drawables, name);
}

cGlaElementSurface* cGlaSceneState::findSurface(const zString& name) const {
    return firstNamedIfExactly<cGlaElementSurface>(m_others, name);
}

zSprite* cGlaSceneState::getElementSprite(const zString& name) const {
    const cGlaElementSprite* sprite = findSprite(name);
    return sprite ? sprite->getSprite() : nullptr;
}

namespace {
auto named(const zString& name) {
    // The lambda keeps a reference to name, so it is only usable while the caller's argument is
    // alive, as in the single calls below.
    return [&name](const cGlaElement& element) { return sameName(element.getName(), name); };
}
auto withTemplate(const zString& templateName) {
    return [&templateName](const cGlaElement& element) { return hasTemplateNamed(element, templateName); };
}
} // namespace

cGlaElementRectangle* cGlaSceneState::findRectangle(const zString& name) const {
    return firstExactly<cGlaElementRectangle>(m_others, named(name));
}

cGlaElementPoly* cGlaSceneState::findPoly(const zString& name) const {
    return firstExactly<cGlaElementPoly>(m_others, named(name));
}

cGlaElementPath* cGlaSceneState::findPath(const zString& name) const {
    return firstExactly<cGlaElementPath>(m_others, named(name));
}

cGlaElementMarker* cGlaSceneState::findMarker(const zString& name) const {
    return firstExactly<cGlaElementMarker>(m_others, named(name));
}

cGlaElementZone* cGlaSceneState::findZone(const zString& name) const {
    return firstExactly<cGlaElementZone>(m_others, named(name));
}

cGlaElementTextBox* cGlaSceneState::findTextBox(const zString& name) const {
    return firstExactly<cGlaElementTextBox>(m_others, named(name));
}

cGlaElementScene* cGlaSceneState::findSceneElement(const zString& name) const {
    // The name is compared with ==, so unlike the other finders, case matters here.
    return firstExactly<cGlaElementScene>(m_drawables,
                                          [&name](const cGlaElement& element) { return element.getName() == name; });
}

cGlaElementGameObj* cGlaSceneState::findGameObjByTemplate(const zString& templateName) const {
    return firstExactly<cGlaElementGameObj>(m_others, withTemplate(templateName));
}

cGlaElementMarker* cGlaSceneState::findMarkerByTemplate(const zString& templateName) const {
    return firstExactly<cGlaElementMarker>(m_others, withTemplate(templateName));
}

cGlaElementZone* cGlaSceneState::findZoneByTemplate(const zString& templateName) const {
    return firstExactly<cGlaElementZone>(m_others, withTemplate(templateName));
}

cGlaElementTileMap* cGlaSceneState::findFirstTileMap() const {
    // Returns the first drawable of exactly cGlaElementTileMap class, in list order.
    return firstExactly<cGlaElementTileMap>(m_drawables, [](const cGlaElement&) { return true; });
}

void cGlaSceneState::collectByClass(std::vector<cGlaElement*>& out, const zClass* elementClass) const {
    collectExactly(m_drawables, out, elementClass);
}

void cGlaSceneState::collectOtherByClass(std::vector<cGlaElement*>& out, const zClass* elementClass) const {
    collectExactly(m_others, out, elementClass);
}

// Each generated method clears out and fills it with the elements of exactly that class from the
// named list.
#define GLA_COLLECT(Method, List, Class)                                 \
    void cGlaSceneState::Method(std::vector<cGlaElement*>& out) const { \
        collectExactly(List, out, Class::getStaticClass());              \
    }
GLA_COLLECT(collectSprites, m_drawables, cGlaElementSprite)
GLA_COLLECT(collectPolyTextured, m_drawables, cGlaElementPolyTextured)
GLA_COLLECT(collectModelV2, m_drawables, cGlaElementModelV2)
GLA_COLLECT(collectSceneElements, m_drawables, cGlaElementScene)
GLA_COLLECT(collectTileMaps, m_drawables, cGlaElementTileMap)
GLA_COLLECT(collectVasiScenes, m_drawables, cGlaElementVasiScene)
GLA_COLLECT(collectEvents, m_others, cGlaElementEvent)
GLA_COLLECT(collectMarkers, m_others, cGlaElementMarker)
GLA_COLLECT(collectGameObjs, m_others, cGlaElementGameObj)
GLA_COLLECT(collectRectangles, m_others, cGlaElementRectangle)
GLA_COLLECT(collectPaths, m_others, cGlaElementPath)
GLA_COLLECT(collectAiPaths, m_others, cGlaElementAiPath)
GLA_COLLECT(collectGroups, m_others, cGlaElementGroup)
GLA_COLLECT(collectPolys, m_others, cGlaElementPoly)
GLA_COLLECT(collectZones, m_others, cGlaElementZone)
#undef GLA_COLLECT

void cGlaSceneState::collectMarkersByTemplate(std::vector<cGlaElement*>& out, const zString& templateName) const {
    collectByTemplate<cGlaElementMarker>(m_others, out, templateName);
}

void cGlaSceneState::collectGameObjsByTemplate(std::vector<cGlaElement*>& out, const zString& templateName) const {
    collectByTemplate<cGlaElementGameObj>(m_others, out, templateName);
}

void cGlaSceneState::collectPathsByTemplate(std::vector<cGlaElement*>& out, const zString& templateName) const {
    collectByTemplate<cGlaElementPath>(m_others, out, templateName);
}

void cGlaSceneState::collectZonesByTemplate(std::vector<cGlaElement*>& out, const zString& templateName) const {
    collectByTemplate<cGlaElementZone>(m_others, out, templateName);
}

void cGlaSceneState::collectMarkersByHash(std::vector<cGlaElement*>& out, uint32_t hash) const {
    collectByHash<cGlaElementMarker>(m_others, out, hash);
}

void cGlaSceneState::collectZonesByHash(std::vector<cGlaElement*>& out, uint32_t hash) const {
    collectByHash<cGlaElementZone>(m_others, out, hash);
}

void cGlaSceneState::collectVisibleGameObjs(std::vector<cGlaElement*>& out, int32_t frame) const {
    // Only game objects for which isVisibleAt reports true at the given frame are kept.
    collectWhere(m_others, out, [frame](const cGlaElement& element) {
        return element.getClass() == cGlaElementGameObj::getStaticClass() && element.isVisibleAt(frame);
    });
}

bool cGlaSceneState::isAnimated() const {
    return anyAnimated({this});
}

void cGlaSceneState::scale(float factor, bool scaleSizes) {
    // Both corners of the bounds and the size are multiplied whatever scaleSizes is. scaleSizes is
    // only passed on to the elements.
    bounds = zAABB2f(bounds.minX * factor, bounds.minY * factor, bounds.maxX * factor, bounds.maxY * factor);
    size *= factor;
    for (const auto& element : m_drawables)
        element->scale(factor, scaleSizes);
    for (const auto& element : m_others)
        element->scale(factor, scaleSizes);
}

cGlaSceneState* cGlaScene::addState(std::unique_ptr<cGlaSceneState> state) {
    // The back pointer to the scene is set before the state moves into m_states.
    state->setScene(this);
    m_states.push_back(std::move(state));
    return m_states.back().get();
}

cGlaSceneState* cGlaScene::findState(const zString& name) const { return findNamed(m_states, name); }

void cGlaScene::collectStatesNamed(const zString& name, std::vector<cGlaSceneState*>& out) const {
    // Matching states are appended without clearing out, so results from several calls add up.
    for (const auto& state : m_states)
        if (sameName(state->getName(), name))
            out.push_back(state.get());
}

void cGlaScene::collectStatesMatching(const zString& prefix, std::vector<cGlaSceneState*>& out) const {
    for (const auto& state : m_states)
        if (state->getName().size() >= prefix.size() && sameName(state->getName().substr(0, prefix.size()), prefix))
            out.push_back(state.get());
}

// Only the first state decides, and a scene without states is not animated.
bool cGlaScene::isAnimated() const { return !m_states.empty() && m_states.front()->isAnimated(); }

void cGlaScene::scale(float factor, bool scaleSizes) {
    for (const auto& state : m_states)
        state->scale(factor, scaleSizes);
}

cGlaSet::cGlaSet() = default;

cGlaSet::~cGlaSet() {
    // The clears fix the teardown order as scenes, then templates, then enumerations, whatever
    // order the members are declared in. Scenes and elements hold glaTemplate pointers.
    m_scenes.clear();
    m_templates.clear();
    m_enumerations.clear();
}

cGlaScene* cGlaSet::addScene(std::unique_ptr<cGlaScene> scene) {
    // The scene gets its back pointer to the set before it is stored.
    scene->setSet(this);
    m_scenes.push_back(std::move(scene));
    return m_scenes.back().get();
}

cGlaTemplate* cGlaSet::addTemplate(std::unique_ptr<cGlaTemplate> glaTemplate) {
    m_templates.push_back(std::move(glaTemplate));
    return m_templates.back().get();
}

cGlaEnumSet* cGlaSet::addEnumeration(std::unique_ptr<cGlaEnumSet> enumeration) {
    m_enumerations.push_back(std::move(enumeration));
    return m_enumerations.back().get();
}

cGlaScene* cGlaSet::findScene(const zString& name) const { return findNamed(m_scenes, name); }

cGlaScene* cGlaSet::findSceneByTemplate(const zString& templateName) const {
    // Unlike the element finders, the template name here is compared without regard to case.
    for (const auto& scene : m_scenes)
        if (scene->glaTemplate && sameName(scene->glaTemplate->name, templateName))
            return scene.get();
    return nullptr;
}

cGlaTemplate* cGlaSet::findTemplate(const zString& name) const {
    for (const auto& glaTemplate : m_templates)
        if (sameName(glaTemplate->name, name))
            return glaTemplate.get();
    return nullptr;
}

void cGlaSet::setScale(float factor, bool scaleSizes) {
    // A factor of zero is refused, so this method never sets m_scale to zero. An equal factor
    // would give ratio 1 and change nothing.
    if (factor == m_scale || factor == 0.0f)
        return;
    // Scenes hold positions at the current scale, so they are scaled by the ratio. Going from
    // scale 2 to scale 3 multiplies everything by 1.5, and a value that was 2x the file's becomes
    // 3x.
    const float ratio = factor / m_scale;
    for (const auto& scene : m_scenes)
        scene->scale(ratio, scaleSizes);
    m_scale = factor;
}
