/*
 * Registers the element class hierarchy with the class system and implements the element queries
 * shared across kinds. Typed property lookups resolve references to elements, scenes, states and
 * scripts, returning null or an empty name on a miss. Naming and index helpers locate an element
 * within its state. Boxes are built from the position, extent and rotation tracks at a frame. Each
 * kind's scale calls the base position scale first and then multiplies its own coordinate tracks
 * or points, some only when scaleSizes is set. The polygon's computeShape derives its convexity
 * and triangles from its points.
 */
#include "gla/cGlaElement.h"

#include "core/math/zTriangulate.h"
#include "gla/cGlaSet.h"
#include "world2D/zPolygon2.h"

#include <cmath>

Z_DEFINE_CLASS(cGlaElement, zObject)
Z_REGISTER_CLASS(cGlaElement, nullptr);
Z_DEFINE_CLASS(cGlaElementEvent, cGlaElement)
Z_REGISTER_CLASS(cGlaElementEvent, nullptr);
Z_DEFINE_CLASS(cGlaElementPos, cGlaElement)
Z_REGISTER_CLASS(cGlaElementPos, nullptr);
Z_DEFINE_CLASS(cGlaElementSprite, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementSprite, nullptr);
Z_DEFINE_CLASS(cGlaElementMultiSprite, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementMultiSprite, nullptr);
Z_DEFINE_CLASS(cGlaElementSurface, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementSurface, nullptr);
Z_DEFINE_CLASS(cGlaElementScene, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementScene, nullptr);
// Built on first use, not registered.
Z_DEFINE_CLASS(cGlaElementCustom, cGlaElementPos)
Z_DEFINE_CLASS(cGlaElementRectangle, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementRectangle, nullptr);
Z_DEFINE_CLASS(cGlaElementTextBox, cGlaElementRectangle)
Z_REGISTER_CLASS(cGlaElementTextBox, nullptr);
Z_DEFINE_CLASS(cGlaElementPath, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementPath, nullptr);
Z_DEFINE_CLASS(cGlaElementAiPath, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementAiPath, nullptr);
Z_DEFINE_CLASS(cGlaElementPoly, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementPoly, nullptr);
Z_DEFINE_CLASS(cGlaElementZone, cGlaElementPoly)
Z_REGISTER_CLASS(cGlaElementZone, nullptr);
Z_DEFINE_CLASS(cGlaElementPolyTextured, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementPolyTextured, nullptr);
Z_DEFINE_CLASS(cGlaElementGameObj, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementGameObj, nullptr);
Z_DEFINE_CLASS(cGlaElementMarker, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementMarker, nullptr);
Z_DEFINE_CLASS(cGlaElementGroup, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementGroup, nullptr);
Z_DEFINE_CLASS(cGlaElementModel, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementModel, nullptr);
Z_DEFINE_CLASS(cGlaElementModelV2, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementModelV2, nullptr);
Z_DEFINE_CLASS(cGlaElementParticleEmiter, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementParticleEmiter, nullptr);
Z_DEFINE_CLASS(cGlaElementTileMap, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementTileMap, nullptr);
Z_DEFINE_CLASS(cGlaElementVasiScene, cGlaElementPos)
Z_REGISTER_CLASS(cGlaElementVasiScene, nullptr);

namespace {

// A static empty string, so that name lookups can return a reference on a miss without it
// dangling.
const zString& emptyText() {
    static const zString s_empty;
    return s_empty;
}

void scalePoints(std::vector<zVec2f>& points, float factor) {
    for (zVec2f& point : points)
        point *= factor;
}

} // namespace

// The base ignores scaling; kinds without coordinates stay unchanged.
void cGlaElement::scale(float, bool) {}

cGlaElement* cGlaElement::getElementProp(const zString& name) const {
    // Null when the lookup finds no such property.
    const cGlaPropRefElement* prop = props.findExactly<cGlaPropRefElement>(name);
    return prop ? prop->getElement() : nullptr;
}

const zString& cGlaElement::getElementNameProp(const zString& name) const {
    const cGlaElement* element = getElementProp(name);
    return element ? element->getName() : emptyText();
}

cGlaElement* cGlaElement::getPathProp(const zString& name) const {
    cGlaElement* element = getElementProp(name);
    // Compares the exact class, not isKindOf, so only a cGlaElementPath qualifies.
    return element && element->getClass() == cGlaElementPath::getStaticClass() ? element : nullptr;
}

cGlaScene* cGlaElement::getSceneProp(const zString& name) const {
    const cGlaPropRefScene* prop = props.findExactly<cGlaPropRefScene>(name);
    return prop ? prop->getScene() : nullptr;
}

const zString& cGlaElement::getSceneNameProp(const zString& name) const {
    const cGlaScene* scene = getSceneProp(name);
    return scene ? scene->getName() : emptyText();
}

