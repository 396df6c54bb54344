// The immediate shared pass of shell explosions: the struck object takes the
// whole hit, and one damage budget is shared out among the other objects in
// reach, nearest first, with a linear fall-off. Walls do not stop it.

#include "Game/Effects/explosions/cExplosion.h"

#include "Game/Base/events/cDamageEvents.h"

#include <algorithm>
#include <cmath>

namespace {

struct ShareEntry {
    zWeakRefT<cVorlashObject> object;
    float distanceSquared;
};

} // namespace

void cExplosion::applySharedDamage() {
    const zVec2f centre = getPosition();
    const float reach = outerRadius;
    const float reachSquared = reach * reach;
    const float alertSquared = 4.0f * reachSquared;
    const int32_t flags = baseFlags();

    std::vector<ShareEntry> shares;
    for (const zWeakRefT<cVorlashObject>& candidate : findObjectsInReach()) {
        cVorlashObject* object = candidate.get();
        if (!object || object->getTeam() == getTeam())
            continue;
        const float distanceSquared = (object->getPosition() - centre).lengthSq();
        if (!(distanceSquared < alertSquared) || object == owner.get())
            continue;
        // Units twice the reach away hear the blast and react, though it cannot hurt them.
        alertFamilyOf(object);
        if (distanceSquared < reachSquared && object != struckObject.get())
            shares.push_back({object, distanceSquared});
    }
    std::stable_sort(shares.begin(), shares.end(), [](const ShareEntry& a, const ShareEntry& b) {
        return a.distanceSquared < b.distanceSquared;
    });

    if (zWorld2Obj* target = struckObject.get()) {
        alertFamilyOf(target);
        // The alert's handlers may have destroyed it.
        if (zWorld2Obj* stillThere = struckObject.get()) {
            cEventTakeDamage hit(damage, direction, centre, 0.0f, 0.0f, cEventTakeDamage::KIND_SHELL_IMPACT,
                                 flags | cEventTakeDamage::FLAG_DIRECT_HIT);
            stillThere->sendEvent(&hit);
        }
    }
    if (!(damage > 0.0f) || shares.empty())
        return;
    // One budget split evenly, not the full damage each: a shell into a crowd
    // hurts each member less than one standing alone, so a tight group of
    // soldiers is not wiped out by a single hit. Nearest first, because a
    // hit's handlers may destroy neighbours further out (weak references
    // skip them).
    const float share = damage / (float)shares.size();
    for (const ShareEntry& entry : shares) {
        if (!entry.object.get())
            continue;
        const float distance = std::sqrt(entry.distanceSquared);
        // Linear in distance: 1 up to the inner radius, 0 at the outer.
        const float fall = distance <= innerRadius ? 1.0f : 1.0f - (distance - innerRadius) / (reach - innerRadius);
        alertFamilyOf(entry.object.get());
        if (cVorlashObject* object = entry.object.get()) {
            cEventTakeDamage hit(fall * share, direction, centre, 0.0f, 0.0f, cEventTakeDamage::KIND_EXPLOSION, flags);
            object->sendEvent(&hit);
        }
    }
}
