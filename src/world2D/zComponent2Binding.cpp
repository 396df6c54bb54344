// The registration of zComponent2, whose script methods answer world types.

#include "core/zComponent2.h"
#include "core/zScriptScope.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

// Builds the script scope for zComponent2 as a subclass of zComponent. It exposes three const
// getters, so scripts reach the component's object, layer and world.
static void bindComponent2Class(zClass* record) {
    std::unique_ptr<zScriptScope> scope = getScriptScope().subclass(record, u"zComponent");
    scope->constMethod<&zComponent2::getWorldObj>("getWorldObj");
    scope->constMethod<&zComponent2::getLayer>("getLayer");
    scope->constMethod<&zComponent2::getWorld>("getWorld");
}
// Registers zComponent2 with bindComponent2Class as its binding function.
Z_REGISTER_CLASS(zComponent2, bindComponent2Class);
