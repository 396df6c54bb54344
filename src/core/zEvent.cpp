#include "core/zEvent.h"

#include "core/zScriptScope.h"

Z_DEFINE_CLASS(zEvent, zObject)

static void bindEventClass(zClass* record) {
    getScriptScope().subclass(record, u"zObject")->constructor<zEvent>();
}
Z_REGISTER_CLASS(zEvent, bindEventClass);

zObject* zEvent::clone() const {
    return new zEvent(*this); // slices to the zEvent part: the name only
}
