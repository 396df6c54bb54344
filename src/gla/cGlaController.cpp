#include "gla/cGlaController.h"

#include "core/zLog.h"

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
