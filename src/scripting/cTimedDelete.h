#pragma once
// A component that deletes its world object after a delay of the object's
// update time.

#include "core/zComponent2.h"

class zEventUpdate;

class cTimedDelete : public zComponent2 {
    Z_DECLARE_CLASS(cTimedDelete)
public:
    explicit cTimedDelete(float delay = 0.0f);

    float getDelay() const { return m_delay; }

private:
    void onUpdate(zEventUpdate* event);

    float m_delay;
};
