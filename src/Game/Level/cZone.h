#pragma once
// A kill zone ("Zone - Kill"): an invisible sensor polygon that remembers
// what touches it, one weak entry per touching shape, so that a level script
// can destroy every soldier and vehicle inside at once. The level layer owns
// it.

#include "Game/Base/objects/cVorlashObject.h"

#include <vector>

class cGlaElementZone;
class zEventContact2;

class cZone : public cVorlashObject {
    Z_DECLARE_CLASS(cZone)
public:
    static constexpr float FRICTION = 0.1f;
    static constexpr float RESTITUTION = 0.1f;
    static constexpr float DENSITY = 1.0f;

    explicit cZone(const cGlaElementZone& element);

    // Sends the plain destroy event to every live soldier or vehicle entry,
    // once per entry; other objects are left alone.
    void killAll();

    // One entry per contact begun and not yet ended.
    std::vector<zWeakRefT<zWorld2Obj>> contacts;

private:
    void onContact(zEventContact2* event);
};

// Sends the object the destroy event of scripts and kill zones: no direction,
// at the object's position, kind 1, not critical.
void sendPlainDestroy(zWorld2Obj& object);
// The same to the object's family: its parent (or itself) and every child of that.
void sendPlainDestroyToFamily(zWorld2Obj& object);
