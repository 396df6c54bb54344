/*
 * Turns one contact event between a hiding place and another game object into a write of that
 * object's hideLevel, and reports whether the object became hidden, was shown, or was left alone.
 */
#include "Game/Level/cHiding.h"

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Base/objects/cZoneBody.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"

namespace {

cHidingChange setHitLayer(cVorlashObject& other, int32_t value, int32_t hideValue) {
    other.hideLevel = value;
    return value == hideValue ? cHidingChange::HIDDEN : cHidingChange::SHOWN;
}

} // namespace

cHidingChange applyHidingContact(cVorlashObject& place, const zEventContact2& event, int32_t hideValue) {
    cVorlashObject* other = castToVorlashObject(event.otherObj);
    if (!other)
        return cHidingChange::NONE;
    // A contact without a shape counts as outside.
    const bool inside = event.shape && isInsideZoneShape(place, *event.shape, *other);
    switch (event.state) {
    case zEventContact2::STATE_BEGIN:
        // A begin outside the bounds changes nothing; a later PERSIST inside hides the object.
        return inside ? setHitLayer(*other, hideValue, hideValue) : cHidingChange::NONE;
    case zEventContact2::STATE_PERSIST:
        return setHitLayer(*other, inside ? hideValue : 0, hideValue);
    case zEventContact2::STATE_END:
        return setHitLayer(*other, 0, hideValue);
    default:
        return cHidingChange::NONE;
    }
}
