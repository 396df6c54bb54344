/*
 * Each service constructor stores its object in a file-level pointer, which getInstance answers,
 * and each destructor clears that pointer only while it still points to that object. Registration
 * binds each class to the script scope as a subclass of zEventHandlerObject.
 */
#include "platform/zPlatformServices.h"

#include "core/zScriptScope.h"

namespace {

zAchievementSystem* g_achievements = nullptr;
zPurchaseSystem* g_purchases = nullptr;
zPublisherSystem* g_publisher = nullptr;

void bindServiceClass(zClass* record) {
    getScriptScope().subclass(record, u"zEventHandlerObject");
}

} // namespace

Z_DEFINE_CLASS(zAchievementSystem, zEventHandlerObject)
Z_DEFINE_CLASS(zPurchaseSystem, zEventHandlerObject)
Z_DEFINE_CLASS(zPublisherSystem, zEventHandlerObject)
Z_REGISTER_CLASS(zAchievementSystem, bindServiceClass);
Z_REGISTER_CLASS(zPurchaseSystem, bindServiceClass);
Z_REGISTER_CLASS(zPublisherSystem, bindServiceClass);

zAchievementSystem::zAchievementSystem() { g_achievements = this; }

zAchievementSystem::~zAchievementSystem() {
    // The records are owned, so each is deleted before the vector goes.
    for (zAchievementRecord* record : m_achievements)
        delete record;
    if (g_achievements == this)
        g_achievements = nullptr;
}

zAchievementSystem* zAchievementSystem::getInstance() { return g_achievements; }

zPurchaseSystem::zPurchaseSystem() { g_purchases = this; }

zPurchaseSystem::~zPurchaseSystem() {
    // The products are owned here: freeing only the list would lose them.
    for (zPurchaseProduct* product : m_products)
        delete product;
    if (g_purchases == this)
        g_purchases = nullptr;
}

zPurchaseSystem* zPurchaseSystem::getInstance() { return g_purchases; }

// The search runs in insertion order, so of two products with the same identifier only the first
// is ever found.
zPurchaseProduct* zPurchaseSystem::findProduct(const zString& identifier) const {
    for (zPurchaseProduct* product : m_products)
        if (product->identifier == identifier)
            return product;
    return nullptr;
}

zPublisherSystem::zPublisherSystem() { g_publisher = this; }

zPublisherSystem::~zPublisherSystem() {
    // A newer instance stays registered when an older one is deleted.
    if (g_publisher == this)
        g_publisher = nullptr;
}

zPublisherSystem* zPublisherSystem::getInstance() { return g_publisher; }
