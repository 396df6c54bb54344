#include "core/zComponent2.h"

#include "core/zScriptScope.h"
#include "core/zWorldLink.h"

Z_DEFINE_ABSTRACT_CLASS(zComponent2, zComponent)

static void bindComponent2Class(zClass* record) {
    getScriptScope().subclass(record, u"zComponent");
}
Z_REGISTER_CLASS(zComponent2, bindComponent2Class);

zComponent2::zComponent2() {
    if (zWorldLink* link = getWorldLink())
        setRequiredOwnerClass(link->getWorldObjClass());
}

zWorld2Obj* zComponent2::getWorldObj() const {
    zWorldLink* link = getWorldLink();
    return link && getOwner() ? link->asWorldObj(getOwner()) : nullptr;
}

zWorld2Layer* zComponent2::getLayer() const {
    zWorld2Obj* object = getWorldObj();
    return object ? getWorldLink()->getLayer(object) : nullptr;
}

zWorld2* zComponent2::getWorld() const {
    zWorld2Obj* object = getWorldObj();
    return object ? getWorldLink()->getWorld(object) : nullptr;
}
