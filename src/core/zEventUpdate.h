#pragma once
// The per-step update events.

#include "core/zEvent.h"

class zEventUpdate : public zEvent {
    Z_DECLARE_CLASS(zEventUpdate)
public:
    float timeStep = 0.0f;       // seconds
    float stepsPerSecond = 0.0f;
    float timeScale = 1.0f;
};

// Sent by the world to its input objects; keeps its class when posted.
class zEventInputUpdate : public zEventUpdate {
    Z_DECLARE_CLASS(zEventInputUpdate)
public:
    zObject* clone() const override { return new zEventInputUpdate(*this); }
};
