#pragma once
// A small world object that enables or disables another object after a
// delay of update time, then deletes itself. A target that died meanwhile
// is skipped.

#include "world2D/zWorld2Obj.h"

class zEventUpdate;

class cTimedEnable : public zWorld2Obj {
    Z_DECLARE_CLASS(cTimedEnable)
public:
    cTimedEnable(zWorld2Obj* target = nullptr, float delay = 0.0f, bool enable = true);

    float getDelay() const { return m_delay; }

private:
    void onUpdate(zEventUpdate* event);

    float m_delay;
    bool m_enable;
    zWeakRefT<zWorld2Obj> m_target;
};
