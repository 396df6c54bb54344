/*
 * Gives every handler a default call: a plain function that casts the call's target back to the
 * handler and runs its handleEvent.
 */
#include "core/zEventHandler.h"

Z_DEFINE_CLASS(zEventHandler, zObject)

static void invokeHandler(const zEventCall& call, zEvent* event) {
    static_cast<zEventHandler*>(call.target)->handleEvent(event);
}

zEventCall zEventHandler::makeCall() {
    zEventCall call;
    call.invoke = &invokeHandler;
    call.target = this;
    return call;
}
