#pragma once
// The delayed forms of destruction that scripts ask for: each counts its
// delay down on its object's updates, acts once the delay is used up, and
// then removes itself. cTimedDestroy destroys its object's family;
// cTimedKillAll runs its kill zone's killAll. The object owns them.

#include "core/zComponent2.h"

class zEventUpdate;

class cTimedDestroy : public zComponent2 {
    Z_DECLARE_CLASS(cTimedDestroy)
public:
    explicit cTimedDestroy(float delay);

private:
    void onUpdate(zEventUpdate* event);

    // Seconds left.
    float m_remaining;
};

class cTimedKillAll : public zComponent2 {
    Z_DECLARE_CLASS(cTimedKillAll)
public:
    explicit cTimedKillAll(float delay);

private:
    void onUpdate(zEventUpdate* event);

    float m_remaining;
};