// The first state of the referenced scene; null for a missing scene or a scene without states.
cGlaSceneState* cGlaElement::getSceneStateProp(const zString& name) const {
    const cGlaScene* scene = getSceneProp(name);
    return scene && !scene->getStates().empty() ? scene->getStates().front().get() : nullptr;
}

cGlaSceneState* cGlaElement::getStateProp(const zString& name) const {
    const cGlaPropRefState* prop = props.findExactly<cGlaPropRefState>(name);
    return prop ? prop->getState() : nullptr;
}

zScript* cGlaElement::getScriptProp(const zString& name) const {
    const cGlaPropRefScript* prop = props.findExactly<cGlaPropRefScript>(name);
    return prop ? prop->value : nullptr;
}

// Produces "scene.state.element". Missing parts are left empty, so an element without a state
// gives "..name".
zString cGlaElement::getFullName() const {
    const cGlaScene* scene = m_state ? m_state->getScene() : nullptr;
    return (scene ? scene->getName() : zString()) + u"." + (m_state ? m_state->getName() : zString()) + u"." +
           getName();
}

// An element without a state gives 0, the same as the first index. An element absent from its
// state's list gives -1.
int32_t cGlaElement::getIndexInState() const {
    if (!m_state)
        return 0;
    const std::vector<cGlaElement*>& all = m_state->getAllElements();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == this)
            return (int32_t)i;
    return -1;
}

// Missing tracks count as zero. Example: position (10, 20) with extent (4, 6) gives the box (8,
// 17) to (12, 23).
zAABB2f cGlaElement::getRect(int32_t frame) const {
    const cGlaTrackVec2f* positionTrack = getPositionTrack();
    const cGlaTrackVec2f* extentTrack = getExtentTrack();
    const zVec2f centre = positionTrack ? positionTrack->valueAt(frame) : zVec2f();
    const zVec2f half = (extentTrack ? extentTrack->valueAt(frame) : zVec2f()) * 0.5f;
    return zAABB2f(centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y);
}

// The rotation track's value goes to cos and sin as radians, and the box's half sizes are half the
// extent.
zOBB2f cGlaElement::getOrientedBox(int32_t frame) const {
    const cGlaTrackVec2f* positionTrack = getPositionTrack();
    const cGlaTrackVec2f* extentTrack = getExtentTrack();
    const cGlaTrackFloat* rotationTrack = getRotationTrack();
    const float angle = rotationTrack ? rotationTrack->valueAt(frame) : 0.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const zVec2f half = (extentTrack ? extentTrack->valueAt(frame) : zVec2f()) * 0.5f;
    return zOBB2f(positionTrack ? positionTrack->valueAt(frame) : zVec2f(), zMatrix2f(c, s, -s, c), half.x, half.y);
}

// Position keys only; each kind below adds its own tracks after this.
void cGlaElementPos::scale(float factor, bool) { position.scaleKeys(factor); }

// Pivots always scale, while the sprite's scale track scales only with scaleSizes.
void cGlaElementSprite::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    pivot.scaleKeys(factor);
    if (scaleSizes)
        scaleTrack.scaleKeys(factor);
}

void cGlaElementMultiSprite::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    scaleTrack.scaleKeys(factor);
    pivot.scaleKeys(factor);
}

void cGlaElementSurface::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    scaleTrack.scaleKeys(factor);
    pivot.scaleKeys(factor);
}

void cGlaElementScene::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    pivot.scaleKeys(factor);
}

void cGlaElementCustom::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    pivot.scaleKeys(factor);
}

// The size always scales with the position, and text boxes inherit this.
void cGlaElementRectangle::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    size.scaleKeys(factor);
}

void cGlaElementPath::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    scalePoints(points, factor);
}

void cGlaElementAiPath::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    // Both coordinate pairs of each path point are scaled.
    for (cGlaAiPathPoint& point : points) {
        point.x *= factor;
        point.y *= factor;
        point.x2 *= factor;
        point.y2 *= factor;
    }
}

void cGlaElementPoly::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    scalePoints(points, factor);
}

// The triangles are cleared before triangulating, so calling this again rebuilds them rather than
// appending.
void cGlaElementPoly::computeShape() {
    convex = !isConcavePolygon(points);
    triangles.clear();
    triangulatePolygon(points, triangles);
}

void cGlaElementPolyTextured::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    scalePoints(points, factor);
    // The texture offset track scales together with the points.
    offset.scaleKeys(factor);
}

// The game object's scale track changes only when scaleSizes is set, unlike the marker and model
// below.
void cGlaElementGameObj::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    if (scaleSizes)
        scaleTrack.scaleKeys(factor);
}

void cGlaElementMarker::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    scaleTrack.scaleKeys(factor);
}

void cGlaElementModel::scale(float factor, bool scaleSizes) {
    cGlaElementPos::scale(factor, scaleSizes);
    scaleTrack.scaleKeys(factor);
}
