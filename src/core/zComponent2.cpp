#include "core/zComponent2.h"

#include "core/zScriptScope.h"

Z_DEFINE_ABSTRACT_CLASS(zComponent2, zComponent)

static void bindComponent2Class(zClass* record) {
    getScriptScope().subclass(record, u"zComponent");
}
Z_REGISTER_CLASS(zComponent2, bindComponent2Class);
