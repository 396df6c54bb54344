#include "Game/Map/cSegmentedObject.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Map/cSegmentBreakers.h"
#include "core/zEventHandlerT.h"
#include "world2D/zEventContact2.h"

Z_DEFINE_CLASS(cSegmentedObject, cVorlashObject)
Z_REGISTER_CLASS(cSegmentedObject, nullptr);

namespace {

// A neighbour that still stands hears that the piece on that side is gone.
void tellNeighbour(cSegmentedObject* neighbour, bool nextGone) {
    if (!neighbour || neighbour->isDeleted())
        return;
    cEventNeighbourDestroyed event(nextGone);
    neighbour->sendEvent(&event);
}

} // namespace

cSegmentedObject::cSegmentedObject() {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cSegmentedObject, zEventContact2>(this, &cSegmentedObject::onContact)));
}

void cSegmentedObject::onContact(zEventContact2* event) {
    if (isDeleted() || !event->otherObj || !breaksSegments(*event->otherObj))
        return;
    deleteObject();
    // This piece is the next one of the piece before it, and the previous one of the piece after it.
    tellNeighbour(previous.get(), true);
    tellNeighbour(next.get(), false);
}
