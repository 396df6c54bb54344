/*
 * Finds the owner as a world object through the installed zWorldLink and caches that answer until
 * the owner changes. The layer and world are then asked of the link for that object.
 */
#include "core/zComponent2.h"

#include "core/zWorldLink.h"

// Registered by the world layer, whose binding sees the world types.
Z_DEFINE_ABSTRACT_CLASS(zComponent2, zComponent)

zComponent2::zComponent2() {
    if (zWorldLink* link = getWorldLink())
        setRequiredOwnerClass(link->getWorldObjClass());
}

zWorld2Obj* zComponent2::getWorldObj() const {
    if (m_worldObjKnown)
        return m_worldObj;
    zWorldLink* link = getWorldLink();
    // A missing link or owner is not cached, so the next call asks again.
    if (!link || !getOwner())
        return nullptr;
    m_worldObj = link->asWorldObj(getOwner());
    m_worldObjKnown = true;
    return m_worldObj;
}

void zComponent2::onOwnerChanged() {
    m_worldObj = nullptr;
    m_worldObjKnown = false;
}

zWorld2Layer* zComponent2::getLayer() const {
    zWorld2Obj* object = getWorldObj();
    return object ? getWorldLink()->getLayer(object) : nullptr;
}

zWorld2* zComponent2::getWorld() const {
    zWorld2Obj* object = getWorldObj();
    return object ? getWorldLink()->getWorld(object) : nullptr;
}
