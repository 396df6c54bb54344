#pragma once
// Base of every event. The class record is the event's identity.

#include "core/zObject.h"

class zEvent : public zObject {
    Z_DECLARE_CLASS(zEvent)
public:
    zEvent() = default;
    zEvent(const zEvent& other) = default;
    zEvent& operator=(const zEvent& other) = default;

    // A plain zEvent carrying only the name. Event classes whose copies must
    // keep their class and fields (posted events) override this.
    zObject* clone() const override;
};
