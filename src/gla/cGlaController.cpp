/*
 * Finds a controller's root through its parent chain, maps points into local space, and sends
 * cancel and flag messages through handleMessage. It also creates custom renderers by class name,
 * only when both the class record and the created object are renderer classes.
 */
#include "gla/cGlaController.h"

#include "core/math/zMatrix2f.h"
#include "core/zLog.h"

#include <limits>

Z_DEFINE_CLASS(cGlaController, zObject)
Z_REGISTER_CLASS(cGlaController, nullptr);
Z_DEFINE_ABSTRACT_CLASS(cGlaCustomRenderer, zObject)
Z_REGISTER_CLASS(cGlaCustomRenderer, nullptr);

void cGlaController::cancelTouches() {
    cGlaMessage message;
    message.type = GLA_MESSAGE_CANCEL_TOUCH;
    handleMessage(message);
}

void cGlaController::sendFlagMessage(int32_t flag) {
    cGlaMessage message;
    message.type = GLA_MESSAGE_FLAG;
    message.value = (uint32_t)flag;
    handleMessage(message);
}

cGlaController* cGlaController::findRoot() {
    cGlaController* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root;
}

// The parent's mapping runs first, so the steps apply from the root down: subtract the position,
// undo the rotation, divide by the scale. A zero scale gives NaN on that axis.
zVec2f cGlaController::toLocal(const zVec2f& point) const {
    zVec2f local = m_parent ? m_parent->toLocal(point) : point;
    local = zVec2f(local.x - positionX, local.y - positionY);
    if (rotation != 0.0f)
        local = zMatrix2f::fromAngle(-rotation).transform(local);
    const float nowhere = std::numeric_limits<float>::quiet_NaN();
    return zVec2f(scaleX != 0.0f ? local.x / scaleX : nowhere, scaleY != 0.0f ? local.y / scaleY : nowhere);
}

// Each refusal returns null; an unknown or wrong class and a failed creation are logged, but an
// object of the wrong kind is deleted silently.
cGlaCustomRenderer* cGlaCustomRenderer::createByName(const zString& className) {
    // The name comes from a file: nothing is created unless it names a renderer.
    if (className.empty())
        return nullptr;
    const zClass* record = zClass::findClass(className);
    if (!record || !record->isA(getStaticClass())) {
        logPrintfNarrow("GLA: [%s] is not a custom renderer class", toNarrow(className).c_str());
        return nullptr;
    }
    zObject* created = record->createInstance();
    if (!created) {
        logPrintfNarrow("GLA: the renderer class [%s] cannot be created", toNarrow(className).c_str());
        return nullptr;
    }
    // A factory of the record that makes another class is not trusted either.
    if (!created->isKindOf(getStaticClass())) {
        delete created;
        return nullptr;
    }
    return static_cast<cGlaCustomRenderer*>(created);
}
