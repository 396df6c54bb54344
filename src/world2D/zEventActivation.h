#pragma once
// Sent to an object when it joins (true) or leaves (false) its layer's active
// list, and (false) when it starts its life in a layer inactive. Only sent.

#include "core/zEvent.h"

class zEventActivation : public zEvent {
    Z_DECLARE_CLASS(zEventActivation)
public:
    explicit zEventActivation(bool active = false) : active(active) {}
    bool active;
};
